/*
 * Translates between the station's text dictionaries and the values of the meteorological page,
 * and judges the sensor coefficients entered there. shownMetValues reads tolerantly: a missing or
 * unreadable value leaves the default of MetShown in place. The write functions each store one
 * part of the answers, so the caller decides which parts reach the station. Flags are written as 1
 * and 0 but read as whole numbers, so the "False" that the clear functions store also reads as not
 * ticked.
 */
#include "MetSetup.h"

#include "NumText.h"

#include <cmath>
#include <system_error>

namespace halverd::metsetup {

namespace {

const char* flag(bool on)
{
    return on ? "1" : "0";
}

// A whole-number key read as a box: ticked when it reads as a whole number
// other than 0.
bool ticked(const OrderedDict& dict, const std::string& key)
{
    auto text = dict.find(key);
    if (!text)
        return false;
    auto v = numtext::readWhole(*text);
    return v && *v != 0;
}

std::optional<double> finiteDecimal(const std::optional<std::string>& text)
{
    return text ? numtext::readFinite(*text) : std::nullopt;
}

} // namespace

MetShown shownMetValues(const WizState& state)
{
    const auto& wiz = state.WIZARDDEFS;
    const auto& met = state.METDEFS;
    MetShown shown;

    auto suite = numtext::readWhole(wiz.find("metsuitetype").value_or(""));
    // A suite number outside the table is ignored, so a damaged file cannot select a row that does
    // not exist.
    if (suite && *suite >= 0 && *suite < static_cast<long long>(wizdefs::SUITES.size()))
        shown.suite = static_cast<int>(*suite);
    const std::string ext = wiz.find("metloggertype").value_or("");
    for (const auto& row : wizdefs::LOGGERS)
        if (row.ext == ext)
            shown.logger = row.index;

    shown.compass = ticked(met, "MET_HasCompass");
    shown.solar = ticked(met, "MET_hasSolar");
    shown.baro = ticked(met, "MET_HasBaro");
    shown.rain = ticked(met, "MET_HasRain");

    // The barometer pair is read together: both or neither.
    auto coeff = finiteDecimal(met.find("MET_BarometerCoeff"));
    auto offset = finiteDecimal(met.find("MET_BarometerOffset"));
    if (coeff && offset) {
        shown.baroCoeff = *coeff;
        shown.baroOffset = *offset;
    }

    if (auto multi = finiteDecimal(met.find("MET_WindSpdMulti")))
        shown.windMulti = *multi;
    // The unit is found by exact comparison: a multiplier that differs from the table in its last
    // digit is still shown, but the unit stays at its default. The first matching row wins.
    for (const auto& row : wizdefs::WINDMULTI)
        if (row.multiplier == shown.windMulti) {
            shown.windUnit = row.index;
            break;
        }

    // The GMX settings are read together as well.
    auto model = met.find("MET_GMXModel");
    auto params = met.find("MET_GMXParams");
    auto gmxSolar = met.find("MET_GMXhasSolar");
    auto gmxSolarValue = gmxSolar ? numtext::readWhole(*gmxSolar) : std::nullopt;
    if (model && params && gmxSolarValue) {
        shown.gmxModel = *model;
        shown.gmxParams = *params;
        shown.gmxSolar = *gmxSolarValue != 0;
    }
    return shown;
}

void writeSuiteMode(WizState& state, const MetAnswers& answers)
{
    const bool hasSuite = answers.suite > 0;
    state.vars.hasMet = hasSuite;
    state.METDEFS.set("MET_Mode", flag(hasSuite));
    state.LABVIEWDEFS.set("hasMet", flag(hasSuite));
    // Only the chosen suite's keys are written; those of the other keep their stored values, so
    // changing the suite does not erase them.
    if (answers.suite == 1) {
        state.METDEFS.set("MET_GMXParams", answers.gmxParams);
        state.METDEFS.set("MET_GMXModel", answers.gmxModel);
        state.METDEFS.set("MET_GMXhasSolar", flag(answers.gmxSolar));
    } else if (answers.suite == 2) {
        state.METDEFS.set("MET_WindSpdMulti", numtext::shortest(answers.windMulti));
    }
}

void writeMetLogger(WizState& state, const MetAnswers& answers)
{
    // The table is indexed by position here, while shownMetValues hands out row.index. The two
    // must agree, or a stored logger comes back as a different row.
    if (answers.suite > 0 && answers.logger >= 0 && answers.logger < static_cast<int>(wizdefs::LOGGERS.size()))
        state.WIZARDDEFS.set("metloggertype", std::string(wizdefs::LOGGERS[answers.logger].ext));
}

void writeSensorFlags(WizState& state, const MetAnswers& answers)
{
    state.METDEFS.set("MET_HasCompass", flag(answers.compass));
    state.METDEFS.set("MET_HasRain", flag(answers.rain));
    state.METDEFS.set("MET_hasSolar", flag(answers.solar));
}

void writeBaroFlag(WizState& state, const MetAnswers& answers)
{
    state.METDEFS.set("MET_HasBaro", flag(answers.baro));
}

void clearBaro(WizState& state)
{
    state.METDEFS.set("MET_BarometerCoeff", "0.240");
    state.METDEFS.set("MET_HasBaro", "False");
}

void clearRain(WizState& state)
{
    state.METDEFS.set("MET_RainMulti", "0.098");
    state.METDEFS.set("MET_HasRain", "False");
}

double solarCoefficient(double multiplier, double resistor)
{
    // A multiplier of 5 with a resistor of 100 gives 1 / (5 * 0.1) * 1000 = 2000, and -5 with 100
    // gives 1 / (-0.2 * 0.1) = -50. If either is 0, the result stays 0 and nothing is divided by
    // it.
    const double c = multiplier;
    const double r = resistor;
    double coefficient = 0.0;
    if (r != 0.0) {
        // Each floating-point step in this order, so that a station set up
        // again gets the same coefficient to the last digit.
        if (c < 0)
            coefficient = 1.0 / ((1.0 / c) * (r / 1000.0));
        else if (c > 0)
            coefficient = (1.0 / (c * (r / 1000.0))) * 1000.0;
    }
    // Extremely small inputs can push the division to infinity; 0 takes its place, which
    // solarCoefficientDoubtful then flags.
    if (!std::isfinite(coefficient))
        coefficient = 0.0;
    return numtext::roundHalfEven(coefficient, 6);
}

bool solarCoefficientDoubtful(double coefficient)
{
    // 49.9 and -50.1 are doubtful, while 50 and -50 are not.
    return (coefficient >= 0.0 && coefficient < 50.0) || coefficient < -50.0;
}

bool baroCoefficientDoubtful(double coefficient)
{
    // 600 itself and negative coefficients are not flagged.
    return coefficient == 0.0 || coefficient > 600.0;
}

std::string createCustomFolder(const WizState& state)
{
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing. A folder that
    // already exists is no error, so the call can be repeated.
    std::filesystem::create_directories(state.codeLibrary() / "MET" / "Custom", ec);
    return ec ? ec.message() : std::string();
}

} // namespace halverd::metsetup
