#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <filesystem>
#include <string>

// The Start page's "Next >" without the window: the logger, the program file
// and the profile code version of the station, and the template defaults of a
// new station. The page and `halverd regenerate` both press it here.
namespace halverd::pagelogic {

// The station file location cut before its first ".hvd" in the file name:
// every output is named from it.
std::filesystem::path basePath(const std::filesystem::path& location);

// The Logger Type row the page shows for a stored loggertype: the row whose
// extension it is, else the first row (CR1000).
int loggerRowOf(const std::string& loggertype);

// A station file location was chosen: fileloc and the base path of Vars.
void storeLocation(WizState& state, const std::filesystem::path& location);

// Whether a new station can be saved at `location`, checked as soon as it is
// chosen: its folder missing (the engineer may have it made), or a refusal
// in the words Finish would use (the folder is no folder or does not let a
// file be made in it, a folder stands in the file's place).
struct LocationCheck {
    enum class Kind { Fine, FolderMissing, Refused };
    Kind kind = Kind::Fine;
    std::filesystem::path folder;  // the station's folder
    std::string message;           // Refused: why
};
LocationCheck checkNewLocation(const std::filesystem::path& location);

// Makes the folder of a new station with the folders above it. Throws
// WizardError naming the folder and the system's reason.
void createStationFolder(const std::filesystem::path& folder);

// The program file as the station file keeps it (file=): the base path and
// the logger's extension, as text with "/" as the separator.
std::string programFileText(const Vars& vars, const std::string& ext);

// The profile code version the station was last finished with (codeid of
// WIZARDDEFS, blanks and quotes dropped); "" when the file names none.
std::string storedVersion(const WizState& state);

// What the Start page shows when "Next >" is pressed.
struct StartShown {
    wizdefs::WizOp wizop = wizdefs::WizOp::New;
    int logger = wizdefs::DEFAULT_LOGGER;  // the Logger Type row
    std::string version;                   // the version menu's selection ("Import" is none)
    bool loadDefaults = false;             // "Load Defaults from File" ticked
    bool defaultsLoaded = false;           // the template defaults were loaded earlier in this run
};

// What the page shows once the station in the store was opened with "Modify
// existing station" and the version `version` is selected.
StartShown startShown(const WizState& state, const std::string& version);

// "Next >": PFL_SondeType "1", loggertype, metloggertype when it is empty and
// the program file are stored first; then the version is checked and stored,
// and the template defaults of a new station loaded once (`shown.defaultsLoaded`
// turns true); codeid records the version. The General information page follows.
NextPage startNext(WizState& state, StartShown& shown, Boxes& boxes);

}  // namespace halverd::pagelogic
