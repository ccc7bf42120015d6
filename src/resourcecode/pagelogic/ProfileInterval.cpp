/*
 * Reads the two entries of the profile interval group, checks them and stores the accepted values.
 * The profiles-per-day check has to pass first, because the offset is measured against the
 * interval which that check stores. A refused entry leaves the store as it was and is reported
 * through the boxes.
 */
#include "pagelogic/ProfileInterval.h"

#include "pagelogic/FieldRules.h"
#include "pagelogic/Steps.h"
#include "text/NumText.h"

namespace halverd::profileinterval {

using pagelogic::Check;

std::string profileNumShown(const WizState& state)
{
    const std::string& stored = state.text(keys::wizard::profileNum);
    auto n = numtext::readWhole(stored);
    return n ? numtext::whole(*n) : stored;
}

Check checknumprofs(WizState& state, const std::string& shown, RangeBox range, pagelogic::Boxes& boxes)
{
    const auto& rule = pagelogic::rules::profilesPerDay;
    auto n = pagelogic::readField(rule, shown, boxes);
    if (!n)
        return Check::Failed;
    // Beyond 24 only a divisor of the day's minutes gives whole intervals.
    if (!steps::profilesPerDayAccepted(*n)) {
        // Only the wording differs between the two pages; both refuse the same numbers. For
        // example, 48 divides 1440 and gives 30 minutes, while 50 would give 28.8 and is refused.
        if (range == RangeBox::OwnBox)
            pagelogic::refuseField(boxes, rule.field, pagelogic::rules::profilesPerDayNotAccepted, shown, false);
        else
            pagelogic::refuseField(boxes, rule.field, rule.notANumber, shown, rule.commaHint);
        return Check::Failed;
    }
    steps::storeProfilesPerDay(state, *n);
    return Check::Passed;
}

bool storeProfileOffset(WizState& state, const std::string& shown)
{
    auto interval = steps::storedInterval(state);
    auto offset = numtext::readWhole(shown);
    // A missing or unreadable interval refuses every offset. With a stored interval of 240, 239 is
    // the last offset accepted.
    if (!offset || *offset < 0 || !interval || *offset >= *interval)
        return false;
    state.write(keys::profiler::PFL_INTVL_Offset, *offset);
    return true;
}

Check checkprofoffset(WizState& state, const std::string& shown, pagelogic::Boxes& boxes)
{
    if (storeProfileOffset(state, shown))
        return Check::Passed;
    boxes.error("Invalid Profile Offset Interval", "Please Enter an offset that will be less than interval time of "
                                                       + state.text(keys::profiler::PFL_INTVL_Time) + " mins");
    // Marks the offset entry as the one at fault, so the page can map the id to its widget.
    boxes.fault(pagelogic::fieldId(IntervalField::Offset));
    return Check::Failed;
}

}  // namespace halverd::profileinterval
