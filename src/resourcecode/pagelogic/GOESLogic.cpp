#include "pagelogic/GOESLogic.h"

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

void invalid(Boxes& boxes, const std::string& message)
{
    boxes.error("Invalid Entry", message);
}

// A whole-number entry read and checked as the window and the channel are:
// readable and not below zero.
std::optional<long long> wholeNotNegative(const std::string& text)
{
    auto v = numtext::readWhole(text);
    if (!v || !numtext::checkentry(text))
        return std::nullopt;
    return v;
}

}  // namespace

GOESShown goesShown(const WizState& state)
{
    const auto& g = state.GOESDEFS;
    GOESShown shown;
    shown.id = g.at("GOES_ID");
    shown.window = wholeEntry(g.at("GOES_TxTime"));
    shown.channel = wholeEntry(g.at("GOES_ST_Channel"));
    shown.baud = goessetup::convertbaud(g.at("GOES_ST_Baud"));
    shown.interval = goessetup::timeformat(g.at("GOES_ST_Intvl"), true);
    shown.offset = goessetup::timeformat(g.at("GOES_ST_Offset"), false);
    shown.dataType = goessetup::dataTypeRow(g.at("GOES_TX_Type"));
    return shown;
}

bool goesIdAccepted(const std::string& id)
{
    return storetext::seenCharacters(id) == 8;
}

NextPage goesNext(WizState& state, const GOESShown& shown, Boxes& boxes)
{
    auto& g = state.GOESDEFS;
    CheckRunner run;
    run.run([&] {
        if (!goesIdAccepted(shown.id)) {
            invalid(boxes, "ID must be 8 characters long");
            boxes.fault(fieldId(GOESField::Id));
            return Check::Failed;
        }
        g.set("GOES_ID", shown.id);
        return Check::Passed;
    });
    run.run([&] {
        auto v = wholeNotNegative(shown.window);
        if (!v) {
            invalid(boxes,
                    numtext::notANumberMessage("Entry for Self-Timed Window is not a valid number", shown.window));
            boxes.fault(fieldId(GOESField::Window));
            return Check::Failed;
        }
        g.set("GOES_TxTime", numtext::whole(*v));
        return Check::Passed;
    });
    run.run([&] {
        auto v = wholeNotNegative(shown.channel);
        if (!v) {
            invalid(boxes,
                    numtext::notANumberMessage("Entry for Self-Timed Channel is not a valid number", shown.channel));
            boxes.fault(fieldId(GOESField::Channel));
            return Check::Failed;
        }
        g.set("GOES_ST_Channel", numtext::whole(*v));
        return Check::Passed;
    });
    run.run([&] {
        if (!goessetup::isValidInterval(shown.interval)) {
            invalid(boxes, "Entry for Self-Timed Interval is not a valid date/time");
            boxes.fault(fieldId(GOESField::Interval));
            return Check::Failed;
        }
        g.set("GOES_ST_Intvl", shown.interval);
        return Check::Passed;
    });
    run.run([&] {
        if (!goessetup::isValidOffset(shown.offset)) {
            invalid(boxes, "Entry for Self-Timed Offset is not a valid date/time");
            boxes.fault(fieldId(GOESField::Offset));
            return Check::Failed;
        }
        g.set("GOES_ST_Offset", shown.offset);
        return Check::Passed;
    });
    run.run([&] {
        // A channel that is no number has been reported by the channel check.
        auto channel = numtext::readWhole(shown.channel);
        if (!channel)
            return Check::Failed;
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
    goessetup::writeTransmission(state, shown.baud, shown.dataType);
    return pageorder::pageAfter(state, Pages::GOES);
}

}  // namespace halverd::pagelogic
