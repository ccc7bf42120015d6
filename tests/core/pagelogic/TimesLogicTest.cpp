/*
 * Runs the logic of the times page without a window. A store is read into the shown entries, a
 * test edits these, and one press of Next judges them, writes to the store and working variables,
 * and returns the next page, or nothing when the page stays. Boxes raised on the way are recorded
 * as text and compared. Single presses on the default store are rows of one table; the duration
 * estimate has tests of its own because it needs changed store values or several presses in a row.
 * Expected values lean on the defaults of a new WizState.
 */
#include "pagelogic/TimesLogic.h"

#include "core/CoreFixture.h"
#include "core/pagelogic/RecordingBoxes.h"

#include <gtest/gtest.h>

#include <utility>

using namespace halverd;
using namespace halverd::pagelogic;
using halverd::testing::CaseName;
using halverd::testing::RecordingBoxes;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Recorded boxes have the form "title: message", so the title is part of the text here. The
// argument is the label shown to the engineer, such as "Sample Interval", not the widget name.
std::string invalid(const std::string& what)
{
    return "Invalid Entry: Entered Value for " + what + " is not a valid Number";
}
// The comparison is strict: an offset of 60 with an interval of 60 raises this box, and so does
// the default offset of 55 once the interval is 0.
const std::string kSamplePeriod = "Invalid Entry: Entered Value for Sample Offset should be less than Sample Interval";
const std::string kResetPeriod =
    "Invalid Entry: Entered Value for Telemetry Reset Offset should be less than Telemetry Reset Interval";
// The default interval of 1440 minutes gives the 24.0 hours, and the default offset of 1432
// minutes is 23 * 60 + 52, so the pause starts at 23:52 and ends one minute later.
const std::string kDefaultSentence = "Telemetry will be off for 1 minute every 24.0 hours (23:52-23:53)";

// A field of the page set as the engineer sets it: entries by their widget
// name, boxes "1" ticked.
void set(TimesShown& shown, const std::string& field, const std::string& value)
{
    // Used by the four box fields; any value other than "1" unticks. A field name that matches no
    // branch fails the test, so a misspelled row cannot pass by changing nothing.
    const bool on = value == "1";
    if (field == "wSampleIntvl")
        shown.sampleIntvl = value;
    else if (field == "wSampleOffset")
        shown.sampleOffset = value;
    else if (field == "wStabilzeDly")
        shown.stabDelay = value;
    else if (field == "wResetIntvl")
        shown.resetIntvl = value;
    else if (field == "wResetOffset")
        shown.resetOffset = value;
    else if (field == "wParkwipe")
        shown.wipe.park = on;
    else if (field == "wStepwipe")
        shown.wipe.step = on;
    else if (field == "wParkStabilize")
        shown.stabilize.park = on;
    else if (field == "wStepStabilize")
        shown.stabilize.step = on;
    else
        ADD_FAILURE() << "no field " << field;
}

// A store whose profile fits well into the interval unless a test says otherwise.
WizState freshState()
{
    WizState state;
    // Counted as minutes of travel in the estimate. The expected durations of 61 and 22 minutes
    // further down both contain these 20, so they move with this number.
    state.vars.ProfDur_NoStabDly = 20;
    return state;
}

TEST(TimesShownTest, StoredValuesAndFlags)
{
    WizState state = freshState();
    auto shown = timesShown(state);
    EXPECT_EQ(shown.sampleIntvl, "60");
    EXPECT_EQ(shown.sampleOffset, "55");
    EXPECT_EQ(shown.stabDelay, "60");
    EXPECT_EQ(shown.resetIntvl, "1440");
    EXPECT_EQ(shown.resetOffset, "1432");
    // Park comes first in a FlagPair, step second.
    EXPECT_EQ(shown.wipe, (sampletimes::FlagPair{true, false}));
    EXPECT_EQ(shown.stabilize, (sampletimes::FlagPair{true, true}));
    EXPECT_EQ(timesTelemetry(shown), kDefaultSentence);

    // Values that are no whole number are shown as they are.
    state.PROFILERDEFS.set("PFL_StabDelay", "60.0");
    state.PROFILERDEFS.set("MODEM_ResetOffset", "soon");
    // A stored flag value that is no number unticks both boxes; it does not fall back to the
    // default, which has park ticked.
    state.PROFILERDEFS.set("PFL_WipeSonde", "x");
    shown = timesShown(state);
    EXPECT_EQ(shown.stabDelay, "60.0");
    EXPECT_EQ(shown.resetOffset, "soon");
    EXPECT_EQ(shown.wipe, (sampletimes::FlagPair{false, false}));
    EXPECT_EQ(timesTelemetry(shown), std::nullopt);
    // A negative offset is a number, yet it yields no sentence either.
    shown.resetOffset = "-115";
    EXPECT_EQ(timesTelemetry(shown), std::nullopt);
}

TEST(TimesNextTest, DefaultsPassAndStore)
{
    WizState state = freshState();
    // Must be read before the store is spoiled on the next line, or the entry itself would hold
    // "x" and the press would be refused.
    const auto shown = timesShown(state);
    state.PROFILERDEFS.set("SDI_HR_INTVL_Time", "x");  // the shown value is stored, not the store's
    RecordingBoxes boxes;
    EXPECT_EQ(timesNext(state, shown, boxes), std::optional<int>(Pages::MET));
    EXPECT_TRUE(boxes.shown.empty());
    // A pair of flags is stored as one number in which park counts 2 and step counts 1: park alone
    // gives "2" for the wipe, both together give "3" for the stabilisation.
    const Pairs stored{{"SDI_HR_INTVL_Time", "60"},     {"SDI_HR_INTVL_Offset", "55"}, {"PFL_StabDelay", "60"},
                       {"MODEM_ResetInterval", "1440"}, {"MODEM_ResetOffset", "1432"}, {"PFL_WipeSonde", "2"},
                       {"PFL_StabilizeSonde", "3"}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(state.PROFILERDEFS.at(key), value) << key;
    // The press keeps the flags twice, as numbers in the store and as booleans here, and the two
    // have to agree.
    const auto& vars = state.vars;
    EXPECT_TRUE(vars.Parkwipe && !vars.Stepwipe && vars.ParkStabilize && vars.StepStabilize);
    EXPECT_EQ(vars.ProfDur, 61);  // 39 steps of 60 s, 20 min of travel, 2 min of measuring
    EXPECT_EQ(vars.telemetrytimes, kDefaultSentence);
}

// One press on the default store. A row names just the entries that differ from the defaults.
struct PressRow {
    // Ends up in the gtest name, which allows letters, digits and underscores and must be unique
    // within the table.
    std::string name;
    Pairs fields;
    // In the order they appear; an empty list means the press must raise no box.
    std::vector<std::string> boxes;
    bool leaves;
    Pairs stored;  // PROFILERDEFS after the press
};

class TimesPress : public ::testing::TestWithParam<PressRow> {};

TEST_P(TimesPress, BoxesStoreAndPage)
{
    const auto& row = GetParam();
    WizState state = freshState();
    auto shown = timesShown(state);
    for (const auto& [field, value] : row.fields)
        set(shown, field, value);
    // No answer is queued: the rows keep the estimate well inside the default interval, so a
    // question would be unexpected.
    RecordingBoxes boxes;
    const auto next = timesNext(state, shown, boxes);
    EXPECT_EQ(boxes.take(), row.boxes);
    EXPECT_EQ(next, row.leaves ? std::optional<int>(Pages::MET) : std::nullopt);
    // Also checked for presses that stay on the page, because a refused press still stores the
    // entries that passed and leaves the refused ones at their old value.
    for (const auto& [key, value] : row.stored)
        EXPECT_EQ(state.PROFILERDEFS.at(key), value) << key;
}

// Decimals are cut toward zero before the sign is judged: "12.7" is stored as 12, and "-0.5"
// becomes 0 and passes, while "-5" is refused. An interval of "0" is a number and gets stored; the
// press then fails on the period check.
INSTANTIATE_TEST_SUITE_P(
    Rows, TimesPress,
    ::testing::Values(
        PressRow{"no_boxes_ticked",
                 {{"wParkwipe", "0"}, {"wStepwipe", "0"}, {"wParkStabilize", "0"}, {"wStepStabilize", "0"}},
                 {},
                 true,
                 {{"PFL_WipeSonde", "0"}, {"PFL_StabilizeSonde", "0"}}},
        PressRow{"step_boxes_only",
                 {{"wParkwipe", "0"}, {"wStepwipe", "1"}, {"wParkStabilize", "0"}, {"wStepStabilize", "1"}},
                 {},
                 true,
                 {{"PFL_WipeSonde", "1"}, {"PFL_StabilizeSonde", "1"}}},
        PressRow{"decimal_cut",
                 {{"wSampleIntvl", "12.7"}, {"wSampleOffset", "5"}, {"wStabilzeDly", "-0.5"}},
                 {},
                 true,
                 {{"SDI_HR_INTVL_Time", "12"}, {"SDI_HR_INTVL_Offset", "5"}, {"PFL_StabDelay", "0"}}},
        // Both value boxes on one press; the period checks do not run, and
        // the values that passed are stored, the flags not.
        PressRow{"abc_and_empty",
                 {{"wSampleIntvl", "abc"}, {"wResetOffset", ""}, {"wSampleOffset", "70"}, {"wParkwipe", "0"}},
                 {invalid("Sample Interval"), invalid("Telemetry Reset Offset")},
                 false,
                 {{"SDI_HR_INTVL_Time", "60"},
                  {"SDI_HR_INTVL_Offset", "70"},
                  {"MODEM_ResetOffset", "1432"},
                  {"PFL_WipeSonde", "2"}}},
        PressRow{"negative_delay_no_period_check",
                 {{"wStabilzeDly", "-5"}, {"wSampleOffset", "60"}},
                 {invalid("Stabilization Delay")},
                 false,
                 {{"SDI_HR_INTVL_Offset", "60"}, {"PFL_StabDelay", "60"}}},
        PressRow{"interval_0", {{"wSampleIntvl", "0"}}, {kSamplePeriod}, false, {{"SDI_HR_INTVL_Time", "0"}}},
        PressRow{"offsets_equal_to_intervals",
                 {{"wSampleOffset", "60"}, {"wResetOffset", "1440"}},
                 {kSamplePeriod, kResetPeriod},
                 false,
                 {{"MODEM_ResetOffset", "1440"}}},
        // Without step stabilisation the delay is not in the estimate, yet
        // still checked; the telemetry checks still run and report.
        PressRow{"no_step_stabilisation_bad_delay",
                 {{"wStepStabilize", "0"}, {"wStabilzeDly", "abc"}, {"wResetIntvl", "x"}},
                 {invalid("Stabilization Delay"), invalid("Telemetry Reset Interval")},
                 false,
                 {}}),
    CaseName{});

// The 23 is derived from the interval, not read from the stored number of profiles: 1440 / 61 is
// 23.6, cut to 23. The text says "less than" although the box also appears when both durations are
// equal.
const std::string kConflict61 =
    "Profile Duration Conflict: The previously set number of daily profiles(23) has a profiling interval of 61 "
    "minutes, which is less than estimated Profiling Duration of 61 minutes. Leaving as is may result in missing "
    "planned Profiles. It is recommended that either the number of daily profiles is decreased, step size is "
    "decreased, start and end depths are placed closer to eachother, or Stabilization Delay is decreased.\n\nPress "
    "\"OK\" to proceed anyway\n\nPress \"Cancel\" to go back and change settings";

TEST(TimesNextTest, DurationAskedWhenItDoesNotFit)
{
    WizState state = freshState();
    // Exactly the estimate for the default entries (39 + 20 + 2 minutes), which puts the test on
    // the boundary.
    state.PROFILERDEFS.set("PFL_INTVL_Time", "61");
    auto shown = timesShown(state);
    RecordingBoxes boxes;
    // Equal to the interval: asked. Cancel keeps the page and stores no flags.
    boxes.answers = {false};
    // The entries were read earlier and still have the park wipe ticked, which would be stored as
    // "2". Finding "0" after Cancel shows that the flags were not written.
    state.PROFILERDEFS.set("PFL_WipeSonde", "0");
    EXPECT_EQ(timesNext(state, shown, boxes), std::nullopt);
    EXPECT_EQ(boxes.take(), std::vector<std::string>{kConflict61});
    // The estimate is kept even though the press was cancelled.
    EXPECT_EQ(state.vars.ProfDur, 61);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_WipeSonde"), "0");
    // OK goes on.
    boxes.answers = {true};
    EXPECT_EQ(timesNext(state, shown, boxes), std::optional<int>(Pages::MET));
    // The record has to be empty again after each take(), or this would list the box of the first
    // press as well.
    EXPECT_EQ(boxes.take(), std::vector<std::string>{kConflict61});
    // 150 s of stabilisation in all rounds to 2 minutes (half to even).
    state.WIZARDDEFS.set("stepNum", "5");
    shown.stabDelay = "30";
    EXPECT_EQ(timesNext(state, shown, boxes), std::optional<int>(Pages::MET));
    // 22 minutes fit into the interval of 61, so nothing is asked; both queued answers are used up
    // by now.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(state.vars.ProfDur, 22);  // 2 + 20 + 0
}

TEST(TimesNextTest, DurationWithoutItsNumbers)
{
    // Step stabilisation with a delay that is no number: the delay's box
    // says it, the estimate is not made, and the remaining checks report.
    WizState state = freshState();
    // Remembered because a press without an estimate must leave the old duration alone.
    const int before = state.vars.ProfDur;
    auto shown = timesShown(state);
    shown.stabDelay = "x";
    shown.resetOffset = "-1";
    RecordingBoxes boxes;
    EXPECT_EQ(timesNext(state, shown, boxes), std::nullopt);
    EXPECT_EQ(boxes.take(),
              (std::vector<std::string>{invalid("Stabilization Delay"), invalid("Telemetry Reset Offset")}));
    EXPECT_EQ(state.vars.ProfDur, before);
    // An interval of 0 or a step count that is no number cannot be estimated.
    const std::string noEstimate = "Invalid Entry: The profiling interval or the number of steps is not a valid "
                                   "Number; go back to the steps page and enter them again";
    // Refused entries were not stored, so reading the store again brings back valid defaults and
    // leaves the store values below as the sole fault.
    shown = timesShown(state);
    for (auto [key, value] : Pairs{{"PFL_INTVL_Time", "0"}, {"PFL_INTVL_Time", "x"}}) {
        // A new store for each value, so that one bad value cannot hide behind another.
        WizState s = freshState();
        s.PROFILERDEFS.set(key, value);
        EXPECT_EQ(timesNext(s, shown, boxes), std::nullopt);
        EXPECT_EQ(boxes.take(), std::vector<std::string>{noEstimate}) << value;
    }
    WizState s = freshState();
    s.WIZARDDEFS.set("stepNum", "many");
    EXPECT_EQ(timesNext(s, shown, boxes), std::nullopt);
    EXPECT_EQ(boxes.take(), std::vector<std::string>{noEstimate});
}

}  // namespace
