#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <string>
#include <vector>

// "Next >" of the user-defined steps page, without the window: up to 50
// depths at which the sonde stops, in the order the profile visits them, the
// profile interval, the bottom tracking percentage when the station detects
// the bottom and, for a fixed reference sonde, its delta. The page and
// `halverd regenerate` both call it.
namespace halverd::pagelogic {

// What the page's entries show, as the store's text.
struct UserStepsShown {
    std::vector<std::string> steps;  // the step entries, in order
    std::string profilesPerDay;
    std::string offset;   // minutes
    std::string percent;  // bottom tracking, types 1 to 3
    std::string delta;    // reference sonde delta, type 2
};

// What the page shows for the stored values: the depths of depthList (a whole
// number as its digits, any other number in its shortest text, a piece that
// is no number as stored), profileNum as a whole number, the offset and
// percentage as stored, the delta in its shortest text.
UserStepsShown userStepsShown(const WizState& state);

// The press. A list against the profiling direction asks the direction
// mismatch question ("Reorder", "Direction Change", "Cancel"); a sort writes
// the sorted depths back into `shown.steps`, which the page then shows, and
// the press ends on the page. Returns the page after it, or nothing when the
// press ends on the page.
NextPage userStepsNext(WizState& state, UserStepsShown& shown, Boxes& boxes);

}  // namespace halverd::pagelogic
