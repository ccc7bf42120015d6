/*
 * Pins how the constants of a logger program are judged against the template it was filled from.
 * Small readers take the name and the value out of a Const line, a classifier says whether a value
 * is well formed, and the warning functions combine them: the template supplies the marked
 * constants and their keys, the program supplies the values and the line numbers. The program
 * tests share one small template and hold different programs against it, so an expected warning
 * can be traced to a single program line.
 */
#include "programs/ConstantCheck.h"
#include "core/CoreFixture.h"

#include <gtest/gtest.h>

using namespace halverd;

namespace {

using Lines = std::vector<std::string>;

struct ValueCase {
    const char* name;
    std::string value;
    ConstantValueFault fault;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValueCase. A failing case is then shown by its name instead of as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConstantValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ConstantValue, IsWellFormedOrNamesItsFault)
{
    EXPECT_EQ(constantValueFault(GetParam().value), GetParam().fault) << GetParam().value;
}

using F = ConstantValueFault;
// A value passes as a number, an &H or &B literal, a quoted text or a bare name. The other
// non-empty values here count as UnquotedText, including half-finished numbers such as 1e or &H.
// Inside quotes a quote must be doubled, so "a ""b"" c" passes and "a"b" does not.
INSTANTIATE_TEST_SUITE_P(
    Table, ConstantValue,
    ::testing::Values(
        ValueCase{"Whole", "1440", F::None}, ValueCase{"Negative", "-1", F::None}, ValueCase{"PlusSign", "+2", F::None},
        ValueCase{"Decimal", "0.7000000000000001", F::None}, ValueCase{"LeadingPoint", ".5", F::None},
        ValueCase{"TrailingPoint", "3.", F::None}, ValueCase{"Exponent", "1.5E-3", F::None},
        ValueCase{"ExponentPlus", "2e+10", F::None}, ValueCase{"Hex", "&H0012", F::None},
        ValueCase{"HexLower", "&hff", F::None}, ValueCase{"Binary", "&B0101", F::None},
        ValueCase{"Quoted", "\"00:01:00:00\"", F::None}, ValueCase{"QuotedEmpty", "\"\"", F::None},
        ValueCase{"QuotedWithDoubledQuote", "\"a \"\"b\"\" c\"", F::None}, ValueCase{"True", "True", F::None},
        ValueCase{"False", "False", F::None}, ValueCase{"Name", "Auto", F::None},
        ValueCase{"NameWithDigits", "PFL_Depth_2", F::None}, ValueCase{"Empty", "", F::Empty},
        ValueCase{"Path", "C:/stations/lake-a.cr6", F::UnquotedText}, ValueCase{"List", "1.5,3,6", F::UnquotedText},
        ValueCase{"Time", "00:05:00", F::UnquotedText}, ValueCase{"TwoWords", "RM Young", F::UnquotedText},
        ValueCase{"Unterminated", "\"abc", F::UnquotedText}, ValueCase{"LoneQuoteInside", "\"a\"b\"", F::UnquotedText},
        ValueCase{"SignAlone", "-", F::UnquotedText}, ValueCase{"PointAlone", ".", F::UnquotedText},
        ValueCase{"ExponentWithoutDigits", "1e", F::UnquotedText}, ValueCase{"HexWithoutDigits", "&H", F::UnquotedText},
        ValueCase{"HexBadDigit", "&H12G", F::UnquotedText}, ValueCase{"BinaryBadDigit", "&B102", F::UnquotedText},
        ValueCase{"NameStartingWithDigit", "2nd", F::UnquotedText}),
    halverd::testing::CaseName());

TEST(ConstantCheck, ValueAndNameOfADeclaration)
{
    EXPECT_EQ(declaredName("Const PFL_Park_Depth_X = 3.5"), "PFL_Park_Depth_X");
    EXPECT_EQ(declaredName("  Const  COM_Mode=&H0012"), "COM_Mode");
    EXPECT_EQ(declaredName("Public X = 1"), "");
    EXPECT_EQ(declaredValue("Const progVersion = \"V35.0\" '#ProgVersion#"), "\"V35.0\"");
    // An apostrophe inside the quotes is text, not a comment.
    EXPECT_EQ(declaredValue("Const T = \"it's\" 'note"), "\"it's\"");
    // A declaration with nothing after "=" has an empty value, while one without "=" has no value
    // at all; the result keeps the two apart.
    EXPECT_EQ(declaredValue("Const PFL_Depths = "), "");
    EXPECT_EQ(declaredValue("Const X"), std::nullopt);
}

// MAX_RETRIES is the one constant here without a marker, so the checks against this template pass
// over it. PFL_Depths and PFL_SettingsFile carry keys that differ from their names, which shows in
// the messages that give both.
TemplateText sampleTemplate()
{
    return splitTemplate("'prog\n"
                         "'Time Created = old\n"
                         "Const progVersion = \"V9.9\" '#ProgVersion#\n"
                         "' settings\n"
                         "Const PFL_Park_Depth_X = 2.0 '#PFL_Park_Depth_X#\n"
                         "Const PFL_Depths = '#depthList#\n"
                         "Const PFL_SettingsFile = \"\" '#file#\n"
                         "Const MAX_RETRIES = 3\n"
                         "Const GOES_ST_Offset = \"00:05:00\" '#GOES_ST_Offset#\n");
}

TEST(ConstantCheck, NamesTheProgramLineTheConstantAndTheKey)
{
    const Lines program{"'prog",
                        "'Time Created = 2024/05/01 07:30:00",
                        "Const progVersion = \"V9.9\" '#ProgVersion#",
                        "' settings",
                        "Const PFL_Park_Depth_X = 3.5",
                        "Const PFL_Depths = ",
                        "Const PFL_SettingsFile = C:/stations/lake-a.cr6",
                        "Const MAX_RETRIES = C:/not/marked",
                        "Const GOES_ST_Offset = \"00:05:00\""};
    EXPECT_EQ(markedConstantWarnings(sampleTemplate(), program, "lake-a.cr6"),
              (Lines{"lake-a.cr6 line 6 (PFL_Depths, key depthList) has no value",
                     "lake-a.cr6 line 7 (PFL_SettingsFile, key file): a text value must be quoted"}));
}

TEST(ConstantCheck, Cr1000ProgramIsMatchedByConstantNameNotByLine)
{
    // The CR1000 leaves out the comments, so every constant stands higher
    // than in the template.
    const Lines program{"'Time Created = 2024/05/01 07:30:00", "Const progVersion = \"V9.9\" '#ProgVersion#",
                        "Const PFL_Park_Depth_X = 3.5",        "Const PFL_Depths = 1.5,3,6",
                        "Const PFL_SettingsFile = \"a.cr1\"",  "Const MAX_RETRIES = 3",
                        "Const GOES_ST_Offset = 00:05:00",     "Include \"CPU:Vantrel_Quarn_V9.9.dld\""};
    EXPECT_EQ(markedConstantWarnings(sampleTemplate(), program, "lake-a.cr1"),
              (Lines{"lake-a.cr1 line 4 (PFL_Depths, key depthList): a text value must be quoted",
                     "lake-a.cr1 line 7 (GOES_ST_Offset, key GOES_ST_Offset): a text value must be quoted"}));
}

TEST(ConstantCheck, WellFormedProgramHasNoWarnings)
{
    const Lines program{"'prog",
                        "'Time Created = 2024/05/01 07:30:00",
                        "Const progVersion = \"V9.9\" '#ProgVersion#",
                        "Const PFL_Park_Depth_X = -1.5E2",
                        "Const PFL_SettingsFile = \"C:/stations/lake-a.cr6\"",
                        "Const GOES_ST_Offset = \"00:05:00\""};
    // PFL_Depths is marked in the template but absent from this program, and that alone gives no
    // warning.
    EXPECT_EQ(programWarnings(sampleTemplate(), program, "lake-a.cr6", true), Lines{});
}

TEST(ConstantCheck, OneCreationTimeLine)
{
    const std::string t = "'Time Created = 2024/05/01 07:30:00";
    EXPECT_EQ(creationTimeWarnings({"'a", t, "EndProg"}, "a.cr6", true), Lines{});
    // With the last argument false a program may lack the creation-time line, but a repeated one
    // is still reported, as the call further down shows.
    EXPECT_EQ(creationTimeWarnings({"'a", "EndProg"}, "a_MET.cr1", false), Lines{});
    EXPECT_EQ(creationTimeWarnings({"'a", "EndProg"}, "a.cr6", true),
              Lines{"a.cr6 has no creation-time line (\"'Time Created = ...\")."});
    const Lines twice = creationTimeWarnings({"'a", t, "x", "y", t, t}, "a.cr6", false);
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].rfind("a.cr6 has 3 creation-time lines (\"'Time Created = ...\", lines 2, 5 and 6); a program "
                             "has one.",
                             0),
              0u)
        << twice[0];
}

}  // namespace
