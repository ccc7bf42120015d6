#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halverd {

// Writing the wizard's output files. Every file is written to a temporary file
// in its own folder and then renamed over the target, so a failed write (full
// disk, removed stick, no permission) never leaves a half-written program or
// station file behind, and an existing file of that name stays as it was.

// The line end of the system the wizard runs on.
#ifdef _WIN32
inline constexpr std::string_view kSystemLineEnd = "\r\n";
#else
inline constexpr std::string_view kSystemLineEnd = "\n";
#endif

// Writes lines (given without line ends) as a text file, each line followed
// by the system's line end. The file holds that one line end and no other: a
// line end left in a line (the CR of a CR LF template line, a line break in a
// value) becomes the system's one, and a line's own trailing line end is not
// doubled, so a CR LF template never yields CR CR LF. Throws WizardError
// naming the file and the reason.
void writeTextFile(const std::filesystem::path& file, const std::vector<std::string>& lines);

// The text writeTextFile writes for the lines.
std::string textWithSystemLineEnds(const std::vector<std::string>& lines);

// Writes bytes exactly as given. An existing file is replaced in one step;
// on Windows a read-only one is refused (the system does not replace it) and
// stays as it was. Throws WizardError naming the file and the reason.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Why writeFileAtomically (or copyFileAtomically) would refuse `file`
// before writing a byte, as the message it would throw, or nothing: the
// location names a folder; its folder is missing or no folder; a folder
// stands in the file's place; on Windows, the existing file is read-only;
// and, with `probeFolder`, the folder does not let a new file be made in it
// (found by making an empty temporary file there and removing it at once).
std::optional<std::string> writeRefusal(const std::filesystem::path& file, bool probeFolder);

// Copies a file byte for byte, replacing the target atomically. Throws
// WizardError naming the source when it cannot be read, or the target and
// the reason when it cannot be written.
void copyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

// Why a library of the code library cannot be copied, as the message the
// copy would throw ("is missing from the code library", or "cannot be
// opened: {the system's reason}"), or nothing.
std::optional<std::string> libraryRefusal(const std::filesystem::path& library);

// The base path with `suffix` (a text of the store, such as "_MET.cr6")
// appended to its file name.
std::filesystem::path withSuffix(const std::filesystem::path& basePath, std::string_view suffix);

// The folder part of a base path (everything before its last separator), the
// folder in which the library copies are placed next to the programs.
std::filesystem::path folderOf(const std::filesystem::path& basePath);

}  // namespace halverd
