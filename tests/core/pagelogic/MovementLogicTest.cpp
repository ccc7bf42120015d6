/*
 * Drives the movement page as a user would: buildMovement copies stored settings into the state's
 * variables, movementShown turns the state into the texts of the entries, and movementNext checks
 * those texts, stores them and names the next page. RecordingBoxes collects the message boxes, so
 * a test can compare their texts and order. The table cases change the shown entries before the
 * press and then read the stores back, which also shows what a refused press has already written.
 * Stored values are compared as text, so 10.0 and 10.00 differ.
 */
#include "pagelogic/MovementLogic.h"
#include "core/CoreFixture.h"
#include "core/pagelogic/RecordingBoxes.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace halverd;
using halverd::testing::RecordingBoxes;

namespace {

// The stored value of a key: PROFILERDEFS, else WIZARDDEFS.
std::string stored(const WizState& state, const std::string& key)
{
    // PROFILERDEFS wins when both stores hold the key; WIZARDDEFS is read only for keys absent
    // here.
    if (auto v = state.PROFILERDEFS.find(key))
        return *v;
    return state.WIZARDDEFS.at(key);
}

// "a=1;b=2" as pairs.
std::vector<std::pair<std::string, std::string>> pairs(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        // An empty text yields no pairs, and a doubled semicolon is skipped instead of becoming a
        // pair with an empty key.
        if (item.empty())
            continue;
        // Only the first equals sign splits, so a value may hold further ones. An item without one
        // becomes a key with an empty value.
        auto eq = item.find('=');
        out.emplace_back(item.substr(0, eq), eq == std::string::npos ? "" : item.substr(eq + 1));
    }
    return out;
}

// The entry of a letter of the site geometry: D max depth, P park depth,
// S safety distance, H winch height, F reference sonde, R radar, X datum.
std::string& field(pagelogic::MovementShown& shown, const std::string& letter)
{
    if (letter == "D")
        return shown.maxDepth;
    if (letter == "P")
        return shown.parkDepth;
    if (letter == "S")
        return shown.safety;
    if (letter == "H")
        return shown.winchHeight;
    if (letter == "F")
        return shown.fixedRef;
    if (letter == "R")
        return shown.radarHeight;
    // An unknown letter marks the test as failed but does not stop it. A reference must still be
    // returned, so the X entry serves as the fallback.
    if (letter != "X")
        ADD_FAILURE() << "no field " << letter;
    return shown.datumDistance;
}

// ---- what the page shows ---------------------------------------------------

TEST(MovementLogic, BuildingCopiesTheTypesAndTheDirection)
{
    WizState state;
    state.PROFILERDEFS.set("PFL_BottomDepthType", "2");
    state.PROFILERDEFS.set("PFL_StepType", "1");
    state.PROFILERDEFS.set("PFL_Direction", "0");
    pagelogic::buildMovement(state);
    EXPECT_EQ(state.vars.BotDepthType, 2);
    EXPECT_EQ(state.vars.StepType, 1);
    EXPECT_EQ(state.vars.ProfDir, 0);
    EXPECT_EQ(pagelogic::movementType(state), 2);
    // False means the stored types match those already in the variables; after the change below
    // the same call returns true.
    EXPECT_FALSE(pagelogic::takeMovementTypes(state));

    // Unknown types count as the first row; a direction that is no number
    // selects no button.
    state.PROFILERDEFS.set("PFL_BottomDepthType", "7");
    state.PROFILERDEFS.set("PFL_Direction", "x");
    EXPECT_TRUE(pagelogic::takeMovementTypes(state));
    EXPECT_EQ(state.vars.BotDepthType, 0);
    EXPECT_EQ(state.vars.StepType, 1);
    pagelogic::buildMovement(state);
    EXPECT_EQ(state.vars.ProfDir, -1);
    EXPECT_EQ(pagelogic::movementShown(state).direction, -1);
    // An out-of-range value in the variable itself must also show as no selection, not only a bad
    // text in the store.
    state.vars.ProfDir = 5;
    EXPECT_EQ(pagelogic::movementShown(state).direction, -1);
    // 2^32 would wrap round to "Bottom to Top".
    state.PROFILERDEFS.set("PFL_Direction", "4294967296");
    pagelogic::buildMovement(state);
    EXPECT_EQ(state.vars.ProfDir, -1);
}

TEST(MovementLogic, EntriesShowTheStoredLengthsInShortestForm)
{
    WizState state;
    state.WIZARDDEFS.set("waterCol", "12.00");
    state.PROFILERDEFS.set("PFL_Park_Depth_X", "abc");
    state.PROFILERDEFS.set("PFL_DatumRefType", "1");
    state.PROFILERDEFS.set("PFL_DatumDistance", "-1.50");
    state.PROFILERDEFS.set("RADAR_Multiplyer", "0.5");
    pagelogic::buildMovement(state);
    auto shown = pagelogic::movementShown(state);
    EXPECT_EQ(shown.direction, 1);
    EXPECT_TRUE(shown.datum);
    EXPECT_EQ(shown.maxDepth, "12.0");
    EXPECT_EQ(shown.parkDepth, "abc");  // shown as stored, so that it can be fixed
    // This and the next three are the store's defaults, 0.5, 2.00, 1.00 and 0.000000, with surplus
    // zeros cut but one decimal kept.
    EXPECT_EQ(shown.safety, "0.5");
    EXPECT_EQ(shown.winchHeight, "2.0");
    EXPECT_EQ(shown.fixedRef, "1.0");
    EXPECT_EQ(shown.radarHeight, "0.0");
    EXPECT_EQ(shown.datumDistance, "-1.5");
    EXPECT_EQ(shown.radarMultiplier, 0.5);
    // A multiplier that is no number shows as metres.
    for (const char* m : {"feet", "inf", ""}) {
        // The standard number parsers accept "inf", so it needs a refusal of its own: only a
        // finite multiplier may be kept.
        state.PROFILERDEFS.set("RADAR_Multiplyer", m);
        EXPECT_EQ(pagelogic::movementShown(state).radarMultiplier, 1.0) << m;
    }
}

// ---- "Next >" -------------------------------------------------------------

// One press: the boxes in order, what is stored, where the wizard goes. The
// default store has C = 50.00, S = 0.5, park depth "2.000000", winch height
// "2.00", radar multiplier "0.3048", direction 1.
struct NextCase {
    const char* name;
    // Type 0 checks the depths and the datum, 1 adds the safety distance, 2 adds winch height and
    // reference sonde to that, and 3 takes the radar height in place of the reference sonde.
    int type;
    // When false the datum distance is ignored: AllGood types X=abc, and 0.00 is stored.
    bool datum;
    const char* cable;   // PFL_Cable_length, "" for the default
    const char* fields;  // typed over what the page shows: "D=12;P=3"
    // The exact list in order of appearance; empty means that no box may appear.
    std::vector<std::string> boxes;
    // Only the listed keys are checked, so a key that must survive a refusal has to be named here
    // with its old text.
    std::string after;  // "key=value;..." in the store afterwards
    int page;           // the page that follows, 0 when the press ends here
};

class MovementNext : public ::testing::TestWithParam<NextCase> {};

// Type and cable go into the store before buildMovement, because the page state is made from the
// store. The datum flag and the typed texts go into the shown copy afterwards, like user input, so
// the test also proves that movementNext takes them from there.
TEST_P(MovementNext, ChecksStoresAndMovesOn)
{
    const auto& c = GetParam();
    WizState state;
    state.PROFILERDEFS.set("PFL_BottomDepthType", std::to_string(c.type));
    if (*c.cable)
        state.PROFILERDEFS.set("PFL_Cable_length", c.cable);
    pagelogic::buildMovement(state);
    auto shown = pagelogic::movementShown(state);
    shown.datum = c.datum;
    for (const auto& [letter, text] : pairs(c.fields))
        field(shown, letter) = text;
    RecordingBoxes boxes;

    const auto next = pagelogic::movementNext(state, shown, boxes);

    EXPECT_EQ(boxes.shown, c.boxes);
    for (const auto& [key, value] : pairs(c.after))
        EXPECT_EQ(stored(state, key), value) << key;
    // A refused press returns no page, which value_or maps to the 0 of the table.
    EXPECT_EQ(next.value_or(0), c.page);
    if (next) {
        EXPECT_EQ(state.vars.hasDatum, c.datum ? 1 : 0);
    }
}

// Title and message are joined as RecordingBoxes lists them, so the wording shared by the entry
// checks is kept in one place.
std::string invalid(const char* what)
{
    return std::string("Invalid Entry: Entered Value for ") + what + " is not a valid Number";
}

// The default text of the park depth. A press that stored it would write 2.0, so finding the six
// decimals proves that nothing was written, even in cases that type P=2.
const char* const kNoPark = "PFL_Park_Depth_X=2.000000";

// The text before must be empty or end in a semicolon; otherwise pairs would merge the park key
// into the previous value and the comparison would fail.
std::string noPark(const std::string& before)
{
    return before + kNoPark;
}

// Stage one checks depth, then park depth, and the next stage starts only if no box appeared. The
// cable must reach the park depth; with a datum that is D - P, so D=60;P=10 needs exactly the 50
// available. A negative depth is refused but is still a number, so -5 goes on into the comparisons
// and three boxes appear. With D=abc and no datum the cable can still be compared with 60; with a
// datum D - P cannot be formed, and only the first box appears. A valid depth is stored at once,
// even if the park depth then fails.
INSTANTIATE_TEST_SUITE_P(
    StageOne, MovementNext,
    ::testing::Values(
        NextCase{"AllGood",
                 0,
                 false,
                 "",
                 "D=10;P=2;X=abc",
                 {},
                 "waterCol=10.0;DF_MaxWaterDepth=10.0;PFL_Park_Depth_X=2.0;PFL_DatumRefType=0;"
                 "PFL_DatumDistance=0.00;PFL_Direction=1;PFL_Safety_Distance=0.5",
                 11},
        NextCase{"ParkEqualsCable", 0, false, "", "D=60;P=50", {}, "PFL_Park_Depth_X=50.0", 11},
        NextCase{"ParkBeyondCable",
                 0,
                 false,
                 "",
                 "D=60;P=50.5",
                 {"Invalid Park Depth: 50.0 meter cable is not long enough to reach park depth of 50.5 meter(s)"},
                 noPark("waterCol=60.0;"),
                 0},
        NextCase{"DatumParkAtDepthLessCable",
                 0,
                 true,
                 "",
                 "D=60;P=10;X=-1.5",
                 {},
                 "PFL_DatumRefType=1;PFL_DatumDistance=-1.5;PFL_Park_Depth_X=10.0",
                 11},
        NextCase{"DatumParkBeyondCableComputedDepth",
                 0,
                 true,
                 "0.1",
                 "D=10;P=9.8",
                 {"Invalid Park Depth: 0.1 meter cable is not long enough to reach park depth of 0.1999999999999993 "
                  "meter(s)"},
                 kNoPark,
                 0},
        NextCase{"ParkBelowMaxDepth",
                 0,
                 false,
                 "",
                 "D=5;P=6",
                 {"Invalid Park Depth: Park depth of 6.0 meter(s) cannot exceed water maximum depth of 5.0 meter(s)"},
                 noPark("waterCol=5.0;"),
                 0},
        NextCase{"ThreeBoxesNegativeDepthStillCompared",
                 0,
                 false,
                 "",
                 "D=-5;P=60",
                 {invalid("Max Depth"),
                  "Invalid Park Depth: 50.0 meter cable is not long enough to reach park depth of 60.0 meter(s)",
                  "Invalid Park Depth: Park depth of 60.0 meter(s) cannot exceed water maximum depth of -5.0 "
                  "meter(s)"},
                 "waterCol=1.00;DF_MaxWaterDepth=1.000000",
                 0},
        NextCase{"DepthNoNumberEndsAtTheParkMaxComparison",
                 0,
                 false,
                 "",
                 "D=abc;P=60",
                 {invalid("Max Depth"),
                  "Invalid Park Depth: 50.0 meter cable is not long enough to reach park depth of 60.0 meter(s)"},
                 "waterCol=1.00",
                 0},
        NextCase{"DatumDepthNoNumberEndsWithoutTheParkBox",
                 0,
                 true,
                 "",
                 "D=abc;P=60",
                 {invalid("Max Depth")},
                 "waterCol=1.00;PFL_DatumRefType=0",
                 0},
        NextCase{"DepthStoredThoughParkFails",
                 0,
                 false,
                 "",
                 "D=12;P=x",
                 {invalid("Park Depth")},
                 noPark("waterCol=12.0;DF_MaxWaterDepth=12.0;"),
                 0},
        NextCase{"InfinityIsNoDepth", 0, false, "", "D=inf;P=1", {invalid("Max Depth")}, "waterCol=1.00", 0},
        NextCase{"StageTwoWaitsForStageOne",
                 1,
                 false,
                 "",
                 "D=10;P=20;S=abc",
                 {"Invalid Park Depth: Park depth of 20.0 meter(s) cannot exceed water maximum depth of 10.0 "
                  "meter(s)"},
                 "PFL_DatumDistance=0.000000",
                 0},
        NextCase{"CableNoNumber",
                 0,
                 false,
                 "long",
                 "D=10;P=2",
                 {"Invalid Cable Length: The stored cable length is not a valid Number; choose the cable length on "
                  "the General Information page"},
                 noPark("waterCol=10.0;"),
                 0}),
    halverd::testing::CaseName{});

// The datum type is stored before its distance is checked, hence type 1 beside the old 0.000000.
// The safety distance may equal the depth, and D - S may equal the park depth: 10 - 10 = 0 passes
// with P=0 and fails with P=1. S=11 fails both comparisons, so both boxes appear. With a datum the
// park depth is first turned into D - P: P=0.2 gives 9.8, beyond the limit 10 - 0.5 = 9.5, while
// P=9.8 gives about 0.2 and passes. The store keeps P as typed.
INSTANTIATE_TEST_SUITE_P(
    DatumAndSafety, MovementNext,
    ::testing::Values(
        NextCase{"DatumDistanceNoNumber",
                 0,
                 true,
                 "",
                 "D=10;P=2;X=abc",
                 {invalid("Datum Distance")},
                 noPark("PFL_DatumRefType=1;PFL_DatumDistance=0.000000;"),
                 0},
        NextCase{
            "SafetyAllGood", 1, false, "", "D=10;P=2;S=0.7", {}, "PFL_Safety_Distance=0.7;PFL_Park_Depth_X=2.0", 11},
        NextCase{"SafetyEqualsDepthParkZero", 1, false, "", "D=10;P=0;S=10", {}, "PFL_Safety_Distance=10.0", 11},
        NextCase{"SafetyEqualsDepthParkOne",
                 1,
                 false,
                 "",
                 "D=10;P=1;S=10",
                 {"Invalid Distances: Safety distance from Max Depth 0.0 meter(s) must be greater than the Park depth "
                  "of 1.0 meter(s)"},
                 "PFL_Safety_Distance=0.5",
                 0},
        NextCase{"SafetyBeyondDepthBothBoxes",
                 1,
                 false,
                 "",
                 "D=10;P=2;S=11",
                 {"Invalid Safety Distance: Safety distance of 11.0 meter(s) must be less than the maximum depth of "
                  "10.0 meter(s)",
                  "Invalid Distances: Safety distance from Max Depth -1.0 meter(s) must be greater than the Park depth "
                  "of 2.0 meter(s)"},
                 "PFL_Safety_Distance=0.5",
                 0},
        NextCase{"ComputedLimit",
                 1,
                 false,
                 "",
                 "D=10;P=9.8;S=0.3",
                 {"Invalid Distances: Safety distance from Max Depth 9.7 meter(s) must be greater than the Park depth "
                  "of 9.8 meter(s)"},
                 "PFL_Safety_Distance=0.5",
                 0},
        NextCase{"SafetyNoNumberEndsDatumKeysStay",
                 1,
                 false,
                 "",
                 "D=10;P=2;S=abc",
                 {invalid("Safety Distance")},
                 noPark("PFL_DatumRefType=0;PFL_DatumDistance=0.00;PFL_Safety_Distance=0.5;"),
                 0},
        // Counted up from the bottom, P = 0.2 parks 9.8 below the surface:
        // inside the safety distance. P = 9.8 parks well clear of the bottom.
        NextCase{"DatumParkInsideTheSafetyDistance",
                 1,
                 true,
                 "",
                 "D=10;P=0.2;S=0.5",
                 {"Invalid Distances: Safety distance from Max Depth 9.5 meter(s) must be greater than the Park depth "
                  "of 9.8 meter(s)"},
                 "PFL_DatumRefType=1;PFL_Safety_Distance=0.5",
                 0},
        NextCase{"DatumParkClearOfTheBottom", 1, true, "", "D=10;P=9.8;S=0.5", {}, "PFL_Park_Depth_X=9.8", 11}),
    halverd::testing::CaseName{});

// The safety distance is stored before these checks; winch, reference and radar heights are
// written only once all that apply have passed. Winch and radar may equal the depth but not be
// less, the reference may equal it but not be more. The cable figures fit H - D + park depth: 25 -
// 10 + 9 = 24 exceeds 20. With the datum, P=9 gives 12 - 10 + 1 = 3, within 10, and P=1 gives 12 -
// 10 + 9 = 11, beyond it, although stage one accepts 9 against 10.
INSTANTIATE_TEST_SUITE_P(
    WinchReferenceRadar, MovementNext,
    ::testing::Values(
        NextCase{"ReferenceAllGoodWinchAndReferenceAtDepth",
                 2,
                 false,
                 "",
                 "D=10;P=2;S=0.5;F=10;H=10",
                 {},
                 "PFL_WinchHeight=10.0;PFL_FixedRefDistFromBottom=10.0;PFL_Park_Depth_X=2.0",
                 11},
        NextCase{"WinchBelowDepthSafetyStoredAlready",
                 2,
                 false,
                 "",
                 "D=10;P=2;S=0.7;F=1;H=9",
                 {"Invalid Winch Height: Winch Height of 9.0 meter(s) must be greater than the maximum depth of 10.0 "
                  "meter(s)"},
                 noPark("PFL_Safety_Distance=0.7;PFL_WinchHeight=2.00;PFL_FixedRefDistFromBottom=1.00;"),
                 0},
        NextCase{"CableShortOfTheWinch",
                 2,
                 false,
                 "20",
                 "D=10;P=9;S=0.5;F=1;H=25",
                 {"Invalid Park Depth: Cable length of 20.0 meters is not long enough to reach park depth of 9.0 "
                  "meter(s) when winch height is 25.0 meters"},
                 "PFL_WinchHeight=2.00",
                 0},
        NextCase{"WinchNoNumberEnds",
                 2,
                 false,
                 "",
                 "D=10;P=2;S=0.6;F=20;H=x",
                 {invalid("Winch Height")},
                 "PFL_Safety_Distance=0.6;PFL_WinchHeight=2.00",
                 0},
        NextCase{"ReferenceBeyondDepth",
                 2,
                 false,
                 "",
                 "D=10;P=2;S=0.5;F=11;H=12",
                 {"Invalid Fixed Reference Position: Fixed Reference Sonde Position of 11.0 meter(s) must be less "
                  "than the maximum depth of 10.0 meter(s)"},
                 "PFL_WinchHeight=2.00;PFL_FixedRefDistFromBottom=1.00",
                 0},
        NextCase{"ReferenceNegative",
                 2,
                 false,
                 "",
                 "D=10;P=2;S=0.5;F=-1;H=12",
                 {invalid("Reference Sonde Distance")},
                 "PFL_FixedRefDistFromBottom=1.00",
                 0},
        // With the datum the cable has to reach D - P below the surface.
        NextCase{"DatumCableReachesTheParkPosition",
                 2,
                 true,
                 "10",
                 "D=10;P=9;S=0.5;F=1;H=12",
                 {},
                 "PFL_Park_Depth_X=9.0",
                 11},
        NextCase{"DatumCableShortOfTheParkPosition",
                 2,
                 true,
                 "10",
                 "D=10;P=1;S=0.5;F=1;H=12",
                 {"Invalid Park Depth: Cable length of 10.0 meters is not long enough to reach park depth of 9.0 "
                  "meter(s) when winch height is 12.0 meters"},
                 kNoPark,
                 0},
        NextCase{"RadarAllGoodAtDepth",
                 3,
                 false,
                 "",
                 "D=10;P=2;S=0.5;R=10;H=12",
                 {},
                 "RADAR_Height=10.0;PFL_WinchHeight=12.0;RADAR_Multiplyer=0.3048",
                 11},
        NextCase{"RadarBelowDepth",
                 3,
                 false,
                 "",
                 "D=10;P=2;S=0.5;R=9;H=12",
                 {"Invalid Radar Height: Radar Height of 9.0 meter(s) must be greater than the maximum depth of 10.0 "
                  "meter(s)"},
                 "RADAR_Height=0.000000;PFL_WinchHeight=2.00;PFL_Safety_Distance=0.5",
                 0},
        NextCase{"RadarNoNumber",
                 3,
                 false,
                 "",
                 "D=10;P=2;S=0.5;R=-;H=12",
                 {invalid("Radar Height")},
                 "RADAR_Height=0.000000",
                 0}),
    halverd::testing::CaseName{});

// A direction the store does not know must be chosen before it is stored;
// every other value is stored already.
TEST(MovementLogic, UnknownDirectionIsRefused)
{
    WizState state;
    state.PROFILERDEFS.set("PFL_Direction", "5");
    pagelogic::buildMovement(state);
    // 5 is no known direction, so the shown direction is -1 and the press has nothing to store.
    auto shown = pagelogic::movementShown(state);
    // The default depth of 1.00 is less than the default park depth of 2, so without this the park
    // depth box would come up instead of the one under test.
    shown.maxDepth = "10";
    RecordingBoxes boxes;
    EXPECT_FALSE(pagelogic::movementNext(state, shown, boxes));
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Missing Choice: Choose the profiling direction"});
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Direction"), "5");
    // Still the default text and not 2.0: the park depth is not stored while the direction is
    // missing.
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Park_Depth_X"), "2.000000");
    // The same entries are pressed again with only the direction changed, so a refused press can
    // be corrected without building the page anew.
    shown.direction = 0;
    boxes.shown.clear();
    EXPECT_EQ(pagelogic::movementNext(state, shown, boxes), Pages::ConstSteps);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Direction"), "0");
}

// A radar station with a datum, pressed as the page shows it: the stored
// texts come back in their shortest form, a multiplier that is no number
// starts as metres, and user-defined steps follow.
TEST(MovementLogic, StoresARadarStationInFull)
{
    WizState state;
    auto& p = state.PROFILERDEFS;
    p.set("PFL_BottomDepthType", "3");
    p.set("PFL_StepType", "1");
    p.set("PFL_DatumRefType", "1");
    p.set("PFL_DatumDistance", "4.50");
    p.set("PFL_Cable_length", "50.00");
    p.set("PFL_Direction", "0");
    state.WIZARDDEFS.set("waterCol", "12.00");
    p.set("PFL_Park_Depth_X", "10.00");
    p.set("PFL_Safety_Distance", "1.00");
    p.set("PFL_WinchHeight", "15.00");
    p.set("RADAR_Height", "14.00");
    p.set("RADAR_Multiplyer", "feet");
    pagelogic::buildMovement(state);
    RecordingBoxes boxes;

    // The checks pass with these numbers: the park position is 12 - 10 = 2 below the surface,
    // clear of the safety limit 12 - 1 = 11, winch 15 and radar 14 are above the depth of 12, and
    // 50 of cable is ample. The entries go in untouched, so the changed texts come from the round
    // trip alone.
    EXPECT_EQ(pagelogic::movementNext(state, pagelogic::movementShown(state), boxes), Pages::UserSteps);

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(state.WIZARDDEFS.at("waterCol"), "12.0");
    EXPECT_EQ(p.at("DF_MaxWaterDepth"), "12.0");
    EXPECT_EQ(p.at("PFL_DatumRefType"), "1");
    EXPECT_EQ(p.at("PFL_DatumDistance"), "4.5");
    EXPECT_EQ(p.at("PFL_Safety_Distance"), "1.0");
    EXPECT_EQ(p.at("PFL_WinchHeight"), "15.0");
    EXPECT_EQ(p.at("RADAR_Height"), "14.0");
    EXPECT_EQ(p.at("RADAR_Multiplyer"), "1.0");
    EXPECT_EQ(p.at("PFL_Direction"), "0");
    EXPECT_EQ(p.at("PFL_Park_Depth_X"), "10.0");
    EXPECT_EQ(state.vars.hasDatum, 1);
}

}  // namespace
