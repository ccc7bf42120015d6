/*
 * Loads template files as lines and takes their constant declarations apart. readTemplate reads
 * the bytes and splitTemplate cuts them at the line ends, noting whether the text ended with one.
 * The line functions then work on a single line by searching for "=" and the "'#" marker; they
 * share no state and can be called in any order.
 */
#include "TemplateLine.h"

#include "Errors.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace halverd {

namespace {

std::string_view trimBlanks(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

constexpr std::string_view kMarker = "'#";

} // namespace

// The first match wins, so the order of the tests matters: the constant tests come before the one
// for "#", and a line with the marker but no "Const" can get no further than the later kinds.
LineKind classifyLine(std::string_view line)
{
    if (has(line, "Const")) {
        if (has(line, kMarker))
            return LineKind::MarkedConstant;
        if (has(line, "wSondeLabels"))
            return LineKind::SondeLabelConstant;
        return LineKind::OtherConstant;
    }
    if (has(line, "Include"))
        return LineKind::Include;
    if (has(line, "'Time"))
        return LineKind::Time;
    if (has(line, "#"))
        return LineKind::MarkerBearing;
    return LineKind::Plain;
}

// "Const A = 5 '# key #" gives "key". Without the closing "#" the rest of the line is the key, and
// "'##" gives an empty key, which is not the same as no marker.
std::optional<std::string> markedKey(std::string_view line)
{
    auto mark = line.find(kMarker);
    if (mark == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(mark + kMarker.size());
    auto close = rest.find('#');
    if (close != std::string_view::npos)
        rest = rest.substr(0, close);
    return std::string(trimBlanks(rest));
}

// An "=" behind the marker belongs to the comment and does not count. The head is not trimmed:
// "Const A = 5" gives "Const A " with its last blank.
std::optional<std::string> constantHead(std::string_view line)
{
    auto eq = line.find('=');
    auto mark = line.find(kMarker);
    if (eq == std::string_view::npos || (mark != std::string_view::npos && mark < eq))
        return std::nullopt;
    return std::string(line.substr(0, eq));
}

// Without a marker, find returns npos and substr keeps the whole line. The value also ends at a
// second "=", so "A = 1 = 2" gives "1".
std::optional<std::string> constantValue(std::string_view line)
{
    std::string_view body = line.substr(0, line.find(kMarker));
    auto eq = body.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    std::string_view value = body.substr(eq + 1);
    value = value.substr(0, value.find('='));
    return std::string(trimBlanks(value));
}

std::string withoutMarker(std::string_view line)
{
    return std::string(line.substr(0, line.find(kMarker)));
}

TemplateText splitTemplate(std::string_view text)
{
    TemplateText out;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            out.lines.emplace_back(text.substr(start, i - start));
            // CR LF is one line end; a lone CR or LF is one too.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // "a\nb" gives two lines and false, "a\n" gives one line and true. Empty text gives no lines
    // and true.
    out.finalLineEnd = start == text.size();
    if (!out.finalLineEnd)
        out.lines.emplace_back(text.substr(start));
    return out;
}

TemplateText readTemplate(const fs::path& file)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        throw WizardError("The template \"" + file.string() + "\" is missing from the code library.");
    // Binary mode hands the line ends to splitTemplate as they stand in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw WizardError("The template \"" + file.string() + "\" cannot be opened.");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw WizardError("The template \"" + file.string() + "\" cannot be read.");
    return splitTemplate(text);
}

// The match is on exact case. Of several matches the first one the iterator meets is returned, and
// the order of a directory iterator is unspecified.
fs::path firstEntryEndingWith(const fs::path& folder, std::string_view suffix)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        throw WizardError("The folder \"" + folder.string() + "\" cannot be read: " + ec.message() + ".");
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::string name = it->path().filename().string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return it->path();
    }
    // A failed increment also ends the loop, so ec separates a folder that could not be read
    // through from one without a match.
    if (ec)
        throw WizardError("The folder \"" + folder.string() + "\" cannot be read: " + ec.message() + ".");
    throw WizardError("The folder \"" + folder.string() + "\" holds no file ending in \"" + std::string(suffix)
                      + "\".");
}

} // namespace halverd
