#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The differences between two texts, line by line, as an engineer reads them
// before a station's files are overwritten: the lines taken out, the lines put
// in, and a few unchanged lines around each change so that the place can be
// found in the file.
namespace halverd::linediff {

struct DiffLine {
    enum class Kind {
        Same,     // in both texts
        Removed,  // only in the old text
        Added,    // only in the new text
        Skipped,  // `skipped` unchanged lines left out between two changes
    };
    Kind kind = Kind::Same;
    std::string text;         // the line (for Same, the old text's line)
    std::size_t oldLine = 0;  // 1-based number in the old text; 0 for Added and Skipped
    std::size_t newLine = 0;  // 1-based number in the new text; 0 for Removed and Skipped
    std::size_t skipped = 0;  // Skipped only

    bool operator==(const DiffLine&) const = default;
};

// True when a line of the old text counts as the same as a line of the new.
using LineEqual = std::function<bool(const std::string& oldLine, const std::string& newLine)>;

// The lines of a text: split at "\n", a "\r" before it dropped; a final line
// end does not start another line.
std::vector<std::string> splitLines(const std::string& text);

// Every line of both texts in order: the longest common run of lines is kept
// as Same, and within each change the removed lines come before the added.
// The common beginning and end are matched first; when the differing middle
// is too large to match line by line, it is given as removed and then added
// whole (still a correct, if longer, account of the change). `equal` defaults
// to byte equality.
std::vector<DiffLine> diffLines(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines,
                                const LineEqual& equal = {});

// Only the changes of `all`, each with up to `context` unchanged lines before
// and after it; each run of unchanged lines left out between them, or before
// the first or after the last, becomes one Skipped entry. Nothing when no
// line changed.
std::vector<DiffLine> withContext(const std::vector<DiffLine>& all, std::size_t context = 3);

// The lines of a diff as text that needs no colour to be read: "- " before a
// removed line, "+ " before an added one, two blanks before an unchanged one,
// and "... {n} unchanged line(s) ..." for lines left out.
std::vector<std::string> diffText(const std::vector<DiffLine>& lines);

}  // namespace halverd::linediff
