/*
 * Tests the helpers beneath the sonde parameter page: filling the catalogue, splitting it into a
 * left and a right column, finding where a label goes when it moves, and turning the chosen labels
 * into the stored lists. Labels are the link between the steps: columns hold them as text, and
 * makeparamstring looks them up again for IDs and names.
 */
#include "pagelogic/SondeSetup.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace halverd;
using namespace halverd::sondesetup;
using Texts = std::vector<std::string>;

namespace {

// Copies the fixed table into a Catalogue, so the helpers can be called without a WizState.
Catalogue tavro()
{
    return {wizdefs::TAVROPARAMS.begin(), wizdefs::TAVROPARAMS.end()};
}

const std::string kTempC = "Temp (\u00b0C)";
const std::string kPH = "pH (pH)";
const std::string kVert = "Vert Pos (m)";

}  // namespace

TEST(SondeColumns, FreshColumnsAndCatalogueChoice)
{
    WizState state;
    EXPECT_TRUE(state.SONDEPARAMS.empty());
    // One row is already there, so a size of 59 and not 60 proves that the catalogue is replaced,
    // not appended to.
    state.SONDEPARAMS.push_back(wizdefs::TAVROPARAMS[0]);
    chooseCatalogue(state);
    ASSERT_EQ(state.SONDEPARAMS.size(), 59u);
    EXPECT_TRUE(std::equal(state.SONDEPARAMS.begin(), state.SONDEPARAMS.end(), wizdefs::TAVROPARAMS.begin()));

    const auto columns = buildColumns(tavro(), "");
    EXPECT_EQ(columns.right, Texts{kVert});
    ASSERT_EQ(columns.left.size(), 59u);
    EXPECT_EQ(columns.left.front(), kTempC);
    EXPECT_EQ(columns.left[54], kVert);  // the default stays on the left as well
}

TEST(SondeColumns, ImportStoredOrder)
{
    struct Case {
        const char* order;
        Texts right;
        std::size_t left;
    };
    // The order is split at each comma and empty pieces count: "1,18," has three pieces and ","
    // two. The left column is 59 less the distinct known IDs, so "1,1,240" leaves 57.
    const Case cases[] = {
        {"1,18,240", {kTempC, kPH, kVert}, 56},
        {"1,18,999", {kTempC, kPH, "UNKNOWN ID: 999"}, 57},
        {"1,1,240", {kTempC, kVert}, 57},  // a repeated ID shows once
        {"1,18,", {kTempC, kPH, "UNKNOWN ID: "}, 57},
        {",", {"UNKNOWN ID: ", "UNKNOWN ID: "}, 59},
        {" 1,18", {"UNKNOWN ID:  1", kPH}, 58},  // no trimming
        {"240", {kVert}, 58},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        const auto columns = buildColumns(tavro(), c.order);
        EXPECT_EQ(columns.right, c.right);
        EXPECT_EQ(columns.left.size(), c.left);
        // Unlike the default for an empty order, a label from a stored order must not stay on the
        // left.
        for (const auto& label : columns.right)
            EXPECT_EQ(std::count(columns.left.begin(), columns.left.end(), label), 0);
    }
}

TEST(SondeColumns, AddAndReturnPositions)
{
    // One less than the argument, but not below zero.
    EXPECT_EQ(addPosition(0), 0u);
    EXPECT_EQ(addPosition(1), 0u);
    EXPECT_EQ(addPosition(3), 2u);

    const auto cat = tavro();
    EXPECT_EQ(returnPosition(cat, kTempC, 58), 0u);
    EXPECT_EQ(returnPosition(cat, kVert, 58), 54u);
    // The position is the label's place in the catalogue, limited by the length passed in: 54
    // becomes 10.
    EXPECT_EQ(returnPosition(cat, kVert, 10), 10u);  // shorter column: at its end
    EXPECT_EQ(returnPosition(cat, "UV Nitrate (mgL)", 58), 58u);
    // A label outside the catalogue has no place on the left, so callers must test the result
    // before using it.
    EXPECT_FALSE(returnPosition(cat, "UNKNOWN ID: 999", 58));
}

TEST(SondeParamLists, IdsNamesAndCount)
{
    const auto cat = tavro();
    auto lists = makeparamstring(cat, {kTempC, kPH, kVert});
    ASSERT_TRUE(lists);
    EXPECT_EQ(*lists, (ParamLists{"3", "1,18,240", "\"1,18,240\"", "Temp_C,pH,Vert_Pos_m"}));

    // Non-ASCII labels give the catalogue's ASCII names; a parameter chosen
    // twice is listed twice.
    lists = makeparamstring(cat, {"PAR Channel 1 (umol\u22c5s\u207b\u00b9\u22c5m\u207b\u00b2)", kVert, kVert});
    ASSERT_TRUE(lists);
    EXPECT_EQ(*lists, (ParamLists{"3", "201,240,240", "\"201,240,240\"", "PAR_Ch1_umol_s^1m^2,Vert_Pos_m,Vert_Pos_m"}));

    // One unknown label voids the whole result; no shortened list is returned.
    EXPECT_FALSE(makeparamstring(cat, {kTempC, "UNKNOWN ID: 999"}));

    WizState state;
    storeParamLists(state, *makeparamstring(cat, {kTempC, kPH, kVert}));
    EXPECT_EQ(state.PROFILERDEFS.at("SDI_Output_Num"), "3");
    EXPECT_EQ(state.LABVIEWDEFS.at("ProfileOrder"), "1,18,240");
    EXPECT_EQ(state.MODBUSDEFS.at("MB_PFL_PARAM"), "\"1,18,240\"");
    EXPECT_EQ(state.vars.ParamNames, "Temp_C,pH,Vert_Pos_m");
}
