/*
 * Pins down how numbers become text and how typed text becomes numbers, mostly through tables of
 * edge cases. The readers differ in what they let through: readDecimal gives infinity and NaN,
 * readFinite refuses them, readWhole cuts fractions, and readInteger takes plain digits with an
 * optional sign. Whole numbers too long for a machine integer go through readWholeText, whose
 * result is then written, compared or reduced to its low 64 bits. The readers report refused text
 * as an empty optional, so a test must know a value is there before it dereferences one.
 */
#include "text/NumText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

using namespace halverd;

namespace {

struct ShortestCase {
    const char* name;
    double value;
    const char* text;
};
// GoogleTest finds this overload through the type's namespace and uses it when it prints a
// parameter; without it the struct would appear as raw bytes.
void PrintTo(const ShortestCase& c, std::ostream* os)
{
    *os << c.name;
}

class Shortest : public ::testing::TestWithParam<ShortestCase> {};

TEST_P(Shortest, GivesRoundTripTextWithPointZero)
{
    EXPECT_EQ(numtext::shortest(GetParam().value), GetParam().text);
}

// The text is the shortest that reads back as the same double, so 1.1 - 1.0 shows its rounding
// error as 0.10000000000000009. Whole values gain ".0", and zero keeps its sign. Plain notation
// holds from 0.0001 up to 1e15; 0.00001 and 1e16 already use an exponent, written with at least
// two digits.
INSTANTIATE_TEST_SUITE_P(
    NumText, Shortest,
    ::testing::Values(ShortestCase{"Subtraction", 10.0 - 0.3, "9.7"},
                      ShortestCase{"TinyDifference", 1.1 - 1.0, "0.10000000000000009"},
                      ShortestCase{"Division", 1440.0 / 60.0, "24.0"}, ShortestCase{"Whole", 2.0, "2.0"},
                      ShortestCase{"Percent", 0.01 * 70, "0.7000000000000001"}, ShortestCase{"Half", 0.5, "0.5"},
                      ShortestCase{"Zero", 0.0, "0.0"}, ShortestCase{"NegativeZero", -0.0, "-0.0"},
                      ShortestCase{"Negative", -12.5, "-12.5"}, ShortestCase{"Large", 1e15, "1000000000000000.0"},
                      ShortestCase{"Huge", 1e16, "1e+16"}, ShortestCase{"Small", 0.0001, "0.0001"},
                      ShortestCase{"Tiny", 0.00001, "1e-05"}, ShortestCase{"TinyDigits", 1.5e-7, "1.5e-07"},
                      ShortestCase{"Max", 1.7976931348623157e308, "1.7976931348623157e+308"},
                      ShortestCase{"Infinity", std::numeric_limits<double>::infinity(), "inf"},
                      ShortestCase{"NegInfinity", -std::numeric_limits<double>::infinity(), "-inf"},
                      ShortestCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "nan"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EntryCase {
    const char* name;
    const char* text;
    bool accepted;
};
void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class CheckEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CheckEntry, AcceptsNumbersNotBelowZero)
{
    EXPECT_EQ(numtext::checkentry(GetParam().text), GetParam().accepted) << '"' << GetParam().text << '"';
}

// Surrounding blanks, a plus sign and a point without digits on one side are accepted, but a point
// alone is not. "-0" passes since it is not below zero, and "nan" and "inf" pass too, so an
// accepted entry need not be finite.
INSTANTIATE_TEST_SUITE_P(
    NumText, CheckEntry,
    ::testing::Values(EntryCase{"Zero", "0", true}, EntryCase{"Exponent", "1e3", true},
                      EntryCase{"Infinity", "inf", true}, EntryCase{"InfinityWord", "Infinity", true},
                      EntryCase{"Blanks", " 2.5 ", true}, EntryCase{"TabsAndNewline", "\t3\n", true},
                      EntryCase{"NegativeZero", "-0", true}, EntryCase{"NaN", "nan", true},
                      EntryCase{"PlusSign", "+4", true}, EntryCase{"TrailingPoint", "5.", true},
                      EntryCase{"LeadingPoint", ".5", true}, EntryCase{"UpperExponent", "2E-2", true},
                      EntryCase{"Empty", "", false}, EntryCase{"Blank", "   ", false}, EntryCase{"Word", "abc", false},
                      EntryCase{"Negative", "-1", false}, EntryCase{"NegativeInfinity", "-inf", false},
                      EntryCase{"PointOnly", ".", false}, EntryCase{"Comma", "2,5", false},
                      EntryCase{"TwoPoints", "1.2.3", false}, EntryCase{"BareExponent", "1e", false},
                      EntryCase{"Hex", "0x10", false}, EntryCase{"InnerBlank", "1 2", false},
                      EntryCase{"TwoSigns", "+-1", false}, EntryCase{"Unit", "12m", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumTextRead, DecimalValuesAndOverflow)
{
    EXPECT_EQ(numtext::readDecimal(" 2.5 "), 2.5);
    EXPECT_EQ(numtext::readDecimal("-1.5e1"), -15.0);
    // A number outside the range of a double is not refused: too large becomes infinity, too small
    // becomes zero.
    EXPECT_EQ(numtext::readDecimal("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(numtext::readDecimal("1e-999"), 0.0);
    // NaN is unequal even to itself and -0.0 equals 0.0, so EXPECT_EQ could not check these two
    // results.
    EXPECT_TRUE(std::isnan(*numtext::readDecimal("NaN")));
    EXPECT_TRUE(std::signbit(*numtext::readDecimal("-0")));
}

// A text that reads as a number once its commas are points gains the hint;
// any other refused text keeps its message as it is.
TEST(NumTextDecimalComma, HintOnlyWhereAPointWouldMakeANumber)
{
    const std::string base = "Entered Value for Step Distance is not a valid Number";
    const std::string hinted = base + ". Use a point as the decimal separator, for example 0.5.";
    struct Case {
        const char* text;
        bool hint;
    };
    // "1,5e2" would be 1.5e2 and gains the hint. "1,2,3" would be 1.2.3, "1,5m" keeps its unit and
    // "," would be a lone point, so none of them do. "0.5" and "inf" have no comma to replace.
    for (const Case& c : {Case{"0,5", true}, Case{" 12,25 ", true}, Case{"-1,5", true}, Case{"1,5e2", true},
                          Case{",5", true}, Case{"0.5", false}, Case{"abc", false}, Case{"1,2,3", false},
                          Case{"1,5m", false}, Case{",", false}, Case{"", false}, Case{"inf", false}}) {
        EXPECT_EQ(numtext::hasDecimalComma(c.text), c.hint) << c.text;
        EXPECT_EQ(numtext::notANumberMessage(base, c.text), c.hint ? hinted : base) << c.text;
    }
    // The comma is never read as a point: the value stays refused.
    EXPECT_FALSE(numtext::readDecimal("0,5"));
}

TEST(NumTextRead, FiniteRefusesEndlessAndUndefined)
{
    EXPECT_EQ(numtext::readFinite(" 2.5 "), 2.5);
    EXPECT_EQ(numtext::readFinite("-3"), -3.0);
    // "1e999" is spelled as an ordinary number but overflows to infinity, so it is refused along
    // with the written infinities.
    for (const char* text : {"inf", "-Infinity", "nan", "1e999", "", "abc"})
        EXPECT_FALSE(numtext::readFinite(text)) << text;
}

TEST(NumTextRead, WholeNumbersCutTowardZero)
{
    // The fraction is dropped, not rounded or floored: 2.9 gives 2 and -2.9 gives -2.
    EXPECT_EQ(numtext::readWhole("2.9"), 2);
    EXPECT_EQ(numtext::readWhole("-0.5"), 0);
    EXPECT_EQ(numtext::readWhole("-2.9"), -2);
    EXPECT_EQ(numtext::readWhole(" 60 "), 60);
    EXPECT_EQ(numtext::readWhole("1e3"), 1000);
    EXPECT_EQ(numtext::readWhole(""), std::nullopt);
    EXPECT_EQ(numtext::readWhole("abc"), std::nullopt);
    EXPECT_EQ(numtext::readWhole("inf"), std::nullopt);
    EXPECT_EQ(numtext::readWhole("nan"), std::nullopt);
    // The value is finite but far beyond a long long, where converting the double would be
    // undefined behaviour in C++; it must give nothing instead.
    EXPECT_EQ(numtext::readWhole("1e30"), std::nullopt);
}

TEST(NumTextRead, IntegerTextOnly)
{
    EXPECT_EQ(numtext::readInteger("68"), 68);
    EXPECT_EQ(numtext::readInteger(" -2 "), -2);
    EXPECT_EQ(numtext::readInteger("+1"), 1);
    // The range is not symmetric: the lowest long long has a magnitude one above the highest, so
    // these digits are valid with a minus sign and refused without it.
    EXPECT_EQ(numtext::readInteger("-9223372036854775808"), std::numeric_limits<long long>::min());
    EXPECT_EQ(numtext::readInteger("9223372036854775808"), std::nullopt);
    // The form of the text decides, not its value. readWhole takes "1e3" as 1000, whereas a point
    // is refused here even when the fraction is zero.
    EXPECT_EQ(numtext::readInteger("1.0"), std::nullopt);
    EXPECT_EQ(numtext::readInteger("&H0000"), std::nullopt);
    EXPECT_EQ(numtext::readInteger(""), std::nullopt);
    EXPECT_EQ(numtext::readInteger("-"), std::nullopt);
}

// In rows where plain is empty, lowBits is never compared and its 0 is a filler.
struct WholeTextCase {
    const char* name;
    const char* text;
    std::optional<std::string> plain;  // the number's plain form; nothing when it is no whole number
    std::uint64_t lowBits;             // the low 64 bits in two's complement
};
void PrintTo(const WholeTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeTextRead : public ::testing::TestWithParam<WholeTextCase> {};

TEST_P(WholeTextRead, KeepsEveryDigitAndItsLowBits)
{
    const auto& c = GetParam();
    auto n = numtext::readWholeText(c.text);
    // Both sides must agree on whether there is a number. When both have none the case ends here,
    // before either optional is dereferenced.
    ASSERT_EQ(n.has_value(), c.plain.has_value()) << '"' << c.text << '"';
    if (!n)
        return;
    EXPECT_EQ(n->text(), *c.plain);
    EXPECT_EQ(numtext::lowBits(*n), c.lowBits);
}

// The low bits are the value modulo 2 to the 64th. 2^64 gives 0, 2^128 + 68 gives 68, and -(2^64 +
// 4) gives the same bits as -4, written ~4 + 1. The plain form drops a plus sign and leading
// zeros, and "-000" becomes "0" without its sign.
INSTANTIATE_TEST_SUITE_P(
    NumText, WholeTextRead,
    ::testing::Values(
        WholeTextCase{"Small", "68", "68", 68}, WholeTextCase{"Blanks", " \t-3 ", "-3", ~std::uint64_t{3} + 1},
        WholeTextCase{"PlusAndLeadingZeros", "+0007", "7", 7}, WholeTextCase{"Zero", "0", "0", 0},
        WholeTextCase{"NegativeZero", "-000", "0", 0},
        WholeTextCase{"LongMax", "9223372036854775807", "9223372036854775807", 0x7fffffffffffffffu},
        WholeTextCase{"TwoToThe64", "18446744073709551616", "18446744073709551616", 0},
        WholeTextCase{"TwoToThe128Plus68", "340282366920938463463374607431768211524",
                      "340282366920938463463374607431768211524", 68},
        WholeTextCase{"HugeNegative", "-18446744073709551620", "-18446744073709551620", ~std::uint64_t{4} + 1},
        WholeTextCase{"Empty", "", std::nullopt, 0}, WholeTextCase{"SignOnly", "-", std::nullopt, 0},
        WholeTextCase{"Point", "1.0", std::nullopt, 0}, WholeTextCase{"Exponent", "1e3", std::nullopt, 0},
        WholeTextCase{"InnerBlank", "1 2", std::nullopt, 0}, WholeTextCase{"Hex", "&H0000", std::nullopt, 0},
        WholeTextCase{"TwoSigns", "--1", std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompareCase {
    const char* name;
    const char* a;
    const char* b;
    int order;
};
void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeTextCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(WholeTextCompare, OrdersNumbersOfAnyLength)
{
    const auto& c = GetParam();
    auto a = numtext::readWholeText(c.a);
    auto b = numtext::readWholeText(c.b);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(numtext::compareWhole(*a, *b), c.order);
    // Swapping the operands must turn the sign round. The order is exactly -1, 0 or 1, so any
    // other positive or negative result fails.
    EXPECT_EQ(numtext::compareWhole(*b, *a), -c.order);
}

// Among positive numbers more digits means larger, among negative ones smaller: 100 is above 99
// but -100 is below -99. Leading zeros and the sign of zero do not count. The SameLength pair
// differs in its last digit only and is too long for 64 bits, so it must be compared by its
// digits.
INSTANTIATE_TEST_SUITE_P(NumText, WholeTextCompare,
                         ::testing::Values(CompareCase{"Equal", "0012", "12", 0},
                                           CompareCase{"ZeroSigns", "-0", "+0", 0},
                                           CompareCase{"MoreDigitsLarger", "100", "99", 1},
                                           CompareCase{"SameLength", "18446744073709551617", "18446744073709551616", 1},
                                           CompareCase{"NegativeBelowPositive", "-99999999999999999999", "1", -1},
                                           CompareCase{"NegativeMoreDigitsSmaller", "-100", "-99", -1},
                                           CompareCase{"NegativeBelowZero", "-1", "0", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumTextWhole, MachineIntegersAsWholeText)
{
    EXPECT_EQ(numtext::wholeText(0).text(), "0");
    EXPECT_EQ(numtext::wholeText(-42).text(), "-42");
    // The lowest value has no positive counterpart in a long long, so its digits cannot be had by
    // simply negating it.
    EXPECT_EQ(numtext::wholeText(std::numeric_limits<long long>::min()).text(), "-9223372036854775808");
    EXPECT_EQ(numtext::wholeText(3), *numtext::readWholeText("+03"));
}

TEST(NumTextBlanks, TrimmedAtBothEndsOnly)
{
    // The blank between "a" and "b" stays; space, tab, carriage return, line feed, form feed and
    // vertical tab go from the ends.
    EXPECT_EQ(numtext::trimBlanks(" \t\r\n\f\va b\v "), "a b");
    EXPECT_EQ(numtext::trimBlanks("   "), "");
    EXPECT_FALSE(numtext::isBlank('\0'));
    EXPECT_FALSE(numtext::isBlank('\xa0'));  // a no-break space in Latin-1 is text, not a blank
}

TEST(NumTextRound, HalfToEvenOnTheExactBinaryValue)
{
    // An exact tie goes to the even neighbour: 2.5 to 2 and 3.5 to 4. With two places, 0.125 is a
    // tie between 0.12 and 0.13, and 0.375 one between 0.37 and 0.38; both are held exactly in
    // binary.
    EXPECT_EQ(numtext::roundHalfEven(2.5), 2.0);
    EXPECT_EQ(numtext::roundHalfEven(3.5), 4.0);
    EXPECT_EQ(numtext::roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(numtext::roundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(numtext::roundHalfEven(0.375, 2), 0.38);
    EXPECT_EQ(numtext::roundHalfEven(2.675, 2), 2.67);  // 2.67499999... in binary
    EXPECT_EQ(numtext::roundHalfEven(1.005, 2), 1.0);   // 1.00499999...
    // fixed writes the number of decimals asked for, so the zeros of 50.00 stay.
    EXPECT_EQ(numtext::fixed(50.0, 2), "50.00");
    EXPECT_EQ(numtext::fixed(0.125, 2), "0.12");
    EXPECT_EQ(numtext::whole(-1), "-1");
}

}  // namespace
