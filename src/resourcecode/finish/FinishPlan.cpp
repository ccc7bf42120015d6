#include "finish/FinishPlan.h"

#include "finish/Finish.h"
#include "library/CodeLibrary.h"
#include "programs/ConstantCheck.h"
#include "programs/MetProgram.h"
#include "programs/ProfileProgram.h"
#include "programs/StationFile.h"
#include "reports/Overview.h"
#include "reports/ScadaMap.h"
#include "reports/ScadaMapCsv.h"
#include "store/StoreValues.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/NumText.h"
#include "text/PathText.h"
#include "text/TemplateLine.h"
#include "text/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>

namespace fs = std::filesystem;

namespace halverd {

namespace sv = storevalues;

namespace {

std::optional<std::string> readWhole(const fs::path& file)
{
    try {
        return readWholeFile(file, "output");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool isTimeText(std::string_view t)
{
    static constexpr std::string_view form = "dddd/dd/dd dd:dd:dd";
    if (t.size() != form.size())
        return false;
    for (std::size_t i = 0; i < form.size(); ++i)
        if (form[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != form[i])
            return false;
    return true;
}

PlannedChange refused(fs::path target, const std::string& reason)
{
    PlannedChange c;
    c.kind = PlannedChange::Kind::Refused;
    c.target = std::move(target);
    c.reason = reason;
    return c;
}

// The extension of a program file: one of the loggers' extensions, never a
// text that could lead the file out of the station's folder.
const std::string& loggerExtension(const WizState& state, const Key<kind::Text>& key)
{
    const std::string& ext = sv::text(state, key);
    for (const auto& logger : wizdefs::LOGGERS)
        if (ext == logger.ext)
            return ext;
    throw WizardError("The setting " + sv::where(key) + " holds \"" + ext
                      + "\", which is not the extension of a logger (.cr1, .cr1x or .cr6).");
}

// The hand-listed depths go into the program's depth table by position, so
// every step the profile visits must have a depth that is a number.
void requireStepDepths(const WizState& state, const Vars& vars)
{
    if (vars.StepType != wizdefs::StepType::UserDefined)
        return;
    long long count = sv::integer(state, keys::wizard::stepNum);
    auto depths = sv::firstPieces(sv::text(state, keys::profiler::depthList), count,
                                  sv::where(keys::profiler::depthList), sv::where(keys::wizard::stepNum));
    for (std::size_t k = 0; k < depths.size(); ++k)
        if (!numtext::readDecimal(depths[k]))
            throw WizardError("Step " + std::to_string(k + 1) + " of depthList of PROFILERDEFS is \"" + depths[k]
                              + "\", which is not a depth in metres.");
}

// Runs `step`; what it throws is the reason, in its own words.
template <class Step>
std::string reasonOf(Step&& step)
{
    try {
        step();
    } catch (const std::bad_alloc&) {
        return "There was not enough memory to compose the station's files.";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "The station's files could not be composed.";
    }
    return {};
}

// Builds the plan file by file in writing order. A file that cannot be
// composed is refused with the reason and the others are still planned, so
// that the Review page lists every file Finish would write.
class Planner {
public:
    // A reason that refuses every file (the store cannot be composed from).
    void refuseAll(std::string reason) { common_ = std::move(reason); }

    // Plans one output named `target` (empty when its name cannot be made),
    // composed by `compose`; returns its row.
    PlannedFile& add(PlannedOutput::Kind kind, fs::path target, const char* what,
                     const std::function<void(PlannedOutput&)>& compose)
    {
        PlannedFile f;
        f.output.kind = kind;
        f.output.target = target;
        std::string why = common_;
        if (why.empty())
            why = reasonOf([&] { compose(f.output); });
        if (why.empty())
            why = diskRefusal(f.output);
        if (!why.empty()) {
            f.change = refused(std::move(target), why);
        } else {
            f.change = classifyOutput(f.output, creationTimeMarker());
            f.seen = seeFile(f.output.target);
            if (kind == PlannedOutput::Kind::Library)
                f.sourceSeen = seeFile(f.output.source);
        }
        f.change.what = what;
        plan.files.push_back(std::move(f));
        return plan.files.back();
    }

    FinishPlan plan;

private:
    // What Finish would refuse on disk: the library it copies, the target's
    // folder and what stands in the target's place.
    std::string diskRefusal(const PlannedOutput& output)
    {
        if (output.target.empty())
            return "The file has no name.";
        if (output.kind == PlannedOutput::Kind::Library)
            if (auto why = libraryRefusal(output.source))
                return *why;
        // Whether a file can be made in a folder is tried once per folder.
        // Whether a file can be made in a folder is tried once per folder, and
        // again for each file while it cannot.
        const fs::path folder = folderOf(output.target);
        auto known = probed_.find(folder);
        const bool probe = known == probed_.end() || !known->second;
        auto why = writeRefusal(output.target, probe);
        if (probe)
            probed_[folder] = !why;
        return why ? *why : std::string();
    }

    std::string common_;
    std::map<fs::path, bool> probed_;
};

// The data tables a changed program erases, from the texts the plan already
// holds: nothing is read again.
void findErasedTables(PlannedChange& change)
{
    if (!change.showsLines())
        return;
    change.erasedTables =
        datatables::compareTables(linediff::splitLines(change.onDisk), linediff::splitLines(change.composed));
}

// Adds what a logger would not accept in a composed program to the plan's
// warnings.
void programChecks(FinishPlan& plan, const TemplateText& tpl, const std::vector<std::string>& lines,
                   const fs::path& target, bool creationTimeRequired)
{
    for (auto& w : programWarnings(tpl, lines, pathtext::forMessage(target.filename()), creationTimeRequired))
        plan.warnings.push_back(std::move(w));
}

// The register map files Finish leaves alone when "Create Register Map" is
// not ticked: current when the data file is what would be drawn now.
void planKeptMap(FinishPlan& plan, const WizState& state, const Vars& vars)
{
    SCADAMap named;
    named.filename = vars.path;
    const fs::path pdf = named.pdfPath();
    const fs::path csv = csvPath(named);
    std::error_code ec;
    const bool pdfThere = fs::exists(pdf, ec);
    const bool csvThere = fs::exists(csv, ec);
    if (!pdfThere && !csvThere)
        return;
    static const std::string todo = " Tick \"Create Register Map\" on the Specialized Output Communications page "
                                    "to draw it again.";
    PlannedChange::Kind kind = PlannedChange::Kind::KeptOutOfDate;
    std::string reason;
    if (sv::text(state, keys::profiler::COM_Mode) == "0") {
        reason = "The station no longer reports over Modbus: this register map describes registers that the "
                 "program Finish writes does not have.";
    } else if (!csvThere) {
        reason = "Its data file \"" + pathtext::forMessage(csv)
                 + "\" is missing, so whether the map is current cannot be "
                   "told."
                 + todo;
    } else {
        std::string now;
        reason = reasonOf([&] { now = scadaMapCsv(SCADAMap::createdatatable(state, vars)); });
        if (reason.empty()) {
            auto disk = readWhole(csv);
            if (disk && *disk == now)
                kind = PlannedChange::Kind::KeptCurrent;
            else if (disk)
                reason = "The register map describes registers that differ from those of the program Finish "
                         "writes."
                         + todo;
            else
                reason = "Its data file \"" + pathtext::forMessage(csv)
                         + "\" cannot be read, so whether the map is "
                           "current cannot be told."
                         + todo;
        } else {
            reason = "The register map cannot be made from the station as it stands (" + reason + ")." + todo;
        }
    }
    for (const auto& [file, there, what] :
         {std::tuple{pdf, pdfThere, "register map"}, std::tuple{csv, csvThere, "register map data"}}) {
        if (!there)
            continue;
        PlannedFile f;
        f.change.kind = kind;
        f.change.target = file;
        f.change.what = what;
        if (kind == PlannedChange::Kind::KeptOutOfDate)
            f.change.reason = reason;
        f.seen = seeFile(file);
        plan.files.push_back(std::move(f));
    }
}

// The overview file Finish leaves alone when "Save Overview file?" is clear:
// current when it is the overview shown now apart from its creation time.
// `composed` gives the overview file's bytes with the creation time as the
// marker.
void planKeptOverview(FinishPlan& plan, const fs::path& file, const std::function<std::string()>& composed)
{
    // A folder of that name is no overview (Finish refuses to write over it).
    std::error_code ec;
    if (!fs::exists(file, ec) || fs::is_directory(file, ec))
        return;
    static const std::string todo = " Tick \"Save Overview file?\" to write it again.";
    PlannedFile f;
    f.change.kind = PlannedChange::Kind::KeptOutOfDate;
    f.change.target = file;
    f.change.what = "overview";
    f.change.keptOverview = true;
    std::string now;
    const std::string why = reasonOf([&] { now = composed(); });
    if (!why.empty()) {
        f.change.reason = "The overview cannot be made from the station as it stands (" + why + ")." + todo;
    } else if (auto disk = readWhole(file)) {
        if (*disk == now || sameApartFromTime(now, *disk, creationTimeMarker()))
            f.change.kind = PlannedChange::Kind::KeptCurrent;
        else
            f.change.reason = "It describes the station as it was configured before." + todo;
    } else {
        f.change.reason = "The file \"" + pathtext::forMessage(file)
                          + "\" cannot be read, so whether it is current cannot be told." + todo;
    }
    f.seen = seeFile(file);
    plan.files.push_back(std::move(f));
}

// The history's row, the station file's changed answers, and the files on
// disk that are neither what the history last recorded nor what Finish
// composes now.
void planHistory(FinishPlan& plan)
{
    PlannedHistory& h = plan.history;
    const history::Found found = history::findHistory(h.basePath);
    h.unreadable = found.unreadable;
    const history::Digest& digest = h.context->digest;
    for (auto& f : plan.files) {
        const auto kind = f.change.kind;
        if (!f.change.written() || f.change.target.empty()
            || (kind != PlannedChange::Kind::Changed && kind != PlannedChange::Kind::Redrawn))
            continue;
        if (f.output.target == plan.stationFile) {
            if (auto disk = readWhole(f.output.target))
                h.answers = history::changedAnswers(*disk, f.output.bytes);
        }
        // The tables whose records the logger erases when it is sent the new program.
        for (const auto& t : f.change.erasedTables) {
            history::Item item;
            item.kind = history::Item::Kind::Table;
            item.section = pathtext::toUtf8(f.change.target.filename());
            item.name = t.table;
            for (const auto& why : t.what)
                item.newValue += (item.newValue.empty() ? "" : "; ") + why;
            if (t.removed && item.newValue.empty())
                item.newValue = "no longer in the program";
            h.erasedTables.push_back(std::move(item));
        }
        if (!digest)
            continue;
        const auto last = history::lastWrite(found.entries, pathtext::toUtf8(f.change.target.filename()));
        if (!last)
            continue;
        std::optional<std::string> disk =
            f.change.showsLines() ? std::optional(f.change.onDisk) : readWhole(f.change.target);
        if (disk && digest(*disk) != last->sha256)
            f.change.editedSince = last->time;
    }
    bool stationListed = false;
    for (const auto& f : plan.files)
        stationListed = stationListed || (f.output.target == plan.stationFile && f.change.written());
    if (stationListed && h.answers.empty()) {
        // A new station: every answer is recorded as set.
        for (const auto& f : plan.files)
            if (f.output.target == plan.stationFile && f.change.kind == PlannedChange::Kind::New)
                h.answers = history::changedAnswers("", f.output.bytes);
    }

    PlannedFile f;
    f.output.kind = PlannedOutput::Kind::Text;
    f.output.history = true;
    f.output.target = found.current;
    f.output.bytes = found.bytes;
    f.change.target = found.current;
    f.change.what = "history";
    f.change.history = true;
    f.change.kind = found.currentExists ? PlannedChange::Kind::Changed : PlannedChange::Kind::New;
    if (auto why = writeRefusal(found.current, true)) {
        f.change = refused(found.current, *why);
        f.change.what = "history";
        f.change.history = true;
    } else if (!h.unreadable.empty()) {
        for (const auto& why : h.unreadable)
            f.change.reason += why + " ";
        f.change.reason += "It is kept as it is, and a new history is started in \""
                           + pathtext::forMessage(found.current.filename()) + "\".";
    }
    f.seen = seeFile(found.current);
    plan.files.push_back(std::move(f));
}

}  // namespace

const std::string& creationTimeMarker()
{
    static const std::string marker = "\x1d"
                                      "creation-time"
                                      "\x1d";
    return marker;
}

bool sameApartFromTime(const std::string& composed, const std::string& disk, const std::string& marker)
{
    std::size_t c = 0, d = 0;
    while (true) {
        std::size_t at = composed.find(marker, c);
        std::size_t plain = (at == std::string::npos ? composed.size() : at) - c;
        if (disk.size() - d < plain || disk.compare(d, plain, composed, c, plain) != 0)
            return false;
        c += plain;
        d += plain;
        if (at == std::string::npos)
            return d == disk.size();
        if (!isTimeText(std::string_view(disk).substr(d, 19)))
            return false;
        c += marker.size();
        d += 19;
    }
}

std::string erasureNotice(const PlannedChange& change)
{
    return datatables::erasureNotice(pathtext::forMessage(change.target.filename()), change.erasedTables);
}

std::string erasedTablesLine(const PlannedChange& change)
{
    if (change.erasedTables.empty())
        return {};
    return datatables::erasedTablesLine(pathtext::forMessage(change.target.filename()), change.erasedTables);
}

const char* changeMark(PlannedChange::Kind kind)
{
    switch (kind) {
    case PlannedChange::Kind::New:
        return "new";
    case PlannedChange::Kind::Changed:
        return "changed";
    case PlannedChange::Kind::SameApartFromTime:
        return "unchanged apart from the creation time";
    case PlannedChange::Kind::Unchanged:
        return "unchanged";
    case PlannedChange::Kind::Redrawn:
        return "drawn again";
    case PlannedChange::Kind::Refused:
        return "will be refused";
    case PlannedChange::Kind::KeptCurrent:
        return "kept, still current";
    case PlannedChange::Kind::KeptOutOfDate:
        return "kept, out of date";
    }
    return "";
}

const char* rowMark(const PlannedChange& change, bool planRefuses)
{
    if (planRefuses && change.written() && change.kind != PlannedChange::Kind::Refused)
        return "not written";
    if (change.history && change.kind == PlannedChange::Kind::Changed)
        return "entry added";
    return changeMark(change.kind);
}

std::string nothingWrittenNotice(const std::string& refusal)
{
    return refusal.empty() ? std::string() : "Finish will write nothing: " + refusal;
}

std::string editedNotice(const PlannedChange& change)
{
    return change.editedSince.empty() ? std::string() : "edited outside Halverd since " + change.editedSince;
}

PlannedChange classifyOutput(const PlannedOutput& output, const std::string& marker)
{
    PlannedChange c;
    c.target = output.target;
    c.text = output.kind == PlannedOutput::Kind::Text;
    std::error_code ec;
    if (!fs::is_regular_file(output.target, ec)) {
        c.kind = PlannedChange::Kind::New;
        return c;
    }
    if (output.kind == PlannedOutput::Kind::RegisterMap) {
        // The document is drawn at Finish, not composed: its CSV, made from
        // the same rows, tells whether the map changed.
        c.kind = PlannedChange::Kind::Redrawn;
        return c;
    }
    std::optional<std::string> disk = readWhole(output.target);
    if (!disk) {
        c.kind = PlannedChange::Kind::Changed;
        c.reason = "The file \"" + pathtext::forMessage(output.target) + "\" cannot be read, so it cannot be compared.";
        return c;
    }
    if (output.kind == PlannedOutput::Kind::Library) {
        std::optional<std::string> source = readWhole(output.source);
        if (!source)
            return refused(output.target,
                           "The library \"" + pathtext::forMessage(output.source) + "\" cannot be read.");
        c.kind = *source == *disk ? PlannedChange::Kind::Unchanged : PlannedChange::Kind::Changed;
        return c;
    }
    if (output.bytes == *disk) {
        c.kind = PlannedChange::Kind::Unchanged;
    } else if (output.bytes.find(marker) != std::string::npos && sameApartFromTime(output.bytes, *disk, marker)) {
        c.kind = PlannedChange::Kind::SameApartFromTime;
    } else {
        c.kind = PlannedChange::Kind::Changed;
        c.composed = output.bytes;
        c.onDisk = std::move(*disk);
    }
    return c;
}

FinishPlan prepareFinish(const WizState& state, const PlanRequest& request)
{
    const std::string& marker = creationTimeMarker();
    const TimeSource markerClock = [&marker] { return marker; };
    // Finish makes its store writes before it composes; they are made on a
    // copy, so that the store stays as the pages left it.
    WizState composing = state;
    applyFinishWrites(composing);
    const WizState& s = composing;
    const Vars& vars = s.vars;

    Planner planner;
    FinishPlan& plan = planner.plan;
    plan.stationFile = vars.fileloc;
    if (vars.path.empty() || vars.fileloc.empty()) {
        PlannedFile f;
        f.change = refused({}, "No station file location has been chosen, so the output files have no names.");
        f.change.what = "station's files";
        plan.files.push_back(std::move(f));
        return plan;
    }
    const fs::path base = vars.path;
    const std::string& version = vars.PFLVer;
    const bool versionSafe = codelibrary::isSafeFolderName(version);

    // Every value the report converts is read once more here, so that an
    // inconsistent store is refused before anything is written.
    planner.refuseAll(reasonOf([&] {
        if (!versionSafe)
            throw WizardError("The profile code version \"" + version
                              + "\" is not a plain folder name under roredidezovo/Profiler.");
        createoverview(s, vars, markerClock);
        requireStepDepths(s, vars);
    }));

    std::optional<std::string> ext;
    const std::string extWhy = reasonOf([&] { ext = loggerExtension(s, keys::wizard::loggertype); });
    findErasedTables(
        planner
            .add(PlannedOutput::Kind::Text, ext ? profileProgramPath(base, *ext) : fs::path(), "profile program",
                 [&](PlannedOutput& o) {
                     if (!ext)
                         throw WizardError(extWhy);
                     const auto lines = createsettingsfile(s, version, vars, markerClock);
                     o.bytes = textWithSystemLineEnds(lines);
                     programChecks(plan, readTemplate(profileTemplatePath(s, version)), lines, o.target, true);
                 })
            .change);
    planner.add(PlannedOutput::Kind::Text, vars.fileloc, "station file",
                [&](PlannedOutput& o) { o.bytes = textWithSystemLineEnds(createhvdfile(s, version)); });
    planner.add(PlannedOutput::Kind::Library, versionSafe ? profileLibraryCopyPath(base, version) : fs::path(),
                "profile library", [&](PlannedOutput& o) { o.source = profileLibraryPath(s, version); });

    std::function<std::string()> metRevision;
    std::optional<std::string> suite;
    const std::string suiteWhy = reasonOf([&] { suite = metSuiteName(s); });
    if (suite || !suiteWhy.empty()) {
        std::optional<std::string> metExt;
        std::string metWhy = suiteWhy;
        if (metWhy.empty())
            metWhy = reasonOf([&] { metExt = loggerExtension(s, keys::wizard::metloggertype); });
        std::optional<MetProgram> met;
        metRevision = [&met] { return met ? met->revision : std::string(); };
        PlannedFile& metRow = planner.add(
            PlannedOutput::Kind::Text, metExt ? metProgramPath(base, *metExt) : fs::path(),
            "met and communications program", [&](PlannedOutput& o) {
                if (!metWhy.empty())
                    throw WizardError(metWhy);
                met = createmetsettingsfile(s, *suite, vars);
                o.bytes = textWithSystemLineEnds(met->lines);
                // The met writer makes no creation-time line: the
                // template's own passes through (none on a CR1000).
                programChecks(plan, readTemplate(firstEntryEndingWith(codelibrary::showmetversion(s, *suite), ".dlt")),
                              met->lines, o.target, false);
            });
        findErasedTables(metRow.change);
        // The library's name carries the revision the met template gives.
        planner.add(PlannedOutput::Kind::Library,
                    met ? folderOf(base) / metLibraryName(*suite, met->revision) : fs::path(),
                    "met and communications library", [&](PlannedOutput& o) {
                        if (!met)
                            throw WizardError(metWhy.empty() ? "The met program cannot be composed." : metWhy);
                        o.source = firstEntryEndingWith(codelibrary::showmetversion(s, *suite), ".dld");
                    });
    }

    const bool mapAsked = sv::text(s, keys::profiler::COM_Mode) != "0" && vars.CreateSCADAMap;
    if (mapAsked) {
        SCADAMap named;
        named.filename = vars.path;
        std::shared_ptr<const SCADAMap> map;
        std::string mapWhy;
        planner.add(PlannedOutput::Kind::RegisterMap, named.pdfPath(), "register map", [&](PlannedOutput& o) {
            mapWhy = reasonOf([&] { map = std::make_shared<const SCADAMap>(SCADAMap::createdatatable(s, vars)); });
            if (!map)
                throw WizardError(mapWhy);
            o.map = map;
        });
        // The same rows as data, written once the document is complete.
        planner.add(PlannedOutput::Kind::Text, csvPath(named), "register map data", [&](PlannedOutput& o) {
            if (!map)
                throw WizardError(mapWhy.empty() ? "The register map cannot be made." : mapWhy);
            o.bytes = scadaMapCsv(*map);
        });
    }

    // The overview file as Finish writes it, the creation time as the marker.
    auto overviewBytes = [&] {
        const std::string text =
            request.overviewText.empty() ? createoverview(s, vars, markerClock) : request.overviewText;
        return textWithSystemLineEnds(overviewFileLines(text));
    };
    if (request.overview) {
        PlannedFile& f = planner.add(PlannedOutput::Kind::Text, overviewPath(base), "overview", [&](PlannedOutput& o) {
            o.bytes = overviewBytes();
            o.fixedTime = request.overviewTime;
        });
        f.output.overview = true;
        f.change.overview = true;
    }
    // The overview file in the folder as it stays when it is not written.
    try {
        planKeptOverview(plan, overviewPath(base), overviewBytes);
    } catch (const std::exception&) {
        // An overview file that cannot even be looked at is no file Finish writes.
    }

    if (!mapAsked) {
        try {
            planKeptMap(plan, s, vars);
        } catch (const std::exception&) {
            // A map that cannot even be looked at is no file Finish writes.
        }
    }
    if (request.history) {
        plan.history.context = request.history;
        plan.history.basePath = base;
        plan.history.profileVersion = version;
        if (metRevision)
            plan.history.metRevision = metRevision();
        planHistory(plan);
    }
    return plan;
}

std::vector<PlannedChange> planFinish(const WizState& state, bool overview)
{
    PlanRequest request;
    request.overview = overview;
    const FinishPlan plan = prepareFinish(state, request);
    std::vector<PlannedChange> out;
    for (const auto& f : plan.files)
        if (plan.lists(f, overview))
            out.push_back(f.change);
    return out;
}

std::string FinishPlan::refusal(bool saveOverview) const
{
    for (const auto& f : files)
        if (writes(f, saveOverview) && f.change.kind == PlannedChange::Kind::Refused)
            return f.change.reason;
    return {};
}

std::vector<const PlannedFile*> FinishPlan::edited(bool saveOverview) const
{
    std::vector<const PlannedFile*> out;
    for (const auto& f : files)
        if (writes(f, saveOverview) && !f.change.editedSince.empty())
            out.push_back(&f);
    return out;
}

std::vector<PlannedChange> FinishPlan::changes() const
{
    std::vector<PlannedChange> out;
    out.reserve(files.size());
    for (const auto& f : files)
        out.push_back(f.change);
    return out;
}

std::string withCreationTime(std::string bytes, const std::string& marker, const std::string& time)
{
    for (std::size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + time.size()))
        bytes.replace(at, marker.size(), time);
    return bytes;
}

FileSeen seeFile(const fs::path& file)
{
    FileSeen seen;
    std::error_code ec;
    const auto st = fs::status(file, ec);
    if (ec || !fs::exists(st))
        return seen;
    seen.exists = true;
    if (!fs::is_regular_file(st))
        return seen;
    seen.size = fs::file_size(file, ec);
    seen.modified = fs::last_write_time(file, ec);
    // FNV-1a over the content: a file rewritten with other bytes of the same
    // size within the clock's resolution is still told apart.
#if defined(_WIN32)
    std::FILE* f = ::_wfopen(file.c_str(), L"rb");
#else
    std::FILE* f = std::fopen(file.c_str(), "rb");
#endif
    if (!f)
        return seen;
    std::uint64_t h = 1469598103934665603ULL;
    unsigned char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ buffer[i]) * 1099511628211ULL;
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    seen.digest = bad ? 0 : h;
    return seen;
}

std::vector<linediff::DiffLine> changedLines(const PlannedChange& change, std::size_t context)
{
    if (!change.showsLines())
        return {};
    const std::string& marker = creationTimeMarker();
    auto oldLines = linediff::splitLines(change.onDisk);
    auto newLines = linediff::splitLines(change.composed);
    auto all = linediff::diffLines(oldLines, newLines, [&marker](const std::string& o, const std::string& n) {
        return o == n || (n.find(marker) != std::string::npos && sameApartFromTime(n, o, marker));
    });
    auto shown = linediff::withContext(all, context);
    for (auto& line : shown) {
        for (std::size_t at = line.text.find(marker); at != std::string::npos; at = line.text.find(marker, at))
            line.text.replace(at, marker.size(), "(time of Finish)");
    }
    return shown;
}

std::string erasedTableMark(const std::vector<std::string>& tables)
{
    return std::string("   [erases table") + (tables.size() == 1 ? " " : "s ") + datatables::namesInWords(tables) + "]";
}

std::vector<std::string> changedLinesText(const PlannedChange& change, std::size_t context)
{
    const auto lines = changedLines(change, context);
    auto text = linediff::diffText(lines);
    if (change.erasedTables.empty())
        return text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto& line = lines[k];
        std::vector<std::string> tables;
        for (const auto& t : change.erasedTables) {
            const auto& own = line.kind == linediff::DiffLine::Kind::Added ? t.newLines : t.oldLines;
            const std::size_t at = line.kind == linediff::DiffLine::Kind::Added ? line.newLine : line.oldLine;
            if (line.kind != linediff::DiffLine::Kind::Same && line.kind != linediff::DiffLine::Kind::Skipped
                && std::binary_search(own.begin(), own.end(), at))
                tables.push_back(t.table);
        }
        if (!tables.empty())
            text[k] += erasedTableMark(tables);
    }
    return text;
}

}  // namespace halverd
