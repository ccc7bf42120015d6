/*
 * Runs text diffs from input lines to displayed lines and compares the whole result, so a wrong
 * mark, order or count of hidden lines fails. The table cases go through shown(), which diffs,
 * folds unchanged lines beyond the context and writes the rest as text. The later tests look at
 * the unfolded diff itself: its line numbers, a caller's own equality and a very large change. A
 * last test covers the splitting of text into lines.
 */
#include "text/LineDiff.h"

#include <gtest/gtest.h>

using namespace halverd::linediff;

namespace {

// A diff written as its text lines ("- x", "+ y", "  z", "... n unchanged lines ...").
std::vector<std::string> shown(const std::vector<std::string>& oldLines, const std::vector<std::string>& newLines,
                               std::size_t context)
{
    return diffText(withContext(diffLines(oldLines, newLines), context));
}

// One row of the table. Rows are filled by position, so the order of the fields matters; name
// becomes part of the test's name and must be unique and made of letters, digits or underscores.
struct DiffCase {
    const char* name;
    std::vector<std::string> oldLines, newLines;
    std::size_t context;
    std::vector<std::string> expected;
};

class LineDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(LineDiffCases, ShowsOnlyTheChangesWithTheirContext)
{
    const DiffCase& c = GetParam();
    EXPECT_EQ(shown(c.oldLines, c.newLines, c.context), c.expected);
}

const std::vector<std::string> kTen{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

// Gives a copy of kTen with one line replaced, leaving the shared list as it is. The index counts
// from zero, so tenWith(4, "five") replaces "5"; it must be below 10, as nothing checks it.
std::vector<std::string> tenWith(std::size_t at, const std::string& text)
{
    auto lines = kTen;
    lines[at] = text;
    return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineDiffCases,
    ::testing::Values(
        DiffCase{"Identical", kTen, kTen, 3, {}}, DiffCase{"BothEmpty", {}, {}, 3, {}},
        DiffCase{"AllNew", {}, {"a", "b"}, 3, {"+ a", "+ b"}}, DiffCase{"AllGone", {"a", "b"}, {}, 3, {"- a", "- b"}},
        DiffCase{"OneLineInTheMiddle",
                 kTen,
                 tenWith(4, "five"),
                 3,
                 {"... 1 unchanged line ...", "  2", "  3", "  4", "- 5", "+ five", "  6", "  7", "  8",
                  "... 2 unchanged lines ..."}},
        DiffCase{"FirstAndLastLines",
                 kTen,
                 [] {
                     auto l = tenWith(0, "one");
                     l[9] = "ten";
                     return l;
                 }(),
                 1,
                 {"- 1", "+ one", "  2", "... 6 unchanged lines ...", "  9", "- 10", "+ ten"}},
        // Changes closer than twice the context share their unchanged lines.
        DiffCase{
            "NearChangesJoin",
            kTen,
            [] {
                auto l = tenWith(2, "c");
                l[6] = "g";
                return l;
            }(),
            2,
            {"  1", "  2", "- 3", "+ c", "  4", "  5", "  6", "- 7", "+ g", "  8", "  9", "... 1 unchanged line ..."}},
        DiffCase{"InsertedAndRemovedLines",
                 {"a", "b", "c", "d"},
                 {"a", "x", "c", "d", "e"},
                 0,
                 {"... 1 unchanged line ...", "- b", "+ x", "... 2 unchanged lines ...", "+ e"}},
        // A moved block: the longest common run stays; the rest moves.
        DiffCase{
            "MovedLine", {"a", "b", "c", "d"}, {"b", "c", "d", "a"}, 0, {"- a", "... 3 unchanged lines ...", "+ a"}},
        DiffCase{"RepeatedLines", {"x", "x", "y"}, {"x", "y", "x", "y"}, 5, {"  x", "+ y", "  x", "  y"}}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

TEST(LineDiff, EveryLineOfBothTextsIsAccountedForInOrder)
{
    const std::vector<std::string> a{"k", "a", "b", "c", "a", "b", "b", "a"};
    const std::vector<std::string> b{"c", "b", "a", "b", "a", "c", "k"};
    const auto all = diffLines(a, b);
    std::vector<std::string> olds, news;
    std::size_t same = 0;
    // Rebuilds both texts from the line numbers, which count from 1. A line skipped, repeated or
    // out of order makes the rebuilt list differ, and a number outside the text makes at() throw.
    for (const auto& l : all) {
        if (l.kind != DiffLine::Kind::Added) {
            olds.push_back(a.at(l.oldLine - 1));
            EXPECT_EQ(l.text, a.at(l.oldLine - 1));
        }
        if (l.kind != DiffLine::Kind::Removed)
            news.push_back(b.at(l.newLine - 1));
        same += l.kind == DiffLine::Kind::Same;
    }
    EXPECT_EQ(olds, a);
    EXPECT_EQ(news, b);
    EXPECT_EQ(same, 4u);  // the longest common run of lines, e.g. "b a b a"
}

TEST(LineDiff, EqualityCanLeaveOutWhatDoesNotCount)
{
    // The equality takes the old line first and the new line second. Lines that both begin with
    // "Time" count as equal here although their texts differ, and such a line is shown with its
    // old text, "Time = 10:00".
    const auto all =
        diffLines({"Time = 10:00", "x = 1"}, {"Time = @", "x = 2"}, [](const std::string& o, const std::string& n) {
            return o == n || (o.rfind("Time", 0) == 0 && n.rfind("Time", 0) == 0);
        });
    EXPECT_EQ(diffText(withContext(all, 3)), (std::vector<std::string>{"  Time = 10:00", "- x = 1", "+ x = 2"}));
}

TEST(LineDiff, AMiddleTooLargeToMatchIsGivenWholeAndStillAccountsForEveryLine)
{
    std::vector<std::string> a, b;
    for (int k = 0; k < 2500; ++k) {
        a.push_back("old " + std::to_string(k));
        b.push_back("new " + std::to_string(k));
    }
    // The equal first line must still be matched on its own when nothing after it has a partner.
    a.insert(a.begin(), "head");
    b.insert(b.begin(), "head");
    const auto all = diffLines(a, b);
    // Checked with ASSERT because the indexes below rely on it: 0 is the head, 1 to 2500 are the
    // removed lines and 2501 to 5000 the added ones.
    ASSERT_EQ(all.size(), 1u + 2500u + 2500u);
    EXPECT_EQ(all.front().kind, DiffLine::Kind::Same);
    EXPECT_EQ(all[1].text, "old 0");
    EXPECT_EQ(all[2501].text, "new 0");
    EXPECT_EQ(all.back().text, "new 2499");
}

TEST(LineDiff, SplitLinesDropsTheLineEnds)
{
    // A line end closes a line rather than opening another: "a\n" is one line and "\r\n" is one
    // empty line, while an empty text has no lines at all.
    EXPECT_EQ(splitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(splitLines("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(splitLines(""), (std::vector<std::string>{}));
    EXPECT_EQ(splitLines("\r\n"), (std::vector<std::string>{""}));
}

}  // namespace
