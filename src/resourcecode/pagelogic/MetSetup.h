#pragma once

#include "store/WizDefs.h"

#include <filesystem>
#include <optional>
#include <string>

namespace halverd::metsetup {

// What the Meteorological page's "Next >" writes apart from its checks and
// their boxes (METLogic), and the sums and bands those checks use.

// The choices that "Next >" writes besides the checked entries.
struct MetAnswers {
    int suite = 0;
    int logger = 0;
    bool compass = false;
    bool solar = false;
    bool baro = false;
    bool rain = false;
    std::string gmxModel;
    std::string gmxParams;
    bool gmxSolar = false;
    double windMulti = 0.098;
};

// The suite's mode: MET_Mode and LABVIEWDEFS hasMet ("1" with a suite, "0"
// without), hasMet of Vars, and the suite's own keys (the GMX model, data
// type and solar option for Gill, the wind speed multiplier for RM Young).
void writeSuiteMode(WizState& state, const MetAnswers& answers);
// metloggertype: the extension of the met logger; only with a suite.
void writeMetLogger(WizState& state, const MetAnswers& answers);
// MET_HasCompass, MET_HasRain and MET_hasSolar, "1" or "0", whatever the suite.
void writeSensorFlags(WizState& state, const MetAnswers& answers);
// MET_HasBaro, "1" or "0".
void writeBaroFlag(WizState& state, const MetAnswers& answers);

// The barometer box unticked: the program's neutral coefficient and "False".
void clearBaro(WizState& state);
// The rain box unticked by the user: the rain multiplier and "False".
void clearRain(WizState& state);

// The solar radiation coefficient from the sensor's calibration multiplier
// (negative for a constant given in the other sense) and the resistor value in
// ohms, rounded to 6 decimals half to even. A multiplier of 0, and a resistor
// of 0 (a sensor with a built-in amplifier such as the S200X, for which the
// formula has no meaning), give 0.0; so does a quotient too large to hold, so
// that no infinity ever reaches the logger program.
double solarCoefficient(double multiplier, double resistor);

// True when a coefficient is unusual enough that the engineer must confirm
// the multiplier: from 0 to below 50, or below -50.
bool solarCoefficientDoubtful(double coefficient);

// True when the barometer coefficient must be confirmed: 0 or above 600.
bool baroCoefficientDoubtful(double coefficient);

// Creates the custom program folder MET/Custom of the code library with any
// missing parent folders. Returns "" on success, else why it failed.
std::string createCustomFolder(const WizState& state);

}  // namespace halverd::metsetup
