/*
 * Compares two texts line by line and prints the result. splitLines cuts each text into lines and
 * diffLines aligns the two lists into one sequence that covers both texts. withContext can then
 * thin that sequence to the changes and their surroundings, and diffText renders either form. The
 * functions share no state and leave their inputs alone, handing over fresh vectors, so
 * withContext needs the full sequence from diffLines to count what it leaves out.
 */
#include "text/LineDiff.h"

#include <algorithm>
#include <cstdint>

namespace halverd::linediff {

namespace {

// The largest differing middle matched line by line: its table takes four
// bytes a cell (16 MB here), far more than a program or station file needs.
constexpr std::size_t kMaxCells = 4'000'000;

using Kind = DiffLine::Kind;

// o and n count from 0 within the whole texts, not within the differing middle; the + 1 makes them
// the 1-based numbers DiffLine holds, where 0 is kept for "no such line".
DiffLine same(const std::string& text, std::size_t o, std::size_t n)
{
    return {Kind::Same, text, o + 1, n + 1, 0};
}
DiffLine removed(const std::string& text, std::size_t o)
{
    return {Kind::Removed, text, o + 1, 0, 0};
}
DiffLine added(const std::string& text, std::size_t n)
{
    return {Kind::Added, text, 0, n + 1, 0};
}

// Within each run of changed lines, the removed lines first, each side in its
// own order.
void removedBeforeAdded(std::vector<DiffLine>& lines)
{
    auto begin = lines.begin();
    while (begin != lines.end()) {
        begin = std::find_if(begin, lines.end(), [](const DiffLine& l) { return l.kind != Kind::Same; });
        auto end = std::find_if(begin, lines.end(), [](const DiffLine& l) { return l.kind == Kind::Same; });
        // The partition must be stable to keep each side in file order: added a, removed b, added
        // c becomes removed b, added a, added c.
        std::stable_partition(begin, end, [](const DiffLine& l) { return l.kind == Kind::Removed; });
        begin = end;
    }
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // next is fixed before end steps back over a "\r". For "a\r\nb" end moves from 2 to 1
        // while next stays 3; taken from the moved end, the "\n" would be read again as an empty
        // line.
        std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos)
            end = text.size();
        else if (end > start && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

std::vector<DiffLine> diffLines(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines,
                                const LineEqual& equal)
{
    // Calling an empty std::function throws, so a missing equal is replaced by plain string
    // comparison.
    const LineEqual eq = equal ? equal : LineEqual([](const std::string& a, const std::string& b) { return a == b; });
    const std::size_t n = oldLines.size(), m = newLines.size();
    std::size_t head = 0;
    while (head < n && head < m && eq(oldLines[head], newLines[head]))
        ++head;
    std::size_t tail = 0;
    // The bounds n - head and m - head keep a line from being matched from both ends: for old "a"
    // and new "a", "a", head takes the one old line, tail stays 0 and one line is added.
    while (tail < n - head && tail < m - head && eq(oldLines[n - 1 - tail], newLines[m - 1 - tail]))
        ++tail;

    std::vector<DiffLine> out;
    out.reserve(n + m - head - tail);
    for (std::size_t k = 0; k < head; ++k)
        out.push_back(same(oldLines[k], k, k));

    // The differing middle: old [head, n - tail), new [head, m - tail).
    const std::size_t a = n - head - tail, b = m - head - tail;
    // With one side of the middle empty there is nothing to align. The limit counts the extra row
    // and column, so 1999 by 1999 lines (4,000,000 cells) still fit.
    if (a > 0 && b > 0 && (a + 1) * (b + 1) <= kMaxCells) {
        // run[i * (b + 1) + j]: length of the longest common run of lines of
        // old middle from i and new middle from j.
        std::vector<std::uint32_t> run((a + 1) * (b + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return run[i * (b + 1) + j]; };
        // Filled from the end backwards, because each cell needs the cells below, to the right and
        // diagonal; the extra row and column stay 0 as the base. The counted lines keep their
        // order but need not be adjacent.
        for (std::size_t i = a; i-- > 0;)
            for (std::size_t j = b; j-- > 0;)
                at(i, j) = eq(oldLines[head + i], newLines[head + j]) ? at(i + 1, j + 1) + 1
                                                                      : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0, j = 0;
        while (i < a || j < b) {
            // A matching pair is taken at once, which never shortens the result. Otherwise the
            // walk drops the line whose loss leaves the longer run, the old one on a tie: old x, y
            // against new y, x removes x, keeps y and adds x.
            if (i < a && j < b && eq(oldLines[head + i], newLines[head + j]) && at(i, j) == at(i + 1, j + 1) + 1) {
                out.push_back(same(oldLines[head + i], head + i, head + j));
                ++i;
                ++j;
            } else if (j == b || (i < a && at(i + 1, j) >= at(i, j + 1))) {
                out.push_back(removed(oldLines[head + i], head + i));
                ++i;
            } else {
                out.push_back(added(newLines[head + j], head + j));
                ++j;
            }
        }
    } else {
        for (std::size_t i = 0; i < a; ++i)
            out.push_back(removed(oldLines[head + i], head + i));
        for (std::size_t j = 0; j < b; ++j)
            out.push_back(added(newLines[head + j], head + j));
    }

    for (std::size_t k = 0; k < tail; ++k)
        out.push_back(same(oldLines[n - tail + k], n - tail + k, m - tail + k));
    // The walk through the table can emit an added line ahead of a removed one in the same change,
    // so the order is settled here.
    removedBeforeAdded(out);
    return out;
}

std::vector<DiffLine> withContext(const std::vector<DiffLine>& all, std::size_t context)
{
    // Which lines are shown: every change and the unchanged lines within
    // `context` lines of one.
    std::vector<bool> shown(all.size(), false);
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (all[k].kind == Kind::Same)
            continue;
        // Unsigned subtraction would wrap near the start, hence the test. With context 3, a change
        // at index 1 marks indexes 0 to 4.
        const std::size_t from = k > context ? k - context : 0;
        const std::size_t to = std::min(all.size(), k + context + 1);
        for (std::size_t s = from; s < to; ++s)
            shown[s] = true;
    }
    std::vector<DiffLine> out;
    // Without this return, two equal texts would give a single Skipped entry instead of nothing.
    if (std::find(shown.begin(), shown.end(), true) == shown.end())
        return out;
    std::size_t left = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (!shown[k]) {
            ++left;
            continue;
        }
        // left holds the hidden lines since the last shown one; they are written as one entry just
        // before the next shown line, and the check after the loop does the same for those at the
        // end.
        if (left > 0)
            out.push_back({Kind::Skipped, {}, 0, 0, left});
        left = 0;
        out.push_back(all[k]);
    }
    if (left > 0)
        out.push_back({Kind::Skipped, {}, 0, 0, left});
    return out;
}

std::vector<std::string> diffText(const std::vector<DiffLine>& lines)
{
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const auto& l : lines) {
        switch (l.kind) {
        case Kind::Same:
            out.push_back("  " + l.text);
            break;
        case Kind::Removed:
            out.push_back("- " + l.text);
            break;
        case Kind::Added:
            out.push_back("+ " + l.text);
            break;
        case Kind::Skipped:
            out.push_back("... " + std::to_string(l.skipped) + (l.skipped == 1 ? " unchanged line" : " unchanged lines")
                          + " ...");
            break;
        }
    }
    return out;
}

}  // namespace halverd::linediff
