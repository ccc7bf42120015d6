/*
 * Runs the logic of the user-defined steps page without a window. A station is built from the
 * default store plus a row's changes, depths and fields are typed into the shown entries, answers
 * to questions are queued, and one press of Next is judged by its boxes, the store afterwards and
 * whether it moves on. Four tables feed the same test: the walk over the list, the cable, the
 * interval with the estimate, and the reference delta. Separate tests cover the two sorts, which
 * need a second press on the same entries, a full list, and how stored values are shown.
 */
#include "pagelogic/UserStepsLogic.h"
#include "core/CoreFixture.h"
#include "core/pagelogic/StepsPressFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace halverd;
using namespace halverd::testing;

namespace {

// Raised when the list does not run in the set direction. Its answers are numbered 0 for
// "Reorder", 1 for "Direction Change" and 2 for "Cancel"; closing the dialog has the same effect
// as 2.
const std::string kMismatch =
    "Profile Direction Setup Mismatch: Entered direction and step order do not align or steps are not in "
    "sequential order.\n\nSelect \"Reorder\" to automatically reorder the depths to match the\nprofile direction in "
    "sequential order\n\nSelect \"Direction Change\" to automatically change profile direction\nand set step in "
    "sequential order\n\nSelect \"Cancel\" to manually adjust settings\n";

// The user-defined steps page's station: water 10.0, park 1.0, over the
// default store (safety 0.5, reference sonde 1.00, interval 1440, delta 0.00).
WizState station(int type, int datum, int dir, const std::string& store = {})
{
    WizState state;
    // The step type is held twice, as text in the store and as a number in the variables, and both
    // are set so that they agree.
    state.PROFILERDEFS.set("PFL_StepType", "1");
    state.vars.StepType = 1;
    state.WIZARDDEFS.set("waterCol", "10.0");
    state.PROFILERDEFS.set("PFL_Park_Depth_X", "1.0");
    // Comes last so that a row's own store text can replace the water and park depths set above,
    // as TopToBottomEstimate does with its park depth of 0.5.
    stepsStation(state, type, datum, dir, store);
    return state;
}

// The entries after typing `depths` into the first ones (the others empty)
// and the fields n, o, p and d (profiles per day, offset, percentage, delta).
pagelogic::UserStepsShown typed(const WizState& state, const std::vector<std::string>& depths,
                                const std::string& fields)
{
    // Starting from the stored entries means that a field left out of `fields` keeps its stored
    // value. The step entries do not: each one is overwritten below.
    auto shown = pagelogic::userStepsShown(state);
    // Runs over the page's entries, not over `depths`, so leftovers from a stored list are
    // cleared. Depths beyond the last entry would be dropped without notice.
    for (std::size_t i = 0; i < shown.steps.size(); ++i)
        shown.steps[i] = i < depths.size() ? depths[i] : "";
    for (const auto& [field, text] : keyValues(fields)) {
        // Any key other than n, o and p lands in the delta, so a mistyped key changes the delta
        // instead of failing.
        auto* entry = field == "n"   ? &shown.profilesPerDay
                      : field == "o" ? &shown.offset
                      : field == "p" ? &shown.percent
                                     : &shown.delta;
        *entry = text;
    }
    return shown;
}

// Answers in order: "ok", "cancel", "choice:<i>", "closed".
void script(RecordingBoxes& boxes, const std::vector<std::string>& answers)
{
    // OK/Cancel answers and choices are queued separately, so their order counts within each kind,
    // not between them.
    for (const auto& a : answers) {
        if (a == "ok" || a == "cancel")
            boxes.answer(a == "ok");
        else if (a == "closed")
            boxes.answerChoice(std::nullopt);
        else
            boxes.answerChoice(std::stoi(a.substr(7)));
    }
}

// One press and what it must leave behind. `store` and `after` are lists of the form
// "key=value;key=value", the first applied before the press, the second compared after it.
struct PressCase {
    std::string name;
    // With datum 1 the depths count up from the bottom instead of down from the surface. Direction
    // 0 is bottom to top and 1 is top to bottom, so a falling list such as 10, 7.5, 5 fits
    // direction 0 without the datum, and a rising one fits it with the datum.
    int type, datum, dir;
    std::string store;
    // Typed into the first entries in this order; an empty string leaves a gap at its place.
    std::vector<std::string> depths;
    std::string fields;
    std::vector<std::string> answers;
    // In order of appearance. A text ending in "*" fixes just the beginning of the box.
    std::vector<std::string> boxes;
    // Lists the keys worth checking for this row; a key left out is not compared.
    std::string after;
    bool movesOn;
};

// A failing row names itself.
void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

class UserStepsPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(UserStepsPress, BoxesStoreAndPage)
{
    const auto& c = GetParam();
    WizState state = station(c.type, c.datum, c.dir, c.store);
    auto shown = typed(state, c.depths, c.fields);
    RecordingBoxes boxes;
    // Must happen before the press, since the questions are answered while it runs.
    script(boxes, c.answers);

    // The entries are passed on as a variable because a sort chosen in the dialog rewrites them.
    const auto next = pagelogic::userStepsNext(state, shown, boxes);

    expectPress(c, state, boxes, next);
}

const std::string kTooShort = "Invalid Depth List: Profile must have at least two positions";
// Shown for an entry that is no number, a blank included. A number that is too small gets a
// slightly different text, see PointFour, so the two must not be merged.
const std::string kNotNumber = "Invalid Depth Entry: Depths must be greater than 0.4";

// The list ends at the first empty entry. If a filled entry follows, the gap is reported;
// otherwise the depths before it count, and one alone is too short. The limit of 0.4 is exclusive:
// "0.4" is refused, "0.41" passes. Equal neighbours are in order. The start may reach the full
// water of 10.0, so 10 passes and 12 does not, while the end has to respect the 0.5 safety
// distance, so 9.6 is refused against 9.5. A cancelled order question leaves stepNum updated but
// depthList empty.
std::vector<PressCase> listWalk()
{
    return {
        {"AcceptedList",
         0,
         0,
         0,
         "",
         {"10", "7.5", "5"},
         "n=1;o=0",
         {},
         {},
         "stepNum=3;PFL_MaxStepNum=3;depthList=10,7.5,5;PFL_NO_DFinder_Depth=5;PFL_Start_Depth_X=0.0;"
         "PFL_End_Depth_X=0.0;PFL_INTVL_Time=1440",
         true},
        // A step emptied in the middle: the steps after it are not dropped
        // in silence, and the gap's box is shown rather than "too short".
        {"FiveEmptyThree",
         0,
         0,
         0,
         "",
         {"5", "", "3"},
         "",
         {},
         {"Invalid Depth List: Step 2 is empty: the step after it (step 3) would not be used. Fill in step 2 or "
          "clear the step after it."},
         "stepNum=39;depthList=",
         false},
        {"TenStepsFifthEmptied",
         0,
         0,
         0,
         "waterCol=12.0",
         {"10", "9", "8", "7", "", "5", "4", "3", "2", "1"},
         "",
         {},
         {"Invalid Depth List: Step 5 is empty: the steps after it (6 to 10) would not be used. Fill in step 5 or "
          "clear the steps after it."},
         "stepNum=39;PFL_MaxStepNum=1;depthList=;PFL_Start_Depth_X=1.000000;M=999",
         false},
        {"OneDepthThenEmpties", 0, 0, 0, "", {"5", "", ""}, "", {}, {kTooShort}, "stepNum=39;depthList=", false},
        {"PointFour",
         0,
         0,
         0,
         "",
         {"5", "0.4"},
         "",
         {},
         {"Invalid Depth Entry: Depth must be greater than 0.4"},
         "stepNum=39",
         false},
        {"PointFourOne", 0, 0, 0, "", {"0.41", "0.41"}, "", {}, {}, "depthList=0.41,0.41", true},
        {"Abc", 0, 0, 0, "", {"abc", "5"}, "", {}, {kNotNumber}, "", false},
        {"ABlank", 0, 0, 0, "", {"5", " "}, "", {}, {kNotNumber}, "", false},
        {"BottomToTopRepeatedDepth", 0, 0, 0, "", {"10", "10", "5"}, "", {}, {}, "stepNum=3", true},
        {"BottomToTopRisingDialogCancel",
         0,
         0,
         0,
         "",
         {"5", "10"},
         "",
         {"choice:2"},
         {kMismatch},
         "stepNum=2;PFL_MaxStepNum=2;depthList=;PFL_Direction=0",
         false},
        {"DialogClosedActsAsCancel",
         0,
         0,
         0,
         "",
         {"5", "10"},
         "",
         {"closed"},
         {kMismatch},
         "depthList=;PFL_Direction=0",
         false},
        {"DatumBottomToTopRising", 0, 1, 0, "", {"1", "2", "3"}, "", {}, {}, "depthList=1,2,3", true},
        {"TopToBottomFallingDialog", 1, 0, 1, "", {"3", "2"}, "", {"choice:2"}, {kMismatch}, "", false},
        // The third worked example: 4 m down at 5 s/m, 5 wake-ups, M = 2.
        {"TopToBottomEstimate",
         0,
         0,
         1,
         "PFL_Park_Depth_X=0.5",
         {"1.0", "2", "3", "4", "5.0"},
         "",
         {},
         {},
         "M=2;stepNum=5;PFL_NO_DFinder_Depth=5.0",
         true},
        {"StartBeyondTheWater",
         0,
         0,
         0,
         "",
         {"12", "5"},
         "",
         {},
         {"Invalid Depth(s): Start Depth must be less than water available 10.0 meter(s) to profile"},
         "depthList=12,5;M=999",
         false},
        {"EndBeyondTheWaterLessSafety",
         1,
         0,
         1,
         "",
         {"5", "9.6"},
         "",
         {},
         {"Invalid Depth(s): End Depth must be less than water available 9.5 meter(s) to profile"},
         "",
         false},
    };
}

// The cable bounds the listed depths as it bounds the constant-distance
// page's: a 45 m lake (44.5 m less the safety distance) on a 40 m cable, and
// for the winch types a 50 m cable from a winch 56 m above the bottom, of
// which 38.5 m reach into the water.
std::vector<PressCase> cable()
{
    // The cable is shorter than the water here, so a depth of 42 passes the water check and fails
    // on the cable alone, while 40 is exactly at its end and is accepted.
    const std::string lake = "waterCol=45.0;PFL_Cable_length=40.00;";
    // The winch hangs 11 m above the surface (56.0 - 45.0). That leaves 39 m of the 50 m cable,
    // and 38.5 m after the safety distance of 0.5.
    const std::string winch = "waterCol=45.0;PFL_Cable_length=50.00;PFL_WinchHeight=56.0;";
    // What a press leaves when it stops at the cable or the water: the start depth keeps its old
    // value, whereas an accepted list sets it to 0.0.
    const std::string stays = "PFL_Start_Depth_X=1.000000;M=999";
    return {
        {"DeepestStepBeyondTheCable",
         0,
         0,
         0,
         lake,
         {"42", "20", "5"},
         "",
         {},
         {"Invalid Depth(s): Cable length (40.0 m) is not long enough to reach Start Depth (b) of 42.0 meters"},
         "depthList=42,20,5;" + stays,
         false},
        {"DeepestStepAtTheCable", 0, 0, 0, lake, {"40", "20", "5"}, "", {}, {}, "PFL_Start_Depth_X=0.0", true},
        // Beyond the water as well: each check shows its own box.
        {"BeyondTheCableAndTheWater",
         0,
         0,
         0,
         lake,
         {"46", "5"},
         "",
         {},
         {"Invalid Depth(s): Cable length (40.0 m) is not long enough to reach Start Depth (b) of 46.0 meters",
          "Invalid Depth(s): Start Depth must be less than water available 45.0 meter(s) to profile"},
         stays,
         false},
        // With the datum the depths count up from the bottom: the first of a
        // rising list lies 43 m down.
        {"DatumBottomToTopStartBeyond",
         0,
         1,
         0,
         lake,
         {"2", "20", "30"},
         "",
         {},
         {"Invalid Depth(s): Cable length (40.0 m) is not long enough to reach Start Depth (b) of 2.0 meters"},
         stays,
         false},
        {"SounderTopToBottomEndBeyond",
         1,
         0,
         1,
         lake,
         {"5", "20", "42"},
         "",
         {},
         {"Invalid Depth(s): Useable cable length (40.0 m) is not long enough to reach End Depth (b) of 42.0 meters"},
         stays,
         false},
        {"WinchStartBeyond",
         2,
         0,
         0,
         winch,
         {"40", "20", "5"},
         "",
         {},
         {"Invalid Depth(s): Usable cable length (38.5 m) is not long enough to reach Start Depth (b) of 40.0 meters"},
         stays,
         false},
        {"RadarDatumTopToBottomAtTheUsableCable",
         3,
         1,
         1,
         winch,
         {"30", "20", "6"},
         "",
         {},
         {},
         "depthList=30,20,6;PFL_Start_Depth_X=0.0",
         true},
        {"CableLengthNoNumber",
         0,
         0,
         0,
         "waterCol=45.0;PFL_Cable_length=abc",
         {"42", "5"},
         "",
         {},
         {"Invalid Stored Value: The stored cable length is not a valid Number; enter it again on the page before"},
         stays,
         false},
        {"WinchHeightNoNumber",
         3,
         0,
         0,
         "waterCol=45.0;PFL_WinchHeight=x",
         {"42", "5"},
         "",
         {},
         {"Invalid Stored Value: The stored winch height is not a valid Number; enter it again on the page before"},
         stays,
         false},
        // A list the walk did not accept is not measured against the cable.
        {"NotCheckedForAListOutOfOrder",
         0,
         0,
         0,
         "waterCol=45.0;PFL_Cable_length=abc",
         {"5", "42"},
         "",
         {"choice:2"},
         {kMismatch},
         stays,
         false},
    };
}

// The interval is 1440 divided by the profiles per day, so 48 gives 30 minutes and 1440 gives 1.
// Both are stored before the offset is judged, which is why a refused offset of 30 still leaves 30
// and 48 behind; the offset must be strictly smaller than the interval. A percentage of 50.5 is
// stored as 50. In the conflict rows the estimate of 2 minutes exceeds the interval of 1: Cancel
// keeps the old start depth, OK resets it.
std::vector<PressCase> intervalAndEstimate()
{
    return {
        {"TwentyFivePerDay",
         0,
         0,
         0,
         "",
         {"10", "5"},
         "n=25",
         {},
         {"Invalid Number of Profiles: Please Enter a Number Between 1 and 24"},
         "PFL_INTVL_Time=1440;profileNum=1;M=999",
         false},
        {"ZeroPerDay",
         0,
         0,
         0,
         "",
         {"10", "5"},
         "n=0",
         {},
         {"Invalid Entry: Please Enter a Number Between 1 and 24 for Profiles per day"},
         "",
         false},
        {"FortyEightPerDayOffsetEqual",
         0,
         0,
         0,
         "",
         {"10", "5"},
         "n=48;o=30",
         {},
         {"Invalid Profile Offset Interval: Please Enter an offset that will be less than interval time of 30 mins"},
         "PFL_INTVL_Time=30;profileNum=48",
         false},
        {"PercentageZero",
         1,
         0,
         0,
         "",
         {"9", "5"},
         "p=0",
         {},
         {"Invalid Percent Value Entered: Please Enter a Number Between 1 and 99"},
         "PFL_PercentCheckDepth=80",
         false},
        {"PercentageFiftyPointFive", 3, 0, 0, "", {"9", "5"}, "p=50.5", {}, {}, "PFL_PercentCheckDepth=50", true},
        {"ConflictCancelled",
         0,
         0,
         0,
         "",
         {"10", "2"},
         "n=1440",
         {"cancel"},
         {"Profile Duration Conflict: The previously set number of daily profiles(1440.0), has a profiling interval "
          "of 1 minutes, is less than estimated Profiling Duration of 2 minutes*"},
         "M=2;PFL_Start_Depth_X=1.000000",
         false},
        {"ConflictOk",
         0,
         0,
         0,
         "",
         {"10", "2"},
         "n=1440",
         {"ok"},
         {"Profile Duration Conflict: *"},
         "PFL_Start_Depth_X=0.0",
         true},
        {"ParkDepthNoNumber",
         0,
         0,
         0,
         "PFL_Park_Depth_X=x",
         {"10", "2"},
         "",
         {},
         {"Invalid Stored Value: The stored park depth is not a valid Number; enter it again on the Movement page"},
         "PFL_Start_Depth_X=1.000000",
         false},
    };
}

// Fixed reference sonde: W = 9.5, F = 1.0.
std::vector<PressCase> referenceDelta()
{
    std::vector<PressCase> rows;
    // Each entry holds the row name, the typed delta, the expected box and the delta found in the
    // store afterwards. A refused delta leaves the default "0.00" in place. "nan" has its own
    // entry because common number parsers accept it as a number.
    for (auto [name, typed, box, kept] :
         {std::tuple{"MinusOne", "-1.0", "", "-1.0"},
          {"Abc", "abc", "Invalid Delta Value: Sonde Reference Delta abc is not valid", "0.00"},
          {"Nan", "nan", "Invalid Delta Value: Sonde Reference Delta nan is not valid", "0.00"},
          {"Ten", "10",
           "Invalid Delta Value: Sonde Reference Delta 10.0 meters. Exceeds max\n depth. Please change Delta or "
           "increase max water height.",
           "0.00"},
          {"Two", "2",
           "Invalid Depth: Unable to reach 9.5 meters when reference sonde is\nat 1.0 meters from bottom. This makes "
           "profiling column 1.0 meters.Please change step range or decrease reference sonde delta.",
           "0.00"}}) {
        // The tuple holds plain character pointers; a string is needed for the empty() tests
        // below. An empty box means that the delta is accepted, which also decides whether the
        // press moves on.
        const std::string b = box;
        rows.push_back({std::string("Delta") + name,
                        2,
                        0,
                        0,
                        "",
                        {"9", "5"},
                        std::string("d=") + typed,
                        {},
                        b.empty() ? std::vector<std::string>{} : std::vector<std::string>{b},
                        std::string("PFL_FixedRefSonde_Delta=") + kept,
                        b.empty()});
    }
    // Outside the loop because it needs a changed store. The delta of 0.5 is itself valid; the
    // press fails on the stored distance it would be checked against, and the delta is not stored.
    rows.push_back({"DeltaWithReferenceDistanceNoNumber",
                    2,
                    0,
                    0,
                    "PFL_FixedRefDistFromBottom=abc",
                    {"9", "5"},
                    "d=0.5",
                    {},
                    {"Invalid Stored Value: The stored reference sonde distance is not a valid Number; enter it "
                     "again on the Movement page"},
                    "PFL_FixedRefSonde_Delta=0.00",
                    false});
    return rows;
}

// A table runs only through a line like these, so a new one needs its own. The prefix becomes part
// of the test name, hence row names have to be unique just within their table.
INSTANTIATE_TEST_SUITE_P(ListWalk, UserStepsPress, ::testing::ValuesIn(listWalk()), CaseName{});
INSTANTIATE_TEST_SUITE_P(Cable, UserStepsPress, ::testing::ValuesIn(cable()), CaseName{});
INSTANTIATE_TEST_SUITE_P(IntervalAndEstimate, UserStepsPress, ::testing::ValuesIn(intervalAndEstimate()), CaseName{});
INSTANTIATE_TEST_SUITE_P(ReferenceDelta, UserStepsPress, ::testing::ValuesIn(referenceDelta()), CaseName{});

// The question's two sorts rewrite the entries and depthList at once; the
// next press walks the list again and moves on.
struct SortCase {
    std::string name;
    int datum;
    // The button picked: 0 reorders the depths to fit the direction, 1 changes the direction and
    // sorts to match it.
    int choice;
    // Sorted depths come back with a decimal, so a typed "7" returns as "7.0".
    std::vector<std::string> sorted;
    std::string direction;
};

void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << c.name;
}

class UserStepsSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(UserStepsSort, EntriesRewrittenThenTheNextPressMovesOn)
{
    const auto& c = GetParam();
    WizState state = station(0, c.datum, 0);
    // An order the question fixes in one way or the other: "3, 7, 5" fits
    // neither.
    auto shown = typed(state, {"3", "7", "5"}, "");
    RecordingBoxes boxes;
    boxes.answerChoice(c.choice);
    // Sorting does not move on by itself: the engineer sees the new order first and presses again.
    EXPECT_EQ(pagelogic::userStepsNext(state, shown, boxes), std::nullopt);
    expectBoxes(boxes, {kMismatch});
    // Two entries more than were typed, to show that the sort leaves the rest of the page empty.
    std::vector<std::string> entries(shown.steps.begin(), shown.steps.begin() + 5);
    std::vector<std::string> expected = c.sorted;
    expected.insert(expected.end(), {"", ""});
    EXPECT_EQ(entries, expected);
    const std::string list = c.sorted[0] + "," + c.sorted[1] + "," + c.sorted[2];
    // PFL_NO_DFinder_Depth follows the last depth of the sorted list, so it changes along with the
    // order.
    expectStore(state,
                "depthList=" + list + ";PFL_NO_DFinder_Depth=" + c.sorted.back() + ";PFL_Direction=" + c.direction);
    // The direction also exists as a number in the variables. The next press would ask again if
    // the list did not fit it.
    EXPECT_EQ(state.vars.ProfDir, std::stoi(c.direction));

    // A new recorder without queued answers: the second press has to pass with no question at all.
    RecordingBoxes again;
    // Uses the same `shown`, now holding the sorted entries; typing the depths anew would bring
    // the question back.
    EXPECT_EQ(pagelogic::userStepsNext(state, shown, again), std::optional<int>(Pages::SondeParams));
    expectBoxes(again, {});
    expectStore(state, "depthList=" + list + ";stepNum=3");
}

INSTANTIATE_TEST_SUITE_P(Cases, UserStepsSort,
                         ::testing::Values(SortCase{"ReorderBottomToTop", 0, 0, {"7.0", "5.0", "3.0"}, "0"},
                                           SortCase{"DirectionChange", 0, 1, {"3.0", "5.0", "7.0"}, "1"},
                                           // With the datum the depths count from the bottom: wDir is 1.
                                           SortCase{"ReorderDatum", 1, 0, {"3.0", "5.0", "7.0"}, "0"},
                                           SortCase{"DirectionChangeDatum", 1, 1, {"7.0", "5.0", "3.0"}, "1"}),
                         CaseName{});

// Fills the page to its last entry, so no empty entry marks the end of the list. The water is
// raised to 60 because the first depth of 50 would not fit the usual 10.
TEST(UserStepsPressList, AllFiftyEntries)
{
    WizState state = station(0, 0, 0, "waterCol=60.0");
    std::vector<std::string> depths;
    for (int i = 50; i >= 1; --i)
        depths.push_back(std::to_string(i));
    // With 1440 profiles a day each has 1 minute, while the 49 m of travel alone take 245 s at 5
    // s/m, so the duration question is certain to come.
    auto shown = typed(state, depths, "n=1440");
    RecordingBoxes boxes;
    boxes.answer(true);  // 50 wake-ups and 49 m take longer than a minute
    EXPECT_EQ(pagelogic::userStepsNext(state, shown, boxes), std::optional<int>(Pages::SondeParams));
    // The duration question and nothing else.
    EXPECT_EQ(boxes.shown.size(), 1u);
    expectStore(state, "stepNum=50;PFL_MaxStepNum=50");
}

// Entries from depthList: whole numbers as digits, others as their shortest
// text, a piece that is no number as stored; the walk judges that piece.
TEST(UserStepsShown, StoredValuesAsTheEntriesShowThem)
{
    // Mixes the forms a store can hold: "7.50" loses its trailing zero, "10.0" keeps its decimal,
    // "abc" stays as it is, and the count "6.0" is shown as "6".
    WizState state = station(2, 0, 0, "depthList=10,7.50,abc,10.0;profileNum=6.0;PFL_FixedRefSonde_Delta=0.00");
    auto shown = pagelogic::userStepsShown(state);
    // The page has 50 entries however short the stored list is. Being an ASSERT, it also stops the
    // test before the slice below could run past the end.
    ASSERT_EQ(shown.steps.size(), 50u);
    EXPECT_EQ(std::vector<std::string>(shown.steps.begin(), shown.steps.begin() + 5),
              (std::vector<std::string>{"10", "7.5", "abc", "10.0", ""}));
    EXPECT_EQ(shown.profilesPerDay, "6");
    EXPECT_EQ(shown.delta, "0.0");
    EXPECT_EQ(shown.percent, "80");
    RecordingBoxes boxes;
    // Nothing was typed, so the refusal comes from the stored "abc" alone: reading lets it through
    // and the press catches it.
    EXPECT_EQ(pagelogic::userStepsNext(state, shown, boxes), std::nullopt);
    expectBoxes(boxes, {kNotNumber});
}

}  // namespace
