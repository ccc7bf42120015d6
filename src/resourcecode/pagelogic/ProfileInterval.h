#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <string>

// The "Profile Interval" group both steps pages show: how many profiles a day
// the station runs, and the offset of the first profile within the interval.
// The checks of the two entries and their store writes, shared by both pages
// and by `halverd regenerate`.
namespace halverd::profileinterval {

// The fields of the page that a box can refuse, as the page maps them to
// its widgets.
enum class IntervalField { ProfilesPerDay = 1000, Offset };

// The profiles per day the user-defined steps page shows: profileNum as a
// whole number ("6" for "6.0"), or the stored text when it reads as none.
std::string profileNumShown(const WizState& state);

// How the profiles-per-day check words a number out of range: the
// constant-distance page in the one box it shows for anything refused, the
// user-defined steps page in a box of its own.
enum class RangeBox { SameAsNoNumber, OwnBox };

// Profiles per day as the entry `shown` reads: a whole number from 1 to 24, or
// any divisor of 1440. When it holds, PFL_INTVL_Time and profileNum are stored.
pagelogic::Check checknumprofs(WizState& state, const std::string& shown, RangeBox range, pagelogic::Boxes& boxes);

// The offset as the entry `shown` reads: a whole number of minutes from 0 to
// below the stored interval PFL_INTVL_Time. An accepted offset is stored in
// PFL_INTVL_Offset and true returned; else nothing is stored.
bool storeProfileOffset(WizState& state, const std::string& shown);

// storeProfileOffset with the box that tells the engineer the interval.
pagelogic::Check checkprofoffset(WizState& state, const std::string& shown, pagelogic::Boxes& boxes);

}  // namespace halverd::profileinterval
