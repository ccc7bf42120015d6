#include "pagelogic/MovementSetup.h"

#include "text/NumText.h"

#include <string>

namespace halverd::movementsetup {

namespace {

void storeLength(WizState& state, const char* key, double value)
{
    state.PROFILERDEFS.set(key, numtext::shortest(value));
}

}  // namespace

void storeMaxDepth(WizState& state, double depth)
{
    const std::string d = numtext::shortest(depth);
    state.WIZARDDEFS.set("waterCol", d);
    state.PROFILERDEFS.set("DF_MaxWaterDepth", d);
}

void storeDatumType(WizState& state, bool datum)
{
    state.PROFILERDEFS.set("PFL_DatumRefType", datum ? "1" : "0");
    if (!datum)
        state.PROFILERDEFS.set("PFL_DatumDistance", "0.00");
}

void storeDatumDistance(WizState& state, double distance)
{
    storeLength(state, "PFL_DatumDistance", distance);
}

void storeSafetyDistance(WizState& state, double distance)
{
    storeLength(state, "PFL_Safety_Distance", distance);
}

void storeFixedReference(WizState& state, double winchHeight, double fixedRef)
{
    storeLength(state, "PFL_WinchHeight", winchHeight);
    storeLength(state, "PFL_FixedRefDistFromBottom", fixedRef);
}

void storeRadar(WizState& state, double winchHeight, double radarHeight, double multiplier)
{
    storeLength(state, "PFL_WinchHeight", winchHeight);
    storeLength(state, "RADAR_Height", radarHeight);
    storeLength(state, "RADAR_Multiplyer", multiplier);
}

void storeDirectionAndPark(WizState& state, int direction, double parkDepth, bool datum)
{
    state.PROFILERDEFS.set("PFL_Direction", std::to_string(direction));
    storeLength(state, "PFL_Park_Depth_X", parkDepth);
    state.vars.hasDatum = datum ? 1 : 0;
}

}  // namespace halverd::movementsetup
