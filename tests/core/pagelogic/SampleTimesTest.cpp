/*
 * Feeds fixed inputs to the functions for the telemetry sentence, the estimated profile duration
 * and the wipe and stabilise flags. Most checks compare plain return values; only storeFlags needs
 * a WizState, where it writes the summed flags to the dictionary and the single ones to vars.
 */
#include "pagelogic/SampleTimes.h"
#include "pagelogic/Duration.h"

#include <gtest/gtest.h>

#include <climits>

using namespace halverd;
using namespace halverd::sampletimes;

TEST(SampleTimesSentence, HoursDaysAndWindow)
{
    struct Case {
        long long interval, offset;
        const char* sentence;
    };
    // Up to 1440 minutes the interval is given in hours (90 / 60 = 1.5), above that in days (2880
    // / 1440 = 2.0), with the digits of the quotient unrounded. The offset counts minutes from
    // midnight: 1432 = 23 * 60 + 52 gives 23:52. Minutes are not padded, so 65 reads 1:5.
    const Case cases[] = {
        {1440, 1432, "Telemetry will be off for 1 minute every 24.0 hours (23:52-23:53)"},
        {2880, 1432, "Telemetry will be off for 1 minute every 2.0 days (23:52-23:53)"},
        {1441, 1432, "Telemetry will be off for 1 minute every 1.0006944444444446 days (23:52-23:53)"},
        {90, 65, "Telemetry will be off for 1 minute every 1.5 hours (1:5-1:6)"},
        {100, 59, "Telemetry will be off for 1 minute every 1.6666666666666667 hours (0:59-0:60)"},
        {0, 0, "Telemetry will be off for 1 minute every 0.0 hours (0:0-0:1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(telemetrySentence(c.interval, c.offset), c.sentence) << c.interval << "/" << c.offset;
    // Values the page refuses give no sentence ("(-1:55--1:56)" would be nonsense).
    EXPECT_FALSE(telemetrySentence(1440, -65));
    // A negative interval is refused like a negative offset, while zero for both still gives a
    // sentence.
    EXPECT_FALSE(telemetrySentence(-60, 10));
}

TEST(SampleTimesDuration, StabilisationHalvesToEvenMeasurementCut)
{
    // 39 steps, 60 s each, 20 min of travel: 39 + 20 + 2 (156 s cut).
    EXPECT_EQ(profileDuration(39, 60, 20, 4), 61);
    EXPECT_EQ(profileDuration(39, 0, 20, 4), 22);  // steps not stabilised
    // Rounding halves upward would give 3 here; the 4 s of measurement add nothing.
    EXPECT_EQ(profileDuration(1, 150, 0, 4), 2);   // 2.5 min to even: 2
    EXPECT_EQ(profileDuration(1, 210, 0, 4), 4);   // 3.5 min to even: 4
    // The last argument is the seconds measured per step: 15 * 4 = 60 makes one whole minute.
    EXPECT_EQ(profileDuration(15, 0, 0, 4), 1);    // exactly 60 s of measurement
    EXPECT_EQ(profileDuration(14, 0, 0, 4), 0);    // 56 s cut to 0
    // The product would be 10^21, beyond the range of long long, so the function has to guard the
    // multiplication and cap the result.
    EXPECT_EQ(profileDuration(1000000000000LL, 1000000000LL, 999, 4), INT_MAX);

    EXPECT_EQ(duration::conflictMessage(duration::Caller::Times, 206, 240),
              "The previously set number of daily profiles(6) has a profiling interval of 206 minutes, which is less "
              "than estimated Profiling Duration of 240 minutes. Leaving as is may result in missing planned "
              "Profiles. It is recommended that either the number of daily profiles is decreased, step size is "
              "decreased, start and end depths are placed closer to eachother, or Stabilization Delay is "
              "decreased.\n\nPress \"OK\" to proceed anyway\n\nPress \"Cancel\" to go back and change settings");
}

TEST(SampleTimesFlags, BitsAndSums)
{
    // The first flag of a pair weighs 2 and the second 1. The text is read as a number, so "3.0"
    // works like "3", and text that is no number clears both.
    EXPECT_EQ(readFlags("0"), (FlagPair{false, false}));
    EXPECT_EQ(readFlags("1"), (FlagPair{false, true}));
    EXPECT_EQ(readFlags("2"), (FlagPair{true, false}));
    EXPECT_EQ(readFlags("3"), (FlagPair{true, true}));
    EXPECT_EQ(readFlags("3.0"), (FlagPair{true, true}));
    EXPECT_EQ(readFlags("abc"), (FlagPair{false, false}));
    EXPECT_EQ(flagSum({true, false}), "2");
    EXPECT_EQ(flagSum({false, true}), "1");

    WizState state;
    // The first pair is wiping, the second stabilising; within a pair the park flag comes before
    // the step flag.
    storeFlags(state, {false, false}, {false, true});
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_WipeSonde"), "0");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_StabilizeSonde"), "1");
    EXPECT_FALSE(state.vars.Parkwipe || state.vars.Stepwipe || state.vars.ParkStabilize);
    EXPECT_TRUE(state.vars.StepStabilize);

    EXPECT_EQ(entryText("60"), "60");
    EXPECT_EQ(entryText(" 60"), "60");
    EXPECT_EQ(entryText("60.0"), "60.0");  // shown as stored, for the engineer to correct
    EXPECT_EQ(entryText(""), "");
}
