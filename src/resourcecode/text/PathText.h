#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Every conversion between a location and text in the core goes through here;
// a raw path.string() or generic_string() would go through the Windows code
// page and throw, or garble the name, for a folder the code page lacks
// (scripts/check-layers.sh refuses them in src/resourcecode).
namespace halverd::pathtext {

// A location as the files print it (the station file's file= line, the
// overview): in the store's encoding, the system's (UTF-8 on Linux and on
// Windows set to UTF-8, else the ANSI code page, where a character the code
// page lacks becomes "?"), its separators as the path holds them.
std::string forFile(const std::filesystem::path& path);

// The location a text of the store's encoding names (the reverse of forFile).
// On Windows the text is read in the ANSI code page, never byte for byte as
// the C library's narrow paths would.
std::filesystem::path fromFile(std::string_view text);

// A location as a message shows it to the engineer: the system's separators
// (backslashes on Windows), in the store's encoding like every other text of
// a message.
std::string forMessage(const std::filesystem::path& path);

// A location as UTF-8, on every system (the drafts of a station keep their
// locations so, whatever the code page).
std::string toUtf8(const std::filesystem::path& path);

// The location UTF-8 text names, read through char8_t so that it never passes
// through the code page.
std::filesystem::path fromUtf8(std::string_view text);

}  // namespace halverd::pathtext
