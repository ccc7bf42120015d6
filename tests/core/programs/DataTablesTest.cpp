/*
 * Checks how two versions of a logger program are compared to learn which data tables would be
 * erased. The lines are read into tables with constants replaced by their values, the comparison
 * records what changed in each affected table and on which lines, and the notice functions put
 * that list into words. The tests derive their programs mainly from one sample text and alter it
 * in one or two places, so the expected result follows from the edit. Tables are compared by
 * meaning: comments, blank lines and line positions make no difference.
 */
#include "programs/DataTables.h"
#include "core/CoreFixture.h"

#include "text/LineDiff.h"

#include <gtest/gtest.h>

using namespace halverd;
using namespace halverd::datatables;

namespace {

using Lines = std::vector<std::string>;

Lines lines(const std::string& text)
{
    return linediff::splitLines(text);
}

// A program of the sample library's shape: six sonde values in the profile
// and parked tables, the parked interval from constants.
std::string program(const std::string& outputs = "6", const std::string& parkedTime = "60",
                    const std::string& step = "1.0")
{
    return "'Station program\n"
           "'Time Created = 2024/01/15 09:00:00\n"
           "Const SDI_Output_Num = "
           + outputs
           + " '#SDI_Output_Num#\n"
             "Const SDI_HR_INTVL_Time = "
           + parkedTime
           + " '#SDI_HR_INTVL_Time#\n"
             "Const SDI_HR_INTVL_Offset = 55\n"
             "Const PFL_Step_Distance = "
           + step
           + "\n"
             "Public SondeData(SDI_Output_Num)\n"
             "\n"
             "'#### Output tables ####\n"
             "DataTable (Profile,ProfileActive,-1)\n"
             "  DataInterval (0,0,Sec,10)\n"
             "  Sample (1,StepNum,Long)\n"
             "  Sample (SDI_Output_Num,SondeData(),IEEE4) 'the sonde's values\n"
             "EndTable\n"
             "\n"
             "DataTable (Parked,True,-1)\n"
             "  DataInterval (SDI_HR_INTVL_Offset,SDI_HR_INTVL_Time,Min,10)\n"
             "  Sample (SDI_Output_Num,SondeData(),IEEE4)\n"
             "EndTable\n"
             "\n"
             "DataTable (Status,True,-1)\n"
             "  DataInterval (0,60,Min,10)\n"
             "  Minimum (1,BattV,FP2,False,False)\n"
             "EndTable\n";
}

// The same program as a CR1000 gets it: no comment lines, no blank lines.
std::string withoutComments(const std::string& text)
{
    // Drops lines that are empty, hold only spaces, or have an apostrophe as their first character
    // after spaces. A comment that follows code stays, so the marker behind a constant survives.
    std::string out;
    for (const auto& l : lines(text)) {
        const auto first = l.find_first_not_of(' ');
        if (first == std::string::npos || l[first] == '\'')
            continue;
        out += l + "\n";
    }
    return out;
}

// Reduces the changes to table names in the order reported, with " (removed)" added where the new
// program lacks the table, so one list comparison checks names, order and kind.
std::vector<std::string> names(const std::vector<TableChange>& changes)
{
    std::vector<std::string> out;
    for (const auto& c : changes)
        out.push_back(c.table + (c.removed ? " (removed)" : ""));
    return out;
}

TEST(DataTables, ReadsEachTableWithTheConstantsInPlace)
{
    // The count 5 differs from the sample's default of 6 and stands only in the constant, so
    // finding it in an output proves that the constant was looked up.
    const Program p = readProgram(lines(program("5")));
    ASSERT_EQ(p.tables.size(), 3u);
    const DataTable& profile = p.tables[0];
    EXPECT_EQ(profile.name, "Profile");
    EXPECT_EQ(profile.trigger, "ProfileActive");
    EXPECT_EQ(profile.size, "-1");
    EXPECT_EQ(profile.interval, (Lines{"0", "0", "Sec", "10"}));
    ASSERT_EQ(profile.outputs.size(), 2u);
    const Output& sonde = profile.outputs[1];
    EXPECT_EQ(sonde.processing, "Sample");
    EXPECT_EQ(sonde.count, 5);  // from the constant
    EXPECT_EQ(sonde.variable, "SondeData()");
    EXPECT_EQ(sonde.dataType, "IEEE4");
    // The arguments as written are kept beside the resolved ones, so the constant's name is still
    // at hand after its value has been put in place.
    EXPECT_EQ(sonde.written[0], "SDI_Output_Num");
    EXPECT_EQ(profile.firstLine, 10u);
    EXPECT_EQ(profile.lastLine, 14u);
    EXPECT_TRUE(profile.unreadable.empty());
    // Both numbers come from constants, the offset 55 and the time 60.
    EXPECT_EQ(p.tables[1].interval, (Lines{"55", "60", "Min", "10"}));
    EXPECT_EQ(p.tables[2].outputs[0].args, (Lines{"1", "BattV", "FP2", "False", "False"}));
}

TEST(DataTables, KeywordsInAnyCaseAndCommentsAndBlankLinesNeverCount)
{
    // The count is written N but declared as n, so constants are found whatever their case. The
    // commented-out Sample must not become an output, and the comma and apostrophe inside the
    // FieldNames text must neither split the argument nor start a comment.
    const std::string odd = "const n = 3\n"
                            "CONST Later = 7 'declared before its use below\n"
                            "dataTable ( Hourly , True , -1 ) ' a comment ( with ) parens\n"
                            "\n"
                            "  ' Sample (99,Nothing,FP2)\n"
                            "  datainterval(0,Later,min,10)\n"
                            "  AVERAGE (N, Temp(), FP2, False)\n"
                            "  FieldNames (\"a,b 'c\")\n"
                            "endtable\n";
    const Program p = readProgram(lines(odd));
    ASSERT_EQ(p.tables.size(), 1u);
    const DataTable& t = p.tables[0];
    EXPECT_EQ(t.name, "Hourly");
    EXPECT_EQ(t.interval, (Lines{"0", "7", "min", "10"}));
    ASSERT_EQ(t.outputs.size(), 2u);
    EXPECT_EQ(t.outputs[0].count, 3);
    EXPECT_EQ(t.outputs[1].args, (Lines{"\"a,b 'c\""}));
    EXPECT_TRUE(t.unreadable.empty());
    // A comment changed, a blank line added: the same tables.
    EXPECT_TRUE(compareTables(lines(odd), lines("\n" + odd + "' more\n")).empty());
}

TEST(DataTables, ACr1000ProgramReadsTheSameAsItsTemplate)
{
    EXPECT_TRUE(compareTables(lines(program()), lines(withoutComments(program()))).empty());
    // The old side has lost its comment lines and with them its line numbering, yet only the two
    // tables that use SDI_Output_Num are reported.
    const auto changes = compareTables(lines(withoutComments(program("5"))), lines(program("6")));
    EXPECT_EQ(names(changes), (Lines{"Profile", "Parked"}));
}

struct CompareCase {
    const char* name;
    std::string oldProgram, newProgram;
    std::vector<std::string> tables;  // the tables erased, "(removed)" after one the new program lacks
    std::vector<std::string> what;    // what changed in the first of them
};
void PrintTo(const CompareCase& c, std::ostream* os)
{
    *os << c.name;
}

// Swaps the first occurrence only. If the text is not found, the check reports it and replace then
// throws std::out_of_range, because npos lies past the end, so a case cannot quietly compare two
// equal programs.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

class CompareTables : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareTables, NamesTheTablesAndWhatChanged)
{
    const auto changes = compareTables(lines(GetParam().oldProgram), lines(GetParam().newProgram));
    EXPECT_EQ(names(changes), GetParam().tables);
    // An empty result has no first element to look at; the check above has already compared it
    // with the case.
    if (!changes.empty()) {
        EXPECT_EQ(changes[0].what, GetParam().what);
    }
}

// The expected texts join this without blanks of their own, so any spacing around the arrow has to
// come from arrow() itself.
const std::string arrowed = arrow();
const std::string dots = ellipsis();

// Numbers are compared as values, so a count of 6.0 equals 6. A new table erases nothing; a
// removed one is reported under its old name, and when the same definition turns up under another
// name the text says so. A line that cannot be read makes its table count as changed only if the
// two programs differ there: "Minimum 1 BattV" against "Minimum 2 BattV" is reported, the same
// line on both sides is not. A table without its EndTable is reported in the same words as an
// unreadable line.
INSTANTIATE_TEST_SUITE_P(
    Table, CompareTables,
    ::testing::Values(
        CompareCase{"Same", program(), program(), {}, {}},
        CompareCase{"StepDistance", program(), program("6", "60", "0.5"), {}, {}},
        CompareCase{"SameValueOtherText", program(), program("6.0"), {}, {}},
        CompareCase{"CountFromAConstant",
                    program("5"),
                    program("6"),
                    {"Profile", "Parked"},
                    {"Sample (SDI_Output_Num " + dots + "): 5 values" + arrowed + "6"}},
        CompareCase{
            "ParkedInterval", program(), program("6", "30"), {"Parked"}, {"DataInterval 60" + arrowed + "30 Min"}},
        CompareCase{"IntervalUnits",
                    program(),
                    replaced(program(), "(0,60,Min,10)", "(0,1,Hr,10)"),
                    {"Status"},
                    {"DataInterval 60 Min" + arrowed + "1 Hr"}},
        CompareCase{"TriggerAndSize",
                    program(),
                    replaced(program(), "(Status,True,-1)", "(Status,Logging,500)"),
                    {"Status"},
                    {"trigger True" + arrowed + "Logging", "size -1" + arrowed + "500"}},
        CompareCase{"DataType",
                    program(),
                    replaced(program(), "Sample (1,StepNum,Long)", "Sample (1,StepNum,FP2)"),
                    {"Profile"},
                    {"Sample (1,StepNum " + dots + "): data type Long" + arrowed + "FP2"}},
        CompareCase{"OutputAdded",
                    program(),
                    replaced(program(), "  Minimum (1,BattV,FP2,False,False)\n",
                             "  Minimum (1,BattV,FP2,False,False)\n  Sample (1,PanelT,FP2)\n"),
                    {"Status"},
                    {"Sample (1,PanelT,FP2) added"}},
        CompareCase{"OutputRemoved",
                    program(),
                    replaced(program(), "  Sample (1,StepNum,Long)\n", ""),
                    {"Profile"},
                    {"Sample (1,StepNum,Long) removed"}},
        CompareCase{"TableAddedErasesNothing",
                    program(),
                    program() + "DataTable (Daily,True,-1)\n  Sample (1,BattV,FP2)\nEndTable\n",
                    {},
                    {}},
        CompareCase{"TableRemoved",
                    program(),
                    replaced(program(),
                             "DataTable (Status,True,-1)\n  DataInterval (0,60,Min,10)\n  Minimum "
                             "(1,BattV,FP2,False,False)\nEndTable\n",
                             ""),
                    {"Status (removed)"},
                    {"no longer in the new program"}},
        CompareCase{"TableRenamed",
                    program(),
                    replaced(program(), "DataTable (Status,", "DataTable (Health,"),
                    {"Status (removed)"},
                    {"renamed to Health"}},
        CompareCase{"UnreadableLineChanged",
                    replaced(program(), "  Minimum (1,BattV,FP2,False,False)\n", "  Minimum 1 BattV\n"),
                    replaced(program(), "  Minimum (1,BattV,FP2,False,False)\n", "  Minimum 2 BattV\n"),
                    {"Status"},
                    {"\"Minimum 2 BattV\" cannot be read, so the table is counted as changed"}},
        CompareCase{"UnreadableLineAlike",
                    replaced(program(), "  Minimum (1,BattV,FP2,False,False)\n", "  Minimum 1 BattV\n"),
                    replaced(program("6", "60", "0.5"), "  Minimum (1,BattV,FP2,False,False)\n", "  Minimum 1 BattV\n"),
                    {},
                    {}},
        CompareCase{"NoEndTable",
                    program(),
                    replaced(program(), "  Minimum (1,BattV,FP2,False,False)\nEndTable\n",
                             "  Minimum (1,BattV,FP2,False,False)\n"),
                    {"Status"},
                    {"\"DataTable (Status) has no EndTable\" cannot be read, so the table is counted as changed"}}),
    halverd::testing::CaseName());

TEST(DataTables, LinesOfTheChangeAreTheTablesAndTheConstantsThatAlterThem)
{
    const auto changes = compareTables(lines(program("5")), lines(program("6")));
    ASSERT_EQ(changes.size(), 2u);
    // Profile: the constant's line 3 and its own lines 10 to 14.
    EXPECT_EQ(changes[0].newLines, (std::vector<std::size_t>{3, 10, 11, 12, 13, 14}));
    // Changing 5 to 6 moves no line, so the old and new sides must give equal numbers.
    EXPECT_EQ(changes[0].oldLines, changes[0].newLines);
    // The parked interval's constant is not marked for Parked: it stays.
    EXPECT_EQ(changes[1].newLines, (std::vector<std::size_t>{3, 16, 17, 18, 19}));
}

TEST(DataTables, NoticeInWords)
{
    const std::string a = arrow();
    const auto both = compareTables(lines(program("5")), lines(program("6")));
    // The first line names the tables and what to do, then each table gets a line with its
    // reasons. Two tables call for the plural in "tables", "their" and "definitions change"; the
    // single-table notice below checks the singular.
    EXPECT_EQ(erasureNotice("lake-a.cr6", both),
              "Sending lake-a.cr6 to the logger erases the data stored in its tables Profile and Parked (their "
              "definitions change): collect their data first.\n"
              "Profile: Sample (SDI_Output_Num "
                  + dots + "): 5 values" + a + "6.\nParked: Sample (SDI_Output_Num " + dots + "): 5 values" + a + "6.");
    // The short form leaves out the reasons and joins the tables with a comma where the notice
    // uses "and".
    EXPECT_EQ(erasedTablesLine("lake-a.cr6", both), "erases tables: lake-a.cr6: Profile, Parked");

    const auto one = compareTables(lines(program()), lines(program("6", "30")));
    EXPECT_EQ(erasureNotice("lake-a.cr6", one),
              "Sending lake-a.cr6 to the logger erases the data stored in its table Parked (its definition "
              "changes): collect its data first.\nParked: DataInterval 60"
                  + a + "30 Min.");

    // Two kinds of loss at once: the count goes from 6 to 5, which changes Profile and Parked, and
    // Status is gone under its old name because it is now called Health.
    const auto gone =
        compareTables(lines(program()), lines(replaced(program("5"), "DataTable (Status,", "DataTable (Health,")));
    // Only the text before the first line break is compared, which is the sentence that has to put
    // both kinds of loss together.
    EXPECT_EQ(erasureNotice("met.cr1x", gone).substr(0, erasureNotice("met.cr1x", gone).find('\n')),
              "Sending met.cr1x to the logger erases the data stored in its tables Profile, Parked and Status (the "
              "definitions of Profile and Parked change; the new program no longer has Status): collect their data "
              "first.");
    // Without changes there is no notice, so the text is empty rather than a sentence that names
    // no table.
    EXPECT_EQ(erasureNotice("lake-a.cr6", {}), "");
}

}  // namespace
