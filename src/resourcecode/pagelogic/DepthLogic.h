#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <string>

// The General information page without the window: how the station finds the
// bottom depth, how the profile steps are given and the winch cable length.
// The page and `halverd regenerate` both press its "Next >" here.
namespace halverd::pagelogic {

// The fields of the page that a box can refuse, as the page maps them to
// its widgets.
enum class DepthField { CableLength };

// What the General information page shows.
struct DepthShown {
    int bottomType = -1;  // the checked row of DEPTHS, -1 for none
    int stepType = -1;    // 0 constant distance, 1 user defined, -1 for none
    // The chosen row of LENGTHS. It may be a row without a button (15 or 30
    // meters from an older station file), or -1 when the store names none.
    int cableRow = -1;
    std::string customLength;  // the entry of "Other"
};

// What the page shows for the stored values. A type or cable row the store
// does not know selects nothing.
DepthShown depthShown(const WizState& state);

// The store writes of the radio buttons, made the moment one is clicked.
void storeBottomType(WizState& state, int type);
void storeStepType(WizState& state, int type);
// A cable row chosen (and the one shown, as the page is built): cableLen and
// that row's length, the marker length 999.99 for "Other" until "Next >"
// accepts a custom length. A row the store does not know writes nothing.
void storeCableRow(WizState& state, int row);

// "Next >": every choice must be made and a custom length must be a length;
// each missing or refused value shows its own box. The custom length is
// stored in its shortest text. The Movement page follows.
NextPage depthNext(WizState& state, const DepthShown& shown, Boxes& boxes);

}  // namespace halverd::pagelogic
