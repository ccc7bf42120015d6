/*
 * Tests the page on which the user picks the bottom depth type, the step type and the winch cable.
 * The choices pass through three stages: depthShown turns the store into rows and text, the store
 * functions write a choice as soon as it is clicked, and depthNext checks everything when "Next >"
 * is pressed. The stages share the WizState dictionaries, so the length of a fixed cable row comes
 * from the click, while a custom length is written only by the press.
 */
#include "pagelogic/DepthLogic.h"
#include "core/CoreFixture.h"
#include "core/pagelogic/RecordingBoxes.h"

#include <gtest/gtest.h>

using namespace halverd;
using halverd::testing::RecordingBoxes;

namespace {

TEST(DepthLogic, ShowsTheStoredChoicesAndTheCustomLengthInShortestForm)
{
    WizState state;
    state.PROFILERDEFS.set("PFL_BottomDepthType", "3");
    state.PROFILERDEFS.set("PFL_StepType", "1");
    state.WIZARDDEFS.set("cableLen", "4");
    state.PROFILERDEFS.set("PFL_Cable_length", "75.50");
    auto shown = pagelogic::depthShown(state);
    EXPECT_EQ(shown.bottomType, 3);
    EXPECT_EQ(shown.stepType, 1);
    // Row 4 is "Other", the row with its own length entry; the text of that entry comes from
    // PFL_Cable_length, not from the row.
    EXPECT_EQ(shown.cableRow, 4);
    EXPECT_EQ(shown.customLength, "75.5");

    // A row that the store does not know selects nothing; a length that is
    // no number shows as stored, so that the user sees what to fix. The
    // 15 meter row is still a choice, without a button.
    state.PROFILERDEFS.set("PFL_BottomDepthType", "7");
    state.PROFILERDEFS.set("PFL_StepType", "abc");
    state.WIZARDDEFS.set("cableLen", "0");
    state.PROFILERDEFS.set("PFL_Cable_length", "long");
    shown = pagelogic::depthShown(state);
    EXPECT_EQ(shown.bottomType, -1);
    EXPECT_EQ(shown.stepType, -1);
    EXPECT_EQ(shown.cableRow, 0);
    EXPECT_EQ(shown.customLength, "long");
    state.WIZARDDEFS.set("cableLen", "-1");
    EXPECT_EQ(pagelogic::depthShown(state).cableRow, -1);
}

TEST(DepthLogic, ClicksStoreTheChoiceAndTheRowsLength)
{
    WizState state;
    pagelogic::storeBottomType(state, 2);
    pagelogic::storeStepType(state, 1);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_BottomDepthType"), "2");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_StepType"), "1");
    // Selecting "Other" stores 999.99 as its length until the press replaces it with the typed
    // one. A fixed row stores its own length at once, as row 1 does with 30.00.
    pagelogic::storeCableRow(state, 4);
    EXPECT_EQ(state.WIZARDDEFS.at("cableLen"), "4");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Cable_length"), "999.99");
    pagelogic::storeCableRow(state, 1);
    EXPECT_EQ(state.WIZARDDEFS.at("cableLen"), "1");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Cable_length"), "30.00");
    // No row chosen: nothing is written.
    pagelogic::storeCableRow(state, -1);
    // Rows on either side of the valid range must leave both keys alone, so the values of row 1
    // from the click before are still expected.
    pagelogic::storeCableRow(state, 9);
    EXPECT_EQ(state.WIZARDDEFS.at("cableLen"), "1");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Cable_length"), "30.00");
}

// ---- "Next >" -------------------------------------------------------------

struct NextCase {
    const char* name;
    // -1 in one of the three rows means that nothing is chosen.
    int bottomType;
    int stepType;
    int cableRow;
    const char* typed;  // the custom length
    std::vector<std::string> boxes;
    // With an accepted custom length this is the typed number in shortest form with at least one
    // decimal, so "75" becomes "75.0". In every other case it stays 999.99.
    const char* stored;  // PFL_Cable_length afterwards; 999.99 before
};

class DepthNext : public ::testing::TestWithParam<NextCase> {};

TEST_P(DepthNext, EveryChoiceMadeAndTheCustomLengthALength)
{
    const auto& c = GetParam();
    WizState state;
    // Set by hand so that each row starts from the same length, and an untouched value can be told
    // from a written one.
    state.PROFILERDEFS.set("PFL_Cable_length", "999.99");
    RecordingBoxes boxes;
    const auto next = pagelogic::depthNext(state, {c.bottomType, c.stepType, c.cableRow, c.typed}, boxes);
    EXPECT_EQ(boxes.shown, c.boxes);
    // The page moves on exactly when no box was shown. The optional is spelled out because a plain
    // page number and std::nullopt have no common type for the conditional.
    EXPECT_EQ(next, c.boxes.empty() ? std::optional<int>(Pages::Movement) : std::nullopt);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Cable_length"), c.stored);
}

// One message serves letters, an empty entry, negative numbers, infinity and nan alike.
const std::string kBadLength = "Invalid Entry: Entered Value for Cable Length is not a valid Number";

// Zero is accepted as a length, and surrounding blanks and exponents are read as part of a number.
// Row 3 also expects 999.99: the press does not write a fixed row's length, since storeCableRow
// has done so at the click.
INSTANTIATE_TEST_SUITE_P(CustomLength, DepthNext,
                         ::testing::Values(NextCase{"Zero", 0, 0, 4, "0", {}, "0.0"},
                                           NextCase{"Whole", 0, 0, 4, "75", {}, "75.0"},
                                           NextCase{"TrailingZero", 0, 0, 4, "75.50", {}, "75.5"},
                                           NextCase{"BlanksAround", 0, 0, 4, " 2.5 ", {}, "2.5"},
                                           NextCase{"Exponent", 0, 0, 4, "1e2", {}, "100.0"},
                                           NextCase{"Letters", 0, 0, 4, "abc", {kBadLength}, "999.99"},
                                           NextCase{"Empty", 0, 0, 4, "", {kBadLength}, "999.99"},
                                           NextCase{"Negative", 0, 0, 4, "-1", {kBadLength}, "999.99"},
                                           NextCase{"Infinity", 0, 0, 4, "inf", {kBadLength}, "999.99"},
                                           NextCase{"NotANumber", 0, 0, 4, "nan", {kBadLength}, "999.99"},
                                           // Without "Other" the entry is not read.
                                           NextCase{"RowLengthEntryIgnored", 3, 1, 3, "abc", {}, "999.99"},
                                           NextCase{"RowWithoutButton", 1, 0, 0, "abc", {}, "999.99"}),
                         halverd::testing::CaseName{});

// Each missing choice shows its own box, and a custom length is still
// checked and stored when it holds.
INSTANTIATE_TEST_SUITE_P(
    Choices, DepthNext,
    ::testing::Values(NextCase{"AllMissing",
                               -1,
                               -1,
                               -1,
                               "abc",
                               {"Missing Choice: Choose how the system measures bottom depth",
                                "Missing Choice: Choose how the system determines the profile steps",
                                "Missing Choice: Choose the length of the winch cable"},
                               "999.99"},
                      NextCase{"StepTypeMissingLengthStored",
                               2,
                               -1,
                               4,
                               "60",
                               {"Missing Choice: Choose how the system determines the profile steps"},
                               "60.0"},
                      NextCase{"BottomMissingAndBadLength",
                               -1,
                               1,
                               4,
                               "-3",
                               {"Missing Choice: Choose how the system measures bottom depth", kBadLength},
                               "999.99"}),
    halverd::testing::CaseName{});

}  // namespace
