/*
 * Calls each store function on a fresh WizState and reads the dictionary entries back as text. A
 * store that has to leave an entry alone is tested by planting a marker value in it first, so a
 * stray write shows up as a changed value. No boxes take part: these functions store what they are
 * given, without checking it.
 */
#include "pagelogic/MovementSetup.h"
#include "core/CoreFixture.h"

#include <gtest/gtest.h>

using namespace halverd;

namespace {

TEST(MovementSetup, MaxDepthIsKeptForTheStationFileAndTheProgram)
{
    WizState state;
    movementsetup::storeMaxDepth(state, 12.5);
    EXPECT_EQ(state.WIZARDDEFS.at("waterCol"), "12.5");
    EXPECT_EQ(state.PROFILERDEFS.at("DF_MaxWaterDepth"), "12.5");
}

TEST(MovementSetup, NoDatumZeroesTheDistanceADatumLeavesItToItsCheck)
{
    WizState state;
    // Planted so that both branches show: true keeps 7.25, false overwrites it with "0.00".
    state.PROFILERDEFS.set("PFL_DatumDistance", "7.25");
    movementsetup::storeDatumType(state, true);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_DatumRefType"), "1");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_DatumDistance"), "7.25");

    movementsetup::storeDatumType(state, false);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_DatumRefType"), "0");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_DatumDistance"), "0.00");

    // The type is 0 at this point, yet the distance is stored as given, sign included.
    movementsetup::storeDatumDistance(state, -3.0);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_DatumDistance"), "-3.0");
}

TEST(MovementSetup, EachBottomTypeStoresOnlyItsOwnFields)
{
    WizState fixed;
    fixed.PROFILERDEFS.set("RADAR_Height", "untouched");
    fixed.PROFILERDEFS.set("RADAR_Multiplyer", "untouched");
    movementsetup::storeFixedReference(fixed, 20.0, 2.5);
    EXPECT_EQ(fixed.PROFILERDEFS.at("PFL_WinchHeight"), "20.0");
    EXPECT_EQ(fixed.PROFILERDEFS.at("PFL_FixedRefDistFromBottom"), "2.5");
    EXPECT_EQ(fixed.PROFILERDEFS.at("RADAR_Height"), "untouched");
    EXPECT_EQ(fixed.PROFILERDEFS.at("RADAR_Multiplyer"), "untouched");

    WizState radar;
    radar.PROFILERDEFS.set("PFL_FixedRefDistFromBottom", "untouched");
    // Whole numbers keep one decimal in the text (20.0), while 0.3048 must come back unrounded.
    movementsetup::storeRadar(radar, 20.0, 18.0, 0.3048);
    EXPECT_EQ(radar.PROFILERDEFS.at("PFL_WinchHeight"), "20.0");
    EXPECT_EQ(radar.PROFILERDEFS.at("RADAR_Height"), "18.0");
    EXPECT_EQ(radar.PROFILERDEFS.at("RADAR_Multiplyer"), "0.3048");
    EXPECT_EQ(radar.PROFILERDEFS.at("PFL_FixedRefDistFromBottom"), "untouched");
}

TEST(MovementSetup, DirectionParkAndDatumFlagGoTogether)
{
    WizState state;
    movementsetup::storeDirectionAndPark(state, 0, 3.0, true);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Direction"), "0");
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Park_Depth_X"), "3.0");
    EXPECT_EQ(state.vars.hasDatum, 1);
    // Same state again, so the datum flag has to be cleared and not merely left unset.
    movementsetup::storeDirectionAndPark(state, 1, 0.5, false);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_Direction"), "1");
    EXPECT_EQ(state.vars.hasDatum, 0);
}

}  // namespace
