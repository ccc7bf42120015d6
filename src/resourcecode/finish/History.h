#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The station's history: "{base}_History.csv" beside the station file, one
// entry per Finish or writing `regenerate`, one CSV row per item of the entry
// (an answer that changed, a file written, a data table the change erases).
// Every row repeats its entry's number, time, writer and reason, so that a
// spreadsheet can sort and filter it. The file is RFC 4180 with the system's
// line ends and a header row.
//
// Entries are only ever added: the new file is the old bytes, unchanged, with
// the new entry after them, and it replaces the old one in one rename. A
// history that cannot be read is kept as it is and a new one is started
// beside it ("{base}_History-2.csv", and so on).
namespace halverd::history {

// The SHA-256 of `bytes` as 64 lower-case hexadecimal digits. The app passes
// its cryptographic library's; the core computes none of its own.
using Digest = std::function<std::string(const std::string& bytes)>;

// Who writes the entry, and how.
struct Context {
    std::string user;       // the login name
    std::string computer;   // the computer's name
    std::string program;    // "Vantrel Halverd"
    std::string version;    // the program's version
    std::string writtenBy;  // "Finish" or "regenerate"
    Digest digest;
    std::function<std::string()> utcNow;  // "2024-05-01T12:00:00Z"
};

struct Item {
    enum class Kind { Answer, File, Table };
    Kind kind = Kind::File;
    std::string section;   // Answer: the station file's section; Table: the program's file name
    std::string name;      // Answer: the key; File: the file's name; Table: the table
    std::string oldValue;  // Answer
    std::string newValue;  // Answer; Table: why it is erased
    std::string sha256;    // File
    std::string change;    // File: "new", "changed" or "unchanged"
    bool operator==(const Item&) const = default;
};

struct Entry {
    int number = 0;  // 1 for the first entry of the file
    std::string time;
    std::string user;
    std::string computer;
    std::string program;
    std::string version;
    std::string profileVersion;
    std::string metRevision;
    std::string writtenBy;
    std::string reason;
    std::vector<Item> items;
    bool operator==(const Entry&) const = default;
};

// The word for an item's kind in the file ("answer", "file", "table erased").
const char* itemWord(Item::Kind kind);

// The history file of number `n` of a station: "{base}_History.csv" for 1,
// "{base}_History-{n}.csv" after it.
std::filesystem::path historyPath(const std::filesystem::path& basePath, int n = 1);

// The rows of `entry` (header row first when `withHeader`), with `lineEnd`
// after each row.
std::string formatEntry(const Entry& entry, bool withHeader, std::string_view lineEnd);

// Reads a history's text. Throws WizardError naming `name` and the fault (not
// CSV, another header, a row of the wrong width, entries out of order, a last
// row without its line end).
std::vector<Entry> parseHistory(std::string_view text, const std::string& name);

// The station's history as found beside it.
struct Found {
    std::filesystem::path current;        // the file the next entry goes to
    bool currentExists = false;           // it is there and readable
    std::string bytes;                    // its bytes as read
    std::vector<Entry> entries;           // of the last readable history (current, or one before it)
    std::vector<std::string> unreadable;  // "{file}: {why}" for each history kept as it is
};
// Never throws: a history that cannot be read is listed in `unreadable`.
Found findHistory(const std::filesystem::path& basePath);

// The last entry of `entries` that records a file of name `fileName` and that
// record; nothing when none does.
struct LastWrite {
    std::string time;
    std::string sha256;
};
std::optional<LastWrite> lastWrite(const std::vector<Entry>& entries, const std::string& fileName);

// The answers of a station file's text, by section and key, in order.
using Answers = std::vector<std::pair<std::pair<std::string, std::string>, std::string>>;
Answers stationAnswers(std::string_view text);
// The answers that differ between two station files' texts, as Answer items:
// changed, added (old empty) and removed (new empty). "file" of [profiler],
// the station's own location, counts like any other.
std::vector<Item> changedAnswers(std::string_view before, std::string_view after);

// Writes `bytes` to the file, replacing it in one step (writeFileAtomically).
using Writer = std::function<void(const std::filesystem::path&, std::string_view)>;

// Appends `entry` to the history of `basePath` and returns the file written.
// The history is read again here: the entry goes after whatever entries it
// holds now, numbered after them, and the old bytes are checked to be as read
// just before the new file replaces them. A history that cannot be read now
// is kept and the entry starts the next one. Throws WizardError naming the
// file when it cannot be written; the history is then as it was.
std::filesystem::path append(const std::filesystem::path& basePath, Entry entry, const Writer& write);

// The history as readable text, newest entry first.
std::string describe(const std::vector<Entry>& entries);

}  // namespace halverd::history
