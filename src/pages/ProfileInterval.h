#pragma once

#include "PageKit.h"

class PageFrm;
class QLineEdit;
namespace halverd {
struct WizState;
}

// What the two steps pages share in their "Profile Interval" group.
namespace profileinterval {

// The offset of the first profile within the interval: a whole number of
// minutes from 0 up to, not including, the stored interval. Stored when it
// holds; otherwise the page shows why.
Check checkprofoffset(PageFrm& page, halverd::WizState& state, const QLineEdit* offsetEntry);

} // namespace profileinterval
