/*
 * Checks how a typed text becomes a number and how a field rule judges, reports and stores it. The
 * first tests call the two reading functions alone, with tables that pair a text with an optional
 * result. The later ones build rules by hand and pass them to checkField, readField or refuseField
 * together with a recorder that keeps the shown boxes and the fields named as faults. Where
 * storing matters, the key first holds a marker text, so a refused entry can be told from a
 * written one.
 */
#include "pagelogic/FieldRules.h"
#include "core/pagelogic/RecordingBoxes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace halverd;
using namespace halverd::pagelogic;

namespace {

using FocusBoxes = halverd::testing::RecordingBoxes;

// Tied to no key or page: the tests only look for this number coming back in boxes.faults.
constexpr FieldId kField{42};
// Title and text, which the recorder joins with a colon: this one is expected as "Invalid Entry:
// Not a number".
constexpr RuleBox kNoNumber{"Invalid Entry", "Not a number"};
// The text is fixed and does not follow a rule's bounds: ReadFieldStoresNothing uses it with -5 to
// 5 and still expects "Between 1 and 99".
constexpr RuleBox kRange{"Out of Range", "Between 1 and 99"};
// Follows the box text only for an entry such as "0,5", and only when the rule's flag is true;
// "abc" gets the bare box.
const std::string kHint = ". " + std::string(numtext::kDecimalCommaHint);

// Whole numbers: what each whole reading gives for a text, "" for nothing.
TEST(FieldRulesTest, WholeReadingsOfEntryTexts)
{
    // The readings part only below zero. For "-7.9" Whole gives -7 and the other two give nothing.
    // WholeNotBelowZero judges the number after the cut, so "-0.5" passes as 0, while WholeEntry
    // refuses it.
    struct Row {
        const char* text;
        std::optional<long long> whole, notBelowZero, entry;
    };
    const std::vector<Row> rows = {
        {"7", 7, 7, 7},
        {" 12 ", 12, 12, 12},
        {"7.9", 7, 7, 7},  // cut toward zero
        {"-7.9", -7, std::nullopt, std::nullopt},
        {"-0.5", 0, 0, std::nullopt},  // cut to 0, but the text itself is below zero
        {"-0", 0, 0, 0},
        {"1e2", 100, 100, 100},
        {"0,5", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"1e30", std::nullopt, std::nullopt, std::nullopt},  // beyond a whole number
    };
    for (const auto& r : rows) {
        // The text goes into the failure message because one loop serves all rows; the quotes keep
        // "" and " 12 " readable there.
        EXPECT_EQ(readWholeEntry(Reading::Whole, r.text), r.whole) << '"' << r.text << '"';
        EXPECT_EQ(readWholeEntry(Reading::WholeNotBelowZero, r.text), r.notBelowZero) << '"' << r.text << '"';
        EXPECT_EQ(readWholeEntry(Reading::WholeEntry, r.text), r.entry) << '"' << r.text << '"';
    }
}

TEST(FieldRulesTest, DecimalReadingsOfEntryTexts)
{
    struct Row {
        const char* text;
        std::optional<double> decimal, notNegative;
    };
    // The two ends of the double range differ: "1e-400" is too small to represent and reads as
    // 0.0, while "1e400" is refused. Blanks around a number are accepted, but other text after it,
    // as in "2 m", is not.
    const std::vector<Row> rows = {
        {"2", 2.0, 2.0},
        {" 0.25 ", 0.25, 0.25},
        {"-1.5", -1.5, std::nullopt},
        {"-0", 0.0, 0.0},
        {"1e-400", 0.0, 0.0},
        {"1e400", std::nullopt, std::nullopt},  // infinite
        {"inf", std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"0,5", std::nullopt, std::nullopt},
        {"2 m", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& r : rows) {
        // Exact comparison works because values such as 0.25 and -1.5 have exact binary forms.
        // Negative zero equals 0.0, so the "-0" row says nothing about the sign of the result.
        EXPECT_EQ(readDecimalEntry(Reading::Decimal, r.text), r.decimal) << '"' << r.text << '"';
        EXPECT_EQ(readDecimalEntry(Reading::DecimalNotNegative, r.text), r.notNegative) << '"' << r.text << '"';
    }
}

// A whole number with a range: the box of each refusal, the entry named for
// the focus, and the store left as it was; an accepted value is stored as a
// whole number.
TEST(FieldRulesTest, WholeRangeBoxesAndStore)
{
    const auto key = keys::profiler::PFL_PercentCheckDepth;
    // Both bounds belong to the range: 1 and 99 are stored, 0 and 100 are refused.
    const FieldRule<kind::Whole> withRangeBox{kField, key, Reading::Whole, kNoNumber, true, 1, 99, kRange};
    // Without a range box, a number outside the range is answered with the not-a-number box, as
    // the "100" row shows.
    const FieldRule<kind::Whole> noRangeBox{kField, key, Reading::Whole, kNoNumber, true, 1, 99};
    // With the flag off, "0,5" gets the box without the hint; the range box is not affected.
    const FieldRule<kind::Whole> noHint{kField, key, Reading::Whole, kNoNumber, false, 1, 99, kRange};
    struct Row {
        const FieldRule<kind::Whole>* rule;
        const char* text;
        const char* stored;  // nullptr: refused with `box`
        std::string box;
    };
    // An accepted text is written anew from the number and not copied: " +12 " is stored as "12"
    // and "7.9" as "7".
    const std::vector<Row> rows = {
        {&withRangeBox, "50", "50", ""},
        {&withRangeBox, "1", "1", ""},
        {&withRangeBox, "99", "99", ""},
        {&withRangeBox, "7.9", "7", ""},
        {&withRangeBox, " +12 ", "12", ""},
        {&withRangeBox, "0", nullptr, "Out of Range: Between 1 and 99"},
        {&withRangeBox, "100", nullptr, "Out of Range: Between 1 and 99"},
        {&withRangeBox, "0.9", nullptr, "Out of Range: Between 1 and 99"},
        {&withRangeBox, "abc", nullptr, "Invalid Entry: Not a number"},
        {&withRangeBox, "0,5", nullptr, "Invalid Entry: Not a number" + kHint},
        {&noRangeBox, "100", nullptr, "Invalid Entry: Not a number"},
        {&noRangeBox, "0,5", nullptr, "Invalid Entry: Not a number" + kHint},
        {&noHint, "0,5", nullptr, "Invalid Entry: Not a number"},
        {&noHint, "0", nullptr, "Out of Range: Between 1 and 99"},
    };
    for (const auto& r : rows) {
        // A new state and recorder for each row, so that the lists below can be compared with
        // exactly one box and one fault.
        WizState state;
        // No accepted row stores this text, so finding it afterwards proves that the key was not
        // written.
        state.set(key, "before");
        FocusBoxes boxes;
        const Check result = checkField(state, *r.rule, r.text, boxes);
        if (r.stored) {
            EXPECT_EQ(result, Check::Passed) << r.text;
            EXPECT_EQ(state.text(key), r.stored) << r.text;
            EXPECT_TRUE(boxes.shown.empty()) << r.text;
            EXPECT_TRUE(boxes.faults.empty()) << r.text;
        } else {
            EXPECT_EQ(result, Check::Failed) << r.text;
            EXPECT_EQ(state.text(key), "before") << r.text;
            EXPECT_EQ(boxes.shown, std::vector<std::string>{r.box}) << r.text;
            EXPECT_EQ(boxes.faults, std::vector<FieldId>{kField}) << r.text;
        }
    }
}

// Each kind stores its own written form: a length its shortest decimal text,
// minutes their plain whole text.
TEST(FieldRulesTest, StoresByTheKeysKind)
{
    // No bounds are given here, so "1e2" is accepted and stored as "100.0".
    const FieldRule<kind::Metres> metres{kField, keys::wizard::waterCol, Reading::DecimalNotNegative, kNoNumber, true};
    const FieldRule<kind::Minutes> minutes{kField, keys::profiler::SDI_HR_INTVL_Time, Reading::WholeNotBelowZero,
                                           kNoNumber, true};
    struct Row {
        const char* text;
        const char* metres;   // nullptr: refused
        const char* minutes;  // nullptr: refused
    };
    // "0.50" gives 0.5 metres but 0 minutes. "-0.5" is refused as metres, yet stored as "0"
    // minutes, because the minutes reading tests the sign after the cut. Whole metres keep a ".0".
    const std::vector<Row> rows = {
        {"2", "2.0", "2"},      {"0.50", "0.5", "0"},     {"10.25", "10.25", "10"},  {"1e2", "100.0", "100"},
        {"-0.5", nullptr, "0"}, {"-2", nullptr, nullptr}, {"inf", nullptr, nullptr},
    };
    for (const auto& r : rows) {
        WizState state;
        state.set(metres.key, "before");
        state.set(minutes.key, "before");
        FocusBoxes boxes;
        EXPECT_EQ(checkField(state, metres, r.text, boxes), r.metres ? Check::Passed : Check::Failed) << r.text;
        EXPECT_EQ(state.text(metres.key), r.metres ? r.metres : "before") << r.text;
        EXPECT_EQ(checkField(state, minutes, r.text, boxes), r.minutes ? Check::Passed : Check::Failed) << r.text;
        EXPECT_EQ(state.text(minutes.key), r.minutes ? r.minutes : "before") << r.text;
    }
}

// readField gives the value and stores nothing, also when the value holds.
TEST(FieldRulesTest, ReadFieldStoresNothing)
{
    const FieldRule<kind::Metres> rule{kField, keys::wizard::waterCol, Reading::Decimal, kNoNumber, true, -5, 5,
                                       kRange};
    WizState state;
    state.set(rule.key, "before");
    FocusBoxes boxes;
    // -4.5 lies inside -5 to 5 and comes back unchanged; 5.5 is over the upper bound and gives
    // nothing, with the single box expected below.
    EXPECT_EQ(readField(rule, "-4.5", boxes), -4.5);
    EXPECT_EQ(readField(rule, "5.5", boxes), std::nullopt);
    EXPECT_EQ(state.text(rule.key), "before");
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Out of Range: Between 1 and 99"});
}

// A box that quotes the refused text, as typed, before the comma hint; the
// same box shown by refuseField for a reason of the page's own.
TEST(FieldRulesTest, BoxQuotesTheEntry)
{
    // {entry} in the box text is replaced by the refused text before the hint is added.
    const FieldRule<kind::Metres> rule{
        kField, keys::wizard::waterCol, Reading::Decimal, {"Invalid Delta", "Delta {entry} is not valid"}, true};
    FocusBoxes boxes;
    // Tests that the optional is empty, not that its value is zero.
    EXPECT_FALSE(readField(rule, "x1", boxes));
    EXPECT_FALSE(readField(rule, "0,5", boxes));
    // The field comes from the caller and not from the rule, so the last fault is 7 and not
    // kField. The text "12.0" would read as a number: refuseField shows the box without judging
    // it.
    refuseField(boxes, FieldId{7}, rule.notANumber, "12.0", false);
    // The outer parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"Invalid Delta: Delta x1 is not valid",
                                                     "Invalid Delta: Delta 0,5 is not valid" + kHint,
                                                     "Invalid Delta: Delta 12.0 is not valid"}));
    EXPECT_EQ(boxes.faults, (std::vector<FieldId>{kField, kField, FieldId{7}}));
}

}  // namespace
