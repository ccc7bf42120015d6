#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halverd {

// The line format of the logger program templates (".dlt"). A template is a
// logger program in which some constant declarations carry a marker comment
// naming a store key:
//
//     Const PFL_Park_Depth_X = 2.0 '#PFL_Park_Depth_X#
//
// The profile and met program writers, the station file writer and the
// defaults loader all read templates through this one module, so that a line
// is understood the same way everywhere.

// What a template line is, decided by plain case-sensitive substring tests in
// this order (the first that matches decides).
enum class LineKind {
    MarkedConstant,      // "Const" and "'#"
    SondeLabelConstant,  // "Const" and "wSondeLabels", no "'#"
    OtherConstant,       // "Const", neither of the above
    Include,             // "Include", no "Const"
    Time,                // "'Time", neither "Const" nor "Include"
    MarkerBearing,       // "#", none of the above
    Plain,               // none of the above
};

LineKind classifyLine(std::string_view line);

// The key of a marked constant: the text between the first "'#" and the next
// "#" (or the end of the line), blanks removed at both ends. Nothing when the
// line carries no "'#".
std::optional<std::string> markedKey(std::string_view line);

// The head of a constant: the text before the line's first "=", its trailing
// blank included ("Const PFL_Park_Depth_X "). Nothing when the line has no "="
// before its marker comment: such a line has no value that could be replaced.
std::optional<std::string> constantHead(std::string_view line);

// The template's own value of a constant: the part before the first "'#",
// from after its first "=" up to the next "=" (if any), blanks removed at both
// ends. Nothing when that part has no "=".
std::optional<std::string> constantValue(std::string_view line);

// The line with its marker comment dropped: the text before the first "'#"
// (the whole line when it has none). The template's own value stays.
std::string withoutMarker(std::string_view line);

// The part of a logger program line before its comment: everything up to the
// first apostrophe outside double quotes (the whole line when it has none).
std::string_view beforeComment(std::string_view line);

// True when the line contains the text.
inline bool has(std::string_view line, std::string_view text)
{
    return line.find(text) != std::string_view::npos;
}

// A template read into lines without their line ends. Templates made on
// Windows (CR LF) or on old Macs (CR) read the same as LF ones, so no stray
// carriage return reaches a program.
struct TemplateText {
    std::vector<std::string> lines;
    // Whether the text ended with a line end. A writer that appends a line
    // after a final line without one only closes that line first.
    bool finalLineEnd = true;
};

TemplateText splitTemplate(std::string_view text);

// Reads a template file. Throws WizardError naming the file when it is
// missing or cannot be read.
TemplateText readTemplate(const std::filesystem::path& file);

// The first entry of a folder, in the file system's order, whose name ends
// with the suffix (exact case). Throws WizardError naming the folder when it
// cannot be listed or holds no such entry.
std::filesystem::path firstEntryEndingWith(const std::filesystem::path& folder, std::string_view suffix);

// A program being built from a template: lines without line ends, and whether
// the last one is the template's unterminated final line passed through
// unchanged (so that appended text closes it rather than leaving an empty
// line).
class ProgramLines {
public:
    void add(std::string line)
    {
        lines_.push_back(std::move(line));
        openLast_ = false;
    }
    void addUnterminated(std::string line)
    {
        lines_.push_back(std::move(line));
        openLast_ = true;
    }
    // Appends "\n" + line + "\n": a line end (an empty line unless the last
    // line was still open) followed by the line.
    void appendAfterLineEnd(std::string line)
    {
        if (!openLast_)
            lines_.emplace_back();
        add(std::move(line));
    }
    std::vector<std::string> take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
    bool openLast_ = false;
};

// What one program writer does with the lines of a template. fillTemplate
// walks the lines once and asks the writer only where programs differ.
struct TemplateFiller {
    // The new text of a marked constant line, given the line, its key and its
    // head; nothing when the line is to lose its marker and keep the
    // template's value. An answer equal to the line passes it unchanged.
    std::function<std::optional<std::string>(const std::string& line, const std::string& key, const std::string& head)>
        constant;
    // The sonde label string written into the label constant.
    std::string sondeLabels;
    // The program's Include statement, asked for when an Include line is met
    // and, when the template has none, once at the end.
    std::function<std::string()> include;
    // Whether an Include line of the template becomes an empty line and the
    // Include statement (rather than the statement alone).
    bool emptyLineBeforeInclude = false;
    // When set, every time line becomes this text; otherwise time lines are
    // ordinary lines.
    std::optional<std::string> timeLine;
    // The kinds of non-constant lines left out of the program (a CR1000 has
    // little program memory). Constants and Include lines are never left out.
    std::vector<LineKind> dropped;
    // Called with each template line once it is handled.
    std::function<void(const std::string& line)> seen;
};

// The program's lines (without line ends) from a template and a filler. A
// template's unterminated final line stays open if it passes unchanged, so
// that an appended Include closes it rather than leaving an empty line.
std::vector<std::string> fillTemplate(const TemplateText& tpl, const TemplateFiller& filler);

}  // namespace halverd
