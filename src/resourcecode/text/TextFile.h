#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace halverd {

// Reads a whole file as bytes, in the system's encoding and with its line
// ends as they are: the one reader of templates, station files and other
// whole files of the core. `what` names the kind of file in the messages
// ("template", "station file"). Throws WizardError "The {what} "{file}"
// cannot be opened." when the location is no readable regular file, and
// "... cannot be read." when reading fails part way.
std::string readWholeFile(const std::filesystem::path& file, std::string_view what);

} // namespace halverd
