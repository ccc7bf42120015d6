#pragma once

#include "store/WizDefs.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The draft of an unfinished station: what the engineer has answered so far,
// kept whenever a page is left, so that a "Cancel", a closed window, a crash
// or a power cut loses at most the typing of the page on screen.
//
// A draft is a station file (StationFile.h), read by the station file's own
// reader, preceded by a [draft] block that the reader passes over: the kind
// of run, the page on screen and its history, the run state (Vars) and every
// store entry that the three sections cannot bring back exactly (a key the
// [profiler] section would route to another dictionary, a value holding a
// double quote or a backslash, which the reader drops or turns into "/").
namespace halverd::draft {

// A draft of a new station and one of a reopened station are kept apart.
enum class Kind { New, Reopened };

// The file name of the draft of one station location and kind, the same on
// every run: "new-" or "reopened-", a hash of the location, ".hvdraft".
std::string fileName(Kind kind, const std::filesystem::path& location);

// The extension of draft files, and that of a draft set aside as damaged.
inline constexpr std::string_view kExtension = ".hvdraft";
inline constexpr std::string_view kDamagedExtension = ".damaged";

// The draft's text (lines without line ends) of the run in `state` on the
// page `currpage` of its Pages, with the history `prevpage`. Entries holding
// a line end, which no line can keep, are left out.
std::vector<std::string> draftLines(const WizState& state, Kind kind);

// A draft as read back.
struct Draft {
    Kind kind = Kind::New;
    WizState state;  // the store, Vars and Pages (currpage, prevpage) of the run
};

// Reads a draft's text onto `base` (a fresh state that holds the run's code
// library and working folder). Throws WizardError naming `name` when the
// text is no draft or cannot be read; nothing of it is taken then.
Draft readDraft(std::string_view text, const std::string& name, const WizState& base);

// Reads only what the Start page's offer shows: the kind and the station
// location. Throws WizardError as readDraft does (it reads the whole draft).
struct Summary {
    Kind kind = Kind::New;
    std::filesystem::path location;
    int page = 0;
};
Summary readSummary(std::string_view text, const std::string& name);

}  // namespace halverd::draft
