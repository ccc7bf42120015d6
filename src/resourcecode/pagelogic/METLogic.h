#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <string>
#include <vector>

// The Meteorological page without its window: what it shows for the stored
// values, what it writes while it is built, and its "Next >". The page and
// `halverd regenerate` both go through these, so that they cannot disagree.
namespace halverd::pagelogic {

// The fields of the page that a box can refuse, as the page maps them to
// its widgets.
enum class METField { Interval, Offset, Duration, SolarConst, SolarResistor, BaroCoeff, BaroOffset };

// The page's fields as it shows them, texts in the store's encoding.
struct METShown {
    int suite = 0;         // row of SUITES
    int logger = 0;        // row of LOGGERS
    std::string interval;  // Met Schedule, minutes
    std::string offset;
    std::string duration;
    bool compass = false;
    bool solar = false;
    bool baro = false;
    bool rain = false;
    std::string solarConst;     // Cal Multiplier/Constant
    std::string solarResistor;  // Resistor Value
    std::string baroCoeff = "0.0";
    std::string baroOffset = "0.0";
    int windUnit = 0;          // row of WINDMULTI shown; 0 when no unit has the multiplier
    double windMulti = 0.098;  // the multiplier written for RM Young
    std::string gmxModel = "600";
    std::string gmxParams = "Auto";
    bool gmxSolar = false;
    std::string customProgram;  // the custom program menu's selection
};

// What the page shows for the stored values once it is built: a ticked solar
// sensor or barometer without a suite brings RM Young; without a suite both
// boxes are unticked. The barometer pair and the GMX trio are each read
// together (one spoilt key gives all their defaults). `programMenu` is the
// custom program menu (customProgramMenu); its selection is the stored
// program for the Custom suite, else blank.
METShown metShown(const WizState& state, const std::vector<std::string>& programMenu);

// What the page writes as it is built showing `shown`: metsuitetype follows
// the suite shown, and an unticked barometer stores the neutral barometer
// values ("0.240", "False").
void buildMet(WizState& state, const METShown& shown);

// "Next >" with the fields as `shown`: the schedule checks with a suite, the
// suite's and the sensors' writes (made even when a check fails), the solar
// and barometer calibration checks for ticked boxes and the custom program
// check for the Custom suite. Every check runs and shows its own box; the
// page after it when all passed.
NextPage metNext(WizState& state, const METShown& shown, Boxes& boxes);

}  // namespace halverd::pagelogic
