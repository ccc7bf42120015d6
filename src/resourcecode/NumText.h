#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace halverd::numtext {

// Every conversion between numbers and the text forms the store and the
// files hold. Pages and writers use these and never improvise their own.

// Reads a decimal number the way entry fields are read: blanks around it, an
// optional sign, digits with an optional point, an optional exponent, or the
// words for infinity and not-a-number (any case). Nothing else is a number.
std::optional<double> readDecimal(std::string_view text);

// True when the text reads as a decimal that is not below zero. Not-a-number
// is not below zero, and "-0" is zero, so both pass.
bool checkentry(std::string_view text);

// Reads a whole number from an integer entry: a decimal text is cut toward
// zero ("2.9" gives 2, "-0.5" gives 0); infinity, not-a-number and anything
// that is no number cannot be read.
std::optional<long long> readWhole(std::string_view text);

// Reads text that must be a whole number already ("12", " -3 "), with no
// point or exponent: the form of whole-number keys in the files.
std::optional<long long> readInteger(std::string_view text);

// The shortest text that reads back to the same double, with ".0" for whole
// values ("2.0", "0.7000000000000001", "1e+16", "inf", "nan").
std::string shortest(double value);

// The value rounded to a number of decimals, ties to even on the exact binary
// value (so 2.5 rounds to 2 and 2.675 to 2.67, which is 2.67499... in binary).
double roundHalfEven(double value, int decimals = 0);

// Fixed-point text with a given number of decimals ("50.00").
std::string fixed(double value, int decimals);

// Plain text of a whole number ("60", "-1").
std::string whole(long long value);

} // namespace halverd::numtext
