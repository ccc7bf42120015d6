#include "CoreFixture.h"
#include "MetSetup.h"
#include "PagePass.h"

#include <gtest/gtest.h>

using namespace halverd;

namespace {

// What building the Meteorological page does to the store and to the values
// it then shows, for the suite and boxes the store holds.
struct BuildMetCase {
    const char* name;
    int suite;
    bool solar;
    bool baro;
    int shownSuite;      // the suite the page then shows
    bool shownSolar;
    bool shownBaro;
    bool baroCleared;    // the neutral barometer values were stored
};

class BuildMet : public ::testing::TestWithParam<BuildMetCase> {};

TEST_P(BuildMet, SuiteFollowsTheSensorsAndUntickedBarometerIsNeutral)
{
    const auto& c = GetParam();
    WizState state;
    state.WIZARDDEFS.set("metsuitetype", "9");
    state.METDEFS.set("MET_BarometerCoeff", "1.5");
    state.METDEFS.set("MET_HasBaro", "1");
    metsetup::MetShown shown;
    shown.suite = c.suite;
    shown.solar = c.solar;
    shown.baro = c.baro;
    shown.rain = true;
    shown.compass = true;

    pagepass::buildMet(state, shown);

    EXPECT_EQ(shown.suite, c.shownSuite);
    EXPECT_EQ(shown.solar, c.shownSolar);
    EXPECT_EQ(shown.baro, c.shownBaro);
    EXPECT_TRUE(shown.rain);
    EXPECT_TRUE(shown.compass);
    EXPECT_EQ(state.WIZARDDEFS.at("metsuitetype"), std::to_string(c.shownSuite));
    EXPECT_EQ(state.METDEFS.at("MET_BarometerCoeff"), c.baroCleared ? "0.240" : "1.5");
    EXPECT_EQ(state.METDEFS.at("MET_HasBaro"), c.baroCleared ? "False" : "1");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildMet,
    ::testing::Values(BuildMetCase{"NoSuiteNoSensors", 0, false, false, 0, false, false, true},
                      BuildMetCase{"NoSuiteSolarBringsRmYoung", 0, true, false, 2, true, false, true},
                      BuildMetCase{"NoSuiteBarometerBringsRmYoung", 0, false, true, 2, false, true, false},
                      BuildMetCase{"NoSuiteBothBringRmYoung", 0, true, true, 2, true, true, false},
                      BuildMetCase{"GillKeepsItsSuite", 1, true, true, 1, true, true, false},
                      BuildMetCase{"GillWithoutBarometer", 1, false, false, 1, false, false, true},
                      BuildMetCase{"CustomSuiteKept", 5, false, true, 5, false, true, false}),
    halverd::testing::CaseName{});

} // namespace

namespace {

TEST(CommsLoggerRow, StoredLoggerElseCr6)
{
    EXPECT_EQ(pagepass::commsLoggerRowOf(".cr1"), 0);
    EXPECT_EQ(pagepass::commsLoggerRowOf(".cr1x"), 1);
    EXPECT_EQ(pagepass::commsLoggerRowOf(".cr6"), 2);
    EXPECT_EQ(pagepass::commsLoggerRowOf(""), 2);
    EXPECT_EQ(pagepass::commsLoggerRowOf(".CR1"), 2);
}

} // namespace

namespace {

// The profile offset as both steps pages and the pass accept it, against an
// interval of 60 minutes; a refused offset leaves the stored one alone.
struct OffsetCase {
    const char* name;
    const char* interval;
    const char* shown;
    const char* stored;  // PFL_INTVL_Offset afterwards; "7" is the one before
    bool accepted;
};

class ProfileOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ProfileOffset, WholeMinutesBelowTheInterval)
{
    const auto& c = GetParam();
    WizState state;
    state.PROFILERDEFS.set("PFL_INTVL_Time", c.interval);
    state.PROFILERDEFS.set("PFL_INTVL_Offset", "7");
    EXPECT_EQ(pagepass::storeProfileOffset(state, c.shown), c.accepted);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_INTVL_Offset"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileOffset,
    ::testing::Values(OffsetCase{"Zero", "60", "0", "0", true},
                      OffsetCase{"JustBelowInterval", "60", "59", "59", true},
                      OffsetCase{"EqualToInterval", "60", "60", "7", false},
                      OffsetCase{"Negative", "60", "-1", "7", false},
                      OffsetCase{"DecimalCutTowardZero", "60", "59.9", "59", true},
                      OffsetCase{"NoNumber", "60", "ten", "7", false},
                      OffsetCase{"Blank", "60", "", "7", false},
                      OffsetCase{"IntervalNoNumber", "x", "5", "7", false}),
    halverd::testing::CaseName{});

} // namespace
