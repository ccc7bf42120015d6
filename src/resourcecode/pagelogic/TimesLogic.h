#pragma once

#include "pagelogic/PageBoxes.h"
#include "pagelogic/SampleTimes.h"
#include "store/WizDefs.h"

#include <optional>
#include <string>

// The Sampling times page's "Next >" without its window: what the page shows
// for the stored values, the telemetry sentence it shows beside them, and the
// press that checks the values, estimates the full profile duration, stores
// and moves on. The page and `halverd regenerate` both run it.
namespace halverd::pagelogic {

// The fields of the page that a box can refuse, as the page maps them to
// its widgets.
enum class TimesField { SampleInterval, SampleOffset, StabilizeDelay, ResetInterval, ResetOffset };

// The page's fields as shown: integer entries as text in the store's
// encoding, and the wipe and stabilise boxes.
struct TimesShown {
    std::string sampleIntvl;   // minutes
    std::string sampleOffset;  // minutes
    std::string stabDelay;     // seconds at each step
    std::string resetIntvl;    // telemetry reset, minutes
    std::string resetOffset;
    sampletimes::FlagPair wipe;
    sampletimes::FlagPair stabilize;
};

// What the page shows for the stored values: each integer entry as
// sampletimes::entryText gives it, the boxes as the stored flag sums set them.
TimesShown timesShown(const WizState& state);

// The telemetry-off sentence of the two telemetry entries, or nothing while
// either reads as no whole number or is refused (then the page shows none).
std::optional<std::string> timesTelemetry(const TimesShown& shown);

// "Next >", in two stages, each check of a stage run so that each failing one
// shows its box:
//   1. the five values (each a whole number not below 0, stored as it
//      passes) and the profile duration estimate, which is stored in Vars and
//      asked about (OK/Cancel) when it does not fit into the profiling
//      interval;
//   2. each offset below its interval.
// Then the telemetry sentence (Vars) and the wipe and stabilise flags are
// stored and the page after Sampling times returned.
NextPage timesNext(WizState& state, const TimesShown& shown, Boxes& boxes);

}  // namespace halverd::pagelogic
