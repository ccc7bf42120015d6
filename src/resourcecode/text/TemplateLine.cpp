/*
 * Reads logger program templates and turns them into program lines. A template is split into
 * lines, each line is classified by substring tests, and fillTemplate rewrites, passes or drops it
 * according to its kind and the caller's filler. The small parsers for key, head and value all cut
 * at the same marker, so they agree on where a line's comment starts. Whether the last line had a
 * line end is carried from the split to the output, where it decides if an appended Include is
 * preceded by an empty line.
 */
#include "text/TemplateLine.h"

#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/NumText.h"
#include "text/PathText.h"
#include "text/TextFile.h"

#include <algorithm>

#include <system_error>

namespace fs = std::filesystem;

namespace halverd {

namespace {

using numtext::trimBlanks;

constexpr std::string_view kMarker = "'#";

}  // namespace

LineKind classifyLine(std::string_view line)
{
    // The order of the tests matters: a marked constant also contains "#", and would count as
    // MarkerBearing if that test came first.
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

std::optional<std::string> markedKey(std::string_view line)
{
    auto mark = line.find(kMarker);
    if (mark == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(mark + kMarker.size());
    // In "'#Depth# note" the key ends at the second "#", giving "Depth"; an unclosed "'#Depth"
    // gives the same.
    auto close = rest.find('#');
    if (close != std::string_view::npos)
        rest = rest.substr(0, close);
    return std::string(trimBlanks(rest));
}

std::optional<std::string> constantHead(std::string_view line)
{
    auto eq = line.find('=');
    auto mark = line.find(kMarker);
    // An "=" inside the marker comment does not count: "Const A '#k=1#" has no head.
    if (eq == std::string_view::npos || (mark != std::string_view::npos && mark < eq))
        return std::nullopt;
    return std::string(line.substr(0, eq));
}

std::optional<std::string> constantValue(std::string_view line)
{
    // Without a marker find gives npos, and substr then keeps the whole line.
    std::string_view body = line.substr(0, line.find(kMarker));
    auto eq = body.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    std::string_view value = body.substr(eq + 1);
    // "Const A = 1 = 2" gives "1".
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
    // After "a\n" start is 2, the size of the text, so there is one line and it was closed. After
    // "a\nb" start is still 2 but the size is 3, so "b" is added as an open line. Empty text gives
    // no lines and counts as closed.
    out.finalLineEnd = start == text.size();
    if (!out.finalLineEnd)
        out.lines.emplace_back(text.substr(start));
    return out;
}

TemplateText readTemplate(const fs::path& file)
{
    // Missing is said in the code library's words; any other reason (a
    // folder in its place, no permission) in the system's.
    if (auto reason = unreadableReason(file); reason && isMissingReason(*reason))
        throw WizardError("The template \"" + pathtext::forMessage(file) + "\" is missing from the code library.");
    // A reason other than missing is not reported above; this call opens the file again and throws
    // with that reason.
    return splitTemplate(readWholeFile(file, "template"));
}

fs::path firstEntryEndingWith(const fs::path& folder, std::string_view suffix)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        throw WizardError("The folder \"" + pathtext::forMessage(folder) + "\" cannot be read: " + ec.message() + ".");
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::string name = pathtext::forFile(it->path().filename());
        // The size test comes first because the subtraction would wrap around for a name shorter
        // than the suffix, and compare would throw.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return it->path();
    }
    // A failed increment also makes the iterator equal to the end, so the loop can stop without
    // reaching its own check. Testing ec here keeps a read error from being reported as a folder
    // with no match.
    if (ec)
        throw WizardError("The folder \"" + pathtext::forMessage(folder) + "\" cannot be read: " + ec.message() + ".");
    throw WizardError("The folder \"" + pathtext::forMessage(folder) + "\" holds no file ending in \""
                      + std::string(suffix) + "\".");
}

std::vector<std::string> fillTemplate(const TemplateText& tpl, const TemplateFiller& filler)
{
    ProgramLines out;
    bool hasInclude = false;
    const std::size_t count = tpl.lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = tpl.lines[i];
        const bool openLast = i + 1 == count && !tpl.finalLineEnd;
        auto passThrough = [&] {
            if (openLast)
                out.addUnterminated(line);
            else
                out.add(line);
        };
        const LineKind kind = classifyLine(line);
        switch (kind) {
        case LineKind::MarkedConstant: {
            auto key = markedKey(line);
            auto head = constantHead(line);
            std::optional<std::string> filled;
            // The filler is asked only when there is a value to replace; otherwise the line just
            // loses its marker.
            if (key && head)
                filled = filler.constant(line, *key, *head);
            // An unchanged line must go through passThrough, since add would mark an open final
            // line as closed.
            if (filled && *filled == line)
                passThrough();
            else
                out.add(filled ? *filled : withoutMarker(line));
            break;
        }
        case LineKind::SondeLabelConstant:
            if (auto head = constantHead(line))
                out.add(*head + "= \"" + filler.sondeLabels + "\" ");
            else
                passThrough();
            break;
        case LineKind::OtherConstant:
            passThrough();
            break;
        case LineKind::Include:
            // Only the template's last line can be left open, so within this loop the call puts an
            // empty line first every time.
            if (filler.emptyLineBeforeInclude)
                out.appendAfterLineEnd(filler.include());
            else
                out.add(filler.include());
            hasInclude = true;
            break;
        case LineKind::Time:
        case LineKind::MarkerBearing:
        case LineKind::Plain:
            // A set timeLine wins over the dropped list: time lines are then written even if their
            // kind is listed there.
            if (kind == LineKind::Time && filler.timeLine)
                out.add(*filler.timeLine);
            else if (std::find(filler.dropped.begin(), filler.dropped.end(), kind) == filler.dropped.end())
                passThrough();
            break;
        }
        // Receives the template's own line, not the text written for it, and is called for dropped
        // lines too.
        if (filler.seen)
            filler.seen(line);
    }
    if (!hasInclude)
        out.appendAfterLineEnd(filler.include());
    return out.take();
}

std::string_view beforeComment(std::string_view line)
{
    // An apostrophe inside quotes is text: for x = "it's" 'note the cut falls before 'note. A
    // doubled quote flips the flag twice and so changes nothing. The result is a view into the
    // caller's line and must not outlive it.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '\'' && !quoted)
            return line.substr(0, i);
    }
    return line;
}

}  // namespace halverd
