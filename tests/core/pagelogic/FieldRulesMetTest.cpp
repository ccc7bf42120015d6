#include "core/CoreFixture.h"
#include "core/pagelogic/RecordingBoxes.h"
#include "pagelogic/FieldRules.h"
#include "pagelogic/METLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// The decimal rules of the Meteorological page: a multiplier that must not be
// zero and an offset with a lower bound. Each refusal shows its own box, names
// the entry and leaves the stored text as it was; a value that holds is stored
// in the decimal form.
using namespace halverd;
using namespace halverd::pagelogic;

namespace {

using FocusBoxes = halverd::testing::RecordingBoxes;

struct DecimalRuleCase {
    const char* name;
    const FieldRule<kind::Decimal>* rule;
    const char* text;
    std::string box;     // "" when the value holds
    std::string stored;  // the key's text afterwards
};

class MetDecimalRule : public ::testing::TestWithParam<DecimalRuleCase> {};

TEST_P(MetDecimalRule, RefusesWithItsBoxOrStoresTheDecimal)
{
    const auto& c = GetParam();
    WizState state;
    state.set(c.rule->key, "7.5");
    FocusBoxes boxes;
    const Check result = checkField(state, *c.rule, c.text, boxes);
    const std::string& box = c.box;
    EXPECT_EQ(result, box.empty() ? Check::Passed : Check::Failed);
    EXPECT_EQ(boxes.shown, box.empty() ? std::vector<std::string>{} : std::vector<std::string>{box});
    EXPECT_EQ(boxes.faults, box.empty() ? std::vector<FieldId>{} : std::vector<FieldId>{c.rule->field});
    EXPECT_EQ(state.text(c.rule->key), c.stored);
}

const std::string kZero = "Invalid Entry: Entered Value for Cal Mult/Const must not be equal to 0";
const std::string kConstNaN = "Invalid Entry: Entered Value for Cal Mult/Const is not a valid Number";
const std::string kNegative = "Invalid Entry: Entered Value for Barometer Offset should not be negative";
const std::string kHint = ". Use a point as the decimal separator, for example 0.5.";

INSTANTIATE_TEST_SUITE_P(
    Cases, MetDecimalRule,
    ::testing::Values(DecimalRuleCase{"ConstStored", &rules::solarConst, "2.50", "", "2.5"},
                      DecimalRuleCase{"ConstNegativeStored", &rules::solarConst, "-5", "", "-5.0"},
                      // Zero is out of range whatever its sign or spelling, and its box
                      // gives no decimal-comma hint.
                      DecimalRuleCase{"ConstZero", &rules::solarConst, "0", kZero, "7.5"},
                      DecimalRuleCase{"ConstMinusZero", &rules::solarConst, "-0.000", kZero, "7.5"},
                      DecimalRuleCase{"ConstComma", &rules::solarConst, "0,5", (kConstNaN + kHint), "7.5"},
                      DecimalRuleCase{"ConstInfinite", &rules::solarConst, "inf", kConstNaN, "7.5"},
                      DecimalRuleCase{"OffsetZeroIsTheBound", &rules::baroOffset, "0", "", "0.0"},
                      DecimalRuleCase{"OffsetBelowTheBound", &rules::baroOffset, "-0.01", kNegative, "7.5"},
                      DecimalRuleCase{"OffsetCommaBelowTheBound", &rules::baroOffset, "-0,5",
                                      "Invalid Entry: Entered Value for Barometer Offset is not a valid Number" + kHint,
                                      "7.5"}),
    halverd::testing::CaseName{});

}  // namespace
