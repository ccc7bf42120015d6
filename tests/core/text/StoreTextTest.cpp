/*
 * Checks how many characters a reader sees in a text, as opposed to how many bytes or code points
 * it holds. Each row gives a text and its expected count, and the one test body compares them.
 * Text that is valid UTF-8 is counted by visible units; text that is not is counted byte by byte.
 */
#include "text/StoreText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using halverd::storetext::seenCharacters;

namespace {

// Each row: a text in the store's encoding and the characters an engineer
// counts on the screen.
struct Row {
    const char* name;
    std::string text;
    std::size_t seen;
};

class SeenCharacters : public ::testing::TestWithParam<Row> {};

TEST_P(SeenCharacters, CountsWhatTheScreenShows)
{
    EXPECT_EQ(seenCharacters(GetParam().text), GetParam().seen) << GetParam().name;
}

// Joined or modified emoji count once, and flag indicators count in pairs, so three of them make
// 2. A mark with nothing before it counts by itself. One broken sequence turns the whole text to
// bytes: "ABC" and two bytes of a cut character give 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, SeenCharacters,
    ::testing::Values(Row{"empty", "", 0}, Row{"ascii", "ABCD1234", 8},
                      // UTF-8: one character each, whatever its byte or UTF-16 length.
                      Row{"precomposed e acute",
                          "ABCD\xC3\xA9"
                          "123",
                          8},
                      Row{"e and a combining acute",
                          "ABCDe\xCC\x81"
                          "123",
                          8},
                      Row{"emoji beyond the BMP", "ABCDEFG\xF0\x9F\x98\x80", 8},
                      Row{"emoji with skin tone", "ABCDEFG\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 8},
                      Row{"joined family emoji", "ABCDEFG\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 8},
                      Row{"flag of two indicators", "ABCDEFG\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 8},
                      Row{"three indicators", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB", 2},
                      Row{"text with a leading mark",
                          "\xCC\x81"
                          "A",
                          2},
                      // Not UTF-8: a single-byte code page, one character per byte.
                      Row{"code page e acute",
                          "ABCD\xE9"
                          "123",
                          8},
                      Row{"lone continuation byte", "\x80\x80", 2}, Row{"cut short", "ABC\xE2\x82", 5},
                      Row{"overlong slash", "\xC0\xAF", 2}, Row{"surrogate", "\xED\xA0\x80", 3}),
    [](const ::testing::TestParamInfo<Row>& info) {
        std::string n = info.param.name;
        // GoogleTest allows letters, digits and underscores in these names, so blanks and hyphens
        // are replaced. The cast matters because isalnum is undefined for a negative char.
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

}  // namespace
