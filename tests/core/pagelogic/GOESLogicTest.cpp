/*
 * Follows the GOES settings from the store to the page and back. goesShown turns GOESDEFS into the
 * texts the page displays, the tests change some of them as typing would, and goesNext checks
 * them, shows a box for each refusal and returns the next page or nothing. Interval and offset are
 * stored even when another entry fails, whereas the baud rate and data format are written only by
 * a press that passes. The recorder's take() hands over the boxes and empties it, which separates
 * one press from the next.
 */
#include "pagelogic/GOESLogic.h"

#include "core/CoreFixture.h"
#include "core/pagelogic/RecordingBoxes.h"

#include <gtest/gtest.h>

using namespace halverd;
using namespace halverd::pagelogic;
using halverd::testing::CaseName;
using halverd::testing::RecordingBoxes;

namespace {

const std::string kId = "Invalid Entry: ID must be 8 characters long";
const std::string kWindow = "Invalid Entry: Entry for Self-Timed Window is not a valid number";
const std::string kChannel = "Invalid Entry: Entry for Self-Timed Channel is not a valid number";
const std::string kIntvl = "Invalid Entry: Entry for Self-Timed Interval is not a valid date/time";
const std::string kOffset = "Invalid Entry: Entry for Self-Timed Offset is not a valid date/time";
// The limit this text names is tested on both sides at 1200 baud: 133 passes and 134 is refused.
const std::string kBaudCh = "Invalid Self-Timed Channel or Baud Rate: Please ensure the channel is correct for "
                            "selected Baud Rate.\nChannels for 1200 Baud are normally between 0-133.";

TEST(GOESShownTest, NewStationAndStationFileForms)
{
    WizState state;
    const auto fresh = goesShown(state);
    EXPECT_EQ(fresh.id, "");
    EXPECT_EQ(fresh.window, "10");
    EXPECT_EQ(fresh.channel, "0");
    EXPECT_EQ(fresh.baud, "300");
    EXPECT_EQ(fresh.interval, "00:01:00:00");
    EXPECT_EQ(fresh.offset, "00:00:00");
    EXPECT_EQ(fresh.dataType, 2);

    // Stored codes and underscore times are turned into page form: "0" becomes 1200 baud, and
    // "0_30_0" gains leading zeros to become "00:30:00".
    state.GOESDEFS.set("GOES_ST_Baud", "0");
    state.GOESDEFS.set("GOES_ST_Intvl", "0_1_0_0");
    state.GOESDEFS.set("GOES_ST_Offset", "0_30_0");
    // The window is cut to a whole number, giving "12".
    state.GOESDEFS.set("GOES_TxTime", "12.9");
    state.GOESDEFS.set("GOES_ST_Channel", "ch5");
    // No data format has this number, so the page falls back to 2.
    state.GOESDEFS.set("GOES_TX_Type", "7");
    const auto stored = goesShown(state);
    EXPECT_EQ(stored.baud, "1200");
    EXPECT_EQ(stored.interval, "00:01:00:00");
    EXPECT_EQ(stored.offset, "00:30:00");
    EXPECT_EQ(stored.window, "12");
    EXPECT_EQ(stored.channel, "ch5");  // shown as stored, for the engineer to fix
    EXPECT_EQ(stored.dataType, 2);
}

TEST(GOESNextTest, NewStationFailsOnlyOnTheIdAndStoresWhatPassed)
{
    WizState state;
    RecordingBoxes boxes;
    EXPECT_EQ(goesNext(state, goesShown(state), boxes), std::nullopt);
    EXPECT_EQ(boxes.take(), std::vector<std::string>{kId});
    // The interval and offset were stored although the missing ID stopped the press.
    EXPECT_EQ(state.GOESDEFS.at("GOES_ST_Intvl"), "00:01:00:00");
    EXPECT_EQ(state.GOESDEFS.at("GOES_ST_Offset"), "00:00:00");
    // The baud rate and the data format wait for a press that passes.
    auto shown = goesShown(state);
    // The ID is still empty, so this press fails too and the store must keep 300 and 2.
    shown.baud = "1200";
    shown.dataType = 4;
    EXPECT_EQ(goesNext(state, shown, boxes), std::nullopt);
    EXPECT_EQ(state.GOESDEFS.at("GOES_ST_Baud"), "300");
    EXPECT_EQ(state.GOESDEFS.at("GOES_TX_Type"), "2");
    shown.id = "ABCD1234";
    // Drops the box of the failed press, so that the check after the next one sees only its own.
    boxes.take();
    EXPECT_EQ(goesNext(state, shown, boxes), std::optional<int>(Pages::Review));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(state.GOESDEFS.at("GOES_ST_Baud"), "1200");
    EXPECT_EQ(state.GOESDEFS.at("GOES_TX_Type"), "4");
}

// One press of "Next >" with its six entries. An empty box list means that the press must pass;
// otherwise the list holds the expected boxes in order. The name becomes part of the test name,
// where GoogleTest accepts only letters, digits and underscores.
struct PressRow {
    std::string name;
    std::string id;
    std::string window;
    std::string channel;
    std::string baud;
    std::string interval;
    std::string offset;
    std::vector<std::string> boxes;
};

class GOESPress : public ::testing::TestWithParam<PressRow> {};

TEST_P(GOESPress, BoxesStoreAndPage)
{
    const auto& row = GetParam();
    WizState state;
    // Starts from a new station's values, so the data format, which no row sets, keeps its
    // default.
    GOESShown shown = goesShown(state);
    shown.id = row.id;
    shown.window = row.window;
    shown.channel = row.channel;
    shown.baud = row.baud;
    shown.interval = row.interval;
    shown.offset = row.offset;
    RecordingBoxes boxes;
    const auto next = goesNext(state, shown, boxes);
    EXPECT_EQ(boxes.take(), row.boxes);
    const auto& g = state.GOESDEFS;
    // A passing press stores the entries exactly as typed, even "ab:01:00:00".
    if (row.boxes.empty()) {
        EXPECT_EQ(next, std::optional<int>(Pages::Review));
        EXPECT_EQ(g.at("GOES_ID"), row.id);
        EXPECT_EQ(g.at("GOES_TxTime"), row.window);
        EXPECT_EQ(g.at("GOES_ST_Channel"), row.channel);
        EXPECT_EQ(g.at("GOES_ST_Intvl"), row.interval);
        EXPECT_EQ(g.at("GOES_ST_Offset"), row.offset);
        EXPECT_EQ(g.at("GOES_ST_Baud"), row.baud);
    } else {
        EXPECT_EQ(next, std::nullopt);
        // Rows that choose 1200 must also leave 300 here, which proves that the baud rate was not
        // written before the other checks were done.
        EXPECT_EQ(g.at("GOES_ST_Baud"), "300");
    }
}

// These three values pass their checks, so a row needs to differ only in the entry it tests.
const std::string I = "00:01:00:00";
const std::string O = "00:00:00";
const std::string ID = "ABCD1234";

// An ID's length is counted in characters: the accent takes two bytes and the emoji four, yet each
// counts once, as does the lone byte E9. The literals are split after a hex escape because it
// would otherwise take the digits that follow as its own. In the interval the days are not checked
// and seconds pass up to 61. The last row shows that one refusal does not stop the later checks;
// its channel is no number, so the baud box does not appear.
INSTANTIATE_TEST_SUITE_P(
    Rows, GOESPress,
    ::testing::Values(
        PressRow{"valid", ID, "10", "0", "300", I, O, {}}, PressRow{"id_7", "ABC1234", "10", "0", "300", I, O, {kId}},
        PressRow{"id_9", "ABCD12345", "10", "0", "300", I, O, {kId}},
        // Eight characters as seen, however many bytes or UTF-16 units.
        PressRow{"id_with_accent",
                 "ABCD\xC3\xA9"
                 "123",
                 "10",
                 "0",
                 "300",
                 I,
                 O,
                 {}},
        PressRow{"id_with_emoji", "ABCDEFG\xF0\x9F\x98\x80", "10", "0", "300", I, O, {}},
        PressRow{"id_code_page_bytes",
                 "ABCD\xE9"
                 "123",
                 "10",
                 "0",
                 "300",
                 I,
                 O,
                 {}},
        PressRow{"id_9_with_combining_mark",
                 "ABCDe\xCC\x81"
                 "1234",
                 "10",
                 "0",
                 "300",
                 I,
                 O,
                 {kId}},
        PressRow{"interval_days", ID, "10", "0", "300", "01:00:00:00", O, {}},
        PressRow{"interval_ab", ID, "10", "0", "300", "ab:01:00:00", O, {}},
        PressRow{"interval_24_h", ID, "10", "0", "300", "00:24:00:00", O, {kIntvl}},
        PressRow{"interval_60_min", ID, "10", "0", "300", "00:01:60:00", O, {kIntvl}},
        PressRow{"interval_10_chars", ID, "10", "0", "300", "0:01:00:00", O, {kIntvl}},
        PressRow{"interval_61_s", ID, "10", "0", "300", "00:00:00:61", O, {}},
        PressRow{"offset_5_min", ID, "10", "0", "300", I, "00:05:00", {}},
        PressRow{"offset_7_chars", ID, "10", "0", "300", I, "0:05:00", {kOffset}},
        PressRow{"offset_24_h", ID, "10", "0", "300", I, "24:00:00", {kOffset}},
        PressRow{"ch_134_at_1200", ID, "10", "134", "1200", I, O, {kBaudCh}},
        PressRow{"ch_134_at_300", ID, "10", "134", "300", I, O, {}},
        PressRow{"ch_133_at_1200", ID, "10", "133", "1200", I, O, {}},
        PressRow{"negative_window", ID, "-1", "0", "300", I, O, {kWindow}},
        PressRow{"no_numbers_all_reported", "", "x", "y", "1200", "", "", {kId, kWindow, kChannel, kIntvl, kOffset}}),
    CaseName{});

}  // namespace
