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
    {
        const std::string order = "Invalid Parameter Order";
        const std::string depthFirst = "Vertical Position or Depth cannot be the first or second parameter";
        rows.push_back({"sonde: depth first", "north.hvd", {{"ProfileOrder", "240,1,18"}}, Pages::SondeParams, order,
                        depthFirst});
        rows.push_back({"sonde: depth second", "north.hvd", {{"ProfileOrder", "1,22,18"}}, Pages::SondeParams, order,
                        depthFirst});
        rows.push_back({"sonde: no depth in metres", "north.hvd", {{"ProfileOrder", "1,18,241,23"}},
                        Pages::SondeParams, "Missing Depth Parameter",
                        "No Depth (m) or Vertical Position (m) parameter found"});
        rows.push_back({"sonde: unknown ID", "north.hvd", {{"ProfileOrder", "1,18,240,999"}}, Pages::SondeParams,
                        "Invalid Parameter", "Parameter ID is not valid, verify selections"});

        const std::string invalid = "Invalid Entry";
        auto notNumber = [](const std::string& what) {
            return "Entered Value for " + what + " is not a valid Number";
        };
        rows.push_back({"times: sample interval no number", "north.hvd", {{"SDI_HR_INTVL_Time", "hourly"}},
                        Pages::Times, invalid, notNumber("Sample Interval")});
        rows.push_back({"times: negative sample offset", "north.hvd", {{"SDI_HR_INTVL_Offset", "-5"}}, Pages::Times,
                        invalid, notNumber("Sample Offset")});
        rows.push_back({"times: stabilization delay no number", "south.hvd", {{"PFL_StabDelay", "1e"}}, Pages::Times,
                        invalid, notNumber("Stabilization Delay")});
        rows.push_back({"times: reset interval no number", "west.hvd", {{"MODEM_ResetInterval", "daily"}},
                        Pages::Times, invalid, notNumber("Telemetry Reset Interval")});
        rows.push_back({"times: negative reset offset", "east.hvd", {{"MODEM_ResetOffset", "-1"}}, Pages::Times,
                        invalid, notNumber("Telemetry Reset Offset")});
        rows.push_back({"times: sample offset not below interval", "north.hvd",
                        {{"SDI_HR_INTVL_Time", "60"}, {"SDI_HR_INTVL_Offset", "60"}}, Pages::Times, invalid,
                        "Entered Value for Sample Offset should be less than Sample Interval"});
        rows.push_back({"times: reset offset not below interval", "north.hvd",
                        {{"MODEM_ResetInterval", "1440"}, {"MODEM_ResetOffset", "1440"}}, Pages::Times, invalid,
                        "Entered Value for Telemetry Reset Offset should be less than Telemetry Reset Interval"});

        const std::string idLength = "ID must be 8 characters long";
        rows.push_back({"goes: ID of 7", "east.hvd", {{"GOES_ID", "ABC1234"}}, Pages::GOES, invalid, idLength});
        // Seven characters in eight bytes: counted as the engineer sees them.
        rows.push_back({"goes: ID of 7 characters in 8 bytes", "east.hvd", {{"GOES_ID", "ABCDEF\xC3\xA9"}},
                        Pages::GOES, invalid, idLength});
        rows.push_back({"goes: negative window", "east.hvd", {{"GOES_TxTime", "-10"}}, Pages::GOES, invalid,
                        "Entry for Self-Timed Window is not a valid number"});
        rows.push_back({"goes: channel no number", "east.hvd", {{"GOES_ST_Channel", "ch95"}}, Pages::GOES, invalid,
                        "Entry for Self-Timed Channel is not a valid number"});
        rows.push_back({"goes: interval of 24 hours", "east.hvd", {{"GOES_ST_Intvl", "0_24_0_0"}}, Pages::GOES,
                        invalid, "Entry for Self-Timed Interval is not a valid date/time"});
        rows.push_back({"goes: offset of 24 hours", "east.hvd", {{"GOES_ST_Offset", "24:00:00"}}, Pages::GOES,
                        invalid, "Entry for Self-Timed Offset is not a valid date/time"});
        rows.push_back({"goes: channel 134 at 1200 baud", "east.hvd",
                        {{"GOES_ST_Channel", "134"}, {"GOES_ST_Baud", "1200"}}, Pages::GOES,
                        "Invalid Self-Timed Channel or Baud Rate",
                        "Please ensure the channel is correct for selected Baud Rate.\nChannels for 1200 Baud are "
                        "normally between 0-133."});
    }



    // ---- Meteorological, Specialized communications -----------------------------



    return rows;
}

} // namespace e2e
