#pragma once

#include "store/WizDefs.h"

namespace halverd::movementsetup {

// What the Movement page's "Next >" writes, apart from the checks and their
// boxes. Lengths are stored in their shortest form. The page stores each
// group once its checks, and every check before them, passed; a tool that
// regenerates a station's files without the window makes the same writes.

// The maximum water depth D, kept twice: waterCol for the station file and
// DF_MaxWaterDepth for the program.
void storeMaxDepth(WizState& state, double depth);

// PFL_DatumRefType, "1" or "0"; without a datum PFL_DatumDistance is "0.00".
void storeDatumType(WizState& state, bool datum);
// PFL_DatumDistance of a station with a datum.
void storeDatumDistance(WizState& state, double distance);

// PFL_Safety_Distance (bottom finder and radar stations).
void storeSafetyDistance(WizState& state, double distance);

// A fixed reference station: PFL_WinchHeight and PFL_FixedRefDistFromBottom.
void storeFixedReference(WizState& state, double winchHeight, double fixedRef);

// A radar station: PFL_WinchHeight, RADAR_Height and RADAR_Multiplyer.
void storeRadar(WizState& state, double winchHeight, double radarHeight, double multiplier);

// The last writes, when everything holds together: PFL_Direction (0 or 1),
// PFL_Park_Depth_X and hasDatum of Vars.
void storeDirectionAndPark(WizState& state, int direction, double parkDepth, bool datum);

}  // namespace halverd::movementsetup
