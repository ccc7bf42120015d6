/*
 * Reads logger programs into tables and constants, then compares two of them to tell which tables'
 * records the logger would erase. readProgram collects the constants first and then walks the
 * lines with at most one table open, putting the constants' values into its arguments.
 * compareTables pairs the tables by name and lets describeTable put the differences in words; an
 * empty list of words is itself the verdict that a table stays. The resulting TableChange list, in
 * the old program's order, is what erasureNotice and erasedTablesLine turn into messages.
 */
#include "programs/DataTables.h"

#include "text/TemplateLine.h"

#include "text/LineDiff.h"
#include "text/NumText.h"
#include "text/PathText.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string_view>

namespace halverd::datatables {

namespace {

using numtext::trimBlanks;

bool isNameStart(char c)
{
    // The cast is needed because std::isalpha is undefined for a negative char, which a byte above
    // 127 can be.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool isNamePart(char c)
{
    return isNameStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Serves comparisons, so that messages can keep the spelling of the program. It works byte by byte
// and keeps the length, which lets readProgram cut a keyword off the original text by the size of
// its lowered copy.
std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The line without its comment (an apostrophe outside double quotes), blanks
// cut at both ends.
std::string_view code(std::string_view line)
{
    return trimBlanks(beforeComment(line));
}

// The name at the start of `text`; empty when it starts with none.
std::string_view leadingName(std::string_view text)
{
    if (text.empty() || !isNameStart(text[0]))
        return {};
    std::size_t n = 1;
    while (n < text.size() && isNamePart(text[n]))
        ++n;
    return text.substr(0, n);
}

// The arguments between the outer parentheses, split at the commas that
// stand outside inner parentheses and quotes, each trimmed.
std::vector<std::string> splitArgs(std::string_view inner)
{
    // readCall has already checked the parentheses and quotes, so the depth never drops below zero
    // here and no quote stays open.
    std::vector<std::string> out;
    int depth = 0;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= inner.size(); ++i) {
        // The loop runs one step past the end and sees a comma there, so the last argument is
        // stored by the same branch as the others: "Name,Trigger,Size" gives three.
        const char c = i < inner.size() ? inner[i] : ',';
        if (c == '"')
            quoted = !quoted;
        // A doubled quote inside a text switches the flag off and on again, so a comma after it
        // still belongs to the text.
        if (quoted)
            continue;
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (c == ',' && depth == 0) {
            out.emplace_back(trimBlanks(inner.substr(start, i - start)));
            start = i + 1;
        }
    }
    // "()" yields a single empty argument, which means no arguments. Empty arguments between
    // commas are kept, as "a,,b" must leave "b" in third place.
    if (out.size() == 1 && out[0].empty())
        out.clear();
    return out;
}

// An instruction: a name, then nothing or its arguments in parentheses that
// close at the end of the line.
struct Call {
    std::string name;
    std::vector<std::string> args;
};

// Nothing is returned for text that is not an instruction, such as "x = 5", while a bare name is a
// call without arguments. readProgram relies on the difference to tell unreadable lines from plain
// ones.
std::optional<Call> readCall(std::string_view text)
{
    const std::string_view name = leadingName(text);
    if (name.empty())
        return std::nullopt;
    std::string_view rest = trimBlanks(text.substr(name.size()));
    Call call{std::string(name), {}};
    if (rest.empty())
        return call;
    // Passing this test means at least two characters, one of each kind, so the size less 2
    // further down cannot wrap around.
    if (rest.front() != '(' || rest.back() != ')')
        return std::nullopt;
    // The parenthesis that opens must be the one that closes at the end.
    int depth = 0;
    bool quoted = false;
    // "(A)+(B)" also starts with "(" and ends with ")", but its depth is back to 0 at index 2 of 7
    // and it is refused. The decrement is part of the condition and must stay ahead of the
    // position test, or closing parentheses would go uncounted.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '"')
            quoted = !quoted;
        else if (!quoted && rest[i] == '(')
            ++depth;
        else if (!quoted && rest[i] == ')' && --depth == 0 && i + 1 != rest.size())
            return std::nullopt;
    }
    // Catches a final parenthesis that does not close the first one, for example because it stands
    // inside an unclosed quote.
    if (depth != 0 || quoted)
        return std::nullopt;
    call.args = splitArgs(rest.substr(1, rest.size() - 2));
    return call;
}

// The output instructions whose first argument is the number of values,
// then the variable and the data type.
bool countsValues(const std::string& instruction)
{
    // Entries must be in lower case, as the lookup lowers the instruction first. Being listed here
    // also decides how identity matches an instruction and how describeOutput words its change.
    static const std::set<std::string> named{"sample", "average", "maximum",      "minimum", "totalize",  "stddev",
                                             "median", "moment",  "samplemaxmin", "etsz",    "covariance"};
    return named.count(lower(instruction)) != 0;
}

// Looks constants up regardless of case. It keeps pointers into the vector it was built from, so
// that vector must outlive it and must not grow meanwhile.
class Constants {
public:
    explicit Constants(const std::vector<Constant>& declared)
    {
        // emplace leaves an existing entry alone, so the first of several declarations of a name
        // counts. linesOf stops at the first one as well.
        for (const auto& c : declared)
            byName_.emplace(lower(c.name), &c);
    }

    // `text` with every constant's name (outside quotes) replaced by its
    // value, itself resolved, and the blanks outside quotes left out; the
    // constants used are added to `used`.
    std::string resolve(std::string_view text, std::set<std::string>& used, int depth = 0) const
    {
        std::string out;
        bool quoted = false;
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c == '"')
                quoted = !quoted;
            // The flag is already off at a closing quote, hence the second test: it copies that
            // quote along with the text, blanks included.
            if (quoted || c == '"') {
                out += c;
                ++i;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
                continue;
            }
            // A name, not the tail of a number such as 1E5 or &H0012.
            if (isNameStart(c) && (out.empty() || !isNamePart(out.back()))) {
                std::size_t n = i + 1;
                while (n < text.size() && isNamePart(text[n]))
                    ++n;
                const std::string_view name = text.substr(i, n - i);
                auto known = byName_.find(lower(name));
                // The limit ends constants that refer to each other, such as A = B with B = A:
                // after 16 nested replacements the name is left as it stands.
                if (known != byName_.end() && depth < 16) {
                    // The declared spelling is stored, so "num" and "NUM" count once. Constants
                    // reached through another constant's value are added too, so a size of A with
                    // A = B*2 records both A and B.
                    used.insert(known->second->name);
                    out += resolve(known->second->value, used, depth + 1);
                } else {
                    out += name;
                }
                i = n;
                continue;
            }
            out += c;
            ++i;
        }
        return out;
    }

private:
    std::map<std::string, const Constant*> byName_;
};

// Gives nothing for a fraction, a name or an expression: "60.0" is 60, but "2.5" differs from its
// truncated 2.
std::optional<long long> wholeNumber(const std::string& text)
{
    auto v = numtext::readDecimal(text);
    if (!v || *v != static_cast<double>(static_cast<long long>(*v)))
        return std::nullopt;
    return static_cast<long long>(*v);
}

// Two arguments with the constants in place give the same definition: the
// same text (names regardless of case, quoted text exactly) or the same
// number ("60" and "60.0").
bool sameArg(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    if (a.find('"') == std::string::npos && b.find('"') == std::string::npos && lower(a) == lower(b))
        return true;
    auto x = numtext::readDecimal(a), y = numtext::readDecimal(b);
    return x && y && *x == *y;
}

bool sameArgs(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // The sizes must be compared first, since this form of std::equal reads as many elements from
    // b as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameArg);
}

std::string joined(const std::vector<std::string>& parts, const std::string& between)
{
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : between) + p;
    return out;
}

// A character the messages use, in the system's encoding; `fallback` where
// its code page lacks it.
std::string glyph(std::string_view utf8, const char* fallback)
{
    // An empty result or a question mark is taken as the sign that the character could not be
    // converted.
    std::string local = pathtext::forFile(pathtext::fromUtf8(utf8));
    return local.empty() || local.find('?') != std::string::npos ? std::string(fallback) : local;
}

std::string asWritten(const Output& o)
{
    return o.written.empty() ? o.processing : o.processing + " (" + joined(o.written, ",") + ")";
}

// An instruction named by its first argument (and its variable when the
// first is a plain number): "Sample (SDI_Output_Num …)".
std::string label(const Output& o)
{
    if (o.written.empty())
        return o.processing;
    // A count alone would not tell two instructions apart, so "1" is followed by the variable, as
    // in "Sample (1,Level …)".
    std::string head = o.written[0];
    if (o.written.size() > 1 && numtext::readDecimal(head))
        head += "," + o.written[1];
    return o.processing + " (" + head + " " + ellipsis() + ")";
}

std::string valuesWord(long long n)
{
    return std::to_string(n) + (n == 1 ? " value" : " values");
}

// An output instruction's identity, by which the instructions of two
// programs are matched: the instruction and its variable.
std::string identity(const Output& o)
{
    std::string id = lower(o.processing) + "|";
    // Count and data type are left out on purpose of the match: Sample (1,X,FP2) and Sample
    // (1,X,IEEE4) pair up, and describeOutput reports the new type instead of one instruction
    // removed and another added.
    if (countsValues(o.processing) && o.written.size() > 1) {
        // The variable is taken as written, so an index given by a constant still matches when
        // that constant's value changes; the resolved arguments then show the difference.
        std::string v = lower(o.written[1]);
        v.erase(std::remove_if(v.begin(), v.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                v.end());
        return id + v;
    }
    // Other instructions are matched by all their arguments, so a changed value shows as one
    // removed and one added. Only a difference in case is lost here, and describeOutput still
    // finds it within quoted text.
    return id + lower(joined(o.args, ","));
}

void describeOutput(const Output& o, const Output& n, std::vector<std::string>& what)
{
    if (sameArgs(o.args, n.args))
        return;
    // `at` keeps the last differing position, so it is meaningful only when exactly one argument
    // differs.
    std::size_t differ = 0, at = 0;
    for (std::size_t k = 0; k < std::max(o.args.size(), n.args.size()); ++k)
        if (k >= o.args.size() || k >= n.args.size() || !sameArg(o.args[k], n.args[k]))
            ++differ, at = k;
    const bool counts = countsValues(n.processing) && o.args.size() == n.args.size();
    // (12,Temp,FP2) against (16,Temp,FP2) differs only at position 0 and reads "12 values → 16".
    // When either count is not a whole number, the full argument lists are shown instead.
    if (counts && differ == 1 && at == 0 && o.count && n.count)
        what.push_back(label(n) + ": " + valuesWord(*o.count) + arrow() + std::to_string(*n.count));
    else if (counts && differ == 1 && at == 2)
        what.push_back(label(n) + ": data type " + o.args[2] + arrow() + n.args[2]);
    else
        what.push_back(label(n) + ": (" + joined(o.args, ",") + ")" + arrow() + "(" + joined(n.args, ",") + ")");
}

void describeInterval(const DataTable& o, const DataTable& n, std::vector<std::string>& what)
{
    if (sameArgs(o.interval, n.interval))
        return;
    // The lists are known to differ, so at most one of them is empty.
    if (o.interval.empty()) {
        what.push_back("DataInterval (" + joined(n.interval, ",") + ") added");
        return;
    }
    if (n.interval.empty()) {
        what.push_back("DataInterval (" + joined(o.interval, ",") + ") removed");
        return;
    }
    // The wording below goes by position and needs all four arguments on both sides.
    if (o.interval.size() != 4 || n.interval.size() != 4) {
        what.push_back("DataInterval (" + joined(o.interval, ",") + ")" + arrow() + "(" + joined(n.interval, ",")
                       + ")");
        return;
    }
    // The old unit is named only when it changes: "60 → 30 Min", but "60 Sec → 1 Min". With the
    // offset and lapses tested after it, all four positions are covered, so a differing interval
    // always adds a phrase.
    const bool units = !sameArg(o.interval[2], n.interval[2]);
    if (units || !sameArg(o.interval[1], n.interval[1]))
        what.push_back("DataInterval " + o.interval[1] + (units ? " " + o.interval[2] : "") + arrow() + n.interval[1]
                       + " " + n.interval[2]);
    if (!sameArg(o.interval[0], n.interval[0]))
        what.push_back("DataInterval offset " + o.interval[0] + arrow() + n.interval[0] + " " + n.interval[2]);
    if (!sameArg(o.interval[3], n.interval[3]))
        what.push_back("DataInterval lapses " + o.interval[3] + arrow() + n.interval[3]);
}

// What changed in a table kept by name; empty when its definition stays.
std::vector<std::string> describeTable(const DataTable& o, const DataTable& n)
{
    // Callers take an empty list as "unchanged", so any new kind of difference has to add a phrase
    // here or the table's erasure goes unreported.
    std::vector<std::string> what;
    if (!sameArg(o.trigger, n.trigger))
        what.push_back("trigger " + o.trigger + arrow() + n.trigger);
    if (!sameArg(o.size, n.size))
        what.push_back("size " + o.size + arrow() + n.size);
    describeInterval(o, n, what);

    std::vector<std::string> oldIds, newIds;
    for (const auto& out : o.outputs)
        oldIds.push_back(identity(out));
    for (const auto& out : n.outputs)
        newIds.push_back(identity(out));
    // Comparing the identities as sequences makes the order of the instructions count. The line
    // numbers in the result start at 1, hence the subtractions.
    for (const auto& d : linediff::diffLines(oldIds, newIds)) {
        switch (d.kind) {
        case linediff::DiffLine::Kind::Same:
            describeOutput(o.outputs[d.oldLine - 1], n.outputs[d.newLine - 1], what);
            break;
        case linediff::DiffLine::Kind::Removed:
            what.push_back(asWritten(o.outputs[d.oldLine - 1]) + " removed");
            break;
        case linediff::DiffLine::Kind::Added:
            what.push_back(asWritten(n.outputs[d.newLine - 1]) + " added");
            break;
        case linediff::DiffLine::Kind::Skipped:
            break;
        }
    }
    // A line that cannot be read may hold anything: the table stays only
    // when every such line reads the same in both programs.
    if (o.unreadable != n.unreadable) {
        // The new program's lines are quoted, and the old ones only when the new table has none.
        // As the lists differ, the chosen one is not empty.
        for (const auto& line : n.unreadable.empty() ? o.unreadableWritten : n.unreadableWritten)
            what.push_back("\"" + line + "\" cannot be read, so the table is counted as changed");
    }
    return what;
}

// Stricter than describeTable, which accepts unreadable lines that agree: one such line on either
// side rules out a rename. The tables' names are not compared.
bool sameDefinition(const DataTable& a, const DataTable& b)
{
    if (!a.unreadable.empty() || !b.unreadable.empty())
        return false;
    return describeTable(a, b).empty();
}

// The lines of a program that belong to a table's change: its own lines and
// the declarations of the constants it uses that are not declared alike in
// `other`.
std::vector<std::size_t> linesOf(const DataTable& table, const Program& program, const Program* other)
{
    std::vector<std::size_t> lines;
    for (std::size_t l = table.firstLine; l <= table.lastLine && l != 0; ++l)
        lines.push_back(l);
    for (const auto& name : table.constants) {
        for (const auto& c : program.constants) {
            if (lower(c.name) != lower(name))
                continue;
            bool same = false;
            // Values are compared as declared, not resolved. If B = A*2 stays and A changes, the
            // table uses both but only A's declaration is listed. Without another program, every
            // declaration the table uses is listed.
            if (other)
                for (const auto& d : other->constants)
                    same = same || (lower(d.name) == lower(name) && sameArg(d.value, c.value));
            if (!same)
                lines.push_back(c.line);
            break;
        }
    }
    // Declarations are added after the table's own lines and may even stand among them, so the
    // list is put in order and repeats are dropped.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// The pointer refers into `p` and is valid only while its tables stay in place; null means no
// table of that name.
const DataTable* findTable(const Program& p, const std::string& name)
{
    for (const auto& t : p.tables)
        if (lower(t.name) == lower(name))
            return &t;
    return nullptr;
}

}  // namespace

// Reading never fails: inside a table, a line that cannot be read goes to its unreadable list, and
// outside one everything but constants and DataTable lines is passed over.
Program readProgram(const std::vector<std::string>& lines)
{
    Program program;
    // The constants first: a table may use one declared further down.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = code(lines[i]);
        if (lower(leadingName(text)) != "const")
            continue;
        // 5 is the length of "const"; the whole leading word was compared, so a word that merely
        // begins with it does not get here.
        text = trimBlanks(text.substr(5));
        const std::string_view name = leadingName(text);
        const std::string_view rest = trimBlanks(text.substr(name.size()));
        if (name.empty() || rest.empty() || rest.front() != '=')
            continue;
        program.constants.push_back({std::string(name), std::string(trimBlanks(rest.substr(1))), i + 1});
    }
    // Built only now because it points into program.constants, which must be complete.
    const Constants constants(program.constants);

    // The open table, null between tables. A table is added only while this is null, so growing
    // the vector cannot leave it dangling.
    DataTable* table = nullptr;
    std::set<std::string> used;
    auto resolve = [&](const std::string& text) { return constants.resolve(text, used); };
    // Needs an open table. Clearing `used` keeps this table's constants from being credited to the
    // next one.
    auto close = [&](std::size_t last) {
        table->lastLine = last;
        table->constants.assign(used.begin(), used.end());
        table = nullptr;
        used.clear();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = code(lines[i]);
        if (text.empty())
            continue;
        const std::string keyword = lower(leadingName(text));
        if (!table) {
            if (keyword != "datatable")
                continue;
            program.tables.emplace_back();
            table = &program.tables.back();
            table->firstLine = i + 1;
            auto call = readCall(text);
            // The table stays open even when its first line cannot be read, so that its
            // instructions up to EndTable are still collected and compared.
            if (!call || call->args.size() < 3) {
                table->unreadable.push_back(resolve(std::string(text)));
                table->unreadableWritten.emplace_back(text);
                table->name = call && !call->args.empty() ? call->args[0] : "(unnamed)";
                continue;
            }
            table->name = call->args[0];
            table->trigger = resolve(call->args[1]);
            table->size = resolve(call->args[2]);
            // Arguments beyond the size have no field of their own; kept as unreadable, they still
            // take part in the comparison.
            for (std::size_t k = 3; k < call->args.size(); ++k) {
                table->unreadable.push_back(resolve(call->args[k]));
                table->unreadableWritten.push_back(call->args[k]);
            }
            continue;
        }
        // Only a bare EndTable closes the table.
        if (keyword == "endtable" && trimBlanks(text.substr(keyword.size())).empty()) {
            close(i + 1);
            continue;
        }
        auto call = readCall(text);
        // A DataTable line inside an open table starts no new one; the lines up to the next
        // EndTable count towards the table already open.
        if (!call || keyword == "datatable") {
            table->unreadable.push_back(resolve(std::string(text)));
            table->unreadableWritten.emplace_back(text);
            continue;
        }
        if (keyword == "datainterval") {
            // Arguments are appended, so a second DataInterval makes more than four and
            // describeInterval then shows the lists whole.
            for (const auto& a : call->args)
                table->interval.push_back(resolve(a));
            continue;
        }
        Output out;
        out.processing = call->name;
        out.written = call->args;
        for (const auto& a : call->args)
            out.args.push_back(resolve(a));
        // With Const NUM = 12, Sample (NUM,Temp(),IEEE4) gives count 12, variable "Temp()" and
        // data type "IEEE4".
        if (countsValues(out.processing) && !out.args.empty()) {
            out.count = wholeNumber(out.args[0]);
            if (out.written.size() > 1)
                out.variable = out.written[1];
            if (out.args.size() > 2)
                out.dataType = out.args[2];
        }
        out.line = i + 1;
        table->outputs.push_back(std::move(out));
    }
    // The program ended inside a table. The fault is recorded as a line, so two programs that both
    // lack this EndTable still compare as equal.
    if (table) {
        table->unreadable.push_back("DataTable (" + table->name + ") has no EndTable");
        table->unreadableWritten.push_back(table->unreadable.back());
        close(lines.size());
    }
    return program;
}

std::vector<TableChange> compareTables(const Program& oldProgram, const Program& newProgram)
{
    std::vector<TableChange> out;
    // Going through the old tables alone leaves out tables that are new, which have no records to
    // lose.
    for (const auto& o : oldProgram.tables) {
        TableChange change;
        change.table = o.name;
        if (const DataTable* n = findTable(newProgram, o.name)) {
            change.what = describeTable(o, *n);
            if (change.what.empty())
                continue;
            change.oldLines = linesOf(o, oldProgram, &newProgram);
            change.newLines = linesOf(*n, newProgram, &oldProgram);
        } else {
            change.removed = true;
            // A table of the same definition under a name the old program
            // does not have is the same table renamed.
            for (const auto& n : newProgram.tables)
                if (!findTable(oldProgram, n.name) && sameDefinition(o, n)) {
                    // A renamed table still counts as removed, as its records are lost under the
                    // old name; the phrase only explains why.
                    change.what.push_back("renamed to " + n.name);
                    break;
                }
            if (change.what.empty())
                change.what.push_back("no longer in the new program");
            change.oldLines = linesOf(o, oldProgram, nullptr);
        }
        out.push_back(std::move(change));
    }
    return out;
}

std::vector<TableChange> compareTables(const std::vector<std::string>& oldLines,
                                       const std::vector<std::string>& newLines)
{
    return compareTables(readProgram(oldLines), readProgram(newLines));
}

const std::string& ellipsis()
{
    // Converted once, on the first call; the reference stays valid afterwards.
    static const std::string e = glyph("\xe2\x80\xa6", "...");
    return e;
}

const std::string& arrow()
{
    static const std::string a = " " + glyph("\xe2\x86\x92", "->") + " ";
    return a;
}

std::string namesInWords(const std::vector<std::string>& names)
{
    std::string out;
    // The first name is tested before the last, so a single name gets no joining word.
    for (std::size_t k = 0; k < names.size(); ++k)
        out += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    return out;
}

std::string erasureNotice(const std::string& programName, const std::vector<TableChange>& changes)
{
    if (changes.empty())
        return {};
    std::vector<std::string> all, changed, removed;
    for (const auto& c : changes) {
        all.push_back(c.table);
        (c.removed ? removed : changed).push_back(c.table);
    }
    const bool one = all.size() == 1;
    std::string why;
    // `changes` is not empty, so at least one of the two lists has a name and the three wordings
    // cover every case.
    if (!changed.empty() && removed.empty())
        why = one ? "its definition changes" : "their definitions change";
    else if (changed.empty())
        why = one ? "the new program no longer has it" : "the new program no longer has them";
    else
        why = (changed.size() == 1 ? "the definition of " + changed[0] + " changes"
                                   : "the definitions of " + namesInWords(changed) + " change")
              + "; the new program no longer has " + namesInWords(removed);
    std::string text = "Sending " + programName + " to the logger erases the data stored in its table"
                       + (one ? " " : "s ") + namesInWords(all) + " (" + why + "): collect " + (one ? "its" : "their")
                       + " data first.";
    for (const auto& c : changes)
        text += "\n" + c.table + ": " + joined(c.what, "; ") + ".";
    return text;
}

// The prefix is returned even without changes, so a caller that wants no line then must test the
// list first.
std::string erasedTablesLine(const std::string& programName, const std::vector<TableChange>& changes)
{
    std::vector<std::string> names;
    for (const auto& c : changes)
        names.push_back(c.table);
    return "erases tables: " + programName + ": " + joined(names, ", ");
}

}  // namespace halverd::datatables
