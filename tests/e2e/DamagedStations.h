#pragma once

#include "WizDefs.h"

#include <string>
#include <utility>
#include <vector>

namespace e2e {

// A station file damaged by hand: one of the sample stations with some of its
// lines set to other values. The page that checks those values must refuse
// it with its box, and `halverd regenerate` must refuse it with the same
// title and message and write nothing.
struct DamagedStation {
    std::string name;
    std::string base;  // a station of tests/cli/stations
    // Lines "key=value" that replace every line of that key (a key may stand
    // twice in a section, and the last one counts).
    std::vector<std::pair<std::string, std::string>> edits;
    int page;             // the page that refuses it (a number of Pages)
    std::string title;    // its error box
    std::string message;
    // Questions on the way, answered in order ("OK"/"Yes" true). Regenerate
    // answers every question as "Next >" with nothing changed does.
    std::vector<bool> answers = {};
};

inline std::vector<DamagedStation> damagedStations()
{
    using halverd::Pages;
    std::vector<DamagedStation> rows;

    // ---- Start, General information, Movement ------------------------------



    // ---- Constant-distance and user-defined steps ----------------------------



    // ---- Sonde parameters, Sampling times, GOES ---------------------------------



    // ---- Meteorological, Specialized communications -----------------------------

    // east.hvd runs a Gill suite and stores only some of the met keys; a key
    // it lacks is added after MET_HasCompass (a value may hold line ends).
    const std::string inv = "Invalid Entry";
    auto withMet = [](const std::string& lines) { return std::pair<std::string, std::string>{"MET_HasCompass", "1\n" + lines}; };
    rows.push_back({"met interval above 60", "east.hvd", {{"MET_INTVL_Time", "61"}}, Pages::MET, "Invalid Interval",
                    "Entered Value for Sample Interval should be between 1 and 60"});
    rows.push_back({"met interval no number", "east.hvd", {{"MET_INTVL_Time", "abc"}}, Pages::MET, inv,
                    "Entered Value for Sample Interval is not a valid Number"});
    rows.push_back({"met offset negative", "east.hvd", {{"MET_INTVL_Offset", "-1"}}, Pages::MET, inv,
                    "Entered Value for Sample Offset is not a valid Number"});
    rows.push_back({"met duration no number", "east.hvd", {{"MET_Duration", "x"}}, Pages::MET, inv,
                    "Entered Value for Sample Duration is not a valid Number"});
    rows.push_back({"met duration equals interval", "east.hvd", {{"MET_Duration", "15"}}, Pages::MET, inv,
                    "Entered Value for Sample Duration should not be greater than Sample Interval"});
    rows.push_back({"met offset equals interval", "east.hvd", {{"MET_INTVL_Offset", "15"}}, Pages::MET, inv,
                    "Entered Value for Sample Offset should be less than Sample Interval"});
    // The sample stations keep the multiplier 0 that a solar sensor refuses;
    // the doubtful coefficient's question follows the box.
    rows.push_back({"solar multiplier 0", "east.hvd", {withMet("MET_hasSolar=1")}, Pages::MET, inv,
                    "Entered Value for Cal Mult/Const must not be equal to 0", {true}});
    rows.push_back({"solar multiplier no number", "east.hvd", {withMet("MET_hasSolar=1"), {"solarConstMult", "x"}},
                    Pages::MET, inv, "Entered Value for Cal Mult/Const is not a valid Number"});
    rows.push_back({"solar resistor negative", "east.hvd",
                    {withMet("MET_hasSolar=1"), {"solarConstMult", "5"}, {"solarResistor", "-1"}}, Pages::MET, inv,
                    "Entered Value for Resistor is not a valid Number", {true}});
    rows.push_back({"barometer coefficient negative", "east.hvd",
                    {withMet("MET_HasBaro=1\nMET_BarometerCoeff=-1\nMET_BarometerOffset=0")}, Pages::MET, inv,
                    "Entered Value for Barometer Coefficient is not a valid Number"});
    rows.push_back({"barometer offset negative", "east.hvd",
                    {withMet("MET_HasBaro=1\nMET_BarometerCoeff=0.5\nMET_BarometerOffset=-2")}, Pages::MET, inv,
                    "Entered Value for Barometer Offset should not be negative"});
    rows.push_back({"custom suite without program", "east.hvd", {{"metsuitetype", "5"}}, Pages::MET, inv,
                    "Invalid Choice for Custom Met Suite"});
    rows.push_back({"custom suite program not in the library", "east.hvd",
                    {{"metsuitetype", "5"}, {"CustomMetSuite", "gone"}}, Pages::MET, inv,
                    "Invalid Choice for Custom Met Suite"});

    rows.push_back({"slave ID 0", "south.hvd", {{"MB_SlaveID", "0"}}, Pages::SpComms, inv,
                    "Entered Value for Slave ID should be between 1-255"});
    rows.push_back({"slave ID 256", "south.hvd", {{"MB_SlaveID", "256"}}, Pages::SpComms, inv,
                    "Entered Value for Slave ID should be between 1-255"});
    rows.push_back({"slave ID no number", "south.hvd", {{"MB_SlaveID", "abc"}}, Pages::SpComms, inv,
                    "Entered Value for Slave ID is not a valid Integer"});
    rows.push_back({"custom reporting without program", "west.hvd", {{"CustomMetSuite", ""}}, Pages::SpComms, inv,
                    "Invalid Choice for Custom Met Suite"});
    rows.push_back({"custom reporting program not in the library", "west.hvd", {{"CustomMetSuite", "gone"}},
                    Pages::SpComms, inv, "Invalid Choice for Custom Met Suite"});

    return rows;
}

} // namespace e2e
