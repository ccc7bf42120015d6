#include "Finish.h"

#include "CodeLibrary.h"
#include "Duration.h"
#include "Errors.h"
#include "FileWriter.h"
#include "MetProgram.h"
#include "NumText.h"
#include "Overview.h"
#include "ScadaMapCsv.h"
#include "StationFile.h"
#include "StoreValues.h"
#include "TemplateLine.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <new>
#include <utility>

namespace fs = std::filesystem;

namespace halverd {

namespace sv = storevalues;

namespace {

// The extension of a program file: one of the loggers' extensions, never a
// text that could lead the file out of the station's folder.
const std::string& loggerExtension(const WizState& state, const std::string& key)
{
    const std::string& ext = sv::text(state.WIZARDDEFS, "WIZARDDEFS", key);
    for (const auto& logger : wizdefs::LOGGERS)
        if (ext == logger.ext)
            return ext;
    throw WizardError("The setting " + key + " of WIZARDDEFS holds \"" + ext
                      + "\", which is not the extension of a logger (.cr1, .cr1x or .cr6).");
}

// A library is read here only to learn that the copy will find it; the copy
// itself reads it again through copyFileAtomically.
void requireReadable(const fs::path& library)
{
    std::error_code ec;
    if (!fs::is_regular_file(library, ec))
        throw WizardError("The library \"" + displayPath(library) + "\" is missing from the code library.");
    std::ifstream in(library, std::ios::binary);
    if (!in)
        throw WizardError("The library \"" + displayPath(library) + "\" cannot be opened.");
}

// The hand-listed depths go into the program's depth table by position, so
// every step the profile visits must have a depth that is a number.
void requireStepDepths(const WizState& state, const Vars& vars)
{
    if (vars.StepType != 1)
        return;
    long long count = sv::integer(state.WIZARDDEFS, "WIZARDDEFS", "stepNum");
    auto depths = sv::firstPieces(sv::text(state.PROFILERDEFS, "PROFILERDEFS", "depthList"), count,
                                  "depthList of PROFILERDEFS", "stepNum of WIZARDDEFS");
    for (std::size_t k = 0; k < depths.size(); ++k)
        if (!numtext::readDecimal(depths[k]))
            throw WizardError("Step " + std::to_string(k + 1) + " of depthList of PROFILERDEFS is \"" + depths[k]
                              + "\", which is not a depth in metres.");
}

PlannedOutput textOutput(fs::path target, const std::vector<std::string>& lines)
{
    PlannedOutput out;
    out.kind = PlannedOutput::Kind::Text;
    out.target = std::move(target);
    out.bytes = textWithSystemLineEnds(lines);
    return out;
}

PlannedOutput libraryOutput(fs::path source, fs::path target)
{
    requireReadable(source);
    PlannedOutput out;
    out.kind = PlannedOutput::Kind::Library;
    out.source = std::move(source);
    out.target = std::move(target);
    return out;
}

std::string fileList(const std::vector<fs::path>& files)
{
    std::string out;
    for (const auto& f : files)
        out += "\n  " + displayPath(f);
    return out;
}

} // namespace

void applyFinishWrites(WizState& state)
{
    state.WIZARDDEFS.set("showSondeIntro", "0");
    state.WIZARDDEFS.set("solarAskInit", "-1");
    state.WIZARDDEFS.set("baroAskInit", "-1");
    state.WIZARDDEFS.set("templateType", "1");
}

std::vector<PlannedOutput> composeOutputs(const WizState& state, const FinishRequest& request)
{
    const Vars& vars = state.vars;
    if (vars.path.empty() || vars.fileloc.empty())
        throw WizardError("No station file location has been chosen, so the output files have no names.");
    const std::string& version = vars.PFLVer;
    if (!codelibrary::isSafeFolderName(version))
        throw WizardError("The profile code version \"" + version
                          + "\" is not a plain folder name under roredidezovo/Profiler.");
    const std::string& loggertype = loggerExtension(state, "loggertype");

    // Every value the report converts is read once more here, so that an
    // inconsistent store is refused before anything is written.
    createoverview(state, vars, [] { return std::string(); });
    requireStepDepths(state, vars);

    std::vector<PlannedOutput> plan;
    const fs::path base = vars.path;
    const TimeSource now = request.now ? request.now : TimeSource(localTimeText);

    plan.push_back(textOutput(profileProgramPath(base, loggertype), createsettingsfile(state, version, vars, now)));
    plan.push_back(textOutput(vars.fileloc, createhvdfile(state, version)));
    plan.push_back(libraryOutput(profileLibraryPath(state, version), profileLibraryCopyPath(base, version)));

    if (auto suite = metSuiteName(state)) {
        const std::string& metloggertype = loggerExtension(state, "metloggertype");
        MetProgram met = createmetsettingsfile(state, *suite, vars);
        plan.push_back(textOutput(metProgramPath(base, metloggertype), met.lines));
        std::string libraryName = metLibraryName(*suite, met.revision);
        plan.push_back(libraryOutput(firstEntryEndingWith(codelibrary::showmetversion(state, *suite), ".dld"),
                                     folderOf(base) / libraryName));
    }

    if (sv::text(state.PROFILERDEFS, "PROFILERDEFS", "COM_Mode") != "0" && vars.CreateSCADAMap) {
        if (!request.writeRegisterMap)
            throw WizardError("The register map cannot be drawn: no register map writer was given.");
        auto map = std::make_shared<const SCADAMap>(SCADAMap::createdatatable(state, vars));
        PlannedOutput pdf;
        pdf.kind = PlannedOutput::Kind::RegisterMap;
        pdf.target = map->pdfPath();
        pdf.map = map;
        plan.push_back(std::move(pdf));
        // The same rows as data, written once the document is complete.
        PlannedOutput csv;
        csv.kind = PlannedOutput::Kind::Text;
        csv.target = csvPath(*map);
        csv.bytes = scadaMapCsv(*map);
        plan.push_back(std::move(csv));
    }

    if (request.saveOverview)
        plan.push_back(textOutput(overviewPath(base), overviewFileLines(request.overviewText)));
    return plan;
}

MapWriteOutcome writeOutput(const PlannedOutput& output, const RegisterMapWriter& writeRegisterMap)
{
    switch (output.kind) {
    case PlannedOutput::Kind::Text:
        writeFileAtomically(output.target, output.bytes);
        return {};
    case PlannedOutput::Kind::Library:
        copyFileAtomically(output.source, output.target);
        return {};
    case PlannedOutput::Kind::RegisterMap:
        if (!writeRegisterMap)
            throw WizardError("The register map \"" + displayPath(output.target)
                              + "\" cannot be drawn: no register map writer was given.");
        return writeRegisterMap(*output.map, output.target);
    }
    return {};
}

void SharedLibraryCopies::copy(const PlannedOutput& output)
{
    const fs::path key = fs::absolute(output.target).lexically_normal();
    std::promise<std::string> done;
    std::shared_future<std::string> failure;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = copies_.find(key);
        if (found != copies_.end()) {
            if (fs::absolute(found->second.source).lexically_normal() != fs::absolute(output.source).lexically_normal())
                throw WizardError("The library \"" + displayPath(output.target) + "\" would be copied from both \""
                                  + displayPath(found->second.source) + "\" and \"" + displayPath(output.source)
                                  + "\" in one run; regenerate these stations separately.");
            failure = found->second.failure;
        } else {
            copies_.emplace(key, Copy{output.source, done.get_future().share()});
        }
    }
    if (failure.valid()) {
        // Another station of the run copies it: its outcome is this one's.
        if (std::string why = failure.get(); !why.empty())
            throw WizardError(why);
        return;
    }
    std::string why;
    try {
        copyFileAtomically(output.source, output.target);
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "The file \"" + displayPath(output.target) + "\" could not be written.";
    }
    done.set_value(why);
    if (!why.empty())
        throw WizardError(why);
}

std::string FinishResult::report() const
{
    std::string out = message;
    if (outcome == Outcome::WriteFailed || outcome == Outcome::MapCancelled || outcome == Outcome::Cancelled) {
        out += written.empty() ? std::string("\n\nNo file was written.")
                               : "\n\nWritten:" + fileList(written);
        if (!notWritten.empty())
            out += "\n\nNot written:" + fileList(notWritten);
    }
    return out;
}

std::optional<std::string> durationConflictMessage(const WizState& state, const Vars& vars)
{
    long long interval = sv::wholeNumber(state.PROFILERDEFS, "PROFILERDEFS", "PFL_INTVL_Time");
    if (vars.ProfDur < interval)
        return std::nullopt;
    std::string daily = numtext::shortest(1440.0 / static_cast<double>(interval));
    return "All " + daily + " daily profiles may not occur. With the entered settings, each profile is estimated "
           "to take " + std::to_string(vars.ProfDur)
           + " minutes to complete, which is longer than profiling interval.Press \"OK\" to proceed and finish\n\n"
             "Press \"Cancel\" to go back and change settings";
}

std::optional<std::string> metSuiteName(const WizState& state)
{
    const std::string& comMode = sv::text(state.PROFILERDEFS, "PROFILERDEFS", "COM_Mode");
    const std::string& suiteType = sv::text(state.WIZARDDEFS, "WIZARDDEFS", "metsuitetype");
    if (comMode == "0" && suiteType == "0")
        return std::nullopt;
    long long index = sv::integer(state.WIZARDDEFS, "WIZARDDEFS", "metsuitetype");
    std::size_t row = sv::tableIndex(index, wizdefs::SUITES.size(), "metsuitetype of WIZARDDEFS");
    if (row != 0)
        return std::string(wizdefs::SUITES[row].name);
    if (!sv::text(state.WIZARDDEFS, "WIZARDDEFS", "CustomMetSuite").empty())
        return std::string(wizdefs::SUITES[static_cast<std::size_t>(state.consts.Custom)].name);
    return std::string("SpComms");
}

namespace {

FinishResult notComposed(const WizState& state, const std::string& why)
{
    FinishResult result;
    result.stationFile = state.vars.fileloc;
    result.outcome = FinishResult::Outcome::NotComposed;
    result.message = "No file was written. " + why;
    return result;
}

// Runs `step`, turning whatever it throws into the NotComposed result.
template <class Step>
std::optional<FinishResult> composing(const WizState& state, Step&& step)
{
    try {
        step();
    } catch (const std::bad_alloc&) {
        return notComposed(state, "There was not enough memory to compose the station's files.");
    } catch (const std::exception& e) {
        return notComposed(state, e.what());
    } catch (...) {
        return notComposed(state, "The station's files could not be composed.");
    }
    return std::nullopt;
}

bool stopAsked(const FinishRequest& request)
{
    return request.cancelled && request.cancelled();
}

} // namespace

std::optional<FinishResult> confirmFinish(WizState& state, const FinishRequest& request)
{
    bool declined = false;
    auto refused = composing(state, [&] {
        if (auto question = durationConflictMessage(state, state.vars))
            declined = !request.askDuration || !request.askDuration(duration::conflictTitle(), *question);
    });
    if (refused)
        return refused;
    if (declined) {
        FinishResult result;
        result.stationFile = state.vars.fileloc;
        result.outcome = FinishResult::Outcome::Declined;
        return result;
    }
    applyFinishWrites(state);
    return std::nullopt;
}

FinishResult writeStationFiles(const WizState& state, const FinishRequest& request)
{
    std::vector<PlannedOutput> plan;
    if (auto refused = composing(state, [&] { plan = composeOutputs(state, request); }))
        return *refused;

    FinishResult result;
    result.stationFile = state.vars.fileloc;
    auto stopAt = [&](std::size_t i) {
        for (std::size_t j = i; j < plan.size(); ++j)
            result.notWritten.push_back(plan[j].target);
    };
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (stopAsked(request)) {
            stopAt(i);
            result.outcome = FinishResult::Outcome::Cancelled;
            result.message = "Finish was cancelled before \"" + plan[i].target.string()
                             + "\"; it and the files after it were not written.";
            return result;
        }
        MapWriteOutcome outcome;
        try {
            if (plan[i].kind == PlannedOutput::Kind::Library && request.libraryCopies)
                request.libraryCopies->copy(plan[i]);
            else
                outcome = writeOutput(plan[i], request.writeRegisterMap);
        } catch (const std::exception& e) {
            outcome = {MapWriteOutcome::Kind::Failed, e.what()};
        } catch (...) {
            outcome = {MapWriteOutcome::Kind::Failed,
                       "The file \"" + displayPath(plan[i].target) + "\" could not be written."};
        }
        if (outcome.kind == MapWriteOutcome::Kind::Written) {
            result.written.push_back(plan[i].target);
            continue;
        }
        stopAt(i);
        if (outcome.kind == MapWriteOutcome::Kind::Cancelled) {
            result.outcome = FinishResult::Outcome::MapCancelled;
            result.message = "The register map \"" + displayPath(plan[i].target)
                             + "\" was cancelled; it and the files after it were not written.";
        } else {
            result.outcome = FinishResult::Outcome::WriteFailed;
            result.message = outcome.message.empty()
                                 ? "The file \"" + displayPath(plan[i].target) + "\" could not be written."
                                 : outcome.message;
        }
        return result;
    }
    return result;
}

FinishResult finishStation(WizState& state, const FinishRequest& request)
{
    if (auto ended = confirmFinish(state, request))
        return *ended;
    return writeStationFiles(state, request);
}

} // namespace halverd
