/*
 * Reads numbers from text and writes them back as text, with failure to read reported as an empty
 * optional. readDecimal is the base of the double-valued side: readFinite, checkentry, readWhole,
 * hasDecimalComma and decimalEntry all go through it and so accept the same spellings. readInteger
 * and readWholeText check the digits themselves and never pass through a double, so long numbers
 * keep every digit. In the other direction shortest and fixed produce the text, and roundHalfEven
 * rounds by way of fixed. No state is kept between calls.
 */
#include "text/NumText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace halverd::numtext {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

// Only a is lowered, so b must be given in lower case. The cast matters because std::tolower is
// undefined for negative char values.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return true;
}

std::size_t countDigits(std::string_view s, std::size_t from)
{
    std::size_t n = 0;
    while (from + n < s.size() && std::isdigit(static_cast<unsigned char>(s[from + n])))
        ++n;
    return n;
}

// True when the text (sign removed) is digits with an optional point and
// exponent: "1", "1.", ".5", "1e3", "2.5E-4".
bool isDecimalBody(std::string_view s)
{
    // The whole text has to fit this form, since std::from_chars by itself would stop at the first
    // character it cannot use and report success for "12abc".
    std::size_t i = 0;
    std::size_t intDigits = countDigits(s, i);
    i += intDigits;
    std::size_t fracDigits = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fracDigits = countDigits(s, i);
        i += fracDigits;
    }
    // Digits may be missing on one side of the point but not on both, so "." and ".e5" are
    // refused.
    if (intDigits + fracDigits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = countDigits(s, i);
        if (expDigits == 0)
            return false;
        i += expDigits;
    }
    return i == s.size();
}

}  // namespace

std::optional<double> readDecimal(std::string_view text)
{
    std::string_view s = trimBlanks(text);
    bool negative = false;
    // The sign is taken off by hand because std::from_chars does not accept a leading "+". Only
    // one is removed: "+-5" leaves "-5", which isDecimalBody refuses.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (equalsNoCase(s, "inf") || equalsNoCase(s, "infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (equalsNoCase(s, "nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (!isDecimalBody(s))
        return std::nullopt;
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity and too small gives zero, as a typed
        // number would on any desktop calculator.
        bool tiny = false;
        // On a range error from_chars leaves value untouched, so the exponent's sign decides:
        // "1e-400" gives 0 and "1e400" infinity.
        auto e = s.find_first_of("eE");
        if (e != std::string_view::npos && s.substr(e + 1).find('-') != std::string_view::npos)
            tiny = true;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || ptr != s.data() + s.size()) {
        return std::nullopt;
    }
    // Applying the sign last covers the range cases too: "-1e400" gives minus infinity, and "-0"
    // gives a negative zero.
    return negative ? -value : value;
}

bool hasDecimalComma(std::string_view text)
{
    if (text.find(',') == std::string_view::npos)
        return false;
    // Every comma is replaced, so "1,5" passes as "1.5", while "1,234,5" turns into a text with
    // two points and gets no hint.
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    auto v = readDecimal(pointed);
    return v && std::isfinite(*v);
}

std::string notANumberMessage(const std::string& message, std::string_view text)
{
    if (!hasDecimalComma(text))
        return message;
    return message + ". " + std::string(kDecimalCommaHint);
}

std::optional<double> readFinite(std::string_view text)
{
    auto v = readDecimal(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

bool checkentry(std::string_view text)
{
    auto v = readDecimal(text);
    // Written as "not below" instead of "at least zero" because every ordered comparison with
    // not-a-number is false; >= would refuse it.
    return v && !(*v < 0.0);
}

std::optional<long long> readWhole(std::string_view text)
{
    auto v = readDecimal(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    // The range is checked on the cut value before the cast, as casting a double that does not fit
    // is undefined. Digits beyond a double's precision are already rounded here:
    // "9007199254740993" gives 9007199254740992, where readInteger keeps the 3.
    double t = std::trunc(*v);
    // Doubles at or beyond 2^63 have no long long form.
    if (t >= 9223372036854775808.0 || t < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<long long>(t);
}

std::optional<long long> readInteger(std::string_view text)
{
    std::string_view s = trimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || countDigits(s, 0) != s.size())
        return std::nullopt;
    // Read as unsigned so that 9223372036854775808, the magnitude of the smallest long long, fits
    // before the sign is applied.
    unsigned long long magnitude = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    constexpr unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (negative) {
        if (magnitude > limit + 1)
            return std::nullopt;
        // The smallest value is returned by name, since its magnitude has no positive long long to
        // negate.
        return magnitude == limit + 1 ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
    }
    if (magnitude > limit)
        return std::nullopt;
    return static_cast<long long>(magnitude);
}

std::optional<WholeText> readWholeText(std::string_view text)
{
    std::string_view s = trimBlanks(text);
    WholeText out;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        out.negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || countDigits(s, 0) != s.size())
        return std::nullopt;
    // compareWhole and the default equality rely on there being no leading zeros: "+0007" is
    // stored as "7", and "000", where no other digit is found, as "0".
    auto first = s.find_first_not_of('0');
    out.digits = first == std::string_view::npos ? std::string("0") : std::string(s.substr(first));
    // "-0" must lose its sign, or it would differ from "0" and sort below it.
    if (out.isZero())
        out.negative = false;
    return out;
}

WholeText wholeText(long long value)
{
    // std::to_string gives "-" and the digits, without leading zeros.
    std::string text = std::to_string(value);
    WholeText out;
    out.negative = value < 0;
    // Taking the digits from the text avoids negating value, which would overflow for the smallest
    // long long.
    out.digits = out.negative ? text.substr(1) : text;
    return out;
}

int compareWhole(const WholeText& a, const WholeText& b)
{
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    // Same sign: with no leading zeros, more digits is a larger magnitude.
    int magnitude =
        a.digits.size() != b.digits.size() ? (a.digits.size() < b.digits.size() ? -1 : 1) : a.digits.compare(b.digits);
    magnitude = magnitude < 0 ? -1 : (magnitude > 0 ? 1 : 0);
    // Among negatives the larger magnitude is the smaller number: -12 against -5 gives magnitude
    // 1, returned as -1.
    return a.negative ? -magnitude : magnitude;
}

std::uint64_t lowBits(const WholeText& value)
{
    // Unsigned arithmetic wraps modulo 2^64, which keeps exactly the low bits.
    std::uint64_t bits = 0;
    // Digits beyond 64 bits fall away by themselves: "18446744073709551621", which is 2^64 + 5,
    // gives 5. Inverting and adding one then forms the two's complement of a negative number.
    for (char c : value.digits)
        bits = bits * 10u + static_cast<std::uint64_t>(c - '0');
    return value.negative ? ~bits + 1u : bits;
}

std::string shortest(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    // Shortest round-trip digits in scientific form, e.g. "-1.2345e+02".
    char buf[64];
    // Without a precision argument std::to_chars picks the fewest digits that read back to the
    // same double; the rest only rearranges those digits.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    std::string sign;
    if (!sci.empty() && sci.front() == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    auto epos = sci.find('e');
    std::string mantissa = sci.substr(0, epos);
    int exponent = std::stoi(sci.substr(epos + 1));
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    // The decimal point stands after `point` digits.
    int point = exponent + 1;
    int ndigits = static_cast<int>(digits.size());

    // 0.0001 has point -3 and stays plain, 0.00001 has point -4 and becomes "1e-05"; 1e15 has
    // point 16 and stays plain, 1e16 becomes "1e+16".
    if (point <= -4 || point > 16) {
        // Far from 1: scientific form with at least two exponent digits.
        std::string out = sign + digits.substr(0, 1);
        if (ndigits > 1)
            out += "." + digits.substr(1);
        int e = point - 1;
        out += e < 0 ? "e-" : "e+";
        int ae = e < 0 ? -e : e;
        if (ae < 10)
            out += "0";
        out += std::to_string(ae);
        return out;
    }
    std::string out = sign;
    if (point <= 0) {
        // Zeros fill the gap between the point and the first digit: 0.05 has digits "5" and point
        // -1, giving "0.05".
        out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= ndigits) {
        // Zeros make up the places the digits do not reach: 1200 has digits "12" and point 4,
        // giving "1200.0".
        out += digits + std::string(static_cast<std::size_t>(point - ndigits), '0') + ".0";
    } else {
        out += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // std::nearbyint follows the current rounding mode, which is to nearest with ties to even
    // unless the program changes it.
    if (decimals == 0)
        return std::nearbyint(value);
    // Fixed-point formatting rounds the exact binary value correctly, ties to
    // even; reading the text back gives the nearest double.
    std::string text = fixed(value, decimals);
    double out = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

std::string decimalEntry(std::string_view stored)
{
    auto v = readDecimal(stored);
    // The text is rewritten from the value, so a stored "1e400" shows as "inf"; only text that
    // readDecimal refuses comes back unchanged.
    return v ? shortest(*v) : std::string(stored);
}

std::string fixed(double value, int decimals)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // The largest doubles have 309 digits before the point, so with a sign and the point there is
    // room for 201 decimals at any magnitude.
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

std::string whole(long long value)
{
    return std::to_string(value);
}

}  // namespace halverd::numtext
