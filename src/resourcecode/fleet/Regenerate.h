#pragma once

#include "finish/Finish.h"
#include "finish/FinishPlan.h"
#include "store/WizDefs.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Regenerating a station without the window: the station file is opened as
// "Modify existing station" opens it, every page is passed with "Next >"
// without a change (pagepass), and the files are composed and written by the
// same finish sequence as "Finish" (finishStation). With `check`, nothing is
// written: the composed files are compared with those on disk.
namespace halverd::regenerate {

struct Options {
    std::filesystem::path library;                 // the code library folder
    std::optional<std::filesystem::path> outDir;   // write there instead of beside the station file
    std::optional<std::string> profileVersion;     // --profile-version
    bool map = false;                              // "Create Register Map" ticked (Modbus stations)
    bool overview = false;                         // "Save Overview file?" ticked
    bool check = false;                            // compare only
    bool strict = false;                           // a profile that does not fit its interval fails
    SharedLibraryCopies* libraryCopies = nullptr;  // the run's shared library copies (several stations at once)
    // Keep the station's history (an entry per station written) and tell the
    // files edited outside Halverd since it last wrote them.
    std::optional<history::Context> history;
    // Write over files edited outside Halverd; without it such a station is
    // left alone and fails, naming the files.
    bool replaceEdited = false;
};

struct StationResult {
    enum class Status {
        Written,  // every file written
        Current,  // --check: every file as composed
        Differs,  // --check: `differences` lists the files
        Failed,   // `error` says why; nothing was written unless `written` lists it
    };
    Status status = Status::Written;
    std::string error;
    std::vector<std::string> warnings;
    // "missing: {file}", "differs: {file}", "out of date: {file}",
    // "erases tables: {name}: {tables}" or "edited: {file}" (edited outside
    // Halverd since it last wrote it)
    std::vector<std::string> differences;
    std::vector<std::filesystem::path> written;
};

// The profile code version for a loaded station: the one asked for, which
// must be in the library; else the version the station was last finished
// with (codeid), or else the ProgVersion the station file holds, which must
// be in the library (moving a station to another version is never done
// unasked); else, for a station that records no version, the library's only
// version. Throws WizardError naming the versions otherwise.
std::string chooseProfileVersion(const WizState& loaded, const std::optional<std::string>& requested);

// What Finish would do by `plan`, as `--check` reports it: one entry per file
// missing ("missing: {file}"), different ("differs: {file}"), or a register
// map or overview file kept out of date ("out of date: {file}"). A differing
// station file names the answers that change ("differs: {file}
// (DF_MaxWaterDepth 30.0 → 25.0, ...)"); a differing program whose new
// version erases data tables on the logger is followed by "erases tables:
// {name}: {table}, ...". The register
// map document is not compared: its CSV, composed from the same rows, stands
// for it. The overview is compared as written with `overview`, else as kept
// (when the folder holds one). Throws WizardError with the reason of a file
// Finish would refuse. The history's row is no file to compare.
std::vector<std::string> compareWithDisk(const FinishPlan& plan, bool overview);

// Regenerates (or checks) one station. Never throws: every failure is in the
// result, naming the station file.
StationResult regenerateStation(const std::filesystem::path& stationFile, const Options& options,
                                const RegisterMapWriter& writeRegisterMap);

}  // namespace halverd::regenerate
