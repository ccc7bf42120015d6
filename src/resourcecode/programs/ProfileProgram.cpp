/*
 * Turns a profile code version's template into the lines of a logger program, and reads a
 * template's constants back into the store. To fill, fillProfileProgram hands fillTemplate a set
 * of callbacks, and filledConstant decides from PROFILERDEFS and the step depths what a marked
 * constant line becomes. To read, readTemplateDefaults applies the opposite conversions for
 * direction, datum and check percentage, so a change to one side needs the other changed too. The
 * version text ties the template folder, the Include line and the library copy together.
 */
#include "programs/ProfileProgram.h"

#include "library/CodeLibrary.h"
#include "store/StoreValues.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/NumText.h"
#include "text/PathText.h"

#include <cmath>
#include <ctime>

namespace fs = std::filesystem;

namespace halverd {

namespace {

std::string includeLine(const std::string& version)
{
    // The file name must equal the one profileLibraryCopyPath builds, or the program would include
    // a library that createdldfile never put there. Version 2.1 gives Vantrel_Quarn_2.1.dld in
    // both.
    return "Include \"CPU:Vantrel_Quarn_" + version + ".dld\"";
}

std::string timeLine(const std::string& timeText)
{
    return "'Time Created = " + timeText;
}

void requirePlainVersion(const std::string& version)
{
    // The version becomes part of paths and of the Include line, so it must be a single folder
    // name; a bad one throws before either is built.
    if (!codelibrary::isSafeFolderName(version))
        throw WizardError("The profile code version \"" + version
                          + "\" is not a plain folder name under roredidezovo/Profiler; "
                            "no file is read or written for it.");
}

// The new text of a marked constant line, or nothing when the line is to
// lose its marker and keep the template's value.
std::optional<std::string> filledConstant(const WizState& state, const std::string& line, const std::string& key,
                                          const std::string& head, int stepType, const std::vector<std::string>& depths)
{
    const OrderedDict& defs = state.PROFILERDEFS;
    if (has(line, "TBL_")) {
        // Hand-listed steps go into the depth table by position; positions
        // past the list (and any position below 1) are unused: -1.
        if (stepType != 1)
            return std::nullopt;
        // Table lines go by position and are not looked up in PROFILERDEFS. With depths 2, 5 and 9
        // listed, a key ending in Depth_3 takes depths[2] and gives "= 9", while Depth_4 gives "=
        // -1".
        auto at = key.find("Depth_");
        if (at == std::string::npos)
            return std::nullopt;
        // The position is read as text: a position of any length beyond
        // the list is unused, never wrapped onto a listed one.
        auto n = numtext::readWholeText(std::string_view(key).substr(at + 6));
        if (!n)
            return std::nullopt;
        const auto count = numtext::wholeText(static_cast<long long>(depths.size()));
        // Both bounds are tested before lowBits is used, so the index stays within depths; an
        // empty list fails the upper bound for any position.
        if (compareWhole(*n, numtext::wholeText(1)) >= 0 && compareWhole(*n, count) <= 0)
            return head + "= " + depths[static_cast<std::size_t>(numtext::lowBits(*n) - 1)];
        return head + "= -1";
    }
    // The line is returned unchanged, so a version in PROFILERDEFS cannot replace the template's
    // own.
    if (key == keys::profiler::ProgVersion.name)
        return line;
    auto stored = defs.find(key);
    if (!stored)
        return std::nullopt;
    if (key == keys::profiler::PFL_PercentCheckDepth.name) {
        // The program takes the share of the profile as a fraction.
        auto percent = numtext::readDecimal(*stored);
        if (!percent)
            return std::nullopt;
        // A stored 50 is written as 0.5, which readTemplateDefaults multiplies by 100 again.
        double fraction = *percent * 0.01;
        if (!std::isfinite(fraction))
            return std::nullopt;
        return head + "= " + numtext::shortest(fraction);
    }
    if (key == keys::profiler::PFL_Direction.name) {
        // The program counts bottom-to-top as -1.
        return head + "= " + (*stored == "0" ? std::string("-1") : *stored);
    }
    if (key == keys::profiler::PFL_DatumRefType.name) {
        // The program's datum flag is -1 for depths counted up from the bottom.
        if (*stored == "1")
            return head + "= -1";
        if (*stored == "0")
            return head + "= 1";
        return head + "= " + *stored;
    }
    return head + "= " + *stored;
}

}  // namespace

std::string localTimeText()
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // Both calls fill the caller's own `local` rather than a shared static buffer; the two
    // platforms take the arguments in opposite order.
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char buf[32];
    std::size_t n = std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &local);
    return std::string(buf, n);
}

fs::path profileTemplatePath(const WizState& state, const std::string& version)
{
    requirePlainVersion(version);
    return state.codeLibrary() / "Profiler" / version / "Flt1000.dlt";
}

std::vector<std::string> fillProfileProgram(const WizState& state, const TemplateText& tpl,
                                            const std::string& templateName, const std::string& version,
                                            const Vars& vars, const std::string& timeText)
{
    // Checked here as well because a caller with a template already read does not go through
    // profileTemplatePath.
    requirePlainVersion(version);
    if (tpl.lines.size() < 2)
        throw WizardError("The template \"" + templateName
                          + "\" has fewer than two lines; it is not a profile program template.");

    std::vector<std::string> depths;
    if (vars.StepType == wizdefs::StepType::UserDefined)
        // No depths listed means an empty table, not one empty depth.
        depths = storevalues::splitAtComma(state.text(keys::profiler::depthList));

    // The callbacks hold references to locals and parameters, depths among them, so the filler may
    // be used only while this call runs.
    TemplateFiller filler;
    filler.constant = [&](const std::string& line, const std::string& key, const std::string& head) {
        return filledConstant(state, line, key, head, vars.StepType, depths);
    };
    filler.sondeLabels = vars.ParamNames;
    filler.include = [&] { return includeLine(version); };
    filler.timeLine = timeLine(timeText);
    // The CR1000 has little program memory: plain comments and blank lines
    // are left out of its program.
    if (state.text(keys::wizard::loggertype) == ".cr1")
        filler.dropped = {LineKind::Plain};

    // The second line always states when the program was made.
    TemplateText withTime = tpl;
    // The size check above makes index 1 valid. The change goes into a copy because the caller's
    // template is const.
    withTime.lines[1] = *filler.timeLine;
    return fillTemplate(withTime, filler);
}

std::vector<std::string> createsettingsfile(const WizState& state, const std::string& version, const Vars& vars,
                                            const TimeSource& now)
{
    fs::path file = profileTemplatePath(state, version);
    TemplateText tpl = readTemplate(file);
    return fillProfileProgram(state, tpl, pathtext::forMessage(file), version, vars, now());
}

fs::path profileProgramPath(const fs::path& basePath, const std::string& loggertype)
{
    return withSuffix(basePath, loggertype);
}

fs::path profileLibraryPath(const WizState& state, const std::string& version)
{
    return state.codeLibrary() / "Profiler" / version / "Fltbin.dld";
}

fs::path profileLibraryCopyPath(const fs::path& basePath, const std::string& version)
{
    return folderOf(basePath) / ("Vantrel_Quarn_" + version + ".dld");
}

void createdldfile(const WizState& state, const std::string& version, const fs::path& path)
{
    // Neither path function called below checks the version, so this must come first.
    requirePlainVersion(version);
    copyFileAtomically(profileLibraryPath(state, version), profileLibraryCopyPath(path, version));
}

void readTemplateDefaults(WizState& state, const TemplateText& tpl, const std::string& templateName)
{
    for (std::size_t i = 0; i < tpl.lines.size(); ++i) {
        const std::string& line = tpl.lines[i];
        if (classifyLine(line) != LineKind::MarkedConstant)
            continue;
        // It throws on every call, which lets the code after a check use `found` and `percent`
        // without testing them again. Line numbers in the message count from 1.
        auto stop = [&](const std::string& why) {
            throw WizardError("The defaults of \"" + templateName + "\" cannot be loaded: line " + std::to_string(i + 1)
                              + " \"" + line + "\" " + why + ".");
        };
        std::string key = markedKey(line).value_or("");
        auto found = constantValue(line);
        if (!found)
            stop("has no \"=\" before its marker");
        // Depth table entries are not kept in PROFILERDEFS. They are skipped only after the "="
        // check, so a table line without "=" still stops the loading.
        if (has(key, "TBL_"))
            continue;
        if (key.empty() || has(key, "="))
            stop("marks no usable key");
        std::string value = std::move(*found);
        if (key == keys::profiler::PFL_PercentCheckDepth.name) {
            auto fraction = numtext::readDecimal(value);
            // Truncates towards zero: 0.955 gives 95.5 and then 95. Unreadable text becomes NAN
            // and fails the check below, which also keeps the value within long long, since
            // converting a double outside that range is undefined.
            double percent = fraction ? std::trunc(*fraction * 100) : NAN;
            if (!std::isfinite(percent) || std::fabs(percent) >= 9.2e18)
                stop("gives a check percentage that is not a number");
            value = numtext::whole(static_cast<long long>(percent));
        } else if (key == keys::profiler::PFL_Direction.name) {
            if (value == "-1")
                value = std::string("0");
        } else if (key == keys::profiler::PFL_DatumRefType.name) {
            // Undoes filledConstant: -1 becomes 1, and 1 becomes 0. The second test must stay an
            // else, or a -1 just turned into 1 would go on to 0.
            if (value == "-1")
                value = std::string("1");
            else if (value == "1")
                value = std::string("0");
        } else if (key == keys::profiler::PFL_SondeType.name) {
            // The wizard configures Tavro sondes only.
            value = std::string("1");
        }
        state.PROFILERDEFS.set(key, value);
    }
}

void parsedlt(WizState& state, const std::string& version)
{
    fs::path file = profileTemplatePath(state, version);
    readTemplateDefaults(state, readTemplate(file), pathtext::forMessage(file));
}

}  // namespace halverd
