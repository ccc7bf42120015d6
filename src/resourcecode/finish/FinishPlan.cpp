#include "FinishPlan.h"

#include "CodeLibrary.h"
#include "Errors.h"
#include "FileWriter.h"
#include "MetProgram.h"
#include "Overview.h"
#include "ScadaMap.h"
#include "ScadaMapCsv.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;

namespace halverd {

namespace {

std::optional<std::string> readWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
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

PlannedChange refused(fs::path target, const std::string& reason, bool overview = false)
{
    PlannedChange c;
    c.kind = PlannedChange::Kind::Refused;
    c.target = std::move(target);
    c.reason = reason;
    c.overview = overview;
    return c;
}

// The files Finish would write, named as far as the store allows when their
// contents cannot be composed. The names come from the same pieces as
// composeOutputs uses; the met library is named only when its template
// gives the revision.
std::vector<PlannedChange> refusedFiles(const WizState& state, bool saveOverview, const std::string& reason)
{
    const Vars& vars = state.vars;
    std::vector<PlannedChange> out;
    if (vars.path.empty() || vars.fileloc.empty()) {
        out.push_back(refused({}, reason));
        return out;
    }
    auto text = [&](const OrderedDict& dict, const char* key) {
        auto v = dict.find(key);
        return v ? std::string(*v) : std::string();
    };
    const fs::path base = vars.path;
    out.push_back(refused(profileProgramPath(base, text(state.WIZARDDEFS, "loggertype")), reason));
    out.push_back(refused(vars.fileloc, reason));
    if (codelibrary::isSafeFolderName(vars.PFLVer))
        out.push_back(refused(profileLibraryCopyPath(base, vars.PFLVer), reason));
    try {
        if (auto suite = metSuiteName(state)) {
            out.push_back(refused(metProgramPath(base, text(state.WIZARDDEFS, "metloggertype")), reason));
            try {
                MetProgram met = createmetsettingsfile(state, *suite, vars);
                out.push_back(refused(folderOf(base) / metLibraryName(*suite, met.revision), reason));
            } catch (const std::exception&) {
                // No revision, no name: the reason says what is wrong.
            }
        }
    } catch (const std::exception&) {
        // The store names no met suite that can be told; the reason covers it.
    }
    if (text(state.PROFILERDEFS, "COM_Mode") != "0" && vars.CreateSCADAMap) {
        SCADAMap named;
        named.filename = vars.path;
        out.push_back(refused(named.pdfPath(), reason));
        out.push_back(refused(csvPath(named), reason));
    }
    if (saveOverview)
        out.push_back(refused(overviewPath(base), reason, true));
    return out;
}

} // namespace

const std::string& creationTimeMarker()
{
    static const std::string marker = "\x1d" "creation-time" "\x1d";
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
        return "drawn again by Finish (its data file shows whether the map changed)";
    case PlannedChange::Kind::Refused:
        return "will be refused";
    }
    return "";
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
        c.reason = "The file \"" + displayPath(output.target) + "\" cannot be read, so it cannot be compared.";
        return c;
    }
    if (output.kind == PlannedOutput::Kind::Library) {
        std::optional<std::string> source = readWhole(output.source);
        if (!source)
            return refused(output.target, "The library \"" + displayPath(output.source) + "\" cannot be read.");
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

std::vector<PlannedChange> planFinish(const WizState& state, bool saveOverview)
{
    const std::string& marker = creationTimeMarker();
    try {
        // Finish makes its store writes before it composes; they are made on
        // a copy, so that the store stays as the pages left it.
        WizState composing = state;
        applyFinishWrites(composing);
        FinishRequest request;
        request.now = [&marker] { return marker; };
        request.saveOverview = saveOverview;
        if (saveOverview)
            request.overviewText = createoverview(composing, composing.vars, request.now);
        // Composing needs a writer to plan the map; none is called here.
        request.writeRegisterMap = [](const SCADAMap&, const fs::path&) { return MapWriteOutcome{}; };
        const std::vector<PlannedOutput> outputs = composeOutputs(composing, request);
        std::vector<PlannedChange> plan;
        plan.reserve(outputs.size());
        for (const auto& o : outputs)
            plan.push_back(classifyOutput(o, marker));
        // The overview, when asked for, is the last output (Finish.h).
        if (saveOverview && !plan.empty())
            plan.back().overview = true;
        return plan;
    } catch (const std::bad_alloc&) {
        return refusedFiles(state, saveOverview, "There was not enough memory to compose the station's files.");
    } catch (const std::exception& e) {
        return refusedFiles(state, saveOverview, e.what());
    }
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

} // namespace halverd
