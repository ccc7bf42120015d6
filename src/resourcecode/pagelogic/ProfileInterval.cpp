#include "pagelogic/ProfileInterval.h"

#include "pagelogic/Steps.h"
#include "text/NumText.h"

namespace halverd::profileinterval {

using pagelogic::Check;

std::string profileNumShown(const WizState& state)
{
    const std::string& stored = state.WIZARDDEFS.at("profileNum");
    auto n = numtext::readWhole(stored);
    return n ? numtext::whole(*n) : stored;
}

Check checknumprofs(WizState& state, const std::string& shown, RangeBox range, pagelogic::Boxes& boxes)
{
    auto n = numtext::readWhole(shown);
    const bool number = n && *n > 0;
    if (number && steps::profilesPerDayAccepted(*n)) {
        steps::storeProfilesPerDay(state, *n);
        return Check::Passed;
    }
    if (number && range == RangeBox::OwnBox)
        boxes.error("Invalid Number of Profiles", "Please Enter a Number Between 1 and 24");
    else
        boxes.error("Invalid Entry",
                    numtext::notANumberMessage("Please Enter a Number Between 1 and 24 for Profiles per day", shown));
    boxes.fault(pagelogic::fieldId(IntervalField::ProfilesPerDay));
    return Check::Failed;
}

bool storeProfileOffset(WizState& state, const std::string& shown)
{
    auto interval = steps::storedInterval(state);
    auto offset = numtext::readWhole(shown);
    if (!offset || *offset < 0 || !interval || *offset >= *interval)
        return false;
    state.PROFILERDEFS.set("PFL_INTVL_Offset", numtext::whole(*offset));
    return true;
}

Check checkprofoffset(WizState& state, const std::string& shown, pagelogic::Boxes& boxes)
{
    if (storeProfileOffset(state, shown))
        return Check::Passed;
    boxes.error("Invalid Profile Offset Interval", "Please Enter an offset that will be less than interval time of "
                                                       + state.PROFILERDEFS.at("PFL_INTVL_Time") + " mins");
    boxes.fault(pagelogic::fieldId(IntervalField::Offset));
    return Check::Failed;
}

}  // namespace halverd::profileinterval
