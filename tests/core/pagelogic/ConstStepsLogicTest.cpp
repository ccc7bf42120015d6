/*
 * Tests the constant-distance steps page as a user works it: stored values fill the entries, some
 * entries are typed over, and "Next >" is pressed. A press may write the store, show message boxes
 * and ask questions, and it either moves on or stays. Most of the checks are table rows run by one
 * parameterised test, which compares the boxes, the store and the resulting page. The rows also
 * pin how far a refused press has already written, since values are stored in stages and not all
 * at once. A last test looks at the shown values alone.
 */
#include "pagelogic/ConstStepsLogic.h"
#include "core/CoreFixture.h"
#include "core/pagelogic/StepsPressFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace halverd;
using namespace halverd::testing;

namespace {

// One press of "Next >" on the constant-distance page. The default store:
// cable 50.00, winch 2.00, reference sonde 1.00, safety 0.5, interval 1440
// (1 profile a day, offset 0), percentage 80, water 1.00, park 2.0.
struct PressCase {
    std::string name;
    // In these rows type 0 is the user defined depth and types 1 to 3 use bottom detection. dir 0
    // runs from bottom to top, dir 1 from top to bottom.
    int type, datum, dir;
    std::string store;   // "key=value;..." before the page is shown
    std::string fields;  // typed: s, e, c, n (profiles per day), o (offset), p (percentage)
    // Replies to the OK/Cancel questions in the order they are asked; true means OK. Boxes that
    // only report an error need no entry here.
    std::vector<bool> answers;
    // The expected boxes in the order shown, each as "title: text". A text ending in * gives only
    // the beginning of a longer message.
    std::vector<std::string> boxes;
    // Lists only the keys a row cares about. A default such as stepNum=39 or M=999 here proves
    // that the press stopped before writing that key.
    std::string after;  // "key=value;..." afterwards; M is ProfDur_NoStabDly
    bool movesOn;       // to the Sonde parameters page
};

void type(pagelogic::ConstStepsShown& shown, const std::string& fields)
{
    // Entries that a row does not name keep what the page showed for the store, so a row without p
    // presses with 80. The last branch takes every other key as the percentage; a new field letter
    // needs its own branch before it.
    for (const auto& [field, text] : keyValues(fields)) {
        auto* entry = field == "s"   ? &shown.start
                      : field == "e" ? &shown.end
                      : field == "c" ? &shown.step
                      : field == "n" ? &shown.profilesPerDay
                      : field == "o" ? &shown.offset
                                     : &shown.percent;
        *entry = text;
    }
}

// A failing row names itself.
void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConstStepsPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(ConstStepsPress, BoxesStoreAndPage)
{
    const auto& c = GetParam();
    WizState state;
    stepsStation(state, c.type, c.datum, c.dir, c.store);
    // The page is filled after the station is set up, so that entries left untyped reflect the
    // row's own store.
    auto shown = pagelogic::constStepsShown(state);
    type(shown, c.fields);
    RecordingBoxes boxes;
    // The answers must be queued before the press, because the questions are asked while
    // constStepsNext runs.
    for (bool a : c.answers)
        boxes.answer(a);

    const auto next = pagelogic::constStepsNext(state, shown, boxes);

    expectPress(c, state, boxes, next);
}

// 10 m of water and a park depth of 1 m, shared by most of the user defined depth rows.
const std::string kLake = "waterCol=10.0;PFL_Park_Depth_X=1.0";
const std::string kGood = "s=10;e=2;c=1;n=48;o=0";
const std::string kOneTo24 = "Invalid Entry: Please Enter a Number Between 1 and 24 for Profiles per day";
const std::string kConflict = "Profile Duration Conflict: The previously set number of daily profiles*";
// Title shared by all depth, step and cable complaints; the rows append the text that tells which
// check refused the press.
const std::string kDepths = "Invalid Depth(s): ";
// The count is the distance divided by the step, plus one: 10 / 0.001 + 1 = 10001. One step fewer
// asks no question, as TenThousandStepsNoQuestion shows.
const std::string kMany = "Large Number of Steps: A Step Distance of 0.001 meters gives 10001 steps*";

// Rows for the first stage of a press: profiles per day, offset, and whether the depths are
// numbers at all. Each bad entry gets its own box in one press, in the order profiles, offset,
// end, start, step. Good values are stored even when another entry is refused: with 25 profiles
// the interval stays at 1440, yet the offset 3 is written.
std::vector<PressCase> intervalAndStage1()
{
    // The interval is 1440 minutes divided by the profiles per day: 48 gives 30, and 7 gives
    // 205.7, stored as 206, so an offset of 205 still fits. The counts above 24 that pass in these
    // tables, 48, 360 and 480, divide 1440 evenly, while the refused 25 would give 57.6. The
    // offset must be strictly below the interval in force, which is the newly stored one, or the
    // old 1440 when the count was refused. Negative, nan and infinite depths are refused like
    // plain letters.
    return {
        // The user defined depth example: 8 m of profile, 9 steps, 229.4 s.
        {"FortyEightPerDayEveryKeyStored",
         0,
         0,
         0,
         kLake,
         kGood,
         {},
         {},
         "PFL_INTVL_Time=30;profileNum=48;PFL_INTVL_Offset=0;PFL_Start_Depth_X=10.0;PFL_End_Depth_X=2.0;"
         "PFL_Step_Distance=1.0;stepDist=1.0;stepNum=9;PFL_MaxStepNum=9;PFL_NO_DFinder_Depth=2.0;M=4",
         true},
        {"SevenPerDay",
         0,
         0,
         0,
         kLake,
         "s=10;e=2;c=1;n=7;o=205",
         {},
         {},
         "PFL_INTVL_Time=206;profileNum=7;PFL_INTVL_Offset=205",
         true},
        {"TwentyFivePerDay",
         0,
         0,
         0,
         kLake,
         "s=10;e=2;c=1;n=25;o=3",
         {},
         {kOneTo24},
         "PFL_INTVL_Time=1440;profileNum=1;PFL_INTVL_Offset=3",
         false},
        {"ZeroPerDay", 0, 0, 0, kLake, "s=10;e=2;c=1;n=0", {}, {kOneTo24}, "PFL_INTVL_Time=1440", false},
        {"OffsetEqualToTheInterval",
         0,
         0,
         0,
         kLake,
         "s=10;e=2;c=1;n=48;o=30",
         {},
         {"Invalid Profile Offset Interval: Please Enter an offset that will be less than interval time of 30 mins"},
         "PFL_INTVL_Time=30;PFL_INTVL_Offset=0",
         false},
        {"EveryStage1Box",
         0,
         0,
         0,
         kLake,
         "s=-1;e=x;c=nan;n=x;o=x",
         {},
         {kOneTo24,
          "Invalid Profile Offset Interval: Please Enter an offset that will be less than interval time of 1440 mins",
          "Invalid Entry: Entered Value for End Depth is not a valid Number",
          "Invalid Entry: Entered Value for Start Depth is not a valid Number",
          "Invalid Entry: Entered Value for Step Distance is not a valid Number"},
         "PFL_NO_DFinder_Depth=0.000000;M=999",
         false},
        {"InfinityIsNoDepth",
         0,
         0,
         0,
         kLake,
         "s=inf;e=2;c=1",
         {},
         {"Invalid Entry: Entered Value for Start Depth is not a valid Number"},
         "",
         false},
    };
}

// Rows for depths typed by the user, without bottom detection. In the messages (a) is the upper
// depth and (b) the lower one, so the direction decides which entry is which: going up the start
// is (b), going down the end is (b). The end depth reaches PFL_NO_DFinder_Depth before the depth
// checks, which is why refused rows still expect it there.
std::vector<PressCase> userDefinedDepth()
{
    // Steps are the distance between the depths divided by the step, plus one: from 3 to 1 by 1
    // gives 3. Equal depths are refused here, unlike with bottom detection, where a length of 0 is
    // one step. A step of 11 in 10 m of water shows only the water message, although it is larger
    // than the start depth too. The cable is compared with the depth as it stands: 4.9 does not
    // reach 5.0.
    return {
        {"EqualDepths",
         0,
         0,
         0,
         kLake,
         "s=5;e=5;c=1;n=1;o=0",
         {},
         {kDepths + "Distance from surface (b): 5.0, must be more than distance (a):5.0"},
         "PFL_NO_DFinder_Depth=5.0;stepNum=39",
         false},
        {"TopToBottomStartBelowTheEnd",
         0,
         0,
         1,
         kLake,
         "s=6;e=5;c=1",
         {},
         {kDepths + "Distance from surface (b): 5.0, must be more than distance (a):6.0"},
         "",
         false},
        {"StartThreeStoredAsThreePointZero",
         0,
         0,
         0,
         kLake,
         "s=3;e=1;c=1;n=1;o=0",
         {},
         {},
         "PFL_Start_Depth_X=3.0;stepNum=3",
         true},
        {"TopToBottomEndBeyondTheWater",
         0,
         0,
         1,
         kLake,
         "s=1;e=12;c=1;n=1;o=0",
         {},
         {kDepths + "End Depth (b) must be less than water available 10.0 meter(s) to profile"},
         "PFL_NO_DFinder_Depth=12.0",
         false},
        {"StepBeyondTheStart",
         0,
         0,
         0,
         kLake,
         "s=3;e=1;c=4;n=1;o=0",
         {},
         {kDepths + "Step distance exceeds available water with entered Start Depth"},
         "",
         false},
        {"StepBeyondTheWater",
         0,
         0,
         0,
         kLake,
         "s=10;e=2;c=11",
         {},
         {kDepths + "Step distance exceeds Max Available water"},
         "",
         false},
        {"CableShortOfTheStart",
         0,
         0,
         0,
         "waterCol=5.0;PFL_Park_Depth_X=1.0;PFL_Cable_length=4.9",
         "s=5;e=1;c=1;n=1;o=0",
         {},
         {kDepths + "Cable length (4.9 m) is not long enough to reach Start Depth (b) of 5.0 meters"},
         "",
         false},
        // With the datum the end counts up from the bottom: the cable must
        // reach 5 - 1 = 4 m below the surface, and 3.9 m do not.
        {"DatumCableShortOfTheEnd",
         0,
         1,
         0,
         "waterCol=5.0;PFL_Park_Depth_X=1.0;PFL_Cable_length=3.9",
         "s=0.5;e=1;c=0.5",
         {},
         {kDepths + "Cable length (3.9 m) is not long enough to reach End Depth (b) of 1.0 meters"},
         "",
         false},
        // Water no deeper than the cable: the cable check stays silent even
        // for a start depth beyond it, which the water check reports.
        {"CableAsLongAsTheWaterIsNotChecked",
         0,
         0,
         0,
         "waterCol=5.0;PFL_Park_Depth_X=1.0;PFL_Cable_length=5.0",
         "s=6;e=1;c=1;n=1;o=0",
         {},
         {kDepths + "Start Depth (b) must be less than water available 5.0 meter(s) to profile"},
         "",
         false},
    };
}

// Rows for types 1 to 3, where the lower depth counts up from the bottom. The profile length is W
// less both depths, so the depths may add up to W but not beyond it: 4.5 + 5 is 9.5 and passes as
// one step, 5 + 4.6 is 9.6 and overlaps. The percentage is checked and stored for these types as
// well.
std::vector<PressCase> bottomDetection()
{
    // DepthSounderExample has 9.5 - 1 - 1 = 7.5 m, hence 7 whole steps plus one, 8. With 9 and 0
    // only 0.5 m is left, less than one step of 1. The two halfway rows leave a length of 0 and
    // differ in travel time: 150 s is 2.5 minutes and becomes 2, 210 s is 3.5 and becomes 4. The
    // delta is the reference distance less the depth counted from the bottom: going down that is
    // the end, 1.0 - 3 = -2.0. It is stored unrounded, and before the cable check can refuse. Type
    // 2 writes "Usable" and type 3 "Useable" in that message, and both spellings are expected.
    std::vector<PressCase> rows = {
        // W = water less the 0.5 safety distance.
        {"DepthSounderExample",
         1,
         0,
         0,
         "waterCol=10.0;PFL_Park_Depth_X=2.0",
         "s=1;e=1;c=1;n=1;o=0",
         {},
         {},
         "stepNum=8;M=3;PFL_PercentCheckDepth=80",
         true},
        {"DepthsAddingUpToWOneStep",
         1,
         0,
         0,
         "waterCol=10.0;PFL_Park_Depth_X=2.0",
         "s=4.5;e=5;c=1;n=1;o=0",
         {},
         {},
         "stepNum=1",
         true},
        {"OverlappingDepths",
         1,
         0,
         1,
         "waterCol=10.0",
         "s=5;e=4.6;c=1;n=1;o=0",
         {},
         {kDepths
          + "Distance (a) or (b) was entered incorrectly as they are overlapping. Max availble water is 9.5 "
            "meters."},
         "",
         false},
        {"BottomStepBeyondTheRoom",
         1,
         0,
         0,
         "waterCol=10.0",
         "s=9;e=0;c=1",
         {},
         {kDepths + "Step distance exceeds available water with entered Start Depth"},
         "",
         false},
        {"HalfwayOneFiftySecondsGoesDown",
         1,
         0,
         0,
         "waterCol=30.5;PFL_Park_Depth_X=1.5",
         "s=9;e=21;c=1;n=1;o=0",
         {},
         {},
         "M=2",
         true},
        {"HalfwayTwoTenSecondsGoesUp",
         1,
         0,
         0,
         "waterCol=40.5;PFL_Park_Depth_X=0.5",
         "s=10;e=30;c=1;n=1;o=0",
         {},
         {},
         "M=4",
         true},
        {"PercentageFiftyPointFive",
         1,
         0,
         0,
         "waterCol=10.0",
         "s=1;e=1;c=1;n=1;o=0;p=50.5",
         {},
         {},
         "PFL_PercentCheckDepth=50",
         true},
        {"PercentageNoNumber",
         1,
         0,
         0,
         "waterCol=10.0",
         "s=1;e=1;c=1;n=1;o=0;p=abc",
         {},
         {"Invalid Entry: Please Enter a Number Between 1 and 99 for Percent Value Check"},
         "",
         false},
        {"UsableCableDeltaWrittenAllTheSame",
         2,
         0,
         0,
         "waterCol=10.0;PFL_WinchHeight=60;PFL_FixedRefDistFromBottom=1.1",
         "s=1;e=1;c=1;n=1;o=0",
         {},
         {kDepths + "Usable cable length (-0.5 m) is not long enough to reach Start Depth (b) of 8.5 meters"},
         "PFL_FixedRefSonde_Delta=0.10000000000000009",
         false},
        {"DeltaByDirectionNotByWDir",
         2,
         1,
         1,
         "waterCol=10.0;PFL_FixedRefDistFromBottom=1.0",
         "s=2;e=3;c=1;n=1;o=0",
         {},
         {},
         "PFL_FixedRefSonde_Delta=-2.0",
         true},
        {"UseableCableTopToBottom",
         3,
         0,
         1,
         "waterCol=10.0;PFL_WinchHeight=60",
         "s=1;e=1;c=1;n=1;o=0",
         {},
         {kDepths + "Useable cable length (-0.5 m) is not long enough to reach End Depth (b) of 8.5 meters"},
         "",
         false},
        // A damaged reference distance refuses the press: the delta cannot be
        // written, and the profile must not go on without it.
        {"ReferenceDistanceNoNumber",
         2,
         0,
         0,
         "waterCol=10.0;PFL_FixedRefDistFromBottom=abc",
         "s=1;e=1;c=1",
         {},
         {"Invalid Stored Value: The stored reference sonde distance is not a valid Number; enter it again on the "
          "page before"},
         "PFL_FixedRefSonde_Delta=0.00",
         false},
        {"SafetyDistanceNoNumber",
         1,
         0,
         0,
         "waterCol=10.0;PFL_Safety_Distance=x",
         "s=1;e=1;c=1",
         {},
         {"Invalid Stored Value: The stored water depth or safety distance is not a valid Number; enter them again "
          "on the Movement page"},
         "PFL_INTVL_Time=1440",
         false},
    };
    // Both ends of the range 1 to 99 pass and their neighbours fail; a refused percentage leaves
    // the stored 80. Only the first element names std::pair, and the others take their type from
    // it. A number out of range has another title than text that is no number.
    for (auto [p, ok] : {std::pair{"1", true}, {"99", true}, {"0", false}, {"100", false}})
        rows.push_back({std::string("Percentage") + p,
                        1,
                        0,
                        0,
                        "waterCol=10.0",
                        std::string("s=1;e=1;c=1;n=1;o=0;p=") + p,
                        {},
                        ok ? std::vector<std::string>{}
                           : std::vector<std::string>{"Invalid Percent Value Entered: Please Enter a Number Between 1 "
                                                      "and 99"},
                        std::string("PFL_PercentCheckDepth=") + (ok ? p : "80"),
                        ok});
    return rows;
}

// Rows for the last stage: the step count, the time estimate and the two questions. The estimate
// in minutes is stored before the conflict question, the step count only after OK, so cancelling
// leaves M=4 beside the old stepNum=39.
std::vector<PressCase> estimateAndQuestions()
{
    // 360 profiles a day leave 4 minutes each, equal to the estimate, and no question is asked;
    // 480 leave 3 and it is. A step of 0 is refused before an estimate exists, so M stays 999, and
    // 1e-300 is refused because the quotient is too large to count. When both questions apply, the
    // one about many steps comes first, and each needs its own OK: 2502 minutes exceed even the
    // 1440 of a single daily profile.
    return {
        {"EstimateEqualToTheInterval", 0, 0, 0, kLake, "s=10;e=2;c=1;n=360;o=0", {}, {}, "M=4", true},
        {"ConflictCancelled",
         0,
         0,
         0,
         kLake,
         "s=10;e=2;c=1;n=480;o=0",
         {false},
         {"Profile Duration Conflict: The previously set number of daily profiles(480) has a profiling interval of 3 "
          "minutes, which is less than estimated Profiling Duration of 4 minutes*"},
         "M=4;stepNum=39",
         false},
        {"ConflictOk", 0, 0, 0, kLake, "s=10;e=2;c=1;n=480;o=0", {true}, {kConflict}, "stepNum=9", true},
        {"StepDistanceZero",
         0,
         0,
         0,
         kLake,
         "s=10;e=2;c=0;n=1;o=0",
         {},
         {"Invalid Step Distance: Step Distance must be greater than 0 meters*"},
         "M=999;stepNum=39;PFL_NO_DFinder_Depth=2.0",
         false},
        {"StepDistanceTooSmallToCount",
         1,
         0,
         0,
         "waterCol=10.0",
         "s=1;e=1;c=1e-300",
         {},
         {"Invalid Step Distance: A Step Distance of 1e-300 meters is too small to divide the profile into steps"},
         "stepNum=39",
         false},
        {"ManyStepsCancelled", 0, 0, 0, kLake, "s=10;e=0;c=0.001;n=1;o=0", {false}, {kMany}, "stepNum=39", false},
        {"ManyStepsKeptThenTheConflict",
         0,
         0,
         0,
         kLake,
         "s=10;e=0;c=0.001;n=1;o=0",
         {true, true},
         {kMany, kConflict},
         "stepNum=10001;PFL_Step_Distance=0.001;M=2502",
         true},
        {"TenThousandStepsNoQuestion",
         0,
         0,
         0,
         "waterCol=10.0;PFL_Park_Depth_X=10",
         "s=10;e=0.001;c=0.001;n=1;o=0",
         {true},
         {kConflict},
         "stepNum=10000",
         true},
    };
}

// One instantiation per table keeps the groups apart in test names and filters. Row names must be
// unique within a table and contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(IntervalAndStage1, ConstStepsPress, ::testing::ValuesIn(intervalAndStage1()), CaseName{});
INSTANTIATE_TEST_SUITE_P(UserDefinedDepth, ConstStepsPress, ::testing::ValuesIn(userDefinedDepth()), CaseName{});
INSTANTIATE_TEST_SUITE_P(BottomDetection, ConstStepsPress, ::testing::ValuesIn(bottomDetection()), CaseName{});
INSTANTIATE_TEST_SUITE_P(Estimate, ConstStepsPress, ::testing::ValuesIn(estimateAndQuestions()), CaseName{});

// What the page shows for the stored values.
TEST(ConstStepsShown, StoredValuesAsTheEntriesShowThem)
{
    WizState state;
    state.PROFILERDEFS.set("PFL_Start_Depth_X", "3.000000");
    state.PROFILERDEFS.set("PFL_End_Depth_X", "abc");
    // 1440 / 206 is 6.99 and is shown as 6, the whole part. A press with 7 stores 206, so the page
    // afterwards shows one profile fewer than was typed.
    state.PROFILERDEFS.set("PFL_INTVL_Time", "206");
    state.PROFILERDEFS.set("PFL_INTVL_Offset", "12");
    const auto shown = pagelogic::constStepsShown(state);
    EXPECT_EQ(shown.start, "3.0");
    EXPECT_EQ(shown.end, "abc");  // as stored: the engineer sees what to fix
    EXPECT_EQ(shown.step, "1.0");
    EXPECT_EQ(shown.profilesPerDay, "6");  // 1440 / 206, not profileNum
    EXPECT_EQ(shown.offset, "12");
    EXPECT_EQ(shown.percent, "80");
}

}  // namespace
