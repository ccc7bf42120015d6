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



    return rows;
}

} // namespace e2e
