/*
 * Follows a press of "Next >" on the sonde parameter page. withOrder prepares a state with a
 * stored report order, sondeParamsShown turns it into the two columns, and sondeParamsNext checks
 * the right column, then stores it and returns the times page, or shows boxes and returns nothing.
 * Boxes are recorded, so a test can compare their texts and their order.
 */
#include "pagelogic/SondeParamsLogic.h"

#include "core/CoreFixture.h"
#include "core/pagelogic/RecordingBoxes.h"

#include <gtest/gtest.h>

using namespace halverd;
using namespace halverd::pagelogic;
using halverd::testing::CaseName;
using halverd::testing::RecordingBoxes;

namespace {

// RecordingBoxes joins title and message with ": ", so these constants hold both parts.
const std::string kOrder =
    "Invalid Parameter Order: Vertical Position or Depth cannot be the first or second parameter";
const std::string kDepth = "Missing Depth Parameter: No Depth (m) or Vertical Position (m) parameter found";
const std::string kUnknown = "Invalid Parameter: Parameter ID is not valid, verify selections";
const std::string kNumber = "Invalid Number of Parameters: Sonde will need configured to have at least 3 parameters";

// The store as the page is shown with a stored report order.
WizState withOrder(const std::string& order)
{
    WizState state;
    state.LABVIEWDEFS.set("ProfileOrder", order);
    // The catalogue of a new WizState is empty, so it must be filled before the columns are built
    // from it.
    sondesetup::chooseCatalogue(state);
    return state;
}

TEST(SondeParamsShownTest, FreshAndStoredColumns)
{
    const auto fresh = sondeParamsShown(withOrder(""));
    EXPECT_EQ(fresh.right, std::vector<std::string>{"Vert Pos (m)"});
    // The default on the right is not taken off the left, hence all 59. With a stored order the
    // known IDs 1 and 18 leave (59 - 2 = 57), and 999 takes nothing away.
    EXPECT_EQ(fresh.left.size(), 59u);
    const auto stored = sondeParamsShown(withOrder("1,18,999"));
    EXPECT_EQ(stored.right, (std::vector<std::string>{"Temp (\u00b0C)", "pH (pH)", "UNKNOWN ID: 999"}));
    EXPECT_EQ(stored.left.size(), 57u);
}

struct CheckRow {
    std::string name;
    std::string order;
    std::vector<std::string> boxes;
};

class SondeParamsPress : public ::testing::TestWithParam<CheckRow> {};

// Each check shows its own box; one press can show several; nothing is
// stored unless all pass.
TEST_P(SondeParamsPress, BoxesStoreAndPage)
{
    const auto& row = GetParam();
    WizState state = withOrder(row.order);
    RecordingBoxes boxes;
    // The page is pressed exactly as shown, so the boxes depend on the stored order alone.
    const auto next = sondeParamsNext(state, sondeParamsShown(state), boxes);
    EXPECT_EQ(boxes.take(), row.boxes);
    const bool passes = row.boxes.empty();
    EXPECT_EQ(next, passes ? std::optional<int>(Pages::Times) : std::nullopt);
    // "3" and the list below belong to the one passing row, "1,18,22". Another passing row with
    // other IDs would need its own expected values. "1" and the empty list are what a new state
    // holds.
    EXPECT_EQ(state.PROFILERDEFS.at("SDI_Output_Num"), passes ? "3" : "1");
    EXPECT_EQ(state.MODBUSDEFS.at("MB_PFL_PARAM"), passes ? "\"1,18,22\"" : "");
}

// Boxes are listed in the order they appear: order, depth, unknown, number. "22,1" has its depth
// first and only two entries, so it gets the order and number boxes but not the depth one. IDs 241
// and 23 do not count as a depth in metres, and two unknown IDs still give a single box.
INSTANTIATE_TEST_SUITE_P(Rows, SondeParamsPress,
                         ::testing::Values(CheckRow{"vert_first", "240,1,18", {kOrder}},
                                           CheckRow{"depth_second", "1,22,18", {kOrder}},
                                           CheckRow{"feet_only", "1,18,241,23", {kDepth}},
                                           CheckRow{"unknown_IDs_one_box", "1,18,240,998,999", {kUnknown}},
                                           CheckRow{"two_depth_first", "22,1", {kOrder, kNumber}},
                                           CheckRow{"unknown_and_short", "1,999", {kDepth, kUnknown, kNumber}},
                                           CheckRow{"depth_third_passes", "1,18,22", {}}),
                         CaseName{});

TEST(SondeParamsNextTest, StoresTheColumnInItsOrder)
{
    WizState state = withOrder("");
    SondeParamsShown shown;
    // Set by hand, with one label twice: repeats are allowed, counted (5) and stored in place.
    shown.right = {"Temp (\u00b0C)", "pH (pH)", "PAR Channel 1 (umol\u22c5s\u207b\u00b9\u22c5m\u207b\u00b2)",
                   "Vert Pos (m)", "Vert Pos (m)"};
    RecordingBoxes boxes;
    EXPECT_EQ(sondeParamsNext(state, shown, boxes), std::optional<int>(Pages::Times));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(state.PROFILERDEFS.at("SDI_Output_Num"), "5");
    EXPECT_EQ(state.LABVIEWDEFS.at("ProfileOrder"), "1,18,201,240,240");
    EXPECT_EQ(state.MODBUSDEFS.at("MB_PFL_PARAM"), "\"1,18,201,240,240\"");
    EXPECT_EQ(state.vars.ParamNames, "Temp_C,pH,PAR_Ch1_umol_s^1m^2,Vert_Pos_m,Vert_Pos_m");
}

// A label that is in no catalogue and does not say UNKNOWN passes the checks
// but cannot be stored: the press ends with the unknown-parameter box.
TEST(SondeParamsNextTest, EntryOutsideTheCatalogueIsRefused)
{
    WizState state = withOrder("");
    SondeParamsShown shown;
    // The label contains "Depth (m)" and stands third, so neither the depth nor the order check
    // objects. Only the lookup of its ID fails.
    shown.right = {"Temp (\u00b0C)", "pH (pH)", "Depth (m) of another sonde"};
    RecordingBoxes boxes;
    EXPECT_EQ(sondeParamsNext(state, shown, boxes), std::nullopt);
    EXPECT_EQ(boxes.take(), std::vector<std::string>{kUnknown});
    // The two valid labels before it must not be stored either.
    EXPECT_EQ(state.PROFILERDEFS.at("SDI_Output_Num"), "1");
}

}  // namespace
