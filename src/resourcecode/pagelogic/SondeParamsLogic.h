#pragma once

#include "pagelogic/PageBoxes.h"
#include "pagelogic/SondeSetup.h"
#include "store/WizDefs.h"

#include <string>
#include <vector>

// The Sonde parameters page's "Next >" without its window: the two columns
// the page shows for the stored report order, and the press that checks the
// report column and stores it. The page and `halverd regenerate` both run it.
namespace halverd::pagelogic {

// The two columns as shown, top to bottom: catalogue labels (UTF-8) and, for
// stored IDs the catalogue lacks, sondesetup::unknownEntry texts.
struct SondeParamsShown {
    std::vector<std::string> left;   // the catalogue labels not chosen
    std::vector<std::string> right;  // the sonde's report order
};

// The columns for the catalogue in SONDEPARAMS (the page puts it there with
// sondesetup::chooseCatalogue as it is shown) and the stored ProfileOrder.
SondeParamsShown sondeParamsShown(const WizState& state);

// "Next >": the four checks of the report column (depth not first or second,
// a depth parameter, no unknown ID, at least three parameters), all run so
// that each failing one shows its box; then the count, the ID lists and the
// names are stored and the page after the sonde page returned.
NextPage sondeParamsNext(WizState& state, const SondeParamsShown& shown, Boxes& boxes);

}  // namespace halverd::pagelogic
