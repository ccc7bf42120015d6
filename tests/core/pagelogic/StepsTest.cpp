#include "pagelogic/Steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halverd;

namespace {

TEST(StepsDirection, DatumTurnsTheOrderRound)
{
    EXPECT_EQ(steps::wDir(0, 0), 0);
    EXPECT_EQ(steps::wDir(1, 0), 1);
    EXPECT_EQ(steps::wDir(0, 1), 1);
    EXPECT_EQ(steps::wDir(1, 1), 0);
    WizState state;
    for (auto [stored, dir] : std::vector<std::pair<std::string, int>>{{"1", 1}, {"0", 0}, {"x", 0}, {"1.0", 1}}) {
        state.PROFILERDEFS.set("PFL_Direction", stored);
        EXPECT_EQ(steps::storedDirection(state), dir) << stored;
    }
}

TEST(StepsLabels, RowByTypeDatumAndDirection)
{
    EXPECT_EQ(steps::studyLabels(0, 0, 0).blabel, "User Defined Start Depth:");
    EXPECT_EQ(steps::studyLabels(0, 1, 1).img_path, "images/stepdepthdiag_wdatum.png");
    EXPECT_EQ(steps::studyLabels(0, 1, 1).alabel, "Start Depth:");
    EXPECT_EQ(steps::studyLabels(3, 1, 0).btitle, "Distance from Bottom (b)");
    EXPECT_EQ(steps::studyLabels(2, 0, 1).alabel, "Start Depth:");
    EXPECT_EQ(steps::studyLabels(1, 0, 0).img_path, "images/constdpthdiag.png");
}

TEST(StepsInterval, ProfilesPerDayAndTheirInterval)
{
    for (long long n : {1, 7, 24, 30, 48, 160, 720, 1440})
        EXPECT_TRUE(steps::profilesPerDayAccepted(n)) << n;
    for (long long n : {0, -1, 25, 31, 1441, 2880})
        EXPECT_FALSE(steps::profilesPerDayAccepted(n)) << n;
    EXPECT_EQ(steps::intervalMinutes(7), 206);
    EXPECT_EQ(steps::intervalMinutes(48), 30);
    EXPECT_EQ(steps::intervalMinutes(11), 131);  // 130.9...

    WizState state;
    steps::storeProfilesPerDay(state, 7);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_INTVL_Time"), "206");
    EXPECT_EQ(state.WIZARDDEFS.at("profileNum"), "7");
    // A later run shows what the interval gives, not what was typed.
    EXPECT_EQ(steps::profilesPerDayShown(state), "6");
    for (const char* bad : {"abc", "0", "-5", ""}) {
        state.PROFILERDEFS.set("PFL_INTVL_Time", bad);
        EXPECT_EQ(steps::profilesPerDayShown(state), "") << bad;
    }
}

TEST(StepsWater, SafetyDistanceOnlyWithBottomDetection)
{
    WizState state;
    state.WIZARDDEFS.set("waterCol", "10.0");
    state.PROFILERDEFS.set("PFL_Safety_Distance", "0.3");
    EXPECT_EQ(steps::availableWater(state, 0), 10.0);
    EXPECT_EQ(steps::availableWater(state, 2), 10.0 - 0.3);
    state.PROFILERDEFS.set("PFL_Safety_Distance", "inf");
    EXPECT_FALSE(steps::availableWater(state, 1));
    EXPECT_EQ(steps::availableWater(state, 0), 10.0);
}

TEST(StepsConstant, ReferenceDeltaAndStoredKeys)
{
    EXPECT_EQ(steps::fixedRefDelta(1.0, 1.0, 5.0, 0), "0.0");
    EXPECT_EQ(steps::fixedRefDelta(1.1, 1.0, 5.0, 0), "0.10000000000000009");
    EXPECT_EQ(steps::fixedRefDelta(1.0, 5.0, 3.0, 1), "-2.0");

    WizState state;
    steps::storeConstSteps(state, 3.0, 0.5, 0.25, 12);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Start_Depth_X"), "3.0");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_End_Depth_X"), "0.5");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Step_Distance"), "0.25");
    EXPECT_EQ(state.WIZARDDEFS.at("stepDist"), "0.25");
    EXPECT_EQ(state.WIZARDDEFS.at("stepNum"), "12");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_MaxStepNum"), "12");
}

TEST(StepsList, EntryTextsKeepWhatWasStored)
{
    auto shown = steps::stepEntryTexts("10,7.5,5,10.0");
    ASSERT_EQ(shown.size(), 50u);
    EXPECT_EQ((std::vector<std::string>(shown.begin(), shown.begin() + 5)),
              (std::vector<std::string>{"10", "7.5", "5", "10.0", ""}));
    // A piece that is no number stays as stored; its neighbours still show.
    shown = steps::stepEntryTexts("5,abc,3", 4);
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "abc", "3", ""}));
    EXPECT_EQ(steps::stepEntryTexts("", 3), (std::vector<std::string>{"", "", ""}));
}

struct WalkCase {
    const char* name;
    std::vector<std::string> entries;
    int wDir;
    steps::WalkOutcome outcome;
    steps::DepthFault fault;
    const char* stepNum;    // after the walk; the default is "39"
    const char* depthList;  // after the walk; the default is ""
    const char* noDFinder;  // after the walk; the default is "0.000000"
};
void PrintTo(const WalkCase& c, std::ostream* os)
{
    *os << c.name;
}

using O = steps::WalkOutcome;
using F = steps::DepthFault;
const WalkCase kWalks[] = {
    {"AcceptedAsTyped", {"10", "7.5", "5", ""}, 0, O::Accepted, F::None, "3", "10,7.5,5", "5"},
    {"EqualNeighboursInOrder", {"10", "10", "5"}, 0, O::Accepted, F::None, "3", "10,10,5", "5"},
    {"RisingWithWDirOne", {"1", "2", "3."}, 1, O::Accepted, F::None, "3", "1,2,3.", "3."},
    {"OutOfOrderStillCounts", {"5", "10"}, 0, O::OutOfOrder, F::None, "2", "", "0.000000"},
    {"FallingWithWDirOne", {"3", "7", "5"}, 1, O::OutOfOrder, F::None, "3", "", "0.000000"},
    {"EmptiesEndTheList", {"10", "7.5", "5", "", "", ""}, 0, O::Accepted, F::None, "3", "10,7.5,5", "5"},
    {"OneDepthThenEmpty", {"5", "", ""}, 0, O::TooShort, F::None, "39", "", "0.000000"},
    {"NothingTyped", {"", ""}, 0, O::TooShort, F::None, "39", "", "0.000000"},
    // Typed entries after an empty one would drop out of the profile: the
    // walk ends at the gap and writes nothing, even for a list too short or
    // out of order before it.
    {"GapAfterOneDepth", {"5", "", "3"}, 0, O::Gap, F::None, "39", "", "0.000000"},
    {"GapAfterTwoDepths", {"10", "8", "", "5"}, 0, O::Gap, F::None, "39", "", "0.000000"},
    {"GapAfterOutOfOrder", {"5", "10", "", "3"}, 0, O::Gap, F::None, "39", "", "0.000000"},
    {"BadDepthBeforeTheGap", {"abc", "", "3"}, 0, O::BadDepth, F::NotANumber, "39", "", "0.000000"},
    {"ShallowLimitItself", {"5", "0.4"}, 0, O::BadDepth, F::NotDeepEnough, "39", "", "0.000000"},
    {"JustBelowTheLimit", {"0.41", "0.41"}, 0, O::Accepted, F::None, "2", "0.41,0.41", "0.41"},
    {"NotANumber", {"abc", "3"}, 0, O::BadDepth, F::NotANumber, "39", "", "0.000000"},
    {"BlankIsNotEmpty", {"5", " "}, 0, O::BadDepth, F::NotANumber, "39", "", "0.000000"},
    {"NotANumberValue", {"5", "nan"}, 0, O::BadDepth, F::NotDeepEnough, "39", "", "0.000000"},
};

class StepsWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(StepsWalk, OutcomeAndWrites)
{
    const WalkCase& c = GetParam();
    WizState state;
    auto walk = steps::verifysteps(state, c.entries, c.wDir);
    EXPECT_EQ(walk.outcome, c.outcome);
    EXPECT_EQ(walk.fault, c.fault);
    EXPECT_EQ(state.WIZARDDEFS.at("stepNum"), c.stepNum);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_MaxStepNum"), std::string(c.stepNum) == "39" ? "1" : c.stepNum);
    EXPECT_EQ(state.PROFILERDEFS.at("depthList"), c.depthList);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_NO_DFinder_Depth"), c.noDFinder);
}

INSTANTIATE_TEST_SUITE_P(Lists, StepsWalk, testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

// The gap's box names the empty step and the typed steps after it.
TEST(StepsWalkGap, NamesTheEmptyStepAndTheStepsLost)
{
    const struct {
        std::vector<std::string> entries;
        int empty, first, last;
        const char* message;
    } cases[] = {
        {{"10", "9", "8", "7", "", "5", "4", "3", "2", "1"},
         5,
         6,
         10,
         "Step 5 is empty: the steps after it (6 to 10) would not be used. Fill in step 5 or clear the steps after "
         "it."},
        {{"10", "8", "", "5", ""},
         3,
         4,
         4,
         "Step 3 is empty: the step after it (step 4) would not be used. Fill in step 3 or clear the step after it."},
        {{"10", "8", "", "", "", "5"},
         3,
         6,
         6,
         "Step 3 is empty: step 6 after it would not be used. Fill in step 3 or clear step 6."},
        {{"10", "", "", "7", "", "5"},
         2,
         4,
         6,
         "Step 2 is empty: the steps after it (4 to 6) would not be used. Fill in step 2 or clear the steps after "
         "it."},
    };
    for (const auto& c : cases) {
        WizState state;
        auto walk = steps::verifysteps(state, c.entries, 0);
        ASSERT_EQ(walk.outcome, O::Gap) << c.message;
        EXPECT_EQ(walk.emptyStep, c.empty) << c.message;
        EXPECT_EQ(walk.firstAfterGap, c.first) << c.message;
        EXPECT_EQ(walk.lastAfterGap, c.last) << c.message;
        EXPECT_EQ(steps::gapMessage(walk), c.message);
    }
}

// The cable rule of both steps pages. A listed depth counts down from the
// surface, or up from the bottom with the datum, and the deepest end of the
// list must be within the usable cable; the constant-distance page's (b)
// depth of the bottom-detecting types counts up from the bottom.
struct CableCase {
    const char* name;
    steps::DepthsMeasured how;
    steps::CableReach reach;  // type, W, wDir, datum, s, e, C, H
    const char* message;      // "" when the cable reaches
};
void PrintTo(const CableCase& c, std::ostream* os)
{
    *os << c.name;
}

using M = steps::DepthsMeasured;
const CableCase kCables[] = {
    // A 45 m lake on a 40 m cable.
    {"DeepestStepBeyondTheCable",
     M::Listed,
     {0, 45.0, 0, false, 42.0, 5.0, 40.0, 0.0},
     "Cable length (40.0 m) is not long enough to reach Start Depth (b) of 42.0 meters"},
    {"DeepestStepAtTheCable", M::Listed, {0, 45.0, 0, false, 40.0, 5.0, 40.0, 0.0}, ""},
    {"TopToBottomEndBeyond",
     M::Listed,
     {0, 45.0, 1, false, 5.0, 40.5, 40.0, 0.0},
     "Cable length (40.0 m) is not long enough to reach End Depth (b) of 40.5 meters"},
    // No deeper than the cable: any depth within the water is reached (a
    // depth beyond the water is the water check's box).
    {"WaterWithinTheCable", M::Listed, {0, 40.0, 0, false, 42.0, 5.0, 40.0, 0.0}, ""},
    // With the datum the smallest distance from the bottom lies deepest.
    {"DatumRisingStartDeepest",
     M::Listed,
     {0, 45.0, 1, true, 2.0, 30.0, 40.0, 0.0},
     "Cable length (40.0 m) is not long enough to reach Start Depth (b) of 2.0 meters"},
    {"DatumFallingEndDeepest",
     M::Listed,
     {0, 45.0, 0, true, 30.0, 2.0, 40.0, 0.0},
     "Cable length (40.0 m) is not long enough to reach End Depth (b) of 2.0 meters"},
    {"DatumFallingEndAtTheCable", M::Listed, {0, 45.0, 0, true, 30.0, 5.0, 40.0, 0.0}, ""},
    // A depth sounder: the cable as it is, the depths still from the surface.
    {"SounderStartBeyond",
     M::Listed,
     {1, 44.5, 0, false, 42.0, 5.0, 40.0, 0.0},
     "Usable cable length (40.0 m) is not long enough to reach Start Depth (b) of 42.0 meters"},
    {"SounderDatumStartBeyond",
     M::Listed,
     {1, 44.5, 1, true, 2.0, 20.0, 40.0, 0.0},
     "Usable cable length (40.0 m) is not long enough to reach Start Depth (b) of 42.5 meters"},
    // A winch 56 m above the bottom: 11.5 m of a 50 m cable hang above the
    // 44.5 m of water, 38.5 m reach into it.
    {"WinchEndBeyond",
     M::Listed,
     {2, 44.5, 1, false, 5.0, 40.0, 50.0, 56.0},
     "Useable cable length (38.5 m) is not long enough to reach End Depth (b) of 40.0 meters"},
    {"WinchEndAtTheUsableCable", M::Listed, {2, 44.5, 1, false, 5.0, 38.5, 50.0, 56.0}, ""},
    {"RadarDatumEndBeyond",
     M::Listed,
     {3, 44.5, 0, true, 20.0, 4.0, 50.0, 56.0},
     "Useable cable length (38.5 m) is not long enough to reach End Depth (b) of 40.5 meters"},
    {"WinchJustAboveTheWater", M::Listed, {3, 44.5, 0, false, 44.0, 5.0, 50.0, 50.0}, ""},
    // The constant-distance page: the (b) depth of a depth sounder counts up
    // from the bottom, so a small one lies deep.
    {"ConstantSounderStartFromTheBottom",
     M::ConstantEnds,
     {1, 44.5, 0, false, 2.0, 5.0, 40.0, 0.0},
     "Usable cable length (40.0 m) is not long enough to reach Start Depth (b) of 42.5 meters"},
    {"ConstantSounderLargeStartIsShallow", M::ConstantEnds, {1, 44.5, 0, false, 42.0, 1.0, 40.0, 0.0}, ""},
};

class StepsCable : public testing::TestWithParam<CableCase> {};

TEST_P(StepsCable, ShortfallOrNothing)
{
    const CableCase& c = GetParam();
    EXPECT_EQ(steps::cableShortfall(c.how, c.reach).value_or(""), c.message);
}

INSTANTIATE_TEST_SUITE_P(Reaches, StepsCable, testing::ValuesIn(kCables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StepsWalkFull, FiftyEntriesMakeFiftySteps)
{
    WizState state;
    std::vector<std::string> entries;
    for (int i = 50; i >= 1; --i)
        entries.push_back(std::to_string(i));
    auto walk = steps::verifysteps(state, entries, 0);
    EXPECT_EQ(walk.outcome, O::Accepted);
    EXPECT_EQ(walk.count, 50);
    EXPECT_EQ(state.WIZARDDEFS.at("stepNum"), "50");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_NO_DFinder_Depth"), "1");
}

TEST(StepsSort, ReorderAndDirectionChange)
{
    // "Reorder" suits the order, "Direction Change" the turned one.
    EXPECT_TRUE(steps::sortsLargestFirst(false, 0));
    EXPECT_FALSE(steps::sortsLargestFirst(false, 1));
    EXPECT_FALSE(steps::sortsLargestFirst(true, 0));
    EXPECT_TRUE(steps::sortsLargestFirst(true, 1));

    EXPECT_EQ(steps::sortDepths({3, 7, 5}, true), (std::vector<double>{7, 5, 3}));
    EXPECT_EQ(steps::sortDepths({3, 7, 5}, false), (std::vector<double>{3, 5, 7}));

    WizState state;
    auto texts = steps::createdepthlist(state, {7, 5, 3});
    EXPECT_EQ(texts, (std::vector<std::string>{"7.0", "5.0", "3.0"}));
    EXPECT_EQ(state.PROFILERDEFS.at("depthList"), "7.0,5.0,3.0");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_NO_DFinder_Depth"), "3.0");

    state.PROFILERDEFS.set("PFL_Direction", "0");
    steps::turnDirection(state);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Direction"), "1");
    EXPECT_EQ(state.vars.ProfDir, 1);
    steps::turnDirection(state);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Direction"), "0");
    EXPECT_EQ(state.vars.ProfDir, 0);
}

}  // namespace
