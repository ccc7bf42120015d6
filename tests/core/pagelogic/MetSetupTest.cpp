/*
 * Exercises the met station rules through the functions in metsetup. One table sends each solar
 * case through the coefficient and then through the doubt check, so the flag is judged on the
 * rounded value. The store tests fill a MetAnswers, pass it to the write functions and read the
 * text back from the maps of a WizState. The last test works on real folders under the fixture's
 * library path.
 */
#include "pagelogic/MetSetup.h"
#include "core/CoreFixture.h"
#include "text/NumText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace halverd;

namespace {

struct SolarCase {
    const char* name;
    double multiplier;
    double resistor;
    const char* stored;  // the coefficient as the store holds it
    bool doubtful;
};

class SolarCoefficient : public ::testing::TestWithParam<SolarCase> {};

TEST_P(SolarCoefficient, RoundsToSixDecimalsAndFlagsTheQuestionBands)
{
    const auto& c = GetParam();
    const double coeff = metsetup::solarCoefficient(c.multiplier, c.resistor);
    EXPECT_EQ(numtext::shortest(coeff), c.stored);
    EXPECT_EQ(metsetup::solarCoefficientDoubtful(coeff), c.doubtful);
}

// A positive multiplier gives 1000000 / (multiplier * resistor): 5 * 147 = 735, and 1000000 / 735
// = 1360.544218. A negative one is a constant and gives 1000 * constant / resistor: -12500 / 147 =
// -85.034014. The flagged results lie from 0 to just below 50, or below -50. GoogleTest accepts
// only letters, digits and underscores in the generated names, so the case names must keep to
// these.
INSTANTIATE_TEST_SUITE_P(Cases, SolarCoefficient,
                         ::testing::Values(SolarCase{"Multiplier5", 5, 147, "1360.544218", false},
                                           SolarCase{"Multiplier200", 200, 147, "34.013605", true},
                                           SolarCase{"NegativeConstant12p5", -12.5, 147, "-85.034014", true},
                                           SolarCase{"NegativeConstant5", -5, 147, "-34.013605", false},
                                           SolarCase{"MultiplierZero", 0, 147, "0.0", true},
                                           // 1000000 / (20000 * 1) = 50: the band ends below 50.
                                           SolarCase{"ExactlyFifty", 20000, 1, "50.0", false},
                                           // -50 exactly is inside the band that needs no question.
                                           SolarCase{"ExactlyMinusFifty", -50, 1000, "-50.0", false},
                                           // The resistor of an amplified sensor: no division by zero.
                                           SolarCase{"ResistorZero", 5, 0, "0.0", true},
                                           SolarCase{"ResistorZeroNegative", -5, 0, "0.0", true},
                                           // A quotient too large for a double gives no infinity.
                                           SolarCase{"Overflow", 1e-320, 147, "0.0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MetSetup, CoefficientKeepsSixDecimals)
{
    // 1000000 / 21 = 47619.047619047..., so the digits after the sixth decimal have to go.
    EXPECT_EQ(numtext::shortest(metsetup::solarCoefficient(3, 7)), "47619.047619");
}

// Zero and 650 raise the question while 0.24 and 600 do not, so the upper limit lies somewhere
// between 600 and 650.
TEST(MetSetup, BarometerQuestionBand)
{
    EXPECT_TRUE(metsetup::baroCoefficientDoubtful(0.0));
    EXPECT_TRUE(metsetup::baroCoefficientDoubtful(650.0));
    EXPECT_FALSE(metsetup::baroCoefficientDoubtful(600.0));
    EXPECT_FALSE(metsetup::baroCoefficientDoubtful(0.24));
}

TEST(MetSetup, SuiteWritesOnlyItsOwnKeys)
{
    WizState state;
    metsetup::MetAnswers a;
    a.suite = 1;
    a.gmxModel = "600";
    a.gmxParams = "Auto";
    metsetup::writeSuiteMode(state, a);
    EXPECT_TRUE(state.vars.hasMet);
    EXPECT_EQ(state.METDEFS.at("MET_Mode"), "1");
    EXPECT_EQ(state.LABVIEWDEFS.at("hasMet"), "1");
    EXPECT_EQ(state.METDEFS.at("MET_GMXModel"), "600");
    EXPECT_EQ(state.METDEFS.at("MET_GMXParams"), "Auto");
    EXPECT_EQ(state.METDEFS.at("MET_GMXhasSolar"), "0");
    // Suite 2 below does write the wind multiplier; for suite 1 the key must be absent, not filled
    // with a default.
    EXPECT_FALSE(state.METDEFS.contains("MET_WindSpdMulti"));

    WizState none;
    metsetup::MetAnswers n;
    // A logger is chosen but the suite keeps its default, which stores mode 0, so the choice must
    // not reach the stored logger type.
    n.logger = 2;
    metsetup::writeSuiteMode(none, n);
    metsetup::writeMetLogger(none, n);
    EXPECT_FALSE(none.vars.hasMet);
    EXPECT_EQ(none.METDEFS.at("MET_Mode"), "0");
    EXPECT_EQ(none.LABVIEWDEFS.at("hasMet"), "0");
    EXPECT_EQ(none.WIZARDDEFS.at("metloggertype"), "");  // left as it was
    EXPECT_FALSE(none.METDEFS.contains("MET_GMXModel"));

    WizState young;
    metsetup::MetAnswers y;
    y.suite = 2;
    y.logger = 1;
    y.windMulti = 0.1904;
    metsetup::writeSuiteMode(young, y);
    metsetup::writeMetLogger(young, y);
    EXPECT_EQ(young.METDEFS.at("MET_WindSpdMulti"), "0.1904");
    EXPECT_EQ(young.WIZARDDEFS.at("metloggertype"), ".cr1x");
}

TEST(MetSetup, UntickedBoxesWriteTheirNeutralValues)
{
    WizState state;
    // Clearing writes fixed texts and does not remove the keys. "0.240" keeps its trailing zero,
    // unlike the shortest form used for the solar coefficients.
    metsetup::clearBaro(state);
    metsetup::clearRain(state);
    EXPECT_EQ(state.METDEFS.at("MET_BarometerCoeff"), "0.240");
    EXPECT_EQ(state.METDEFS.at("MET_HasBaro"), "False");
    EXPECT_EQ(state.METDEFS.at("MET_RainMulti"), "0.098");
    EXPECT_EQ(state.METDEFS.at("MET_HasRain"), "False");
}

class MetCustomFolder : public halverd::testing::LibraryFixture {};

TEST_F(MetCustomFolder, IsCreatedWithItsParents)
{
    // With MET gone the call has to create both levels; an empty string reports success.
    std::filesystem::remove_all(lib() / "MET");
    EXPECT_EQ(metsetup::createCustomFolder(state), "");
    EXPECT_TRUE(std::filesystem::is_directory(lib() / "MET" / "Custom"));
    // A file where the folder should be: the reason, not a throw.
    std::filesystem::remove_all(lib() / "MET");
    write(lib() / "MET", "not a folder");
    EXPECT_NE(metsetup::createCustomFolder(state), "");
}

}  // namespace
