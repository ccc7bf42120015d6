#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace halverd::storetext {

// What the engineer sees of a text held in the store's encoding (the
// system's: UTF-8 on Linux and on Windows set to UTF-8, else a single-byte
// Windows code page such as 1252).

// The characters the text shows, as the engineer counts them on the screen.
// Text that is valid UTF-8 is counted in Unicode characters, where a mark or
// modifier drawn on the character before it adds none: combining marks,
// variation selectors, emoji skin tones, a character joined on by a zero width
// joiner, and the second of a pair of regional indicators (a flag). Any other
// text comes from a single-byte code page: one character per byte.
std::size_t seenCharacters(std::string_view text);

// A location as text in the store's encoding, for what the outputs print of
// it (the station file's file= line, the overview, messages). On Windows the
// path's wide characters are converted to the ANSI code page, the encoding of
// every other text of the store; a character the code page lacks becomes
// "?". Elsewhere the path's own bytes.
std::string pathText(const std::filesystem::path& path);

// The location a text of the store's encoding names (the reverse of
// pathText). On Windows the text is read in the ANSI code page, never as
// UTF-8 or byte for byte as the C library's narrow paths would.
std::filesystem::path textPath(std::string_view text);

} // namespace halverd::storetext
