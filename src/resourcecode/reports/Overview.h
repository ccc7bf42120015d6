#pragma once

#include "programs/ProfileProgram.h"
#include "store/WizDefs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace halverd {

// The overview report: the plain-text summary of a station that the engineer
// reads on the Review page before deployment and may keep beside the programs.
// Every function reads the store and `vars` and changes nothing. Lines end with
// "\n"; tabs align the columns.
//
// The store's values are printed as stored. A value the report must convert
// (an index into a lookup table, a whole number, a decimal) that cannot be read
// or lies outside its table, and a list (depthList, ProfileOrder, ParamNames)
// shorter than its count, throws WizardError naming the key and the reason:
// the report never prints half a line or guesses. Only the met keys
// MET_solarRadiationCoeff, MET_BarometerCoeff, MET_BarometerOffset and
// MET_HasCompass may be missing; their absence has lines of its own.

// The header: creation time and the deployment checklist.
std::string sondequestions(const std::string& timeText);

std::string profileroverview(const WizState& state, const Vars& vars);
std::string sondeoverview(const WizState& state, const Vars& vars);
std::string metoverview(const WizState& state, const Vars& vars);
std::string modbusoverview(const WizState& state, const Vars& vars);
std::string goesoverview(const WizState& state, const Vars& vars);

// The whole report: header, Profile, Sonde, Met, then SCADA/Modbus when
// `hasModbus`, then GOES when `hasGOES`. `now` gives the creation time.
std::string createoverview(const WizState& state, const Vars& vars, const TimeSource& now = localTimeText);

// The lines of the overview file (without line ends): the report with every tab
// turned into two blanks, split at its line ends.
std::vector<std::string> overviewFileLines(const std::string& overview);

// The overview's file: the base path with "_Overview.txt" appended.
std::filesystem::path overviewPath(const std::filesystem::path& basePath);

// The {track} figure: the water column times the tracking percentage, rounded
// to two decimals (ties to even on the exact value), in shortest form.
std::string trackText(double waterCol, long long percent);

}  // namespace halverd
