/*
 * Hands the typed offset to the shared store step and, when that refuses it, shows an error box
 * naming the interval.
 */
#include "ProfileInterval.h"

#include "PagePass.h"
#include "PageFrm.h"
#include "UiText.h"
#include "WizDefs.h"

#include <QLineEdit>

namespace profileinterval {

Check checkprofoffset(PageFrm& page, halverd::WizState& state, const QLineEdit* offsetEntry)
{
    // Copied before the store call, so the message quotes the interval as it stood then.
    const std::string intervalText = state.PROFILERDEFS.at("PFL_INTVL_Time");
    if (halverd::pagepass::storeProfileOffset(state, uitext::toLocal(offsetEntry->text())))
        return Check::Passed;
    page.errorwindow(QStringLiteral("Invalid Profile Offset Interval"),
                     QStringLiteral("Please Enter an offset that will be less than interval time of %1 mins")
                         .arg(uitext::fromLocal(intervalText)));
    return Check::Failed;
}

} // namespace profileinterval
