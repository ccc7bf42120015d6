/*
 * Fills the sampling times page from the stored text and, on "Next >", checks the entries and
 * moves them back into the run state. timesNext works in two stages: the first stores single
 * values as they pass and estimates the profile duration, the second compares offsets with
 * intervals and runs only when the first succeeded. Checks report through Boxes and a Check
 * result, and a refused press returns no page. The estimate builds on ProfDur_NoStabDly in Vars,
 * so a steps page has to leave that value there first.
 */
#include "pagelogic/TimesLogic.h"

#include "pagelogic/Duration.h"
#include "pagelogic/FieldRules.h"
#include "pagelogic/PageOrder.h"
#include "text/NumText.h"

namespace halverd::pagelogic {

namespace {

const std::string kInvalid = "Invalid Entry";

// The full duration of one profile, kept in Vars; asks when it does not fit.
Check checkprofdur(WizState& state, const TimesShown& shown, Boxes& boxes)
{
    const auto interval = numtext::readWhole(state.text(keys::profiler::PFL_INTVL_Time));
    const auto steps = numtext::readWhole(state.text(keys::wizard::stepNum));
    // An interval of 0 or less is refused with the unreadable ones, since no duration could fit
    // into it.
    if (!interval || *interval <= 0 || !steps) {
        // Both come from the steps page; a damaged station file can still
        // bring something else, and no estimate can be made from it.
        boxes.error(kInvalid, "The profiling interval or the number of steps is not a valid Number; go back to the "
                              "steps page and enter them again");
        return Check::Failed;
    }
    // The delay counts only while the step box of the stabilise pair is ticked; otherwise the
    // field adds nothing to the estimate.
    long long stabSeconds = 0;
    if (shown.stabilize.step) {
        const auto delay = readWholeEntry(rules::stabilizeDelay.reading, shown.stabDelay);
        // The delay's own check has already shown its box.
        if (!delay)
            return Check::Failed;
        stabSeconds = *delay;
    }
    const int minutes =
        sampletimes::profileDuration(*steps, stabSeconds, state.vars.ProfDur_NoStabDly, state.consts.MeasureTime);
    // The duration is stored before the question, so Cancel ends the press but leaves the new
    // value in Vars.
    state.vars.ProfDur = minutes;
    // With an interval of 60 minutes, a profile of 59 passes at once, while one of 60 already
    // brings up the question.
    if (minutes < *interval)
        return Check::Passed;
    const bool proceed = boxes.askOkCancel(duration::conflictTitle(),
                                           duration::conflictMessage(duration::Caller::Times, *interval, minutes));
    return proceed ? Check::Passed : Check::Failed;
}

// An offset below its interval; a value that is no number ends the press
// (its own check has shown the box).
Check periodCheck(Boxes& boxes, const std::string& offset, const std::string& interval, const std::string& message,
                  FieldId field)
{
    const auto o = numtext::readWhole(offset);
    const auto i = numtext::readWhole(interval);
    if (!o || !i)
        return Check::Ended;
    // Equal values are refused: offset 10 with interval 60 passes, 60 with 60 does not, and
    // neither does 0 with 0.
    if (*o < *i)
        return Check::Passed;
    entryError(boxes, field, kInvalid, message);
    return Check::Failed;
}

}  // namespace

TimesShown timesShown(const WizState& state)
{
    TimesShown shown;
    shown.sampleIntvl = sampletimes::entryText(state.text(keys::profiler::SDI_HR_INTVL_Time));
    shown.sampleOffset = sampletimes::entryText(state.text(keys::profiler::SDI_HR_INTVL_Offset));
    shown.stabDelay = sampletimes::entryText(state.text(keys::profiler::PFL_StabDelay));
    shown.resetIntvl = sampletimes::entryText(state.text(keys::profiler::MODEM_ResetInterval));
    shown.resetOffset = sampletimes::entryText(state.text(keys::profiler::MODEM_ResetOffset));
    shown.wipe = sampletimes::readFlags(state.text(keys::profiler::PFL_WipeSonde));
    shown.stabilize = sampletimes::readFlags(state.text(keys::profiler::PFL_StabilizeSonde));
    return shown;
}

std::optional<std::string> timesTelemetry(const TimesShown& shown)
{
    const auto interval = numtext::readWhole(shown.resetIntvl);
    const auto offset = numtext::readWhole(shown.resetOffset);
    if (!interval || !offset)
        return std::nullopt;
    return sampletimes::telemetrySentence(*interval, *offset);
}

NextPage timesNext(WizState& state, const TimesShown& shown, Boxes& boxes)
{
    CheckRunner values;
    // The delay's own check must come before checkprofdur, which fails silently on an unreadable
    // delay and relies on the box having been shown. Values that pass are stored at once, so they
    // stay in the state even when a later check refuses the press.
    values.run([&] { return checkField(state, rules::parkedInterval, shown.sampleIntvl, boxes); })
        .run([&] { return checkField(state, rules::parkedOffset, shown.sampleOffset, boxes); })
        .run([&] { return checkField(state, rules::stabilizeDelay, shown.stabDelay, boxes); })
        .run([&] { return checkprofdur(state, shown, boxes); })
        .run([&] { return checkField(state, rules::modemResetInterval, shown.resetIntvl, boxes); })
        .run([&] { return checkField(state, rules::modemResetOffset, shown.resetOffset, boxes); });
    if (!values.ok())
        return std::nullopt;
    // Pairs are compared only after the single values were accepted, so one bad entry does not
    // bring a second box about its partner.
    CheckRunner periods;
    periods
        .run([&] {
            return periodCheck(boxes, shown.sampleOffset, shown.sampleIntvl,
                               "Entered Value for Sample Offset should be less than Sample Interval",
                               fieldId(TimesField::SampleOffset));
        })
        .run([&] {
            return periodCheck(boxes, shown.resetOffset, shown.resetIntvl,
                               "Entered Value for Telemetry Reset Offset should be less than Telemetry Reset "
                               "Interval",
                               fieldId(TimesField::ResetOffset));
        });
    if (!periods.ok())
        return std::nullopt;

    // The sentence kept for the overview describes the values stored now.
    if (auto sentence = timesTelemetry(shown))
        state.vars.telemetrytimes = *sentence;
    // The flags are written only here, so a refused press leaves the stored wipe and stabilise
    // sums as they were.
    sampletimes::storeFlags(state, shown.wipe, shown.stabilize);
    return pageorder::pageAfter(state, Pages::Times);
}

}  // namespace halverd::pagelogic
