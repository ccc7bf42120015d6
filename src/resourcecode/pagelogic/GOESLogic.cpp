/*
 * Fills the fields of the GOES page from the stored keys and takes the edited fields back through
 * six checks into the same store. goesShown and goesNext share one GOESShown value, so the checks
 * work on the page's texts and not on what is stored. An entry is stored as soon as its own check
 * passes, so a refused press can leave some keys new and others old; the baud rate and the data
 * type wait for all six.
 */
#include "pagelogic/GOESLogic.h"

#include "pagelogic/FieldRules.h"
#include "pagelogic/GoesSetup.h"
#include "pagelogic/PageOrder.h"
#include "text/NumText.h"
#include "text/StoreText.h"

#include <optional>

namespace halverd::pagelogic {

namespace {

// A whole-number key as its entry shows it.
std::string wholeEntry(const std::string& stored)
{
    auto v = numtext::readWhole(stored);
    return v ? numtext::whole(*v) : stored;
}

}  // namespace

GOESShown goesShown(const WizState& state)
{
    GOESShown shown;
    shown.id = state.text(keys::goes::GOES_ID);
    shown.window = wholeEntry(state.text(keys::goes::GOES_TxTime));
    shown.channel = wholeEntry(state.text(keys::goes::GOES_ST_Channel));
    shown.baud = goessetup::convertbaud(state.text(keys::goes::GOES_ST_Baud));
    shown.interval = goessetup::timeformat(state.text(keys::goes::GOES_ST_Intvl), true);
    shown.offset = goessetup::timeformat(state.text(keys::goes::GOES_ST_Offset), false);
    shown.dataType = goessetup::dataTypeRow(state.text(keys::goes::GOES_TX_Type));
    return shown;
}

bool goesIdAccepted(const std::string& id)
{
    // Counted as seen characters, since id.size() would count bytes.
    return storetext::seenCharacters(id) == 8;
}

NextPage goesNext(WizState& state, const GOESShown& shown, Boxes& boxes)
{
    // An entry read by a test of its own (the ID's length, a time's form):
    // stored as typed once it holds, else refused with its box.
    auto checkText = [&](bool holds, GOESField field, const char* message, const Key<kind::Text>& key,
                         const std::string& text) {
        if (!holds) {
            entryError(boxes, fieldId(field), "Invalid Entry", message);
            return Check::Failed;
        }
        state.set(key, text);
        return Check::Passed;
    };
    CheckRunner run;
    run.run([&] {
        return checkText(goesIdAccepted(shown.id), GOESField::Id, "ID must be 8 characters long", keys::goes::GOES_ID,
                         shown.id);
    });
    run.run([&] { return checkField(state, rules::goesWindow, shown.window, boxes); });
    run.run([&] { return checkField(state, rules::goesChannel, shown.channel, boxes); });
    run.run([&] {
        return checkText(goessetup::isValidInterval(shown.interval), GOESField::Interval,
                         "Entry for Self-Timed Interval is not a valid date/time", keys::goes::GOES_ST_Intvl,
                         shown.interval);
    });
    run.run([&] {
        return checkText(goessetup::isValidOffset(shown.offset), GOESField::Offset,
                         "Entry for Self-Timed Offset is not a valid date/time", keys::goes::GOES_ST_Offset,
                         shown.offset);
    });
    // Judges the pair from the page's texts, because the stored channel is still the old one when
    // the channel check has refused the entry.
    run.run([&] {
        // A channel that is no number has been reported by the channel check.
        auto channel = numtext::readWhole(shown.channel);
        if (!channel)
            return Check::Failed;
        // With the menu at "1200" channel 133 passes and 134 is refused; at "300" both pass.
        if (goessetup::baudChannelClash(*channel, shown.baud)) {
            boxes.error("Invalid Self-Timed Channel or Baud Rate",
                        "Please ensure the channel is correct for selected Baud Rate.\nChannels for 1200 Baud are "
                        "normally between 0-133.");
            return Check::Failed;
        }
        return Check::Passed;
    });
    if (!run.ok())
        return std::nullopt;
    // dataType must be a row of GOESDATATYPE, as dataTypeRow gives it to goesShown, because the
    // table is read with a bounds check that throws.
    goessetup::writeTransmission(state, shown.baud, shown.dataType);
    return pageorder::pageAfter(state, Pages::GOES);
}

}  // namespace halverd::pagelogic
