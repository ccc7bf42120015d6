#include "text/StoreText.h"

#include <optional>
#include <vector>

namespace halverd::storetext {

namespace {

// The code points of valid UTF-8 (shortest forms, no surrogates, at most
// U+10FFFF), or nothing for any other byte sequence.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text)
{
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t more = 0;
        char32_t cp = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            more = 1;
            cp = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2;
            cp = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3;
            cp = lead & 0x07;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (text.size() - i <= more)
            return std::nullopt;  // cut short
        for (std::size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return std::nullopt;  // an overlong form, a surrogate, beyond Unicode
        out.push_back(cp);
        i += more + 1;
    }
    return out;
}

// Drawn on the character before it rather than beside it.
bool joinsPrevious(char32_t cp)
{
    return (cp >= 0x0300 && cp <= 0x036F)       // combining diacritical marks
           || (cp >= 0x1AB0 && cp <= 0x1AFF)    // their extension
           || (cp >= 0x1DC0 && cp <= 0x1DFF)    // their supplement
           || (cp >= 0x20D0 && cp <= 0x20FF)    // marks for symbols
           || (cp >= 0xFE20 && cp <= 0xFE2F)    // half marks
           || (cp >= 0xFE00 && cp <= 0xFE0F)    // variation selectors
           || (cp >= 0xE0100 && cp <= 0xE01EF)  // their supplement
           || (cp >= 0x1F3FB && cp <= 0x1F3FF)  // emoji skin tones
           || cp == 0x200D;                     // zero width joiner
}

bool regionalIndicator(char32_t cp)
{
    return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

}  // namespace

std::size_t seenCharacters(std::string_view text)
{
    const auto points = decodeUtf8(text);
    if (!points)
        return text.size();
    std::size_t count = 0;
    bool afterJoiner = false;
    bool openFlag = false;  // a regional indicator waiting for its pair
    for (char32_t cp : *points) {
        const bool pairsFlag = openFlag && regionalIndicator(cp);
        const bool joined = count > 0 && (afterJoiner || joinsPrevious(cp) || pairsFlag);
        if (!joined)
            ++count;
        openFlag = regionalIndicator(cp) && !pairsFlag;
        afterJoiner = cp == 0x200D;
    }
    return count;
}

}  // namespace halverd::storetext
