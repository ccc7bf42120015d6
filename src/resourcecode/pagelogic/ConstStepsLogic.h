#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <string>

// "Next >" of the constant-distance steps page, without the window: the two
// end depths of a profile whose steps lie an equal distance apart, that
// distance, the profile interval and, when the station detects the bottom,
// the bottom tracking percentage. The page and `halverd regenerate` both
// call it, so the two refuse the same stations with the same boxes.
namespace halverd::pagelogic {

// The page's own fields that a box can refuse, as the page maps them to its
// widgets (the interval and bottom tracking fields are shared with the
// user-defined steps page).
enum class ConstStepsField { StartDepth, EndDepth, StepDistance };

// What the page's entries show, as the store's text. s and e are the start
// and end depths whichever row holds them.
struct ConstStepsShown {
    std::string start;           // s
    std::string end;             // e
    std::string step;            // c
    std::string profilesPerDay;  // n
    std::string offset;          // minutes
    std::string percent;         // bottom tracking, types 1 to 3
};

// What the page shows for the stored values: decimals in their shortest text
// ("50.00" as "50.0", text that is no number as stored), the profiles per day
// that the stored interval gives, the offset and percentage as stored. The
// page takes the direction first (steps::takeStoredDirection): the rows that
// hold s and e follow it.
ConstStepsShown constStepsShown(const WizState& state);

// The press: stage 1 reads the interval and the three depths, stage 2 checks
// them against the water, the cable and the winch and estimates the profile's
// duration (asking about a very large number of steps and about a duration
// longer than the interval), stage 3 stores the profile. Returns the page
// after it, or nothing when the press ends on the page.
NextPage constStepsNext(WizState& state, const ConstStepsShown& shown, Boxes& boxes);

}  // namespace halverd::pagelogic
