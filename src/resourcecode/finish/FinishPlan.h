#pragma once

#include "Finish.h"
#include "LineDiff.h"
#include "WizDefs.h"

#include <filesystem>
#include <string>
#include <vector>

// What "Finish" will do to each of the station's files, worked out before
// anything is overwritten: the engineer who changes a running station sees
// which files change, and `regenerate --check` reports the same comparison.
// Nothing here writes a file or changes the store.
namespace halverd {

// Stands for the creation time while the files are composed for a
// comparison; it cannot occur in a template or a store value (no station file
// line holds a control character that the writers keep).
const std::string& creationTimeMarker();

// True when `disk` is `composed` apart from the creation time: every place
// where `composed` holds `marker` holds a time "YYYY/MM/DD hh:mm:ss" on disk.
bool sameApartFromTime(const std::string& composed, const std::string& disk, const std::string& marker);

// What writing one output does to the file of its name.
struct PlannedChange {
    enum class Kind {
        New,                // no file of that name yet
        Changed,            // the file is replaced by different content
        SameApartFromTime,  // written again with only its creation time new
        Unchanged,          // written again byte for byte
        Redrawn,            // the register map document: drawn again; its data file carries the comparison
        Refused,            // Finish will refuse to write it; `reason` says why
    };
    Kind kind = Kind::New;
    std::filesystem::path target;
    std::string reason;      // Refused: why; Changed: why the file on disk could not be compared, if it could not
    bool overview = false;   // the overview file, written only when "Save Overview file?" is ticked
    bool text = false;       // a text file, so that a change can be shown line by line
    std::string composed;    // Changed text files: what Finish writes, the creation time as the marker
    std::string onDisk;      // Changed text files: the file as it is now

    // True when the change can be shown line by line (changedLines).
    bool showsLines() const { return kind == Kind::Changed && text && reason.empty(); }
};

// Short words for each kind, as the Review page lists them.
const char* changeMark(PlannedChange::Kind kind);

// What writing `output` does to its file: reads the file (and, for a
// library, the source), never writes. `marker` stands for the creation time
// in a text output's bytes. A library whose source cannot be read is Refused;
// a file on disk that cannot be read counts as Changed (with the reason).
PlannedChange classifyOutput(const PlannedOutput& output, const std::string& marker);

// Every file "Finish" writes for the store as it stands, in writing order,
// with what writing it does. Composes on a copy of the store after the finish
// store writes, as Finish composes, with the creation time as the marker; the
// overview is taken again in the same way; the register map is not drawn.
// Never throws: when the outputs cannot be composed, Finish writes none, so
// every file that can be named is Refused with the composing error's message
// (and when not even a name can be made, one row without a target says why).
std::vector<PlannedChange> planFinish(const WizState& state, bool saveOverview);

// The changed lines of a Changed text file with `context` unchanged lines
// around each change. A line that differs only by the creation time counts as
// unchanged; an added line shows "(time of Finish)" for the creation time.
std::vector<linediff::DiffLine> changedLines(const PlannedChange& change, std::size_t context = 3);

} // namespace halverd
