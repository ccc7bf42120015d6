#pragma once

#include "store/WizDefs.h"

#include <optional>
#include <string>

namespace halverd::sampletimes {

// What the sampling times page derives from its values: the telemetry-off
// sentence, the full profile duration estimate, and the wipe and stabilise
// flag sums with their Vars booleans.

// The text an integer entry starts with for a stored value: the whole number
// in its plain form, or the stored text itself when it is no whole number
// ("60.0" from a template), so that the engineer sees what to correct.
std::string entryText(const std::string& stored);

// "Telemetry will be off for 1 minute every 24.0 hours (23:52-23:53)" for a
// reset interval and offset in minutes. Nothing for a negative interval or
// offset: the page refuses those, and a sentence about them would describe
// a window the logger never gets.
std::optional<std::string> telemetrySentence(long long interval, long long offset);

// The full duration of one profile in whole minutes: the travel estimate
// without stabilisation (`noStabDly`), the stabilisation of every step
// (`stabSeconds` per step, 0 when steps are not stabilised) rounded half to
// even, and the measurement time of every step cut toward zero. Kept within
// the range of an int.
int profileDuration(long long steps, long long stabSeconds, int noStabDly, int measureTime);

// A flag sum: 2 for parked readings, 1 for profile steps.
struct FlagPair {
    bool park = false;
    bool step = false;
    bool operator==(const FlagPair&) const = default;
};
// The flags of a stored sum; a text that is no number sets neither.
FlagPair readFlags(const std::string& stored);
std::string flagSum(FlagPair flags);

// Writes PFL_WipeSonde and PFL_StabilizeSonde and the four Vars booleans.
void storeFlags(WizState& state, FlagPair wipe, FlagPair stabilize);

}  // namespace halverd::sampletimes
