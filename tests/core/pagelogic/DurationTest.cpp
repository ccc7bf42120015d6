/*
 * Tests the arithmetic behind the profile duration. Depths or a list give a length and a step
 * count, these with the park depth and the rates give seconds, the seconds are rounded to minutes,
 * and the minutes are compared with the profiling interval. The callers differ in how the length
 * is measured and how the conflict question is worded, so the tests name the caller where it
 * matters.
 */
#include "pagelogic/Duration.h"

#include <gtest/gtest.h>

#include <limits>

using namespace halverd;
using namespace halverd::duration;

namespace {

struct Worked {
    const char* name;
    Caller caller;
    // W is the usable water and matters only for bottom detection. The list row leaves W and c at
    // 0 because listSteps takes neither.
    double W, s, e, c, park;
    long long listCount;  // for a list; 0 for constant steps
    int wDir;
    double length;
    long long steps;
    double seconds;
    long long minutes;
};

// The three callers' worked examples: the exact sums catch a term added in
// another order or at the other rate.
const Worked kWorked[] = {
    {"UserDefinedDepthBottomToTop", Caller::ConstStepsUser, 10.0, 10.0, 2.0, 1.0, 1.0, 0, 0, 8.0, 9, 229.44444444444446,
     4},
    {"DepthSounderFromBottom", Caller::ConstSteps, 9.5, 1.0, 1.0, 1.0, 2.0, 0, 0, 7.5, 8, 171.66666666666666, 3},
    {"ListTopToBottom", Caller::UserSteps, 0.0, 1.0, 5.0, 0.0, 0.5, 5, 1, 4.0, 5, 122.77777777777777, 2},
};

class DurationWorked : public testing::TestWithParam<Worked> {};

TEST_P(DurationWorked, LengthStepsSecondsMinutes)
{
    const Worked& w = GetParam();
    Steps steps;
    if (w.caller == Caller::UserSteps) {
        steps = listSteps(w.s, w.e, w.listCount);
    } else {
        auto found = constantSteps(w.caller, w.W, w.s, w.e, w.c);
        // ASSERT and not EXPECT: the optional is dereferenced next, so the test has to stop when
        // there is no count.
        ASSERT_TRUE(found);
        steps = *found;
    }
    const Estimate est = estimate(steps, w.s, w.e, w.park, w.wDir, rates(Consts{}));
    EXPECT_EQ(est.length, w.length);
    EXPECT_EQ(est.steps, w.steps);
    // Compared exactly and not within a tolerance, so that a changed order of additions shows up
    // in the last digits.
    EXPECT_EQ(est.seconds, w.seconds);
    EXPECT_EQ(est.minutes, w.minutes);
}

// The row's name becomes part of the test name, so it must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Examples, DurationWorked, testing::ValuesIn(kWorked),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DurationSteps, CountIsTheWholePartOfTheBinaryQuotient)
{
    // 0.3 / 0.1 is 2.9999999999999982 in binary: three steps, not four.
    auto steps = constantSteps(Caller::ConstStepsUser, 0.0, 2.0, 2.3, 0.1);
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->count, 3);
    // With bottom detection the (b) depth counts up from the bottom: depths
    // that add up to W give a profile of length 0 and one step.
    steps = constantSteps(Caller::ConstSteps, 9.5, 4.5, 5.0, 1.0);
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->length, 0.0);
    EXPECT_EQ(steps->count, 1);
}

TEST(DurationSteps, NoCountWithoutAStepDistance)
{
    // 4 / 0 is infinite and 0 / 0 is nan. Neither they nor a quotient of 4e300 can be converted to
    // an integer count, so an empty optional is returned instead.
    EXPECT_FALSE(constantSteps(Caller::ConstStepsUser, 0.0, 1.0, 5.0, 0.0));
    EXPECT_FALSE(constantSteps(Caller::ConstStepsUser, 0.0, 1.0, 1.0, 0.0));  // 0 / 0
    EXPECT_FALSE(constantSteps(Caller::ConstSteps, 10.0, 1.0, 5.0, 1e-300));  // beyond any count
    auto many = constantSteps(Caller::ConstStepsUser, 0.0, 0.0, 10.0, 0.001);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->count, 10001);
}

TEST(DurationMinutes, HalvesGoToTheEvenNeighbour)
{
    // Exact halves go to the even minute: 150 s is 2.5 and gives 2, while 90 s is 1.5 and also
    // gives 2. A tenth of a second to either side of 150 rounds normally.
    const std::pair<double, long long> cases[] = {
        {150.0, 2}, {210.0, 4}, {90.0, 2}, {149.9, 2}, {150.1, 3}, {0.0, 0}, {29.0, 0}, {31.0, 1},
    };
    for (auto [seconds, minutes] : cases)
        EXPECT_EQ(roundMinutes(seconds), minutes) << seconds;
    // Values beyond the range stop at the largest number of the type, first for the count of
    // minutes and then for the narrower int that is stored.
    EXPECT_EQ(roundMinutes(1e300), std::numeric_limits<long long>::max());
    EXPECT_EQ(storedMinutes(5'000'000'000LL), std::numeric_limits<int>::max());
    EXPECT_EQ(storedMinutes(42), 42);
}

TEST(DurationInterval, EqualMinutesFit)
{
    EXPECT_TRUE(fitsInterval(30, 30));
    EXPECT_TRUE(fitsInterval(29, 30));
    EXPECT_FALSE(fitsInterval(31, 30));
    // 1440 / 206 is 6.99 and only whole profiles count. An interval of 0 yields 0 and must not
    // divide.
    EXPECT_EQ(profilesPerDay(206), 6);
    EXPECT_EQ(profilesPerDay(30), 48);
    EXPECT_EQ(profilesPerDay(0), 0);
}

TEST(DurationQuestion, EachCallerWordsItsOwn)
{
    EXPECT_EQ(conflictTitle(), "Profile Duration Conflict");
    const std::string constant =
        "The previously set number of daily profiles(6) has a profiling interval of 206 minutes, which is less than "
        "estimated Profiling Duration of 300 minutes. Leaving as is may result in missing planned Profiles. It is "
        "recommended that either the number of daily profiles is decreased, step size is decreased, or start and "
        "end depths are placed closer to eachother\n\nPress \"OK\" to proceed anyway\n\nPress \"Cancel\" to go back "
        "and change settings";
    EXPECT_EQ(conflictMessage(Caller::ConstSteps, 206, 300), constant);
    EXPECT_EQ(conflictMessage(Caller::ConstStepsUser, 206, 300), constant);
    // The list caller prints the unrounded quotient 1440 / 206 where the constant callers print 6,
    // and it advises a longer interval instead of fewer profiles.
    EXPECT_EQ(conflictMessage(Caller::UserSteps, 206, 300),
              "The previously set number of daily profiles(6.990291262135922), has a profiling interval of 206 "
              "minutes, is less than estimated Profiling Duration of 300 minutes. Leaving as is may result in missing "
              "planned Profiles. It is recommended that either the interval is increased, step size is decreased, or "
              "start and end depths are placed closer to eachother\n\nPress \"OK\" to proceed anyway\n\nPress "
              "\"Cancel\" to go back and change settings");
    // A whole quotient still carries a decimal: 1440 / 60 is written as 24.0.
    EXPECT_NE(conflictMessage(Caller::UserSteps, 60, 61).find("profiles(24.0), has"), std::string::npos);
}

}  // namespace
