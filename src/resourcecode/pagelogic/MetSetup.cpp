/*
 * Turns the answers of the Meteorological page into store values and works out the solar
 * coefficient. The writers change the WizState they are given and show no boxes. The sums and
 * bands touch no state, so a caller can test a coefficient before storing it.
 */
#include "pagelogic/MetSetup.h"

#include "text/NumText.h"

#include <cmath>
#include <system_error>

namespace halverd::metsetup {

namespace {

// A box as a flag holds it: 1 or 0.
long long flag(bool on)
{
    return on ? 1 : 0;
}

// ... and as the rain and barometer flags hold it, which an unticked box
// makes "False": "1" or "0".
std::string flagText(bool on)
{
    return on ? "1" : "0";
}

}  // namespace

void writeSuiteMode(WizState& state, const MetAnswers& answers)
{
    const bool hasSuite = answers.suite > 0;
    state.vars.hasMet = hasSuite;
    state.write(keys::met::MET_Mode, flag(hasSuite));
    state.write(keys::labview::hasMet, flag(hasSuite));
    // Suites other than 1 and 2 have no keys of their own here, and the keys of a suite not chosen
    // keep their stored values.
    if (answers.suite == 1) {
        state.set(keys::met::MET_GMXParams, answers.gmxParams);
        state.set(keys::met::MET_GMXModel, answers.gmxModel);
        state.write(keys::met::MET_GMXhasSolar, flag(answers.gmxSolar));
    } else if (answers.suite == 2) {
        state.write(keys::met::MET_WindSpdMulti, answers.windMulti);
    }
}

void writeMetLogger(WizState& state, const MetAnswers& answers)
{
    // The row is checked at both ends before it indexes LOGGERS; a row outside the table leaves
    // the stored extension as it was.
    if (answers.suite > 0 && answers.logger >= 0 && answers.logger < static_cast<int>(wizdefs::LOGGERS.size()))
        state.set(keys::wizard::metloggertype, std::string(wizdefs::LOGGERS[answers.logger].ext));
}

void writeSensorFlags(WizState& state, const MetAnswers& answers)
{
    state.write(keys::met::MET_HasCompass, flag(answers.compass));
    state.set(keys::met::MET_HasRain, flagText(answers.rain));
    state.write(keys::met::MET_hasSolar, flag(answers.solar));
}

void writeBaroFlag(WizState& state, const MetAnswers& answers)
{
    state.set(keys::met::MET_HasBaro, flagText(answers.baro));
}

void clearBaro(WizState& state)
{
    // "False" here and "0" from writeBaroFlag share one key, so the later call decides which text
    // stays.
    state.set(keys::met::MET_BarometerCoeff, "0.240");
    state.set(keys::met::MET_HasBaro, "False");
}

void clearRain(WizState& state)
{
    state.set(keys::met::MET_RainMulti, "0.098");
    state.set(keys::met::MET_HasRain, "False");
}

double solarCoefficient(double multiplier, double resistor)
{
    const double c = multiplier;
    const double r = resistor;
    double coefficient = 0.0;
    // With 100 ohms, a multiplier of -10 gives 1 / (-0.1 * 0.1) = -100, and one of 50 gives 1 /
    // (50 * 0.1) * 1000 = 200.
    if (r != 0.0) {
        // Each floating-point step in this order, so that a station set up
        // again gets the same coefficient to the last digit.
        if (c < 0)
            coefficient = 1.0 / ((1.0 / c) * (r / 1000.0));
        else if (c > 0)
            coefficient = (1.0 / (c * (r / 1000.0))) * 1000.0;
    }
    // A resistor that is not a number passes the test against 0 and is caught here too.
    if (!std::isfinite(coefficient))
        coefficient = 0.0;
    return numtext::roundHalfEven(coefficient, 6);
}

bool solarCoefficientDoubtful(double coefficient)
{
    // So 0, 49.9 and -60 are doubtful, while 50, -10 and -50 are not.
    return (coefficient >= 0.0 && coefficient < 50.0) || coefficient < -50.0;
}

bool baroCoefficientDoubtful(double coefficient)
{
    return coefficient == 0.0 || coefficient > 600.0;
}

std::string createCustomFolder(const WizState& state)
{
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing; a folder that
    // already exists is no error.
    std::filesystem::create_directories(state.codeLibrary() / "MET" / "Custom", ec);
    return ec ? ec.message() : std::string();
}

}  // namespace halverd::metsetup
