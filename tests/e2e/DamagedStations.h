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

    // The Start page refuses only a version that is no version ("Import" or
    // none), which regenerate never chooses; the defaults are never loaded
    // for an opened station.

    const std::string missing = "Missing Choice";
    const std::string invalid = "Invalid Entry";
    auto notANumber = [](const std::string& what) { return "Entered Value for " + what + " is not a valid Number"; };
    rows.push_back({"unknown bottom detection type", "north.hvd", {{"PFL_BottomDepthType", "7"}}, Pages::Depth,
                    missing, "Choose how the system measures bottom depth"});
    rows.push_back({"unknown step type", "north.hvd", {{"PFL_StepType", "abc"}}, Pages::Depth, missing,
                    "Choose how the system determines the profile steps"});
    rows.push_back({"unknown cable row", "north.hvd", {{"cableLen", "9"}}, Pages::Depth, missing,
                    "Choose the length of the winch cable"});
    rows.push_back({"other cable length negative", "north.hvd", {{"cableLen", "4"}, {"PFL_Cable_length", "-3"}},
                    Pages::Depth, invalid, notANumber("Cable Length")});
    rows.push_back({"other cable length not a number", "north.hvd", {{"cableLen", "4"}, {"PFL_Cable_length", "nan"}},
                    Pages::Depth, invalid, notANumber("Cable Length")});

    rows.push_back({"max depth not a number", "north.hvd", {{"waterCol", "abc"}}, Pages::Movement, invalid,
                    notANumber("Max Depth")});
    rows.push_back({"max depth negative", "north.hvd", {{"waterCol", "-12"}}, Pages::Movement, invalid,
                    notANumber("Max Depth")});
    rows.push_back({"park depth not a number", "north.hvd", {{"PFL_Park_Depth_X", "x"}}, Pages::Movement, invalid,
                    notANumber("Park Depth")});
    rows.push_back({"park depth beyond the cable", "north.hvd", {{"waterCol", "200"}, {"PFL_Park_Depth_X", "150"}},
                    Pages::Movement, "Invalid Park Depth",
                    "100.0 meter cable is not long enough to reach park depth of 150.0 meter(s)"});
    rows.push_back({"datum, park position beyond the cable", "east.hvd",
                    {{"waterCol", "200"}, {"PFL_Park_Depth_X", "50"}}, Pages::Movement, "Invalid Park Depth",
                    "100.0 meter cable is not long enough to reach park depth of 150.0 meter(s)"});
    rows.push_back({"park depth below the bottom", "north.hvd", {{"PFL_Park_Depth_X", "13"}}, Pages::Movement,
                    "Invalid Park Depth",
                    "Park depth of 13.0 meter(s) cannot exceed water maximum depth of 12.0 meter(s)"});
    rows.push_back({"datum distance not a number", "east.hvd", {{"PFL_DatumDistance", "abc"}}, Pages::Movement,
                    invalid, notANumber("Datum Distance")});
    rows.push_back({"safety distance not a number", "north.hvd", {{"PFL_Safety_Distance", "abc"}}, Pages::Movement,
                    invalid, notANumber("Safety Distance")});
    rows.push_back({"safety distance beyond the bottom", "north.hvd", {{"PFL_Safety_Distance", "13"}},
                    Pages::Movement, "Invalid Safety Distance",
                    "Safety distance of 13.0 meter(s) must be less than the maximum depth of 12.0 meter(s)"});
    rows.push_back({"park depth inside the safety distance", "north.hvd", {{"PFL_Safety_Distance", "11"}},
                    Pages::Movement, "Invalid Distances",
                    "Safety distance from Max Depth 1.0 meter(s) must be greater than the Park depth of 2.0 meter(s)"});
    rows.push_back({"winch height not a number", "east.hvd", {{"PFL_WinchHeight", "x"}}, Pages::Movement, invalid,
                    notANumber("Winch Height")});
    rows.push_back({"winch too high for the cable", "east.hvd", {{"PFL_WinchHeight", "105"}}, Pages::Movement,
                    "Invalid Park Depth",
                    "Cable length of 100.0 meters is not long enough to reach park depth of 10.0 meter(s) when winch "
                    "height is 105.0 meters"});
    rows.push_back({"winch below the water", "east.hvd", {{"PFL_WinchHeight", "11"}}, Pages::Movement,
                    "Invalid Winch Height",
                    "Winch Height of 11.0 meter(s) must be greater than the maximum depth of 12.0 meter(s)"});
    rows.push_back({"reference sonde distance not a number", "east.hvd", {{"PFL_FixedRefDistFromBottom", "x"}},
                    Pages::Movement, invalid, notANumber("Reference Sonde Distance")});
    rows.push_back({"reference sonde above the water", "east.hvd", {{"PFL_FixedRefDistFromBottom", "13"}},
                    Pages::Movement, "Invalid Fixed Reference Position",
                    "Fixed Reference Sonde Position of 13.0 meter(s) must be less than the maximum depth of 12.0 "
                    "meter(s)"});
    rows.push_back({"radar height not a number", "west.hvd", {{"RADAR_Height", "x"}}, Pages::Movement, invalid,
                    notANumber("Radar Height")});
    rows.push_back({"radar below the water", "west.hvd", {{"RADAR_Height", "11"}}, Pages::Movement,
                    "Invalid Radar Height",
                    "Radar Height of 11.0 meter(s) must be greater than the maximum depth of 12.0 meter(s)"});
    rows.push_back({"unknown profiling direction", "north.hvd", {{"PFL_Direction", "5"}}, Pages::Movement, missing,
                    "Choose the profiling direction"});
    rows.push_back({"profiling direction beyond any number of the page", "north.hvd",
                    {{"PFL_Direction", "4294967296"}}, Pages::Movement, missing, "Choose the profiling direction"});



    // ---- Constant-distance and user-defined steps ----------------------------



    // ---- Sonde parameters, Sampling times, GOES ---------------------------------



    // ---- Meteorological, Specialized communications -----------------------------



    return rows;
}

} // namespace e2e
