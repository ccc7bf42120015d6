/*
 * Rebuilds one station's files from its stored answers, or compares them with those on disk.
 * regenerateStation loads the station into a WizState, picks the code version through
 * chooseProfileVersion and passes the pages; only then does prepareFinish compose a plan from the
 * state the pages left. With check set, compareWithDisk turns that plan into differences and the
 * run ends there. Otherwise confirmFinish comes first, edited files can stop the run, and
 * carryOutPlan writes the very plan that was examined. Exceptions from these steps end in a failed
 * StationResult that keeps the warnings gathered so far.
 */
#include "fleet/Regenerate.h"

#include "fleet/PagePass.h"
#include "library/CodeLibrary.h"
#include "pagelogic/PageOrder.h"
#include "programs/DataTables.h"
#include "programs/StationFile.h"
#include "reports/Overview.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/NumText.h"
#include "text/PathText.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace halverd::regenerate {

namespace {

// Joins the versions in the order given, so 1.0 and 2.1 read "1.0, 2.1". An empty list reads
// "none", which keeps the messages from showing a blank after "versions:".
std::string versionList(const std::vector<std::string>& versions)
{
    std::string out;
    for (const auto& v : versions)
        out += (out.empty() ? "" : ", ") + v;
    return out.empty() ? std::string("none") : out;
}

// The lines of the composed programs a logger would not accept, and the
// data tables the changed programs erase on the logger.
void addProgramWarnings(StationResult& result, const fs::path& stationFile, const FinishPlan& plan)
{
    for (const auto& w : plan.warnings)
        result.warnings.push_back(pathtext::forMessage(stationFile) + ": " + w);
    for (const auto& f : plan.files)
        if (auto line = erasedTablesLine(f.change); !line.empty())
            result.warnings.push_back(pathtext::forMessage(stationFile) + ": " + line);
}

// Keeps an answer that is absent, shown as (none), apart from one that is present but empty, shown
// as a pair of quotes. Otherwise adding an empty key would look like no change.
std::string shownValue(const std::optional<std::string>& value)
{
    if (!value)
        return "(none)";
    return value->empty() ? "\"\"" : *value;
}

// The answers that differ in a changed station file, key by key:
// " (DF_MaxWaterDepth 30.0 → 25.0, ...)"; nothing when the file on disk
// cannot be read as a station file.
std::string answersInWords(const PlannedChange& change)
{
    std::vector<AnswerChange> changes;
    try {
        changes = answerChanges(change.onDisk, change.composed);
    } catch (const std::exception&) {
        // The file is then still reported as differing, only without its answers; an unreadable
        // file on disk must not end the whole comparison.
        return {};
    }
    // The texts can differ without a changed answer, and the brackets are then left out.
    if (changes.empty())
        return {};
    std::string out;
    // The count runs over the changed answers only. A key X that changed in both [a] and [b] is
    // shown as "X of [a]" and "X of [b]"; one that changed in a single section is shown as plain
    // X.
    for (const auto& c : changes) {
        // A key that more than one section holds is named with its section.
        const bool shared =
            std::count_if(changes.begin(), changes.end(), [&](const AnswerChange& o) { return o.key == c.key; }) > 1;
        out += (out.empty() ? "" : ", ") + c.key + (shared ? " of [" + c.section + "]" : "") + " "
               + shownValue(c.oldValue) + datatables::arrow() + shownValue(c.newValue);
    }
    return " (" + out + ")";
}

// The files the plan would write over edits made outside Halverd, and a
// history that cannot be read, which is kept while a new one is started.
std::vector<std::string> editedFiles(const FinishPlan& plan, bool overview)
{
    std::vector<std::string> out;
    for (const PlannedFile* f : plan.edited(overview))
        out.push_back(pathtext::forMessage(f->change.target.filename()) + " (since " + f->change.editedSince + ")");
    return out;
}

void addHistoryWarnings(StationResult& result, const fs::path& stationFile, const FinishPlan& plan)
{
    for (const auto& why : plan.history.unreadable)
        result.warnings.push_back(pathtext::forMessage(stationFile) + ": " + why
                                  + " It is kept as it is, and a new history is started beside it.");
}

}  // namespace

std::string chooseProfileVersion(const WizState& loaded, const std::optional<std::string>& requested)
{
    auto listed = codelibrary::showprofversion(loaded);
    if (!listed)
        throw WizardError("The code library \"" + pathtext::forMessage(loaded.codeLibrary() / "Profiler")
                          + "\" cannot be listed.");
    std::vector<std::string> versions;
    // showprofversion puts the word "Import" before the folder names and lists plain files too.
    // Both are dropped here, so that only folders count as versions; an entry that is_directory
    // cannot examine is dropped as well.
    for (const auto& entry : *listed) {
        std::error_code ec;
        if (entry != "Import" && fs::is_directory(loaded.codeLibrary() / "Profiler" / entry, ec))
            versions.push_back(entry);
    }
    // Listed sorted in messages, so that the choice never depends on the
    // file system's order.
    std::sort(versions.begin(), versions.end());
    auto inLibrary = [&](const std::string& v) {
        return std::find(versions.begin(), versions.end(), v) != versions.end();
    };
    if (requested) {
        if (!inLibrary(*requested))
            throw WizardError("The profile version \"" + *requested
                              + "\" is not in the code library (versions: " + versionList(versions) + ").");
        return *requested;
    }
    // The version the station was last finished with (codeid), else a
    // ProgVersion key that an older file may carry. Moving a station to
    // another code version changes the program its logger runs: that is the
    // engineer's decision, never a fallback.
    for (const auto& held : {loaded.find(keys::wizard::codeid), loaded.find(keys::profiler::ProgVersion)}) {
        if (!held)
            continue;
        // Blanks and quotes are taken off so that a stored "2.1" with its quotes matches the
        // folder 2.1. A value with nothing left counts as not recorded, and the next key is tried.
        std::string v(numtext::trimBlanks(*held));
        v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
        if (v.empty())
            continue;
        if (inLibrary(v))
            return v;
        throw WizardError("The station was finished with the profile version \"" + v
                          + "\", which the code library does not hold (versions: " + versionList(versions)
                          + "); to move the station to another version, name it with --profile-version.");
    }
    // Reached only when neither key names a version. A single version in the library leaves
    // nothing to choose; with none or several the caller has to name one.
    if (versions.size() == 1)
        return versions.front();
    throw WizardError("The station file names no profile version that is in the code library, and the library "
                      "holds "
                      + std::string(versions.empty() ? "none" : "more than one")
                      + " (versions: " + versionList(versions) + "); choose one with --profile-version.");
}

// Entries follow the order of plan.files. regenerateStation reports Current only when this list is
// empty and no file was edited, so a kind that needs no action must add nothing here.
std::vector<std::string> compareWithDisk(const FinishPlan& plan, bool overview)
{
    std::vector<std::string> out;
    for (const auto& f : plan.files) {
        // The overview file: written with --overview, else kept as it is.
        if (!plan.lists(f, overview) || f.change.history)
            continue;
        const PlannedChange& change = f.change;
        switch (change.kind) {
        case PlannedChange::Kind::New:
            out.push_back("missing: " + pathtext::forMessage(change.target));
            break;
        case PlannedChange::Kind::Changed:
            // The answers are spelled out only for the station file, since answersInWords reads
            // both texts as station files.
            out.push_back(
                "differs: " + pathtext::forMessage(change.target)
                + (change.showsLines() && change.target == plan.stationFile ? answersInWords(change) : std::string()));
            if (auto erased = erasedTablesLine(change); !erased.empty())
                out.push_back(std::move(erased));
            break;
        case PlannedChange::Kind::KeptOutOfDate:
            out.push_back("out of date: " + pathtext::forMessage(change.target));
            break;
        case PlannedChange::Kind::Refused:
            // Ends the whole comparison: the differences found so far are dropped, and
            // regenerateStation returns a failed result with this reason.
            throw WizardError(change.reason);
        case PlannedChange::Kind::SameApartFromTime:
        case PlannedChange::Kind::Unchanged:
        // The register map document is drawn, not composed: its CSV stands for it.
        case PlannedChange::Kind::Redrawn:
        case PlannedChange::Kind::KeptCurrent:
            break;
        }
    }
    return out;
}

StationResult regenerateStation(const fs::path& stationFile, const Options& options,
                                const RegisterMapWriter& writeRegisterMap)
{
    StationResult result;
    // Works on result by reference, so the warnings and written files recorded before a failure
    // are returned along with the error.
    auto fail = [&](const std::string& why) {
        result.status = StationResult::Status::Failed;
        result.error = pathtext::forMessage(stationFile) + ": " + why;
        return result;
    };
    try {
        WizState state;
        if (!options.library.empty())
            state.library = options.library;
        // A message in the status means that the station was not loaded and ends the run; the
        // legacy flag alone only adds a warning.
        Status status = loadfile(state, stationFile);
        if (!status.msg.empty())
            return fail(status.msg);
        if (status.legacy)
            result.warnings.push_back(pathtext::forMessage(stationFile)
                                      + ": written by an earlier wizard version; its legacy flags were converted.");

        // Must follow loadfile, because codeid and ProgVersion come from the loaded state, and
        // precede the page pass, which is given the version.
        const std::string version = chooseProfileVersion(state, options.profileVersion);
        // The wizard's file dialog gives an absolute location with "/" as the
        // separator on every system, and the station file keeps it (file=):
        // a station named relative to the working folder gets the same.
        fs::path location = options.outDir ? *options.outDir / stationFile.filename() : stationFile;
        pagepass::PassOptions pass;
        // With the output folder "out", the station "sites/A.x" gets the location "out/A.x", made
        // absolute from the working folder and freed of "." and ".." parts.
        pass.location = fs::absolute(location).lexically_normal();
#ifdef _WIN32
        // fs::absolute gives backslashes on Windows, so the path is built again from its generic
        // form.
        pass.location = fs::path(pass.location.generic_wstring());
#endif
        pass.version = version;
        pass.createMap = options.map;
        // Set by a page's conflict notice and read twice later: by the strict test after the pass,
        // and by askDuration, which must not warn of the same conflict again.
        bool conflict = false;
        pagepass::passPages(state, pass, [&](const pagepass::Notice& n) {
            conflict = conflict || n.durationConflict;
            std::string text = n.message;
            std::replace(text.begin(), text.end(), '\n', ' ');
            result.warnings.push_back(pathtext::forMessage(stationFile) + ": the page \"" + n.page + "\", " + n.title
                                      + ": " + text);
        });
        // Tested after the pass and not inside the sink, so that the warnings of the later pages
        // are in the result too.
        if (conflict && options.strict)
            return fail("the profile does not fit into its profiling interval (--strict).");

        FinishRequest request;
        request.saveOverview = options.overview;
        request.writeRegisterMap = writeRegisterMap;
        request.libraryCopies = options.libraryCopies;
        // Returning false declines the finish, which comes back from confirmFinish as Declined.
        // Returning true goes on, with a warning only if no page has reported the conflict
        // already. The lambda refers to local variables, so request must not outlive this call.
        request.askDuration = [&](const std::string& title, const std::string&) {
            if (options.strict)
                return false;
            if (!conflict)
                result.warnings.push_back(pathtext::forMessage(stationFile) + ": the page \""
                                          + std::string(pageorder::pageTitle(Pages::Review)) + "\", " + title
                                          + ": the profile may take longer than its interval.");
            return true;
        };

        // A check does not go through confirmFinish, so askDuration is not asked and the strict
        // test is made here on the state itself. The return at the end of this block keeps a check
        // away from carryOutPlan.
        if (options.check) {
            if (durationConflictMessage(state, state.vars) && options.strict)
                return fail("the profile does not fit into its profiling interval (--strict).");
            PlanRequest planned;
            planned.overview = options.overview;
            planned.history = options.history;
            const FinishPlan plan = prepareFinish(state, planned);
            for (const auto& w : plan.warnings)
                result.warnings.push_back(pathtext::forMessage(stationFile) + ": " + w);
            result.differences = compareWithDisk(plan, options.overview);
            // Edited files count as differences whatever replaceEdited says, so they alone are
            // enough to make the status Differs.
            for (const PlannedFile* f : plan.edited(options.overview))
                result.differences.push_back("edited: " + pathtext::forMessage(f->change.target));
            result.status =
                result.differences.empty() ? StationResult::Status::Current : StationResult::Status::Differs;
            return result;
        }

        // An empty result lets the finish go on. Declined is reported as the strict failure
        // because askDuration returns false only under strict; other outcomes bring their own
        // report.
        if (auto ended = confirmFinish(state, request)) {
            if (ended->outcome == FinishResult::Outcome::Declined)
                return fail("the profile does not fit into its profiling interval (--strict).");
            return fail(ended->report());
        }
        PlanRequest planned;
        planned.overview = options.overview;
        planned.history = options.history;
        const FinishPlan plan = prepareFinish(state, planned);
        addProgramWarnings(result, stationFile, plan);
        addHistoryWarnings(result, stationFile, plan);
        // Has to come before carryOutPlan: one edited file holds back the whole station, so that
        // its files are not left partly new and partly old.
        if (const auto edited = editedFiles(plan, options.overview); !edited.empty() && !options.replaceEdited) {
            std::string list;
            for (const auto& e : edited)
                list += (list.empty() ? "" : ", ") + e;
            return fail("left alone: these files were edited outside Halverd since it last wrote them: " + list
                        + ". Regenerate with --replace-edited to replace the edits.");
        }
        // Files that stay out of date are a warning and no failure; keptOverview decides which
        // option the advice names.
        for (const auto& f : plan.files)
            if (plan.lists(f, options.overview) && f.change.kind == PlannedChange::Kind::KeptOutOfDate)
                result.warnings.push_back(pathtext::forMessage(f.change.target) + ": kept, out of date; "
                                          + (f.change.keptOverview ? "regenerate with --overview to write it again."
                                                                   : "regenerate with --map to draw it again."));
        FinishResult finished = carryOutPlan(plan, request);
        // Copied before the outcome is tested, so that a run that fails midway still tells which
        // files it wrote.
        result.written = finished.written;
        if (!finished.finished())
            return fail(finished.report());
        result.status = StationResult::Status::Written;
        return result;
    } catch (const std::exception& e) {
        return fail(e.what());
    } catch (...) {
        return fail("the station could not be regenerated.");
    }
}

}  // namespace halverd::regenerate
