/*
 * Checks the helpers that turn stored GOES texts into page form and judge typed ones. The tests
 * are independent tables of input and result; only the last one uses a state, to see what
 * writeTransmission stores.
 */
#include "pagelogic/GoesSetup.h"

#include <gtest/gtest.h>

using namespace halverd;
using namespace halverd::goessetup;

namespace {

TEST(GoesSetup, StoredTimesAreShownInColonForm)
{
    // The flag chooses the form with days, whose default is one hour; the other form defaults to
    // zero.
    EXPECT_EQ(timeformat("", true), "00:01:00:00");
    EXPECT_EQ(timeformat("", false), "00:00:00");
    EXPECT_EQ(timeformat("0_1_0_0", true), "00:01:00:00");
    EXPECT_EQ(timeformat("0_30_0", false), "00:30:00");
    EXPECT_EQ(timeformat("01:00:00:00", true), "01:00:00:00");
    // Parts are padded to two digits but not shortened, so 100 stays.
    EXPECT_EQ(timeformat("1_100_5", false), "01:100:05");
}

TEST(GoesSetup, BaudCodes)
{
    EXPECT_EQ(convertbaud("0"), "1200");
    EXPECT_EQ(convertbaud("1"), "300");
    // Only the codes 0 and 1 are translated; other texts pass through.
    EXPECT_EQ(convertbaud("300"), "300");
    EXPECT_EQ(convertbaud("1200"), "1200");
    EXPECT_EQ(convertbaud("2400"), "2400");
}

TEST(GoesSetup, IntervalRule)
{
    // The total length counts, not the width of each part: "00:1:0:0:00" has 11 characters and
    // passes, "0:01:00:00" has 10 and fails.
    const std::pair<const char*, bool> cases[] = {
        {"01:00:00:00", true},
        {"ab:01:00:00", true},
        {"00:00:00:61", true},
        {"00:23:59:59", true},
        {"00:24:00:00", false},
        {"00:01:60:00", false},
        {"00:00:00:62", false},
        {"0:01:00:00", false},
        {"00:01:00:0x", false},
        {"00-01-00-00", false},
        {"", false},
        {"00:1:0:0:00", true},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidInterval(text), valid) << text;
}

TEST(GoesSetup, OffsetRule)
{
    // Stricter than the interval: "00:5:000" has the right length but is refused for its uneven
    // parts.
    const std::pair<const char*, bool> cases[] = {
        {"00:05:00", true},  {"23:59:61", true},  {"0:05:00", false},  {"24:00:00", false},
        {"00:05:0 ", false}, {"00:5:000", false}, {"+0:05:00", false}, {"00:00:00", true},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(isValidOffset(text), valid) << text;
}

TEST(GoesSetup, DataFormatAndBaudChannel)
{
    EXPECT_EQ(dataTypeRow("4"), 4);
    EXPECT_EQ(dataTypeRow("0"), 0);
    EXPECT_EQ(dataTypeRow("7"), 2);
    EXPECT_EQ(dataTypeRow("x"), 2);
    EXPECT_TRUE(baudChannelClash(134, "1200"));
    EXPECT_FALSE(baudChannelClash(134, "300"));
    EXPECT_FALSE(baudChannelClash(133, "1200"));
    WizState state;
    writeTransmission(state, "1200", 4);
    EXPECT_EQ(state.GOESDEFS.at("GOES_ST_Baud"), "1200");
    EXPECT_EQ(state.GOESDEFS.at("GOES_TX_Type"), "4");
}

}  // namespace
