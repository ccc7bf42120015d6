#pragma once

#include "store/WizDefs.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halverd::codelibrary {

// The code library "roredidezovo" holds the logger program templates and
// libraries, one folder per profile code version (Profiler/{version}), per met
// suite revision (MET/{suite}/{major}.{minor}), per custom program
// (MET/Custom/{name}), and the communications-only program (MET/SpComms).
// Folder entries are always taken in the file system's own order.

// "Import" followed by the entries of Profiler/, or nothing when that folder
// cannot be listed.
std::optional<std::vector<std::string>> showprofversion(const WizState& state);

// "", "Import", then the entries of MET/Custom/, or nothing when that folder
// cannot be listed.
std::optional<std::vector<std::string>> showcustmetversion(const WizState& state);

// The folder holding the met or communications program of a suite: the custom
// program named by CustomMetSuite for "Custom", MET/SpComms for "SpComms", and
// the newest revision folder of MET/{suite} otherwise. Throws WizardError when
// a suite folder cannot be listed or holds an entry that is not a revision,
// and when the custom program name is not a plain folder name.
std::filesystem::path showmetversion(const WizState& state, std::string_view suite);

// The version text of a template: the value of its first "progVersion"
// constant, quotes removed. Nothing when the template has no such line.
// Throws WizardError when the template cannot be read.
std::optional<std::string> getversion(const std::filesystem::path& templateFile);

// True when a name from outside (a template's version, a station file's custom
// program, a met revision) can be used as one folder or file name on every
// system the wizard and the code library travel to: not empty, not "." or
// "..", free of path separators, drive colons, control characters and the
// characters Windows forbids, not a Windows device name (CON, PRN, AUX, NUL,
// COM0 to COM9, LPT0 to LPT9, CONIN$, CONOUT$; in any case, with or without an
// extension), and not ending in a dot or a blank, which Windows drops so that
// the name would stand for another one.
bool isSafeFolderName(std::string_view name);

// Why a name is refused by isSafeFolderName, in words for a message ("" for a
// name that is accepted).
std::string unsafeNameReason(std::string_view name);

// What an import ended with. A refused folder carries the title and message of
// the error box to show; a cancelled choice never reaches the import.
struct ImportOutcome {
    bool ok = false;
    std::string title;
    std::string message;
    std::filesystem::path destination;  // the version folder written, when ok
};

// Copies a chosen folder holding one template and one library into the code
// library: under Profiler/ for kind "Profiler" and MET/Custom/ for "MET",
// named after the template's version, or after the chosen folder when the
// version is missing or not a plain folder name. An existing folder of that
// name is merged into (same-named files are replaced).
ImportOutcome importVersionFolder(const WizState& state, std::string_view kind,
                                  const std::filesystem::path& chosenFolder);

}  // namespace halverd::codelibrary
