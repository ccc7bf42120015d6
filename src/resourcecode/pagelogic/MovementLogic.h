#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <string>

// The Movement page without the window: the site as the winch sees it,
// checked against itself and the cable length. The page and `halverd
// regenerate` both press its "Next >" here.
namespace halverd::pagelogic {

// The fields of the page that a box can refuse, as the page maps them to
// its widgets.
enum class MovementField {
    MaxDepth,
    ParkDepth,
    DatumDistance,
    SafetyDistance,
    WinchHeight,
    RefSondeDistance,
    RadarHeight
};

// Copies PFL_BottomDepthType and PFL_StepType into BotDepthType and StepType
// of Vars (a stored row, else the first row); true when either changed. The
// page runs it as it is built and each time it is shown.
bool takeMovementTypes(WizState& state);

// What the page writes to the run state as it is built: the two types as
// above, and ProfDir from PFL_Direction (-1 when it is no number).
void buildMovement(WizState& state);

// The bottom detection type the page is showing (0 to 3), from BotDepthType.
int movementType(const WizState& state);

// What the Movement page shows. The texts are the entries as typed; an entry
// the type does not ask for is not read.
struct MovementShown {
    int direction = -1;  // the checked row of DIRS, -1 for none
    bool datum = false;  // "Bottom" ticked
    std::string maxDepth;
    std::string parkDepth;
    std::string safety;       // types 1 to 3
    std::string fixedRef;     // type 2
    std::string radarHeight;  // type 3
    std::string winchHeight;  // types 2 and 3
    std::string datumDistance;
    double radarMultiplier = 1.0;  // type 3: the radar output units
};

// What the page shows for the stored values and the run state: each entry
// the stored length in its shortest text (the PROFILERDEFS value, else the
// WIZARDDEFS one), the direction from ProfDir. A stored radar multiplier that
// is no number shows as metres.
MovementShown movementShown(const WizState& state);

// "Next >": the depths every station has, then the datum and the type's own
// fields, each group stored as soon as its checks and every check before
// them passed; then the direction and the park depth. The steps page of the
// step type follows.
NextPage movementNext(WizState& state, const MovementShown& shown, Boxes& boxes);

}  // namespace halverd::pagelogic
