#pragma once

#include "store/WizDefs.h"

#include <string>

namespace halverd::commssetup {

// What the Specialized communications page derives from the values shown and
// writes to the store, apart from its checks and their boxes.

// The choices of the communications mode group.
inline constexpr int kNone = 0;
inline constexpr int kModbus = 1;
inline constexpr int kGoes = 2;
inline constexpr int kCustom = 5;  // Custom of Consts

// The choice a stored COM_Mode selects: a whole number selects the choice of
// that value (0, 1, 2 or 5); any other text ("&H0012") is a custom mode.
// A whole number that is no choice selects "None".
int commChoiceOf(const std::string& comMode);

// The CommMode text completed to a custom mode: "&H" is put in front of a
// text that does not hold it anywhere ("1F" gives "&H1F"; "&h1F" gives
// "&H&h1F"). Nothing else is changed.
std::string completeCommMode(const std::string& text);

// True when the CommMode field enables nothing: empty or exactly "0".
bool isBlankCommMode(const std::string& text);

// The mode written when a blank CommMode is not loaded from the template.
inline const std::string kBlankCommMode = "&H0000";

// COM_Mode for a choice: "0", "1", "2", or the CommMode text for custom
// reporting.
std::string commModeText(int choice, const std::string& commModeField);

// The run state a choice leaves: hasModbus for Modbus alone, hasGOES for
// GOES alone; neither for "None" and custom reporting.
void setCommFlags(Vars& vars, int choice);

// Writes COM_Mode into PROFILERDEFS and METDEFS, the same text in both.
void setcommmode(WizState& state, const std::string& comMode);

// metloggertype without a met suite: the extension of the chosen logger for
// every mode but "None", which has no met program and stores "".
std::string metLoggerFor(int choice, int logger);

// The register grouping as the store reads it: "True" or "1" give 1 (Step
// Specific), "False" or "0" give 0 (Steps Shared), anything else 1.
int useMapOf(const std::string& stored);
// ... and as it is written: exactly "True" or "False".
std::string useMapText(int grouping);

// The Modbus settings accepted by the slave ID check, written in this order:
// MB_SlaveID, MB_Type, MB_DataType, MB_Baud, MB_Use_Map.
struct ModbusAnswers {
    long long slaveId = 100;
    int type = 1;      // row of MODPROT
    int dataType = 1;  // row of MODDT
    std::string baud = "115200";
    int grouping = 1;  // 1 Step Specific, 0 Steps Shared
};
void writeModbus(WizState& state, const ModbusAnswers& answers);

// The CommMode of a custom program's template, or why it cannot be had.
struct CommModeLoad {
    std::string value;    // the constant's value when found
    std::string problem;  // "" when found; else a message naming the template or folder
};
// The custom program whose template holds the CommMode to load: without a
// met suite the page's own selection; with one, the Custom suite's program
// (CustomMetSuite), and none for the other suites, whose programs are not
// custom programs. "" when there is none.
std::string commModeProgram(const WizState& state, const std::string& selection);

// Reads the CommMode constant of the template of custom program `program`.
// A program name that is blank or "Import", a folder or template that cannot
// be read and a template without a CommMode constant all give a problem,
// never a throw.
CommModeLoad loadCommMode(const WizState& state, const std::string& program);

}  // namespace halverd::commssetup
