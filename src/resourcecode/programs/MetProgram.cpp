/*
 * Fills a met station's logger program from its template and copies the library that the program
 * includes. fillMetProgram sets up callbacks that fillTemplate calls as it goes through the
 * template, and they share the revision read from the progVersion constant. That revision must
 * come before the Include line, whose library name is built from it. createmetdldfile has to be
 * given the same suite and revision, or the copied library will not bear the name the program asks
 * for.
 */
#include "programs/MetProgram.h"

#include "library/CodeLibrary.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/PathText.h"

namespace fs = std::filesystem;

namespace halverd {

namespace {

// The new text of a marked constant line, or nothing when the line is to
// lose its marker. Values are written as stored, without conversions.
std::optional<std::string> filledConstant(const WizState& state, const std::string& line, const std::string& key,
                                          const std::string& head)
{
    // Keys that fit none of the groups below are looked up here. The tests run in order, so a key
    // holding both "MET" and "GOES" is a MET key.
    const OrderedDict* dict = &state.PROFILERDEFS;
    bool quoted = false;
    if (has(key, "MET")) {
        dict = &state.METDEFS;
    } else if (has(key, "MB")) {
        dict = &state.MODBUSDEFS;
    } else if (has(key, "GOES")) {
        dict = &state.GOESDEFS;
        // GOES interval, offset and platform ID are text constants.
        quoted = has(key, "ntvl") || has(key, "ffset") || has(key, keys::goes::GOES_ID.name);
    } else if (key == keys::profiler::ProgVersion.name) {
        // The template's own version stays as it is, since the library is named after it.
        return line;
    }
    auto value = dict->find(key);
    if (!value)
        return std::nullopt;
    return quoted ? head + "= \"" + *value + "\"" : head + "= " + *value;
}

}  // namespace

fs::path metProgramPath(const fs::path& basePath, const std::string& metloggertype)
{
    // The logger type brings its own dot: ".cr1" gives the suffix "_MET.cr1".
    return withSuffix(basePath, "_MET" + metloggertype);
}

std::string metLibraryName(const std::string& suite, const std::string& revision)
{
    std::string name = "Vantrel_MET_" + suite + "_" + revision + ".dld";
    // Both parts are tested by themselves too, because the text around them could hide one that is
    // refused when it stands alone.
    if (!codelibrary::isSafeFolderName(suite) || !codelibrary::isSafeFolderName(revision)
        || !codelibrary::isSafeFolderName(name))
        throw WizardError("The met library name \"" + name
                          + "\" is not a plain file name (the suite or the template's progVersion holds a path "
                            "separator, \"..\" or a character a file name cannot hold); no library is written.");
    return name;
}

MetProgram fillMetProgram(const WizState& state, const TemplateText& tpl, const std::string& templateName,
                          const std::string& suite, const Vars& vars)
{
    MetProgram result;
    // Kept apart from the revision's text, so that an empty progVersion value is not mistaken for
    // a missing line.
    bool revisionFound = false;
    // Once the Include has named the library, the revision is settled: a
    // later progVersion line must not name another library than the one the
    // program includes.
    bool includeWritten = false;

    TemplateFiller filler;
    filler.constant = [&](const std::string& line, const std::string& key, const std::string& head) {
        return filledConstant(state, line, key, head);
    };
    filler.sondeLabels = vars.ParamNames;
    // Throws when no revision has been seen yet, so no partly filled program is returned.
    filler.include = [&] {
        if (!revisionFound)
            throw WizardError("The met template \"" + templateName
                              + "\" has no progVersion constant before its Include line, so its library "
                                "cannot be named. No met program was written.");
        includeWritten = true;
        return "Include \"CPU:" + metLibraryName(suite, result.revision) + "\"";
    };
    filler.emptyLineBeforeInclude = true;
    // The CR1000 keeps only the constants and the Include.
    if (state.text(keys::wizard::metloggertype) == ".cr1")
        filler.dropped = {LineKind::Time, LineKind::MarkerBearing, LineKind::Plain};
    filler.seen = [&](const std::string& line) {
        // Before the Include, a later progVersion line replaces an earlier one; a line without a
        // value changes nothing.
        if (!includeWritten && has(line, "Const") && has(line, "progVersion")) {
            if (auto value = constantValue(line)) {
                result.revision = *value;
                revisionFound = true;
            }
        }
    };
    result.lines = fillTemplate(tpl, filler);
    return result;
}

// Returns the filled program and leaves writing it to the caller.
MetProgram createmetsettingsfile(const WizState& state, const std::string& suite, const Vars& vars)
{
    fs::path folder = codelibrary::showmetversion(state, suite);
    fs::path file = firstEntryEndingWith(folder, ".dlt");
    return fillMetProgram(state, readTemplate(file), pathtext::forMessage(file), suite, vars);
}

void createmetdldfile(const WizState& state, const std::string& suite, const fs::path& usrpath,
                      const std::string& revision)
{
    // Built first, so an unusable name throws before anything is copied.
    std::string name = metLibraryName(suite, revision);
    fs::path folder = codelibrary::showmetversion(state, suite);
    copyFileAtomically(firstEntryEndingWith(folder, ".dld"), folderOf(usrpath) / name);
}

std::optional<std::string> commModeOf(const TemplateText& tpl, const std::string& templateName)
{
    // The first line that mentions CommMode decides, and later ones are not read. No such line
    // gives nothing, but one without "=" is an error.
    for (std::size_t i = 0; i < tpl.lines.size(); ++i) {
        const std::string& line = tpl.lines[i];
        if (!has(line, "CommMode"))
            continue;
        auto value = constantValue(line);
        if (!value)
            throw WizardError("The custom program \"" + templateName + "\" has a CommMode line without \"=\" (line "
                              + std::to_string(i + 1) + " \"" + line + "\").");
        return value;
    }
    return std::nullopt;
}

std::optional<std::string> getcommmode(const WizState& state, const std::string& /*suite*/)
{
    // The suite passed in is ignored: the mode is read from the "Custom" template.
    fs::path folder = codelibrary::showmetversion(state, "Custom");
    fs::path file = firstEntryEndingWith(folder, ".dlt");
    return commModeOf(readTemplate(file), pathtext::forMessage(file));
}

}  // namespace halverd
