#include "pagelogic/DepthLogic.h"

#include "pagelogic/PageOrder.h"
#include "text/NumText.h"

#include <optional>

namespace halverd::pagelogic {

namespace {

constexpr int kOtherLength = 4;

// A whole-number choice from the store, when it is one of `count` rows.
int storedChoice(const OrderedDict& dict, const std::string& key, int count)
{
    auto v = numtext::readWhole(dict.find(key).value_or(""));
    return v && *v >= 0 && *v < count ? static_cast<int>(*v) : -1;
}

bool knownCableRow(int row)
{
    return row >= 0 && row < int(wizdefs::LENGTHS.size());
}

}  // namespace

DepthShown depthShown(const WizState& state)
{
    DepthShown shown;
    shown.bottomType = storedChoice(state.PROFILERDEFS, "PFL_BottomDepthType", int(wizdefs::DEPTHS.size()));
    shown.stepType = storedChoice(state.PROFILERDEFS, "PFL_StepType", 2);
    shown.cableRow = storedChoice(state.WIZARDDEFS, "cableLen", int(wizdefs::LENGTHS.size()));
    shown.customLength = numtext::decimalEntry(state.PROFILERDEFS.find("PFL_Cable_length").value_or(""));
    return shown;
}

void storeBottomType(WizState& state, int type)
{
    state.PROFILERDEFS.set("PFL_BottomDepthType", std::to_string(wizdefs::DEPTHS.at(type).value));
}

void storeStepType(WizState& state, int type)
{
    state.PROFILERDEFS.set("PFL_StepType", type == 1 ? "1" : "0");
}

void storeCableRow(WizState& state, int row)
{
    if (!knownCableRow(row))
        return;
    const auto& length = wizdefs::LENGTHS[static_cast<std::size_t>(row)];
    state.WIZARDDEFS.set("cableLen", std::to_string(length.index));
    state.PROFILERDEFS.set("PFL_Cable_length", std::string(length.meters));
}

NextPage depthNext(WizState& state, const DepthShown& shown, Boxes& boxes)
{
    // A type the store does not know (an older or damaged station file)
    // shows no button; the user has to choose before the site pages can use
    // it. Each missing choice shows its own box.
    CheckRunner run;
    auto choice = [&](bool made, const char* message) {
        if (made)
            return Check::Passed;
        boxes.error("Missing Choice", message);
        return Check::Failed;
    };
    run.run([&] { return choice(shown.bottomType >= 0, "Choose how the system measures bottom depth"); })
        .run([&] { return choice(shown.stepType >= 0, "Choose how the system determines the profile steps"); })
        .run([&] { return choice(knownCableRow(shown.cableRow), "Choose the length of the winch cable"); });
    if (shown.cableRow == kOtherLength) {
        run.run([&] {
            // An endless or undefined length would pass every cable
            // comparison later on and reach the logger program as such.
            auto v = numtext::readFinite(shown.customLength);
            if (!v || *v < 0.0) {
                entryError(boxes, fieldId(DepthField::CableLength), "Invalid Entry",
                           numtext::notANumberMessage("Entered Value for Cable Length is not a valid Number",
                                                      shown.customLength));
                return Check::Failed;
            }
            state.PROFILERDEFS.set("PFL_Cable_length", numtext::shortest(*v));
            return Check::Passed;
        });
    }
    if (!run.ok())
        return std::nullopt;
    return pageorder::pageAfter(state, Pages::Depth);
}

}  // namespace halverd::pagelogic
