/*
 * Fixes how a program template is cut into lines and how each line is understood. One table sends
 * a line through four independent functions, for its kind, its marker key, and the head and value
 * around its equals sign, so their answers are checked against each other. Another checks
 * splitting at mixed line ends, and a last test finds where a line's comment begins.
 */
#include "text/TemplateLine.h"
#include "core/CoreFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace halverd;

namespace {

// The three optional fields tell absence from emptiness: a key of "" means a marker with nothing
// in it, while no key means no marker.
struct LineCase {
    const char* name;
    std::string line;
    LineKind kind;
    std::optional<std::string> key;
    std::optional<std::string> head;
    std::optional<std::string> value;
};
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class TemplateLineFormat : public ::testing::TestWithParam<LineCase> {};

TEST_P(TemplateLineFormat, KindKeyHeadAndValue)
{
    const auto& c = GetParam();
    EXPECT_EQ(classifyLine(c.line), c.kind);
    EXPECT_EQ(markedKey(c.line), c.key);
    EXPECT_EQ(constantHead(c.line), c.head);
    EXPECT_EQ(constantValue(c.line), c.value);
}

const auto none = std::nullopt;

// A marker opens with '# and its key runs to the next #, or to the end of the line, with blanks
// trimmed. The head keeps its blanks up to the equals sign; the value is trimmed and stops at a
// second equals sign or the comment, so "1 = 2" gives "1". An equals sign inside the marker does
// not count. A marked constant takes precedence over the label kind, and Include over Time. The
// kind needs a capital "Const", but key, head and value are found without it.
INSTANTIATE_TEST_SUITE_P(
    Lines, TemplateLineFormat,
    ::testing::Values(
        LineCase{"MarkedConstant", "Const PFL_Park_Depth_X = 2.0 '#PFL_Park_Depth_X#", LineKind::MarkedConstant,
                 "PFL_Park_Depth_X", "Const PFL_Park_Depth_X ", "2.0"},
        LineCase{"KeyBlanksTrimmed", "Const A=1 '#  A \t#trailing", LineKind::MarkedConstant, "A", "Const A", "1"},
        LineCase{"MarkerNeverClosed", "Const A = 1 '#A", LineKind::MarkedConstant, "A", "Const A ", "1"},
        LineCase{"ValueStopsAtNextEquals", "Const A = 1 = 2 '#A#", LineKind::MarkedConstant, "A", "Const A ", "1"},
        LineCase{"MarkedWithoutEquals", "Const A '#A#", LineKind::MarkedConstant, "A", none, none},
        LineCase{"EqualsOnlyInMarker", "Const A '#A=B#", LineKind::MarkedConstant, "A=B", none, none},
        LineCase{"SondeLabels", "Const wSondeLabels = \"Temp_C\"", LineKind::SondeLabelConstant, none,
                 "Const wSondeLabels ", "\"Temp_C\""},
        LineCase{"MarkedSondeLabels", "Const wSondeLabels = 1 '#X#", LineKind::MarkedConstant, "X",
                 "Const wSondeLabels ", "1"},
        LineCase{"OtherConstant", "Const MAX_RETRIES = 3", LineKind::OtherConstant, none, "Const MAX_RETRIES ", "3"},
        LineCase{"ConstantNamedInclude", "Const IncludeAll = 1", LineKind::OtherConstant, none, "Const IncludeAll ",
                 "1"},
        LineCase{"Include", "Include \"CPU:lib.dld\"", LineKind::Include, none, none, none},
        LineCase{"IncludeBeforeTime", "'Time to Include", LineKind::Include, none, none, none},
        LineCase{"TimeComment", "'Time base: 1 s # scans", LineKind::Time, none, none, none},
        LineCase{"HashComment", "'#### Winch control ####", LineKind::MarkerBearing, "", none, none},
        LineCase{"LowerCaseConst", "const A = 1 '#A#", LineKind::MarkerBearing, "A", "const A ", "1"},
        LineCase{"Plain", "Public BattV", LineKind::Plain, none, none, none},
        LineCase{"Empty", "", LineKind::Plain, none, none, none}),
    halverd::testing::CaseName());

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    // Whether the text ended with a line end, which the lines alone cannot tell: "a\nb" and
    // "a\nb\n" give the same two.
    bool finalLineEnd;
};
void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class TemplateSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TemplateSplit, LineEndsAreRemovedWhateverTheirKind)
{
    const auto& c = GetParam();
    TemplateText t = splitTemplate(c.text);
    EXPECT_EQ(t.lines, c.lines);
    EXPECT_EQ(t.finalLineEnd, c.finalLineEnd);
}

// A carriage return followed by a line feed is one line end, so "\r\n\n" holds two empty lines and
// not three. An empty text has no lines, yet finalLineEnd is true for it.
INSTANTIATE_TEST_SUITE_P(Texts, TemplateSplit,
                         ::testing::Values(SplitCase{"Lf", "a\nb\n", {"a", "b"}, true},
                                           SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}, true},
                                           SplitCase{"OldMacCr", "a\rb\r", {"a", "b"}, true},
                                           SplitCase{"Mixed", "a\r\nb\nc\r", {"a", "b", "c"}, true},
                                           SplitCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}, false},
                                           SplitCase{"EmptyLinesKept", "\r\n\n", {"", ""}, true},
                                           SplitCase{"EmptyText", "", {}, true}),
                         halverd::testing::CaseName());

// A program line's comment starts at an apostrophe outside double quotes.
TEST(TemplateComment, EndsTheCodeAtTheFirstApostropheOutsideQuotes)
{
    // Each pair is a line and its code part. Blanks before the apostrophe are kept. A quote that
    // is never closed runs to the end of the line, so an apostrophe after it starts no comment.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Const A = 1 'a comment", "Const A = 1 "},
        {"Const T = \"it's\" 'said", "Const T = \"it's\" "},
        {"Sample (1,PanelT,FP2)", "Sample (1,PanelT,FP2)"},
        {"'only a comment", ""},
        {"Const Q = \"unclosed 'quote", "Const Q = \"unclosed 'quote"},
    };
    for (const auto& [line, code] : rows)
        EXPECT_EQ(beforeComment(line), code) << line;
}

}  // namespace
