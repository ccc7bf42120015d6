/*
 * Ends a wizard run for a station: it asks about a profile that takes too long for its interval,
 * stores the closing settings, writes the planned files and adds an entry to the station's
 * history. finishStation runs confirmFinish, which can end the run, and then writeStationFiles,
 * which passes the plan from prepareFinish to carryOutPlan. Writing stops at the first file that
 * fails or is cancelled; files written before it stay, and FinishResult lists both groups. When
 * several stations are finished in one run, SharedLibraryCopies makes them share a single copy of
 * each library.
 */
#include "finish/Finish.h"

#include "library/CodeLibrary.h"
#include "pagelogic/Duration.h"
#include "programs/MetProgram.h"
#include "programs/StationFile.h"
#include "reports/Overview.h"
#include "reports/ScadaMapCsv.h"
#include "store/StoreValues.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/NumText.h"
#include "text/PathText.h"
#include "text/TemplateLine.h"
#include "text/TextFile.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <new>
#include <utility>

namespace fs = std::filesystem;

namespace halverd {

namespace sv = storevalues;

namespace {

std::string fileList(const std::vector<fs::path>& files)
{
    std::string out;
    for (const auto& f : files)
        out += "\n  " + pathtext::forMessage(f);
    return out;
}

}  // namespace

// confirmFinish calls this once nothing stands in the way of finishing. In finishStation that is
// before prepareFinish gets the state, so the plan is made from a state that already holds these
// values.
void applyFinishWrites(WizState& state)
{
    state.write(keys::wizard::showSondeIntro, 0);
    state.write(keys::wizard::solarAskInit, -1);
    state.write(keys::wizard::baroAskInit, -1);
    state.write(keys::wizard::templateType, 1);
}

// Text and library outputs report a failure only by throwing. The register map writer returns an
// outcome of its own, because drawing a map can also be cancelled, which is not an error.
MapWriteOutcome writeOutput(const PlannedOutput& output, const RegisterMapWriter& writeRegisterMap,
                            const std::string& time)
{
    switch (output.kind) {
    case PlannedOutput::Kind::Text:
        // An output's own fixedTime goes before the time of the run.
        writeFileAtomically(output.target, withCreationTime(output.bytes, creationTimeMarker(),
                                                            output.fixedTime.empty() ? time : output.fixedTime));
        return {};
    case PlannedOutput::Kind::Library:
        copyFileAtomically(output.source, output.target);
        return {};
    case PlannedOutput::Kind::RegisterMap:
        // A planned map without a writer is an error, so that it cannot drop out of the output
        // unnoticed.
        if (!writeRegisterMap)
            throw WizardError("The register map \"" + pathtext::forMessage(output.target)
                              + "\" cannot be drawn: no register map writer was given.");
        return writeRegisterMap(*output.map, output.target);
    }
    return {};
}

// The first caller for a target enters a future in copies_ and makes the copy. Later callers for
// that target find the entry, wait for the future and take over its result, where an empty text
// means success. A failure is therefore thrown for each station that needs the library, although
// the copy was tried once.
void SharedLibraryCopies::copy(const PlannedOutput& output)
{
    // Normalizing lets different spellings meet in one entry: "/out/x/../a.lib" and "/out/a.lib"
    // give the same key. It works on the text of the path and does not resolve symbolic links.
    const fs::path key = fs::absolute(output.target).lexically_normal();
    std::promise<std::string> done;
    std::shared_future<std::string> failure;
    {
        // The lock covers only the look-up and the entry in the map. Copying and waiting happen
        // outside it, so different libraries can be copied at the same time.
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = copies_.find(key);
        if (found != copies_.end()) {
            if (fs::absolute(found->second.source).lexically_normal() != fs::absolute(output.source).lexically_normal())
                throw WizardError("The library \"" + pathtext::forMessage(output.target)
                                  + "\" would be copied from both \"" + pathtext::forMessage(found->second.source)
                                  + "\" and \"" + pathtext::forMessage(output.source)
                                  + "\" in one run; regenerate these stations separately.");
            failure = found->second.failure;
        } else {
            copies_.emplace(key, Copy{output.source, done.get_future().share()});
        }
    }
    // The future is valid only when the look-up found an entry; the caller that made the entry
    // goes on to copy.
    if (failure.valid()) {
        // Another station of the run copies it: its outcome is this one's.
        if (std::string why = failure.get(); !why.empty())
            throw WizardError(why);
        return;
    }
    std::string why;
    // Nothing may leave this block as an exception, because other callers may be waiting. Without
    // set_value they would get a broken promise error in place of the reason.
    try {
        copyFileAtomically(output.source, output.target);
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "The file \"" + pathtext::forMessage(output.target) + "\" could not be written.";
    }
    // The outcome is published before this caller throws its own error, so that waiting callers
    // are released in both cases.
    done.set_value(why);
    if (!why.empty())
        throw WizardError(why);
}

// Only outcomes that can stop partway get the file lists. For the others the message stands alone.
std::string FinishResult::report() const
{
    std::string out = message;
    if (outcome == Outcome::WriteFailed || outcome == Outcome::MapCancelled || outcome == Outcome::Cancelled) {
        out += written.empty() ? std::string("\n\nNo file was written.") : "\n\nWritten:" + fileList(written);
        if (!notWritten.empty())
            out += "\n\nNot written:" + fileList(notWritten);
    }
    return out;
}

// Returns nothing while the profile duration is below the interval; otherwise it returns the
// question to put to the user.
std::optional<std::string> durationConflictMessage(const WizState& state, const Vars& vars)
{
    long long interval = sv::wholeNumber(state, keys::profiler::PFL_INTVL_Time);
    if (vars.ProfDur < interval)
        return std::nullopt;
    // A day has 1440 minutes: an interval of 60 with a duration of 75 gives 1440 / 60, shown as
    // "24.0" because shortest keeps ".0" on whole values.
    std::string daily = numtext::shortest(1440.0 / static_cast<double>(interval));
    return "All " + daily
           + " daily profiles may not occur. With the entered settings, each profile is estimated "
             "to take "
           + std::to_string(vars.ProfDur)
           + " minutes to complete, which is longer than profiling interval.Press \"OK\" to proceed and finish\n\n"
             "Press \"Cancel\" to go back and change settings";
}

// There is no suite only when both stored texts are "0". A suite type of "0" with another
// communication mode goes on to the row 0 cases below.
std::optional<std::string> metSuiteName(const WizState& state)
{
    const std::string& comMode = sv::text(state, keys::profiler::COM_Mode);
    const std::string& suiteType = sv::text(state, keys::wizard::metsuitetype);
    if (comMode == "0" && suiteType == "0")
        return std::nullopt;
    long long index = sv::integer(state, keys::wizard::metsuitetype);
    std::size_t row = sv::tableIndex(index, wizdefs::SUITES.size(), sv::where(keys::wizard::metsuitetype));
    // Row 0 does not give its own table name: a filled CustomMetSuite selects the name in the
    // Custom row, and an empty one gives "SpComms".
    if (row != 0)
        return std::string(wizdefs::SUITES[row].name);
    if (!sv::text(state, keys::wizard::CustomMetSuite).empty())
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
    // bad_alloc derives from std::exception, so its handler has to come first to give its own
    // sentence.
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

// Without a cancelled callback the run cannot be stopped.
bool stopAsked(const FinishRequest& request)
{
    return request.cancelled && request.cancelled();
}

}  // namespace

// A result means that the run ends here: NotComposed when the check threw, Declined when the user
// refused. Both return before applyFinishWrites. An empty return means that the settings are
// stored and writing can start.
std::optional<FinishResult> confirmFinish(WizState& state, const FinishRequest& request)
{
    bool declined = false;
    auto refused = composing(state, [&] {
        // Without an askDuration callback a conflict counts as declined, so a run that cannot ask
        // does not finish over it.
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

namespace {

// The first file (or library source) Finish would write that is no longer as
// the plan saw it.
std::optional<std::string> changedSincePlan(const FinishPlan& plan, const FinishRequest& request)
{
    // Files that this run would not write are passed over, so a change to them does not block it.
    // The first difference ends the search.
    for (const auto& f : plan.files) {
        if (!plan.writes(f, request.saveOverview))
            continue;
        // In a run over several stations, a library copy of the folder is
        // written by whichever station of the run comes first (the run's
        // shared copies); the other stations' plans saw it before that. Its
        // source in the code library is what must not have changed.
        const bool sharedCopy = f.output.kind == PlannedOutput::Kind::Library && request.libraryCopies;
        if (!sharedCopy && seeFile(f.output.target) != f.seen)
            return pathtext::forFile(f.output.target.filename()) + " was changed on disk after this list was made.";
        if (f.output.kind == PlannedOutput::Kind::Library && seeFile(f.output.source) != f.sourceSeen)
            return "The library \"" + pathtext::forMessage(f.output.source)
                   + "\" was changed in the code library after this list was made.";
    }
    return std::nullopt;
}

// The word the history records for what writing a file did.
const char* historyChange(PlannedChange::Kind kind)
{
    switch (kind) {
    case PlannedChange::Kind::New:
        return "new";
    case PlannedChange::Kind::Unchanged:
        return "unchanged";
    default:
        return "changed";
    }
}

// Appends the entry of this run to the plan's history: the answers that
// changed (when the station file was written), each file written with its
// digest as it is on disk now, and the tables the change erases. Turns
// `result` into a failure when the entry cannot be added.
void recordHistory(const FinishPlan& plan, const FinishRequest& request, FinishResult& result)
{
    // Without a context no history is kept, and a run that stopped before its first file has
    // nothing to record.
    const PlannedHistory& h = plan.history;
    if (!h.context || result.written.empty())
        return;
    try {
        const history::Context& c = *h.context;
        history::Entry entry;
        entry.time = c.utcNow ? c.utcNow() : std::string();
        entry.user = c.user;
        entry.computer = c.computer;
        entry.program = c.program;
        entry.version = c.version;
        entry.writtenBy = c.writtenBy;
        entry.profileVersion = h.profileVersion;
        entry.metRevision = h.metRevision;
        entry.reason = request.reason;
        // The changed answers belong in the entry only when the station file that holds them was
        // written; a run that stopped earlier records just its files.
        if (std::find(result.written.begin(), result.written.end(), plan.stationFile) != result.written.end())
            entry.items = h.answers;
        for (const auto& target : result.written) {
            history::Item item;
            item.kind = history::Item::Kind::File;
            item.name = pathtext::toUtf8(target.filename());
            for (const auto& f : plan.files)
                if (f.output.target == target && !f.output.history)
                    item.change = historyChange(f.change.kind);
            // The digest is taken from the file read back, not from the planned bytes, because
            // writeOutput puts the creation time into text files as it writes them.
            item.sha256 = c.digest ? c.digest(readWholeFile(target, "written file")) : std::string();
            entry.items.push_back(std::move(item));
        }
        entry.items.insert(entry.items.end(), h.erasedTables.begin(), h.erasedTables.end());
        const history::Writer write =
            request.writeHistory
                ? request.writeHistory
                : history::Writer([](const fs::path& f, std::string_view b) { writeFileAtomically(f, b); });
        // The history file joins the written list only after the entry was built, so it appears in
        // the report but not as an item of its own entry.
        result.written.push_back(history::append(h.basePath, std::move(entry), write));
    } catch (const std::exception& e) {
        // A run that had succeeded becomes WriteFailed. One that had already stopped keeps its
        // outcome and first message, and the history error is added behind it.
        if (result.finished()) {
            result.outcome = FinishResult::Outcome::WriteFailed;
            result.message = std::string("The files were written, but their entry could not be added to the "
                                         "station's history: ")
                             + e.what();
        } else {
            result.message +=
                std::string(" Their entry could not be added to the station's history either: ") + e.what();
        }
    }
}

}  // namespace

// The whole plan is checked before the first write, so a refusal or a changed file leaves the disk
// as it was. After that nothing is rolled back: a stop keeps the files already written, and
// recordHistory still records them.
FinishResult carryOutPlan(const FinishPlan& plan, const FinishRequest& request)
{
    FinishResult result;
    result.stationFile = plan.stationFile;
    try {
        if (std::string refusal = plan.refusal(request.saveOverview); !refusal.empty()) {
            result.outcome = FinishResult::Outcome::NotComposed;
            result.message = "No file was written. " + refusal;
            return result;
        }
        if (auto changed = changedSincePlan(plan, request)) {
            result.outcome = FinishResult::Outcome::ChangedOnDisk;
            result.message = *changed + " No file was written.";
            return result;
        }
    } catch (const std::exception& e) {
        result.outcome = FinishResult::Outcome::NotComposed;
        result.message = std::string("No file was written. ") + e.what();
        return result;
    }

    // The pointers lead into plan.files, which stays unchanged during the call. History outputs
    // are left out because recordHistory writes the history last, when the written files can be
    // read for their digests.
    std::vector<const PlannedOutput*> outputs;
    for (const auto& f : plan.files)
        if (plan.writes(f, request.saveOverview) && !f.output.history)
            outputs.push_back(&f.output);
    // The time is taken once, so text files without a fixedTime carry the same creation time
    // however long the writing takes. A now callback that throws is replaced by the local time.
    std::string time;
    try {
        time = request.now ? request.now() : localTimeText();
    } catch (...) {
        time = localTimeText();
    }
    // The file at i counts as not written: with five outputs and a stop at index 2, outputs 0 and
    // 1 are in written and 2, 3 and 4 go to notWritten.
    auto stopAt = [&](std::size_t i) {
        for (std::size_t j = i; j < outputs.size(); ++j)
            result.notWritten.push_back(outputs[j]->target);
    };
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const PlannedOutput& output = *outputs[i];
        // Cancelling is looked at between files, so a file once begun is not broken off here, and
        // a request that comes after the last file has no effect.
        if (stopAsked(request)) {
            stopAt(i);
            result.outcome = FinishResult::Outcome::Cancelled;
            result.message = "Finish was cancelled before \"" + pathtext::forMessage(output.target)
                             + "\"; it and the files after it were not written.";
            recordHistory(plan, request, result);
            return result;
        }
        MapWriteOutcome outcome;
        try {
            // The shared copy returns no outcome and reports failure by throwing, so outcome keeps
            // its default value when it succeeds.
            if (output.kind == PlannedOutput::Kind::Library && request.libraryCopies)
                request.libraryCopies->copy(output);
            else
                outcome = writeOutput(output, request.writeRegisterMap, time);
        } catch (const std::bad_alloc&) {
            outcome = {MapWriteOutcome::Kind::Failed,
                       "There was not enough memory to write \"" + pathtext::forMessage(output.target) + "\"."};
        } catch (const std::exception& e) {
            outcome = {MapWriteOutcome::Kind::Failed, e.what()};
        } catch (...) {
            outcome = {MapWriteOutcome::Kind::Failed,
                       "The file \"" + pathtext::forMessage(output.target) + "\" could not be written."};
        }
        if (outcome.kind == MapWriteOutcome::Kind::Written) {
            result.written.push_back(output.target);
            continue;
        }
        stopAt(i);
        if (outcome.kind == MapWriteOutcome::Kind::Cancelled) {
            result.outcome = FinishResult::Outcome::MapCancelled;
            result.message = "The register map \"" + pathtext::forMessage(output.target)
                             + "\" was cancelled; it and the files after it were not written.";
        } else {
            result.outcome = FinishResult::Outcome::WriteFailed;
            result.message = outcome.message.empty()
                                 ? "The file \"" + pathtext::forMessage(output.target) + "\" could not be written."
                                 : outcome.message;
        }
        recordHistory(plan, request, result);
        return result;
    }
    // Reached when no output failed or was cancelled, also when there were none to write. A
    // history error can still turn the result into a failure.
    recordHistory(plan, request, result);
    return result;
}

// This neither asks the duration question nor applies the finish settings; the plan is made from
// the state as given. saveOverview goes into the plan request as well, because carryOutPlan uses
// the request's value to decide which planned files to write.
FinishResult writeStationFiles(const WizState& state, const FinishRequest& request)
{
    PlanRequest planned;
    planned.overview = request.saveOverview;
    planned.overviewText = request.overviewText;
    return carryOutPlan(prepareFinish(state, planned), request);
}

FinishResult finishStation(WizState& state, const FinishRequest& request)
{
    // A result here means that no plan was made and no file written.
    if (auto ended = confirmFinish(state, request))
        return *ended;
    return writeStationFiles(state, request);
}

}  // namespace halverd
