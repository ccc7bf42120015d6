#pragma once

#include "pagelogic/PageOrder.h"
#include "store/WizDefs.h"

#include <functional>
#include <string>

// A loaded station passed page by page without the window, as "Modify
// existing station" and "Next >" on every page with nothing changed pass it:
// each page's own "Next >" logic runs on what the page would show for the
// stored values, so the store writes, the run state (Vars) and the refusals
// are the pages' own. Used by `halverd regenerate`, which then writes the
// station's files as "Finish" does.
//
// A box that refuses a value throws WizardError naming the page and the box's
// title and message. The questions a page asks are answered as the engineer
// who saved the station answered them ("OK", "Yes"); each is reported through
// the notice sink, so the caller can warn or refuse.
namespace halverd::pagepass {

// A question the pass answered, with its title and the page's message.
struct Notice {
    std::string page;
    std::string title;
    std::string message;
    bool durationConflict = false;  // the profile does not fit its interval
};
using NoticeSink = std::function<void(const Notice&)>;

// What the pages take from elsewhere than the store.
using PassOptions = pageorder::PassOptions;

// Every page from the first in the wizard's order, as "Next >" leads, each
// by the press of its row in the page table, ending on the last page (Review),
// where "Finish" would be pressed.
void passPages(WizState& state, const PassOptions& options, const NoticeSink& notice);

}  // namespace halverd::pagepass
