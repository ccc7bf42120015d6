#pragma once

#include <cstddef>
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

}  // namespace halverd::storetext
