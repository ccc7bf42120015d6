#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace halverd {

// Reads a whole file as bytes, in the system's encoding and with its line
// ends as they are: the one reader of templates, station files and other
// whole files of the core. `what` names the kind of file in the messages
// ("template", "station file"). Throws WizardError "The {what} "{file}"
// cannot be opened: {reason}." when the location is no readable regular
// file, the reason in the system's words (see unreadableReason), and
// "... cannot be read: {reason}." when reading fails part way.
std::string readWholeFile(const std::filesystem::path& file, std::string_view what);

// Why `file` cannot be opened for reading, or nothing when it can: "it does
// not exist", "it is a folder, not a file", or the system's own reason
// ("Permission denied", "Too many levels of symbolic links"). Opens the file
// and closes it again; reads nothing.
std::optional<std::string> unreadableReason(const std::filesystem::path& file);

// True when the reason unreadableReason gave means the file is not there.
bool isMissingReason(const std::string& reason);

}  // namespace halverd
