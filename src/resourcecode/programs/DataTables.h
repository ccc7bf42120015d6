#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The data tables of a logger program, as the logger sees them. A logger
// keeps the records of each table of the program it runs; when it is sent a
// program in which a table's definition differs (its trigger, size, interval
// or output instructions) or which no longer has the table, it erases that
// table's records. Reading the `DataTable (Name,Trigger,Size) ... EndTable`
// blocks of the program on disk and of the program Finish writes tells the
// engineer which tables' data to collect before the new program is sent.
//
// The program's own `Const NAME = value` declarations are put in place of
// their names, so that a table sized by a constant changes with the constant.
// Comments (an apostrophe outside double quotes, to the end of the line) and
// blank lines never count, and keywords are read regardless of case, as the
// logger's compiler reads them: a CR1000 program, whose comment lines the
// writer leaves out, reads as the same tables.
namespace halverd::datatables {

// One instruction inside a table other than DataInterval: an output
// instruction (Sample, Average, Maximum, ...) or any other (FieldNames,
// CardOut, OpenInterval, ...).
struct Output {
    std::string processing;            // the instruction's name as written ("Sample")
    std::vector<std::string> written;  // its arguments as written
    std::vector<std::string> args;     // the same with the constants' values in place of their names
    std::optional<long long> count;    // the number of values (the first argument) of an output instruction
    std::string variable;              // an output instruction's variable as written ("SondeData()")
    std::string dataType;              // an output instruction's data type ("IEEE4")
    std::size_t line = 0;              // the program's line, from 1
};

struct DataTable {
    std::string name;     // as written
    std::string trigger;  // with constants in place
    std::string size;     // with constants in place
    // DataInterval's arguments (offset, interval, units, lapses) with
    // constants in place; empty without a DataInterval.
    std::vector<std::string> interval;
    std::vector<Output> outputs;
    // Lines inside the table that cannot be read as an instruction, with the
    // constants' values in place; and the faults of the table itself (no
    // EndTable, a DataTable line that cannot be read), in words.
    std::vector<std::string> unreadable;
    std::vector<std::string> unreadableWritten;  // the same as written, for messages
    std::size_t firstLine = 0, lastLine = 0;     // the DataTable and EndTable lines, from 1
    // The constants the table's definition uses, by name as declared.
    std::vector<std::string> constants;
};

// The constants of a program: each name (compared regardless of case) with
// its value as written and the line declaring it.
struct Constant {
    std::string name;
    std::string value;
    std::size_t line = 0;
};

struct Program {
    std::vector<DataTable> tables;
    std::vector<Constant> constants;
};

// Reads the program's lines (without line ends).
Program readProgram(const std::vector<std::string>& lines);

// What a new program does to one table of the program it replaces.
struct TableChange {
    std::string table;              // its name in the old program
    bool removed = false;           // the new program has no table of that name
    std::vector<std::string> what;  // what changed, in words ("DataInterval 60 → 30 Min")
    // The lines of each program that belong to the change: the table's own
    // lines and the declarations of the constants whose change alters it.
    std::vector<std::size_t> oldLines, newLines;
};

// The tables of `oldProgram` whose records the logger erases when it is sent
// `newProgram`, in the old program's order; nothing when every table stays.
// A table holding a line that cannot be read counts as changed unless that
// line reads the same in both programs.
std::vector<TableChange> compareTables(const Program& oldProgram, const Program& newProgram);

// The same from the programs' lines.
std::vector<TableChange> compareTables(const std::vector<std::string>& oldLines,
                                       const std::vector<std::string>& newLines);

// What the Review page says for a program that erases tables: "Sending
// lake-a.cr6 to the logger erases the data stored in its tables Profile and
// Parked (their definitions change): collect their data first.", then a line
// per table with what changed in it. Empty when `changes` is.
std::string erasureNotice(const std::string& programName, const std::vector<TableChange>& changes);

// The line `regenerate` prints: "erases tables: lake-a.cr6: Profile, Parked".
std::string erasedTablesLine(const std::string& programName, const std::vector<TableChange>& changes);

// " → " between an old and a new value, in the system's encoding (" -> "
// where its code page has no arrow).
const std::string& arrow();

// "…" after the first argument of an instruction named in a message, in the
// system's encoding ("..." where its code page lacks it).
const std::string& ellipsis();

// "A", "A and B", "A, B and C".
std::string namesInWords(const std::vector<std::string>& names);

}  // namespace halverd::datatables
