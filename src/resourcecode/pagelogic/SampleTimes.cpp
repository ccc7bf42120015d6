/*
 * Turns sampling time values into what the page shows and stores: entry texts, the telemetry
 * sentence, a duration estimate and the two flag sums. The functions keep no state of their own,
 * and storeFlags alone writes to the WizState.
 */
#include "pagelogic/SampleTimes.h"

#include "pagelogic/Duration.h"
#include "text/NumText.h"

#include <climits>
#include <cmath>

namespace halverd::sampletimes {

std::string entryText(const std::string& stored)
{
    if (auto v = numtext::readInteger(stored))
        return numtext::whole(*v);
    return stored;
}

std::optional<std::string> telemetrySentence(long long interval, long long offset)
{
    if (interval < 0 || offset < 0)
        return std::nullopt;
    std::string s = "Telemetry will be off for 1 minute every ";
    // Exactly one day still reads in hours; 2880 minutes reads as 2 days.
    if (interval <= 1440)
        s += numtext::shortest(static_cast<double>(interval) / 60.0) + " hours (";
    else
        s += numtext::shortest(static_cast<double>(interval) / 1440.0) + " days (";
    const long long h = offset / 60;
    const long long m = offset - 60 * h;
    s += std::to_string(h) + ":" + std::to_string(m) + "-" + std::to_string(h) + ":" + std::to_string(m + 1) + ")";
    return s;
}

// With 10 steps, 30 s of stabilisation, 45 s of measuring and a travel time of 20, the parts are 5
// minutes, 7 (cut from 7.5) and 20, which gives 32.
int profileDuration(long long steps, long long stabSeconds, int noStabDly, int measureTime)
{
    // The stabilisation of the whole profile, in minutes, halves to even.
    const long long r = duration::roundMinutes(static_cast<double>(stabSeconds) * static_cast<double>(steps));
    // The measurements, cut toward zero to whole minutes.
    const double m = std::trunc(static_cast<double>(steps) * measureTime / 60.0);
    // The sum is made in double first, so that the range tests come before any integer conversion
    // that could overflow.
    const double total = static_cast<double>(r) + noStabDly + m;
    if (!(total < static_cast<double>(INT_MAX)))
        return INT_MAX;
    if (total < static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r + noStabDly + static_cast<long long>(m));
}

FlagPair readFlags(const std::string& stored)
{
    auto v = numtext::readWhole(stored);
    if (!v)
        return {};
    // Only the two low bits count: 3 sets both flags, 2 sets park alone.
    return {(*v & 2) != 0, (*v & 1) != 0};
}

std::string flagSum(FlagPair flags)
{
    return std::to_string((flags.park ? 2 : 0) + (flags.step ? 1 : 0));
}

void storeFlags(WizState& state, FlagPair wipe, FlagPair stabilize)
{
    // The booleans and the stored sum are written from the same pair, so the two forms cannot
    // drift apart here.
    state.vars.Parkwipe = wipe.park;
    state.vars.Stepwipe = wipe.step;
    state.set(keys::profiler::PFL_WipeSonde, flagSum(wipe));
    state.vars.ParkStabilize = stabilize.park;
    state.vars.StepStabilize = stabilize.step;
    state.set(keys::profiler::PFL_StabilizeSonde, flagSum(stabilize));
}

}  // namespace halverd::sampletimes
