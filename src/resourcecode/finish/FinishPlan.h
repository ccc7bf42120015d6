#pragma once

#include "finish/History.h"
#include "programs/DataTables.h"
#include "reports/ScadaMap.h"
#include "store/WizDefs.h"
#include "text/LineDiff.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What "Finish" will do to each of the station's files, worked out before
// anything is overwritten: every output composed, what writing it does to the
// file of its name, every refusal Finish would make, and what the plan saw on
// disk. The Review page shows the plan, Finish carries it out (writing exactly
// the composed bytes, and nothing when a file changed on disk since), and
// `regenerate` and its `--check` go by the same plan. Making a plan writes no
// file and changes no store.
namespace halverd {

// One output file of the station, composed and waiting to be written.
struct PlannedOutput {
    enum class Kind {
        Text,         // `bytes` is the whole file as written
        Library,      // a byte-for-byte copy of `source` from the code library
        RegisterMap,  // `map` drawn by the request's RegisterMapWriter
    };
    Kind kind = Kind::Text;
    std::filesystem::path target;
    // Text: the file, with creationTimeMarker() where the creation time goes.
    std::string bytes;
    // The time that replaces the marker; empty: the time of Finish. The
    // overview keeps the time it showed on the Review page.
    std::string fixedTime;
    std::filesystem::path source;
    std::shared_ptr<const SCADAMap> map;
    bool overview = false;  // written only when "Save Overview file?" is ticked
    // The station's history: `bytes` is the history as the plan read it; the
    // entry is composed and appended once the other files are written.
    bool history = false;
};

// Stands for the creation time while the files are composed; it cannot occur
// in a template or a store value (no station file line holds a control
// character that the writers keep).
const std::string& creationTimeMarker();

// True when `disk` is `composed` apart from the creation time: every place
// where `composed` holds `marker` holds a time "YYYY/MM/DD hh:mm:ss" on disk.
bool sameApartFromTime(const std::string& composed, const std::string& disk, const std::string& marker);

// `bytes` with every marker replaced by `time`.
std::string withCreationTime(std::string bytes, const std::string& marker, const std::string& time);

// What a file was on disk when it was looked at: enough to tell that it has
// been changed, replaced, made or removed since.
struct FileSeen {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    std::uint64_t digest = 0;  // of the content; 0 for a file that cannot be read
    bool operator==(const FileSeen&) const = default;
};
FileSeen seeFile(const std::filesystem::path& file);

// What writing one output does to the file of its name.
struct PlannedChange {
    enum class Kind {
        New,                // no file of that name yet
        Changed,            // the file is replaced by different content
        SameApartFromTime,  // written again with only its creation time new
        Unchanged,          // written again byte for byte
        Redrawn,            // the register map document: drawn again; its data file carries the comparison
        Refused,            // Finish will refuse to write it; `reason` says why in Finish's words
        KeptCurrent,        // a file Finish leaves alone (register map, overview) that still fits the station
        KeptOutOfDate,      // a file Finish leaves alone that no longer fits; `reason` says what to do
    };
    Kind kind = Kind::New;
    std::filesystem::path target;  // empty when not even the name can be made
    std::string what;              // what the file is ("profile program"), for a row without a name
    std::string reason;     // Refused, Kept*: why; Changed: why the file on disk could not be compared, if it could not
    bool overview = false;  // the overview file, written only when "Save Overview file?" is ticked
    bool text = false;      // a text file, so that a change can be shown line by line
    std::string composed;   // Changed text files: what Finish writes, the creation time as the marker
    std::string onDisk;     // Changed text files: the file as it is now
    // The overview file on disk that Finish leaves as it is when "Save
    // Overview file?" is clear (KeptCurrent or KeptOutOfDate).
    bool keptOverview = false;
    bool history = false;  // the station's history, to which Finish adds an entry
    // The time of the history's last entry for this file, when the file on
    // disk is neither what that entry recorded nor what Finish composes now:
    // it was edited outside Halverd since. Empty otherwise.
    std::string editedSince;
    // A changed logger program (the profile program, the met and
    // communications program): the data tables of the program on disk whose
    // records the logger erases when it is sent the new one.
    std::vector<datatables::TableChange> erasedTables;

    // True when the change can be shown line by line (changedLines).
    bool showsLines() const { return kind == Kind::Changed && text && reason.empty(); }
    // False for a file that Finish leaves as it is.
    bool written() const { return kind != Kind::KeptCurrent && kind != Kind::KeptOutOfDate; }
};

// What the Review page says for a program that erases data tables
// (datatables::erasureNotice), naming the file as the page lists it; empty
// for every other file.
std::string erasureNotice(const PlannedChange& change);

// The line `regenerate` prints for it ("erases tables: lake-a.cr6: Profile,
// Parked"); empty for every other file.
std::string erasedTablesLine(const PlannedChange& change);

// Short words for each kind, as the Review page lists them.
const char* changeMark(PlannedChange::Kind kind);

// The words of a row on the Review page: its change, or "not written" for a
// file Finish would write when `planRefuses` (Finish then writes nothing).
// Refused and kept rows keep their own marks.
const char* rowMark(const PlannedChange& change, bool planRefuses);

// What the Review page says first when Finish will refuse: that it will write
// nothing, and `refusal`, the reason in Finish's words; empty without one.
std::string nothingWrittenNotice(const std::string& refusal);

// "edited outside Halverd since {time}" for a file edited by hand since
// Halverd last wrote it; empty otherwise.
std::string editedNotice(const PlannedChange& change);

// One file of the plan.
struct PlannedFile {
    PlannedOutput output;  // what Finish writes (nothing for a kept file)
    PlannedChange change;  // what that does to the file on disk
    FileSeen seen;         // the target as the plan saw it
    FileSeen sourceSeen;   // a library: its source in the code library as the plan saw it
};

// What the plan is asked to include.
struct PlanRequest {
    // Plan the overview file as well; Finish writes it only when "Save
    // Overview file?" is ticked.
    bool overview = false;
    // The overview as the Review page shows it, the creation time as the
    // marker; empty: made from the store here.
    std::string overviewText;
    // The time the shown overview carries; empty: the time of Finish.
    std::string overviewTime;
    // Plan the station's history too (an entry added by this writer), and
    // tell the files edited outside Halverd since it last wrote them.
    std::optional<history::Context> history;
};

// What the history's entry will record besides the files written.
struct PlannedHistory {
    std::optional<history::Context> context;  // none: no history is kept
    std::filesystem::path basePath;
    std::string profileVersion;
    std::string metRevision;
    std::vector<history::Item> answers;  // the station file's answers that change
    // The data tables a new program erases, as Table items (section: the
    // program's file name, name: the table, newValue: why). Filled by the
    // table comparison where it has one.
    std::vector<history::Item> erasedTables;
    // "{file}: {why}" for a history that cannot be read and is kept as it is.
    std::vector<std::string> unreadable;
};

struct FinishPlan {
    std::vector<PlannedFile> files;     // in writing order; kept files (overview, register map) last
    std::filesystem::path stationFile;  // fileloc, to show in the file manager
    // Lines of the composed programs that a logger would not accept (a
    // marked constant whose value is unquoted text or empty, a second
    // creation-time line), each naming the program, the line and the key.
    // Finish still writes the programs.
    std::vector<std::string> warnings;
    PlannedHistory history;

    // The files Finish writes, the overview only when `saveOverview`.
    bool writes(const PlannedFile& file, bool saveOverview) const
    {
        return file.change.written() && (saveOverview || !file.output.overview);
    }
    // The rows that concern Finish with this tick of "Save Overview file?":
    // the overview's write row when it is ticked, its kept row when clear.
    bool lists(const PlannedFile& file, bool saveOverview) const
    {
        if (file.output.overview)
            return saveOverview;
        return !file.change.keptOverview || !saveOverview;
    }
    // Why Finish will write nothing, in Finish's words: the reason of the
    // first refused file that it would write; empty when it writes them all.
    std::string refusal(bool saveOverview) const;
    std::vector<PlannedChange> changes() const;
    // The files Finish would write over edits made outside Halverd.
    std::vector<const PlannedFile*> edited(bool saveOverview) const;
};

// The plan of "Finish" for the store as it stands: composes on a copy of the
// store after the finish store writes, as Finish composes, with the creation
// time as the marker, and looks at every target, its folder and every source
// in the code library. Never throws: an output that cannot be composed is
// Refused with the composing error's message (and when not even its name can
// be made, its row has no target); so is a file that Finish would refuse to
// write. Where "Create Register Map" is not asked for but the station's folder
// holds its register map, the map's files are listed as kept, current or out
// of date; so is an overview file in the folder, whether or not the overview
// is asked for (the plan lists() it when "Save Overview file?" is clear).
FinishPlan prepareFinish(const WizState& state, const PlanRequest& request);

// The plan's rows alone as listed with "Save Overview file?" ticked or not
// (`overview`): the overview's write row when ticked, its kept row when clear.
std::vector<PlannedChange> planFinish(const WizState& state, bool overview);

// What writing `output` does to its file: reads the file (and, for a
// library, the source), never writes. `marker` stands for the creation time
// in a text output's bytes. A library whose source cannot be read is Refused;
// a file on disk that cannot be read counts as Changed (with the reason).
PlannedChange classifyOutput(const PlannedOutput& output, const std::string& marker);

// The changed lines of a Changed text file with `context` unchanged lines
// around each change. A line that differs only by the creation time counts as
// unchanged; an added line shows "(time of Finish)" for the creation time.
std::vector<linediff::DiffLine> changedLines(const PlannedChange& change, std::size_t context = 3);

// The changed lines as text (linediff::diffText), each line that belongs to
// a data table the change erases marked at its end with the table's name:
// "+   Sample (SDI_Output_Num,SondeData(),IEEE4)   [erases table Profile]".
std::vector<std::string> changedLinesText(const PlannedChange& change, std::size_t context = 3);

// The mark changedLinesText puts after a line of `tables`.
std::string erasedTableMark(const std::vector<std::string>& tables);

}  // namespace halverd
