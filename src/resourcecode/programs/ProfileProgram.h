#pragma once

#include "store/WizDefs.h"
#include "text/TemplateLine.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace halverd {

// The profile program: the chosen code version's template "Flt1000.dlt" with
// every marked constant set from PROFILERDEFS, the hand-listed step depths in
// its depth table, the sonde's label string, the creation time, and an Include
// of the version's library "Vantrel_Quarn_{version}.dld".

// Gives the creation time as "%Y/%m/%d %H:%M:%S". Read once per program, so
// every time line of one program carries the same time.
using TimeSource = std::function<std::string()>;

// The local clock in that form.
std::string localTimeText();

// The template of a profile code version. Throws WizardError when the version
// is not a plain folder name.
std::filesystem::path profileTemplatePath(const WizState& state, const std::string& version);

// The lines of the profile program (without line ends) for code version
// `version`; reads StepType and ParamNames of `vars`, PROFILERDEFS and
// loggertype. Throws WizardError when the template is missing, unreadable or
// shorter than two lines, or the version is not a plain folder name.
std::vector<std::string> createsettingsfile(const WizState& state, const std::string& version, const Vars& vars,
                                            const TimeSource& now = localTimeText);

// The same from a template already read; `timeText` is the creation time and
// `templateName` names the template in errors.
std::vector<std::string> fillProfileProgram(const WizState& state, const TemplateText& tpl,
                                            const std::string& templateName, const std::string& version,
                                            const Vars& vars, const std::string& timeText);

// The profile program's file: the base path with the logger's file extension
// (".cr1", ".cr1x", ".cr6") appended.
std::filesystem::path profileProgramPath(const std::filesystem::path& basePath, const std::string& loggertype);

// The version's library "Fltbin.dld" in the code library.
std::filesystem::path profileLibraryPath(const WizState& state, const std::string& version);

// Where the version's library is copied beside the station's programs: the
// folder of the base path, as "Vantrel_Quarn_{version}.dld".
std::filesystem::path profileLibraryCopyPath(const std::filesystem::path& basePath, const std::string& version);

// Copies profileLibraryPath to profileLibraryCopyPath of the base path `path`.
// Throws WizardError.
void createdldfile(const WizState& state, const std::string& version, const std::filesystem::path& path);

// Load Defaults from File: sets PROFILERDEFS from the marked constants of the
// version's template, undoing the program's conversions. A marked line without
// "=" before its marker, with an empty key or a key holding "=" (neither can
// be kept in a station file), or a check percentage that is not a number,
// stops the loading at that line with a WizardError naming it; keys set from
// the lines before it stay set.
void parsedlt(WizState& state, const std::string& version);

// The same from a template already read; `templateName` names it in errors.
void readTemplateDefaults(WizState& state, const TemplateText& tpl, const std::string& templateName);

}  // namespace halverd
