#include "fleet/PagePass.h"

#include "fleet/PassBoxes.h"

namespace halverd::pagepass {

void passPages(WizState& state, const PassOptions& options, const NoticeSink& notice)
{
    for (const auto* row = pageorder::findPage(pageorder::firstPage()); row->pass;) {
        // Named as the engineer sees the page: by the title it shows.
        PassBoxes boxes(std::string(row->title), notice);
        const auto next = row->pass(state, options, boxes);
        const auto* following = next ? pageorder::findPage(*next) : nullptr;
        if (!following)
            boxes.refuseEndedPress();
        row = following;
    }
}

}  // namespace halverd::pagepass
