/*
 * Looks through a finished program for constants without a usable value and for a wrong number of
 * creation-time lines, and returns the findings as warning texts without changing anything.
 * markedConstantWarnings first collects from the template the names of the marked constants with
 * their keys, then looks up each declaration of the program by name and has constantValueFault
 * judge its value. The value is matched against small recognisers for decimals, based numbers,
 * quoted text and names. programWarnings joins both groups of findings, constants first.
 */
#include "programs/ConstantCheck.h"

#include "text/NumText.h"

#include <cctype>
#include <map>

namespace halverd {

namespace {

using numtext::trimBlanks;

bool isDigit(char c)
{
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool isNameStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool isNamePart(char c)
{
    return isNameStart(c) || isDigit(c);
}

// A decimal: sign, digits with an optional point (or a point and digits),
// then an optional exponent with its own sign.
bool isDecimal(std::string_view v)
{
    std::size_t i = 0;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "."
    // alone does not.
    std::size_t digits = 0;
    while (i < v.size() && isDigit(v[i]))
        ++i, ++digits;
    if (i < v.size() && v[i] == '.') {
        ++i;
        while (i < v.size() && isDigit(v[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
        ++i;
        if (i < v.size() && (v[i] == '+' || v[i] == '-'))
            ++i;
        std::size_t exponent = 0;
        while (i < v.size() && isDigit(v[i]))
            ++i, ++exponent;
        // An exponent letter needs at least one digit behind it: "1e" and "1e-" are refused,
        // "-1.5e3" passes.
        if (exponent == 0)
            return false;
    }
    // The whole text must be used up, so "12 m" is no decimal although it starts like one.
    return i == v.size();
}

// &H0012 or &B0101, the letter in either case.
bool isBasedNumber(std::string_view v)
{
    // The length test refuses a bare "&H", which would otherwise pass the loop below without one
    // digit being checked.
    if (v.size() < 3 || v[0] != '&')
        return false;
    const char base = static_cast<char>(std::toupper(static_cast<unsigned char>(v[1])));
    if (base != 'H' && base != 'B')
        return false;
    for (char c : v.substr(2)) {
        if (base == 'H' ? std::isxdigit(static_cast<unsigned char>(c)) == 0 : (c != '0' && c != '1'))
            return false;
    }
    return true;
}

// "text", a quote inside the text written twice.
bool isQuoted(std::string_view v)
{
    // A lone quote is both first and last character, so the length has to be tested too.
    if (v.size() < 2 || v.front() != '"' || v.back() != '"')
        return false;
    std::string_view inner = v.substr(1, v.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] != '"')
            continue;
        // A quote inside must be followed at once by its twin: "a""b" passes, "a"b" does not. The
        // extra step of i below skips the twin, so that it is not taken for the start of another
        // pair.
        if (i + 1 >= inner.size() || inner[i + 1] != '"')
            return false;
        ++i;
    }
    return true;
}

bool isName(std::string_view v)
{
    if (v.empty() || !isNameStart(v[0]))
        return false;
    for (char c : v)
        if (!isNamePart(c))
            return false;
    return true;
}

std::string lineList(const std::vector<std::size_t>& lines)
{
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Three lines come out as "3, 7 and 12": the word goes before the last number, a comma
        // before the ones in between.
        if (k > 0)
            out += k + 1 == lines.size() ? " and " : ", ";
        out += std::to_string(lines[k]);
    }
    return out;
}

}  // namespace

ConstantValueFault constantValueFault(std::string_view value)
{
    if (value.empty())
        return ConstantValueFault::Empty;
    // The value must arrive trimmed, as declaredValue returns it, since a blank at either end fits
    // none of these forms. A single word such as North passes as a name, while Lake North, with
    // its blank, is reported as unquoted text.
    if (isDecimal(value) || isBasedNumber(value) || isQuoted(value) || isName(value))
        return ConstantValueFault::None;
    return ConstantValueFault::UnquotedText;
}

std::optional<std::string> declaredValue(std::string_view line)
{
    auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    // Only the first equals sign splits the line, so one inside a quoted value stays part of it. A
    // line with nothing behind the sign gives an empty string, which is reported as a missing
    // value, unlike a line without the sign.
    return std::string(trimBlanks(beforeComment(line.substr(eq + 1))));
}

std::string declaredName(std::string_view line)
{
    auto eq = line.find('=');
    auto at = line.find("Const");
    // A "Const" behind the equals sign belongs to the value and declares nothing. Once it stands
    // before the sign, eq is at least at + 5, so the length below cannot wrap around.
    if (at == std::string_view::npos || eq == std::string_view::npos || at > eq)
        return {};
    // The 5 is the length of "Const". In "Const Rate = 5" the sign is at 11, so six characters
    // from position 5 are taken and trimmed to "Rate".
    return std::string(trimBlanks(line.substr(at + 5, eq - at - 5)));
}

std::vector<std::string> markedConstantWarnings(const TemplateText& tpl, const std::vector<std::string>& program,
                                                const std::string& programName)
{
    // The key of each marked constant, by the constant's name; a name the
    // template marks twice keeps its first key.
    std::map<std::string, std::string, std::less<>> keys;
    for (const auto& line : tpl.lines) {
        if (classifyLine(line) != LineKind::MarkedConstant || !constantHead(line))
            continue;
        std::string name = declaredName(line);
        if (!name.empty())
            keys.emplace(std::move(name), markedKey(line).value_or(""));
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < program.size(); ++i) {
        const std::string& line = program[i];
        if (!has(line, "Const"))
            continue;
        // A line without a proper declaration gives an empty name, which is never in the map, so
        // it drops out here together with constants that the template does not mark.
        auto key = keys.find(declaredName(line));
        auto value = declaredValue(line);
        if (key == keys.end() || !value)
            continue;
        // Positions count from 0, but the warning counts lines from 1, as an editor does.
        const std::string where =
            programName + " line " + std::to_string(i + 1) + " (" + key->first + ", key " + key->second + ")";
        switch (constantValueFault(*value)) {
        case ConstantValueFault::None:
            break;
        case ConstantValueFault::Empty:
            out.push_back(where + " has no value");
            break;
        case ConstantValueFault::UnquotedText:
            out.push_back(where + ": a text value must be quoted");
            break;
        }
    }
    return out;
}

std::vector<std::string> creationTimeWarnings(const std::vector<std::string>& program, const std::string& programName,
                                              bool required)
{
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < program.size(); ++i)
        if (has(program[i], kCreationTimeLine))
            lines.push_back(i + 1);
    // More than one line is reported whether or not one is required; a missing line is reported
    // only when it is.
    if (lines.size() > 1)
        return {programName + " has " + std::to_string(lines.size()) + " creation-time lines (\""
                + std::string(kCreationTimeLine) + "...\", lines " + lineList(lines)
                + "); a program has one. A comment of the template that holds \"'Time\" becomes such a line: "
                  "reword it."};
    if (lines.empty() && required)
        return {programName + " has no creation-time line (\"" + std::string(kCreationTimeLine) + "...\")."};
    return {};
}

std::vector<std::string> programWarnings(const TemplateText& tpl, const std::vector<std::string>& program,
                                         const std::string& programName, bool creationTimeRequired)
{
    std::vector<std::string> out = markedConstantWarnings(tpl, program, programName);
    for (auto& w : creationTimeWarnings(program, programName, creationTimeRequired))
        out.push_back(std::move(w));
    return out;
}

}  // namespace halverd
