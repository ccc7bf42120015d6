#include "pagelogic/DepthLogic.h"

#include "pagelogic/FieldRules.h"
#include "pagelogic/PageOrder.h"
#include "text/NumText.h"

#include <optional>

namespace halverd::pagelogic {

namespace {

constexpr int kOtherLength = 4;

// A whole-number choice from the store, when it is one of `count` rows.
int storedChoice(const WizState& state, const Key<kind::Whole>& key, int count)
{
    auto v = numtext::readWhole(state.find(key).value_or(""));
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
    shown.bottomType = storedChoice(state, keys::profiler::PFL_BottomDepthType, int(wizdefs::DEPTHS.size()));
    shown.stepType = storedChoice(state, keys::profiler::PFL_StepType, 2);
    shown.cableRow = storedChoice(state, keys::wizard::cableLen, int(wizdefs::LENGTHS.size()));
    shown.customLength = numtext::decimalEntry(state.find(keys::profiler::PFL_Cable_length).value_or(""));
    return shown;
}

void storeBottomType(WizState& state, int type)
{
    state.write(keys::profiler::PFL_BottomDepthType, wizdefs::DEPTHS.at(type).value);
}

void storeStepType(WizState& state, int type)
{
    state.write(keys::profiler::PFL_StepType, type == 1 ? 1 : 0);
}

void storeCableRow(WizState& state, int row)
{
    if (!knownCableRow(row))
        return;
    const auto& length = wizdefs::LENGTHS[static_cast<std::size_t>(row)];
    state.write(keys::wizard::cableLen, length.index);
    state.set(keys::profiler::PFL_Cable_length, std::string(length.meters));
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
        // An endless or undefined length would pass every cable comparison
        // later on and reach the logger program as such.
        run.run([&] { return checkField(state, rules::cableLength, shown.customLength, boxes); });
    }
    if (!run.ok())
        return std::nullopt;
    return pageorder::pageAfter(state, Pages::Depth);
}

}  // namespace halverd::pagelogic
