#pragma once

#include "store/WizDefs.h"
#include "text/TemplateLine.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace halverd {

// The met and communications program: the second logger program of a station
// with met sensors or special communications (Modbus, GOES, a custom mode).
// Its template comes from a met suite's newest revision folder, the custom
// program folder or the communications-only folder; its marked constants are
// filled from METDEFS, MODBUSDEFS, GOESDEFS or PROFILERDEFS by key name, and
// its library is named after the suite and the template's own revision.

struct MetProgram {
    std::vector<std::string> lines;  // without line ends
    std::string revision;            // the template's progVersion, e.g. "2.1"
};

// The program for suite name `suite` ("Gill", "RM Young", "Vaisala",
// "ClimaVue", "Custom" or "SpComms"); of `vars` only ParamNames is read.
// Throws WizardError when the folder, its template or its revision is
// missing, when the revision comes after the Include line, or when the
// revision is not a plain file name part.
MetProgram createmetsettingsfile(const WizState& state, const std::string& suite, const Vars& vars);

// The same from a template already read; `templateName` names it in errors.
MetProgram fillMetProgram(const WizState& state, const TemplateText& tpl, const std::string& templateName,
                          const std::string& suite, const Vars& vars);

// The met program's file: the base path with "_MET" and the met logger's
// file extension (".cr1", ".cr1x", ".cr6") appended.
std::filesystem::path metProgramPath(const std::filesystem::path& basePath, const std::string& metloggertype);

// The file name of the met library copy, "Vantrel_MET_{suite}_{revision}.dld".
// Throws WizardError when the name would not stay in its folder.
std::string metLibraryName(const std::string& suite, const std::string& revision);

// Copies the suite folder's library into the folder of the base path
// `usrpath` under metLibraryName(suite, revision). Throws WizardError.
void createmetdldfile(const WizState& state, const std::string& suite, const std::filesystem::path& usrpath,
                      const std::string& revision);

// The communications mode of the custom program named by CustomMetSuite: the
// value of the first template line holding "CommMode" (for example "&H0012"),
// or nothing when no line holds it. The suite argument is not used: the
// custom program folder is always the one read. Throws WizardError when the
// folder or template is missing, or the CommMode line has no "=".
std::optional<std::string> getcommmode(const WizState& state, const std::string& suite = "Custom");

// The same from a template already read.
std::optional<std::string> commModeOf(const TemplateText& tpl, const std::string& templateName);

}  // namespace halverd
