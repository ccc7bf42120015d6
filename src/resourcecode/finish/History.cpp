/*
 * Keeps a station's history as numbered CSV files and turns them back into entries. An entry takes
 * one row per item, with the entry's own columns repeated in each row, so formatEntry spreads an
 * entry out and parseHistory gathers adjacent rows of the same number together again. append ties
 * the parts together: findHistory picks the file to extend, formatEntry makes the new rows, and
 * the caller's writer gets the whole new content. A file that cannot be parsed is never extended;
 * the history goes on in the next number. stationAnswers and changedAnswers work apart from the
 * files and compare two station texts to produce answer items.
 */
#include "finish/History.h"

#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/PathText.h"
#include "text/TextFile.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace halverd::history {

namespace {

// The columns of every row, as the header row names them.
const std::vector<std::string>& header()
{
    // formatEntry writes this row and parseHistory demands an exact match with it, so renaming,
    // adding or moving a column makes existing histories unreadable. The order must also agree
    // with the field list in formatEntry and with the indexes f[0] to f[16] in parseHistory.
    static const std::vector<std::string> h{
        "Entry",        "Time (UTC)", "User",   "Computer", "Program", "Version", "Profile code version",
        "Met revision", "Written by", "Reason", "Item",     "Section", "Name",    "Old value",
        "New value",    "SHA-256",    "Change"};
    return h;
}

// Quotes a value only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a"b becomes "a""b". csvRows undoes exactly this, so a reason of several lines survives
// being written and read.
std::string csvField(const std::string& value)
{
    if (value.find_first_of(",\"\r\n") == std::string::npos)
        return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string csvRow(const std::vector<std::string>& fields, std::string_view lineEnd)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += ',';
        out += csvField(fields[i]);
    }
    return out + std::string(lineEnd);
}

// Being noreturn, it lets itemKind end with this call instead of a return value.
[[noreturn]] void damaged(const std::string& name, const std::string& why)
{
    throw WizardError("The history \"" + name + "\" cannot be read: " + why + ".");
}

// The rows of an RFC 4180 text; a row ends at CR LF or LF outside quotes.
std::vector<std::vector<std::string>> csvRows(std::string_view text, const std::string& name)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // quoted is true between the opening and closing quote. wasQuoted stays true until the field
    // ends, which tells a finished "" from a field not yet begun.
    bool quoted = false, wasQuoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one quote and leaves the field open, so both
                // characters are skipped here; a single quote closes the field.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    i += 2;
                    continue;
                }
                quoted = false;
            } else {
                field += c;
            }
            ++i;
            continue;
        }
        if (c == '"') {
            if (!field.empty() || wasQuoted)
                damaged(name, "a quote stands inside a field of row " + std::to_string(rows.size() + 1));
            quoted = wasQuoted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            row.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
            rows.push_back(std::move(row));
            // A moved-from vector has an unspecified content, so it is cleared before the next row
            // is gathered.
            row.clear();
            if (c == '\r')
                ++i;
        } else {
            if (wasQuoted)
                damaged(name, "text follows a quoted field in row " + std::to_string(rows.size() + 1));
            field += c;
        }
        ++i;
    }
    if (quoted)
        damaged(name, "a quoted field is not closed");
    // Each row formatEntry writes ends with a line end, so anything left over here means a partly
    // written file. Text that is empty altogether passes and gives no rows.
    if (!field.empty() || !row.empty() || wasQuoted)
        damaged(name, "its last row has no line end (it was cut short)");
    return rows;
}

// Finds the kind by comparing with itemWord, so reading and writing share one set of words;
// changing a word there makes files that hold the old one unreadable. `row` counts from 1 with the
// header included.
Item::Kind itemKind(const std::string& word, const std::string& name, std::size_t row)
{
    for (Item::Kind k : {Item::Kind::Answer, Item::Kind::File, Item::Kind::Table})
        if (word == itemWord(k))
            return k;
    damaged(name, "row " + std::to_string(row) + " names the item \"" + word + "\"");
}

bool isThere(const fs::path& file)
{
    // With the error code overload, a path that cannot be examined counts as absent instead of
    // throwing.
    std::error_code ec;
    return fs::exists(file, ec);
}

}  // namespace

const char* itemWord(Item::Kind kind)
{
    switch (kind) {
    case Item::Kind::Answer:
        return "answer";
    case Item::Kind::File:
        return "file written";
    case Item::Kind::Table:
        return "table erased";
    }
    return "";
}

// The first file has no number: n = 1 gives "_History.csv", n = 2 gives "_History-2.csv".
fs::path historyPath(const fs::path& basePath, int n)
{
    return withSuffix(basePath, n <= 1 ? std::string("_History.csv") : "_History-" + std::to_string(n) + ".csv");
}

// An entry without items yields no row at all, so nothing of it, not even its number, would be
// found on reading.
std::string formatEntry(const Entry& e, bool withHeader, std::string_view lineEnd)
{
    std::string out = withHeader ? csvRow(header(), lineEnd) : std::string();
    for (const Item& item : e.items)
        out += csvRow({std::to_string(e.number), e.time, e.user, e.computer, e.program, e.version, e.profileVersion,
                       e.metRevision, e.writtenBy, e.reason, itemWord(item.kind), item.section, item.name,
                       item.oldValue, item.newValue, item.sha256, item.change},
                      lineEnd);
    return out;
}

std::vector<Entry> parseHistory(std::string_view text, const std::string& name)
{
    const auto rows = csvRows(text, name);
    if (rows.empty() || rows.front() != header())
        damaged(name, "its first row is not the history's header row");
    std::vector<Entry> entries;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& f = rows[r];
        if (f.size() != header().size())
            damaged(name, "row " + std::to_string(r + 1) + " has " + std::to_string(f.size()) + " fields, not "
                              + std::to_string(header().size()));
        int number = 0;
        try {
            std::size_t used = 0;
            number = std::stoi(f[0], &used);
            // stoi stops at the first character that is not a digit, so "3x" would pass as 3;
            // comparing the used length turns it into 0. No row can have the number 0, so the
            // check below rejects it.
            if (used != f[0].size())
                number = 0;
        } catch (const std::exception&) {
            number = 0;
        }
        // A row either continues the last entry or begins the next one: after entry 4 only 4 and 5
        // are accepted. A gap or a step back therefore counts as damage.
        const int expected = entries.empty() ? 1 : entries.back().number;
        if (number != expected && number != expected + 1)
            damaged(name, "row " + std::to_string(r + 1) + " is of entry \"" + f[0] + "\" after entry "
                              + std::to_string(entries.empty() ? 0 : entries.back().number));
        // The entry's columns are taken from its first row; later rows of the same number add only
        // their item.
        if (entries.empty() || number != entries.back().number) {
            Entry e;
            e.number = number;
            e.time = f[1];
            e.user = f[2];
            e.computer = f[3];
            e.program = f[4];
            e.version = f[5];
            e.profileVersion = f[6];
            e.metRevision = f[7];
            e.writtenBy = f[8];
            e.reason = f[9];
            entries.push_back(std::move(e));
        }
        Item item;
        item.kind = itemKind(f[10], name, r + 1);
        item.section = f[11];
        item.name = f[12];
        item.oldValue = f[13];
        item.newValue = f[14];
        item.sha256 = f[15];
        item.change = f[16];
        entries.back().items.push_back(std::move(item));
    }
    return entries;
}

// Looks for the newest file and for the newest one that can be read, which may differ. With files
// 1 and 2 on disk and 2 damaged, the entries come from 1, `current` becomes file 3, and
// currentExists stays false, so append starts file 3 with a header and leaves 2 untouched.
Found findHistory(const fs::path& basePath)
{
    Found found;
    // Counting stops at the first missing number, so a file beyond a gap is not seen.
    int last = 0;
    while (isThere(historyPath(basePath, last + 1)))
        ++last;
    found.current = historyPath(basePath, std::max(last, 1));
    bool entriesTaken = false;
    for (int n = last; n >= 1; --n) {
        const fs::path file = historyPath(basePath, n);
        const std::string name = pathtext::forMessage(file);
        try {
            std::string bytes = readWholeFile(file, "history");
            auto entries = parseHistory(bytes, name);
            if (!entriesTaken) {
                found.entries = std::move(entries);
                entriesTaken = true;
            }
            if (n == last) {
                found.currentExists = true;
                // The exact bytes are kept because append puts them unchanged before its new rows
                // and compares them with the disk again.
                found.bytes = std::move(bytes);
            }
        } catch (const std::exception& e) {
            // Only the newest file's failure is reported and moves `current` on; an older one that
            // fails is passed over in the search for entries.
            if (n == last) {
                found.unreadable.push_back(e.what());
                found.current = historyPath(basePath, last + 1);
            }
        }
        if (entriesTaken)
            break;
    }
    return found;
}

// Searches from the newest entry back, so the result is the latest recorded write of that exact
// name; nullopt means the entries given hold none.
std::optional<LastWrite> lastWrite(const std::vector<Entry>& entries, const std::string& fileName)
{
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        for (const Item& item : e->items)
            if (item.kind == Item::Kind::File && item.name == fileName)
                return LastWrite{e->time, item.sha256};
    return std::nullopt;
}

// Keeps the answers in file order, each under its section and key. Lines without "=" are skipped,
// and a key before the first section gets an empty section name.
Answers stationAnswers(std::string_view text)
{
    Answers out;
    std::string section;
    while (!text.empty()) {
        const auto lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        // The split is at the first "=", so Name=Lake=A gives the key Name and the value Lake=A.
        // Spaces around either part are kept.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        out.push_back({{section, std::string(line.substr(0, eq))}, std::string(line.substr(eq + 1))});
    }
    return out;
}

// Lists added and altered answers in the order of `after`, then removed ones in the order of
// `before`. From A=1, B=2 to B=3, C=4 it gives B "2" to "3", C "" to "4", and A "1" to "". An
// absent answer is recorded as an empty value.
std::vector<Item> changedAnswers(std::string_view before, std::string_view after)
{
    const Answers oldAnswers = stationAnswers(before);
    const Answers newAnswers = stationAnswers(after);
    // Building the map from a range keeps the first value of a repeated key.
    std::map<std::pair<std::string, std::string>, std::string> old(oldAnswers.begin(), oldAnswers.end());
    std::vector<Item> out;
    auto answer = [](const std::pair<std::string, std::string>& key, std::string o, std::string n) {
        Item item;
        item.kind = Item::Kind::Answer;
        item.section = key.first;
        item.name = key.second;
        item.oldValue = std::move(o);
        item.newValue = std::move(n);
        return item;
    };
    std::map<std::pair<std::string, std::string>, bool> seen;
    for (const auto& [key, value] : newAnswers) {
        seen[key] = true;
        auto it = old.find(key);
        if (it == old.end())
            out.push_back(answer(key, "", value));
        else if (it->second != value)
            out.push_back(answer(key, it->second, value));
    }
    for (const auto& [key, value] : oldAnswers)
        if (!seen.count(key))
            out.push_back(answer(key, value, ""));
    return out;
}

// Returns the file written, which may be a new number. The number in the entry passed in is
// ignored and set here. An exception from `write` goes straight to the caller and is not retried.
fs::path append(const fs::path& basePath, Entry entry, const Writer& write)
{
    // A writer that appends after us between our read and our rename is
    // caught by reading again just before the rename; the read is then redone.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const Found found = findHistory(basePath);
        // Numbering starts again at 1 in every new file, since parseHistory checks the sequence
        // within one file only.
        entry.number = 1;
        if (found.currentExists) {
            const auto entries = parseHistory(found.bytes, pathtext::forMessage(found.current));
            entry.number = entries.empty() ? 1 : entries.back().number + 1;
        }
        const std::string bytes = found.bytes + formatEntry(entry, !found.currentExists, kSystemLineEnd);
        std::string now;
        bool there = isThere(found.current);
        if (there) {
            try {
                now = readWholeFile(found.current, "history");
            } catch (const std::exception&) {
                // A file that exists but cannot be read just now uses up one attempt, and the
                // search starts afresh.
                continue;
            }
        }
        // For a new file both sides must be absent and empty; if another writer has made it
        // meanwhile, `there` differs and the next attempt finds that file and extends it.
        if (there != found.currentExists || now != found.bytes)
            continue;
        write(found.current, bytes);
        return found.current;
    }
    throw WizardError("The history \"" + pathtext::forMessage(historyPath(basePath))
                      + "\" kept changing while Halverd added an entry; no entry was added.");
}

// Gives the entries as plain text, newest first, with a blank line after each. Missing versions
// show as "-", while an empty reason leaves out its line.
std::string describe(const std::vector<Entry>& entries)
{
    std::string out;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        out += "Entry " + std::to_string(e->number) + ", " + e->time + ": " + e->writtenBy + " by " + e->user + " on "
               + e->computer + " (" + e->program + " " + e->version + ")\n";
        out += "  Profile code version " + (e->profileVersion.empty() ? "-" : e->profileVersion) + ", met revision "
               + (e->metRevision.empty() ? "-" : e->metRevision) + "\n";
        if (!e->reason.empty())
            out += "  Reason: " + e->reason + "\n";
        for (const Item& i : e->items) {
            switch (i.kind) {
            case Item::Kind::Answer:
                out +=
                    "  answer [" + i.section + "] " + i.name + ": \"" + i.oldValue + "\" -> \"" + i.newValue + "\"\n";
                break;
            case Item::Kind::File:
                out += "  file " + i.name + ": " + i.change + ", SHA-256 " + i.sha256 + "\n";
                break;
            case Item::Kind::Table:
                out += "  table erased " + i.section + ": " + i.name
                       + (i.newValue.empty() ? "" : " (" + i.newValue + ")") + "\n";
                break;
            }
        }
        out += "\n";
    }
    return out;
}

}  // namespace halverd::history
