#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halverd::numtext {

// Every conversion between numbers and the text forms the store and the
// files hold. Pages and writers use these and never improvise their own.

// The blanks that may stand around a number or a key: space, tab, line feed,
// carriage return, form feed and vertical tab (the same in every locale).
bool isBlank(char c);

// The text without the blanks at both ends.
std::string_view trimBlanks(std::string_view text);

// True when the text is one or more of the digits 0 to 9 and nothing else.
bool allDigits(std::string_view text);

// Reads a decimal number the way entry fields are read: blanks around it, an
// optional sign, digits with an optional point, an optional exponent, or the
// words for infinity and not-a-number (any case). Nothing else is a number.
std::optional<double> readDecimal(std::string_view text);

// A decimal that is a real length or time: as readDecimal, but infinity
// and not-a-number count as no number (they would pass every comparison and
// reach a logger program as such).
std::optional<double> readFinite(std::string_view text);

// True when the text reads as a decimal that is not below zero. Not-a-number
// is not below zero, and "-0" is zero, so both pass.
bool checkentry(std::string_view text);

// The sentence that a "not a valid Number" box gains when the text would
// read as a decimal with a point in place of each comma ("0,5"): many
// engineers type a decimal comma everywhere else. The value is never taken
// as such; the engineer is told what the field expects.
inline constexpr std::string_view kDecimalCommaHint = "Use a point as the decimal separator, for example 0.5.";
bool hasDecimalComma(std::string_view text);

// The message of a box that refuses `text` as a number: `message` as it is,
// or, for a text with a decimal comma, followed by ". " and the hint.
std::string notANumberMessage(const std::string& message, std::string_view text);

// Reads a whole number from an integer entry: a decimal text is cut toward
// zero ("2.9" gives 2, "-0.5" gives 0); infinity, not-a-number and anything
// that is no number cannot be read.
std::optional<long long> readWhole(std::string_view text);

// Reads text that must be a whole number already ("12", " -3 "), with no
// point or exponent: the form of whole-number keys in the files.
std::optional<long long> readInteger(std::string_view text);

// A whole number of any length, kept as text so that no digit is lost to a
// 64-bit or double conversion: depth table positions, legacy flag sums and
// depths typed as whole numbers can be longer than any machine number.
struct WholeText {
    bool negative = false;  // never true for zero
    std::string digits;     // without leading zeros; "0" for zero
    bool isZero() const { return digits == "0"; }
    // The number in its plain form ("-42", "0", "12345678901234567890").
    std::string text() const { return negative ? "-" + digits : digits; }
    bool operator==(const WholeText&) const = default;
};

// Reads text that must be a whole number ("12", " -3 ", "+0007"): blanks
// around, an optional sign, then digits only, of any length. No point, no
// exponent.
std::optional<WholeText> readWholeText(std::string_view text);

// The whole number of a machine integer.
WholeText wholeText(long long value);

// Orders two whole numbers: below zero when a < b, zero when equal, above
// zero when a > b.
int compareWhole(const WholeText& a, const WholeText& b);

// The low 64 bits of the number in two's complement, as a bit-flag sum is
// read: flags are tested on these bits whatever the number's length (-4
// holds the flag 4, as -4 & 4 does).
std::uint64_t lowBits(const WholeText& value);

// The shortest text that reads back to the same double, with ".0" for whole
// values ("2.0", "0.7000000000000001", "1e+16", "inf", "nan").
std::string shortest(double value);

// The value rounded to a number of decimals, ties to even on the exact binary
// value (so 2.5 rounds to 2 and 2.675 to 2.67, which is 2.67499... in binary).
double roundHalfEven(double value, int decimals = 0);

// A stored decimal as its entry shows it: its shortest text ("50.00" shows
// "50.0"), or the stored text itself when it is no number, so that the user
// sees what has to be fixed.
std::string decimalEntry(std::string_view stored);

// Fixed-point text with a given number of decimals ("50.00").
std::string fixed(double value, int decimals);

// Plain text of a whole number ("60", "-1").
std::string whole(long long value);

}  // namespace halverd::numtext
