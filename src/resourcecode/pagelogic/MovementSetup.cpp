/*
 * Stores the Movement page's values group by group. Nothing is checked here, so callers must pass
 * numbers that already passed the page's checks.
 */
#include "pagelogic/MovementSetup.h"

namespace halverd::movementsetup {

void storeMaxDepth(WizState& state, double depth)
{
    // The page calls this within its first check, so the depth stays stored even when a later
    // check fails.
    state.write(keys::wizard::waterCol, depth);
    state.write(keys::profiler::DF_MaxWaterDepth, depth);
}

void storeDatumType(WizState& state, bool datum)
{
    state.write(keys::profiler::PFL_DatumRefType, datum ? 1 : 0);
    // With a datum the old distance stays until storeDatumDistance replaces it.
    if (!datum)
        state.set(keys::profiler::PFL_DatumDistance, "0.00");
}

void storeDatumDistance(WizState& state, double distance)
{
    state.write(keys::profiler::PFL_DatumDistance, distance);
}

void storeSafetyDistance(WizState& state, double distance)
{
    state.write(keys::profiler::PFL_Safety_Distance, distance);
}

void storeFixedReference(WizState& state, double winchHeight, double fixedRef)
{
    state.write(keys::profiler::PFL_WinchHeight, winchHeight);
    state.write(keys::profiler::PFL_FixedRefDistFromBottom, fixedRef);
}

void storeRadar(WizState& state, double winchHeight, double radarHeight, double multiplier)
{
    state.write(keys::profiler::PFL_WinchHeight, winchHeight);
    state.write(keys::profiler::RADAR_Height, radarHeight);
    state.write(keys::profiler::RADAR_Multiplyer, multiplier);
}

void storeDirectionAndPark(WizState& state, int direction, double parkDepth, bool datum)
{
    state.write(keys::profiler::PFL_Direction, direction);
    // The depth is stored as entered: with a datum, 5 in 20 of water stays 5, not 15 below the
    // surface.
    state.write(keys::profiler::PFL_Park_Depth_X, parkDepth);
    state.vars.hasDatum = datum ? 1 : 0;
}

}  // namespace halverd::movementsetup
