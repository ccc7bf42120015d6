#pragma once

#include "store/OrderedDict.h"
#include "store/WizDefs.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halverd {

// The station file (".hvd"): the wizard's own record of a station, three
// sections of key=value lines that mirror the configuration store.
//
//     [wizard]      every WIZARDDEFS key in store order
//     [profiler]    the profile constants in the order the template marks
//                   them, the bottom depth type, step type and depth list,
//                   the met keys, the Modbus or GOES keys, and file=
//     [labview]     every LABVIEWDEFS key in store order
//
// Older wizard versions wrote the bottom detection and step type as bit flags
// in pflType; loading turns them into the current keys.

// The lines of the station file (without line ends) for profile code version
// `version`, whose template gives the order of the profile constants. Throws
// WizardError when the template cannot be read, or when a key or value could
// not be read back (a line end in it, or a key that is empty or holds "=").
std::vector<std::string> createhvdfile(const WizState& state, const std::string& version);

// A station file as read: the key=value pairs of its three sections in file
// order, duplicates included.
struct StationFileContents {
    std::vector<OrderedDict::Entry> wizard;
    std::vector<OrderedDict::Entry> profiler;
    std::vector<OrderedDict::Entry> labview;
};

// Reads the text of a station file strictly. Line ends are LF or CR LF;
// double quotes are dropped and backslashes read as "/". A key=value line is
// split at its first "=", so a value may itself hold "=". Throws WizardError
// naming `fileName`, the line number, the line and what is wrong with it.
StationFileContents parseStationText(std::string_view text, const std::string& fileName);

// One answer that differs between two station files.
struct AnswerChange {
    std::string section;  // "wizard", "profiler" or "labview"
    std::string key;
    std::optional<std::string> oldValue, newValue;  // nothing where that file has no such key
    bool operator==(const AnswerChange&) const = default;
};

// The answers of `newText` that differ from those of `oldText`, section and
// key by key (a key given twice counts by its last value, as loading reads
// it), in the new file's order, then the keys only the old file has. Throws
// WizardError when either text is no station file.
std::vector<AnswerChange> answerChanges(std::string_view oldText, std::string_view newText);

// Checks the location and loads the file into the store. A location that is
// not a file or not a ".hvd" gives a Status whose msg says so, with the store
// unchanged. A file that does not follow the layout throws WizardError, and
// then nothing of it is applied.
Status loadfile(WizState& state, const std::filesystem::path& file);

// Reads a station file and applies it. Throws WizardError, with the store
// unchanged, when it cannot be read or does not follow the layout.
void parsehvd(WizState& state, const std::filesystem::path& file);

// Applies parsed sections: [wizard] to WIZARDDEFS, [profiler] routed by key
// name (keys with "MET" to METDEFS, "MB" to MODBUSDEFS, "GOES" to GOESDEFS,
// others to PROFILERDEFS), then the legacy flags, then [labview]. Throws
// WizardError before changing anything when the resulting pflType would not
// be a whole number.
void updatewizvars(WizState& state, const StationFileContents& contents);

// Turns the legacy flags of pflType into PFL_BottomDepthType and PFL_StepType,
// sets status.legacy when there were any, and sets pflType to "0". The flags
// are the low bits of a whole number of any length. Throws WizardError,
// changing nothing, when pflType is not "" or a whole number.
void extractpfltype(WizState& state);

// A step depth of the hand-listed steps, remembering whether it was written as
// a whole number, so that 3 shows as "3" and 3.0 as "3.0". A whole number
// keeps its digits, so that one of any length shows as written.
struct StepDepth {
    double value = 0.0;
    bool whole = false;
    std::string wholeDigits;  // the whole number's plain text ("-12"); "" for a decimal
    std::string text() const;
    bool operator==(const StepDepth&) const = default;
};

// The step depths of depthList: an empty list for "", otherwise one number per
// comma-separated piece. A piece of digits alone (no leading zero, blanks
// around allowed, an optional sign) is whole; one with a point or an exponent
// is decimal. Throws WizardError naming the first piece that is neither.
std::vector<StepDepth> parsedepth(const WizState& state);
std::vector<StepDepth> parsedepth(std::string_view depthList);

}  // namespace halverd
