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
