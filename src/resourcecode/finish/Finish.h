#pragma once

#include "finish/FinishPlan.h"
#include "programs/ProfileProgram.h"
#include "reports/ScadaMap.h"
#include "store/WizDefs.h"

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace halverd {

// The finish sequence of the Review page: the duration question, the four
// store writes, then every output file of the station in a fixed order:
//
//     profile program        {path}{loggertype}
//     station file           {fileloc}
//     profile library        Vantrel_Quarn_{version}.dld beside the program
//     met/comms program      {path}_MET{metloggertype}       (met or comms)
//     met/comms library      Vantrel_MET_{suite}_{revision}.dld
//     register map           {path}_SCADAMap.pdf             (Modbus map asked)
//     register map as data   {path}_SCADAMap.csv             (with the PDF)
//     overview               {path}_Overview.txt             (when ticked)
//
// Every output is composed, and every file looked at, before the first is
// written (the plan, FinishPlan.h), so a missing template or library, a met
// template without a revision, a store value that is not what it must be, or a
// file that could not be written writes nothing at all; neither does a file
// changed on disk since the plan was made. Each file is written atomically;
// only a failure while writing (full disk, a file held open) can leave the
// files before it written, and the result says which. Nothing escapes as an
// exception.

// What the register-map writer did with the document.
struct MapWriteOutcome {
    enum class Kind { Written, Cancelled, Failed };
    Kind kind = Kind::Written;
    std::string message;  // why it failed
};

// Draws the register map into `file`, replacing it only when the document is
// complete. The app passes its PDF painter; tests pass a fake.
using RegisterMapWriter = std::function<MapWriteOutcome(const SCADAMap& map, const std::filesystem::path& file)>;

// Asks an OK/Cancel question; true for "OK".
using DurationQuestion = std::function<bool(const std::string& title, const std::string& message)>;

// The library copies of one run over several stations (regenerate --jobs).
// Stations of one folder share copies such as Vantrel_Quarn_V35.0.dld: each is
// written once in the run, by the first station that needs it, while the
// others wait for that copy and share its outcome. Two threads replacing the
// same file at once would make one of them fail on Windows, where a file
// cannot be renamed onto while another rename holds it.
class SharedLibraryCopies {
public:
    // Copies output.source to output.target the first time the target is
    // asked for. Throws WizardError as copyFileAtomically does, for this
    // station and for every other one waiting on the same copy, and when two
    // stations would put different libraries under one name.
    void copy(const PlannedOutput& output);

private:
    struct Copy {
        std::filesystem::path source;
        std::shared_future<std::string> failure;  // the reason, "" when copied
    };
    std::mutex mutex_;
    std::map<std::filesystem::path, Copy> copies_;
};

struct FinishRequest {
    bool saveOverview = false;     // "Save Overview file?"
    std::string overviewText;      // the overview shown on the Review page
    DurationQuestion askDuration;  // without one, a needed question counts as "Cancel"
    RegisterMapWriter writeRegisterMap;
    TimeSource now = localTimeText;                // creation time of the profile program
    SharedLibraryCopies* libraryCopies = nullptr;  // the run's shared copies; else each is written
    // Asked before each file is written (and once everything is composed);
    // true stops the sequence there. Called on the thread that writes, so it
    // must be safe to call from any thread. Without one, nothing stops it.
    std::function<bool()> cancelled;
    // The reason for the change, for the history's entry (when the plan
    // keeps a history).
    std::string reason;
    // Writes the history file; tests pass one that fails part way.
    history::Writer writeHistory;
};

struct FinishResult {
    enum class Outcome {
        Finished,       // every file written
        Declined,       // "Cancel" to the duration question; nothing written
        NotComposed,    // an output could not be composed; nothing written
        WriteFailed,    // a file could not be written; `written` lists those that were
        MapCancelled,   // the register map was cancelled; `written` lists the files before it
        Cancelled,      // stopped between two files; `written` lists the files before it
        ChangedOnDisk,  // a file was changed on disk after the plan was made; nothing written
    };
    Outcome outcome = Outcome::Finished;
    std::string message;                         // what went wrong, naming the file or key
    std::vector<std::filesystem::path> written;  // in the order written
    std::vector<std::filesystem::path> notWritten;
    std::filesystem::path stationFile;  // fileloc, to show in the file manager

    bool finished() const { return outcome == Outcome::Finished; }
    // The message for the error box: the reason and, when some files were
    // written, the lists of written and unwritten files.
    std::string report() const;
};

// The duration check's question, or nothing when the profile (ProfDur of
// `vars`) fits into the interval PFL_INTVL_Time. Throws WizardError when
// PFL_INTVL_Time is not a whole number.
std::optional<std::string> durationConflictMessage(const WizState& state, const Vars& vars);

// The met suite whose program the station runs, or nothing when it runs none
// (COM_Mode and metsuitetype both "0"). Throws WizardError when metsuitetype
// is outside the SUITES table.
std::optional<std::string> metSuiteName(const WizState& state);

// The store writes "Finish" makes before it composes anything: showSondeIntro,
// solarAskInit, baroAskInit and templateType of WIZARDDEFS.
void applyFinishWrites(WizState& state);

// Writes one composed output atomically, the creation time `time` in place of
// the marker. Throws WizardError naming the file.
MapWriteOutcome writeOutput(const PlannedOutput& output, const RegisterMapWriter& writeRegisterMap,
                            const std::string& time);

// The part of the sequence that talks to the engineer and changes the store:
// the duration question, then the store writes. Returns the result when the
// sequence ends here (Declined, or NotComposed when the interval cannot be
// read); nothing when the files are to be written.
std::optional<FinishResult> confirmFinish(WizState& state, const FinishRequest& request);

// The rest of the sequence: writes the files of `plan` in order, asking
// `request.cancelled` between files. Writes nothing when the plan refuses a
// file it would write (NotComposed, with the plan's reason) or when a file
// it would write, or a library it would copy, is no longer as the plan saw it
// (ChangedOnDisk, naming the file). When the plan keeps a history, an entry
// recording the files written is appended to it last, also after a failure
// or a stop that left some files written. Asks nothing and changes no store, so it
// may run on a thread of its own. Never throws.
FinishResult carryOutPlan(const FinishPlan& plan, const FinishRequest& request);

// Plans the files for `state` as confirmFinish left it and carries the plan
// out at once (the overview as request.overviewText when it is saved).
FinishResult writeStationFiles(const WizState& state, const FinishRequest& request);

// Runs the whole sequence on `state` (the store writes change it).
FinishResult finishStation(WizState& state, const FinishRequest& request);

}  // namespace halverd
