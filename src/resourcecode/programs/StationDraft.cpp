/*
 * Writes a station run as draft text and reads it back into a state. draftLines puts the pages,
 * the Vars and the store entries that the station file format would alter or misplace into a
 * [draft] block, then the dictionaries as ordinary station file sections. readDraft goes through
 * the same text twice: readBlock takes the block and parseStationText the sections, and the
 * block's values are laid over the result last because they must win. routedTo and readBackAsIs
 * have to agree with the station file reader, or an entry it changes would go unsaved.
 */
#include "programs/StationDraft.h"

#include "programs/StationFile.h"
#include "text/Errors.h"
#include "text/NumText.h"
#include "text/PathText.h"

#include <cstdint>
#include <map>

namespace fs = std::filesystem;

namespace halverd::draft {

namespace {

constexpr std::string_view kHeader = "[draft]";
constexpr std::string_view kStore = "store.";

// The dictionaries a draft names in its store entries.
struct Dict {
    const char* name;
    // A pointer to member lets one table serve both directions: draftLines reads through it from a
    // const state, and readDraft writes through it to a new one.
    OrderedDict WizState::*member;
};
// These names stand in saved drafts, and readDraft refuses a store entry whose dictionary is not
// listed here, so renaming one makes drafts with such entries unreadable.
constexpr Dict kDicts[] = {
    {"WIZARDDEFS", &WizState::WIZARDDEFS},   {"PROFILERDEFS", &WizState::PROFILERDEFS},
    {"LABVIEWDEFS", &WizState::LABVIEWDEFS}, {"METDEFS", &WizState::METDEFS},
    {"MODBUSDEFS", &WizState::MODBUSDEFS},   {"GOESDEFS", &WizState::GOESDEFS},
};

// The dictionary the station file reader gives a [profiler] key.
const OrderedDict WizState::*routedTo(const std::string& key)
{
    // The order of the tests counts: a key holding both MET and GOES goes to METDEFS.
    if (key.find("MET") != std::string::npos)
        return &WizState::METDEFS;
    if (key.find("MB") != std::string::npos)
        return &WizState::MODBUSDEFS;
    if (key.find("GOES") != std::string::npos)
        return &WizState::GOESDEFS;
    return &WizState::PROFILERDEFS;
}

bool holdsLineEnd(const std::string& s)
{
    return s.find_first_of("\r\n") != std::string::npos;
}

// The reader drops double quotes and reads backslashes as "/".
bool readBackAsIs(const std::string& s)
{
    return s.find_first_of("\"\\") == std::string::npos;
}

std::string numberList(const std::vector<int>& numbers)
{
    // Pages 1, 4 and 7 give "1,4,7"; no pages give empty text, which numbers() reads back as an
    // empty list.
    std::string out;
    for (int n : numbers) {
        if (!out.empty())
            out += ',';
        out += std::to_string(n);
    }
    return out;
}

std::string kindText(Kind kind)
{
    return kind == Kind::New ? "new" : "reopened";
}

// The [draft] block's key=value lines, before the station file's [wizard].
struct Block {
    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, std::string>> store;  // "DICT.key", value, in order
};

[[noreturn]] void refuse(const std::string& name, const std::string& why)
{
    throw WizardError("The draft \"" + name + "\" cannot be read: " + why + ".");
}

Block readBlock(std::string_view text, const std::string& name)
{
    Block block;
    bool first = true;
    while (!text.empty()) {
        const auto lf = text.find('\n');
        // Up to [wizard] each line must end in a line feed, so a block cut off in mid-line is
        // refused rather than read with a shortened value.
        if (lf == std::string_view::npos)
            refuse(name, "it is cut short");
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {
            if (line != kHeader)
                refuse(name, "it does not begin with [draft]");
            first = false;
            continue;
        }
        // The sections from here on are left to parseStationText, which readDraft gives the whole
        // text again.
        if (line == "[wizard]")
            return block;
        // The first "=" splits the line, so a value may hold more of them but a key may not;
        // addStoreEntries leaves out such keys for this reason.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            refuse(name, "the line \"" + std::string(line.substr(0, 80)) + "\" is not a key=value line");
        const std::string key(line.substr(0, eq));
        const std::string value(line.substr(eq + 1));
        if (key.rfind(kStore, 0) == 0)
            block.store.emplace_back(key.substr(kStore.size()), value);
        else
            block.values[key] = value;
    }
    // Reached only when the text runs out before [wizard]; `first` still being set means there was
    // no line at all.
    refuse(name, first ? "it is empty" : "it has no [wizard] section");
}

const std::string& need(const Block& block, const std::string& key, const std::string& name)
{
    auto it = block.values.find(key);
    if (it == block.values.end())
        refuse(name, "it names no " + key);
    // The reference points into `block`, so it, and the view that numbers() makes from it, last
    // only as long as the block.
    return it->second;
}

int number(const Block& block, const std::string& key, const std::string& name)
{
    auto v = numtext::readInteger(need(block, key, name));
    // The bounds fit a 32-bit int, so the cast below cannot change the value.
    if (!v || *v < -1000000000LL || *v > 1000000000LL)
        refuse(name, "its " + key + " is not a whole number");
    return static_cast<int>(*v);
}

std::vector<int> numbers(const Block& block, const std::string& key, const std::string& name)
{
    std::vector<int> out;
    std::string_view rest = need(block, key, name);
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        auto v = numtext::readInteger(rest.substr(0, comma));
        if (!v || *v < 0 || *v > 1000)
            refuse(name, "its " + key + " is not a list of page numbers");
        out.push_back(static_cast<int>(*v));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

Kind readKind(const Block& block, const std::string& name)
{
    const std::string& k = need(block, "kind", name);
    if (k == "new")
        return Kind::New;
    if (k == "reopened")
        return Kind::Reopened;
    refuse(name, "its kind \"" + k + "\" is neither new nor reopened");
}

bool flag(const Block& block, const std::string& key, const std::string& name)
{
    return number(block, key, name) != 0;
}

void addStoreEntries(std::vector<std::string>& out, const WizState& state)
{
    for (const auto& d : kDicts) {
        const OrderedDict& dict = state.*d.member;
        // These four dictionaries share the [profiler] section, where the key alone decides which
        // of them gets an entry.
        const bool profilerSection = d.member != &WizState::WIZARDDEFS && d.member != &WizState::LABVIEWDEFS;
        for (const auto& [key, value] : dict) {
            if (holdsLineEnd(key) || holdsLineEnd(value) || key.find('=') != std::string::npos || key.empty())
                continue;
            // An entry can fail in two ways: the value C:\data would come back as C:/data, and a
            // PROFILERDEFS key such as GOES_x would land in GOESDEFS.
            const bool exact = readBackAsIs(value) && (!profilerSection || routedTo(key) == d.member);
            if (!exact)
                out.push_back(std::string(kStore) + d.name + "." + key + "=" + value);
        }
    }
}

void addSection(std::vector<std::string>& out, const char* header, const OrderedDict& dict,
                const OrderedDict WizState::*member)
{
    out.emplace_back(header);
    for (const auto& [key, value] : dict) {
        if (holdsLineEnd(key) || holdsLineEnd(value) || key.find('=') != std::string::npos || key.empty())
            continue;
        // Written here, the entry would land in another dictionary and could replace one with the
        // same key there.
        if (member && routedTo(key) != member)
            continue;  // brought back by a store entry of the [draft] block
        // A value with a double quote or backslash is still written here as it is; its store entry
        // puts the exact text back afterwards.
        out.push_back(key + "=" + value);
    }
}

}  // namespace

std::string fileName(Kind kind, const fs::path& location)
{
    // FNV-1a over the location's UTF-8 text: the same name on every run and
    // every system for the same location.
    std::uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : pathtext::toUtf8(location.lexically_normal())) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    static const char* const digits = "0123456789abcdef";
    std::string hex(16, '0');
    // Digits are filled from the last one backwards, so a small hash keeps its leading zeros and
    // the name has a fixed length.
    for (int i = 15; i >= 0; --i, h >>= 4)
        hex[static_cast<std::size_t>(i)] = digits[h & 15];
    return kindText(kind) + "-" + hex + std::string(kExtension);
}

std::vector<std::string> draftLines(const WizState& state, Kind kind)
{
    const Vars& v = state.vars;
    std::vector<std::string> out{std::string(kHeader)};
    auto add = [&](const std::string& key, const std::string& value) {
        if (!holdsLineEnd(value))
            out.push_back(key + "=" + value);
    };
    // readDraft asks for each of these keys by name and refuses a draft that lacks one,
    // changeReason excepted. A key added later has to be optional there too, or drafts already
    // saved can no longer be read.
    add("kind", kindText(kind));
    add("page", std::to_string(state.pages.currpage));
    add("history", numberList(state.pages.prevpage));
    add("updateparams", state.pages.updateparams ? "1" : "0");
    add("fileloc", pathtext::toUtf8(v.fileloc));
    add("path", pathtext::toUtf8(v.path));
    add("PFLVer", v.PFLVer);
    add("BotDepthType", std::to_string(v.BotDepthType));
    add("StepType", std::to_string(v.StepType));
    add("ProfDir", std::to_string(v.ProfDir));
    add("hasDatum", std::to_string(v.hasDatum));
    add("ProfDur_NoStabDly", std::to_string(v.ProfDur_NoStabDly));
    add("ProfDur", std::to_string(v.ProfDur));
    add("hasMet", v.hasMet ? "1" : "0");
    add("hasModbus", v.hasModbus ? "1" : "0");
    add("CreateSCADAMap", v.CreateSCADAMap ? "1" : "0");
    add("hasGOES", v.hasGOES ? "1" : "0");
    add("Parkwipe", v.Parkwipe ? "1" : "0");
    add("Stepwipe", v.Stepwipe ? "1" : "0");
    add("ParkStabilize", v.ParkStabilize ? "1" : "0");
    add("StepStabilize", v.StepStabilize ? "1" : "0");
    add("ParamNames", v.ParamNames);
    add("telemetrytimes", v.telemetrytimes);
    add("changeReason", v.changeReason);
    // Only whether the list is filled is kept; readDraft fills it again from TAVROPARAMS, not from
    // its contents here.
    add("sondeCatalogue", state.SONDEPARAMS.empty() ? "0" : "1");
    addStoreEntries(out, state);

    addSection(out, "[wizard]", state.WIZARDDEFS, nullptr);
    out.emplace_back("[profiler]");
    const std::size_t profilerStart = out.size();
    using Member = OrderedDict WizState::*;
    for (Member d : {&WizState::PROFILERDEFS, &WizState::METDEFS, &WizState::MODBUSDEFS, &WizState::GOESDEFS}) {
        std::vector<std::string> lines;
        addSection(lines, "", state.*d, d);
        // Skips the empty header that addSection puts first, as all four dictionaries go under the
        // single [profiler] line.
        out.insert(out.end(), lines.begin() + 1, lines.end());
    }
    if (out.size() == profilerStart)
        out.emplace_back("file=");  // the reader needs a [profiler] entry
    addSection(out, "[labview]", state.LABVIEWDEFS, nullptr);
    return out;
}

Draft readDraft(std::string_view text, const std::string& name, const WizState& base)
{
    const Block block = readBlock(text, name);
    StationFileContents contents;
    try {
        contents = parseStationText(text, name);
    } catch (const WizardError& e) {
        refuse(name, e.what());
    }

    // The work is done on a copy of `base`, so a refusal further down leaves the caller's state
    // untouched.
    Draft d{readKind(block, name), base};
    WizState& s = d.state;
    try {
        updatewizvars(s, contents);
    } catch (const WizardError& e) {
        refuse(name, e.what());
    }
    // Applied after updatewizvars so that the exact values replace those the sections brought back
    // altered.
    for (const auto& [dictKey, value] : block.store) {
        // The first dot ends the dictionary name, so METDEFS.a.b means the key a.b in METDEFS.
        const auto dot = dictKey.find('.');
        const Dict* dict = nullptr;
        for (const auto& candidate : kDicts)
            if (dot != std::string::npos && dictKey.compare(0, dot, candidate.name) == 0
                && std::string_view(candidate.name).size() == dot)
                dict = &candidate;
        if (!dict || dot + 1 >= dictKey.size())
            refuse(name, "its store entry \"" + dictKey + "\" names no dictionary and key");
        (s.*dict->member).set(dictKey.substr(dot + 1), value);
    }
    s.status = Status{};

    s.pages.currpage = number(block, "page", name);
    // The next page is not stored; a restored run starts with it equal to the page on screen.
    s.pages.nextpage = s.pages.currpage;
    s.pages.prevpage = numbers(block, "history", name);
    s.pages.updateparams = flag(block, "updateparams", name);
    Vars& v = s.vars;
    // Set after updatewizvars, so the draft's own values stand whatever that call put into Vars.
    v.fileloc = pathtext::fromUtf8(need(block, "fileloc", name));
    v.path = pathtext::fromUtf8(need(block, "path", name));
    if (v.fileloc.empty())
        refuse(name, "it names no station location");
    v.PFLVer = need(block, "PFLVer", name);
    v.BotDepthType = number(block, "BotDepthType", name);
    v.StepType = number(block, "StepType", name);
    v.ProfDir = number(block, "ProfDir", name);
    v.hasDatum = number(block, "hasDatum", name);
    v.ProfDur_NoStabDly = number(block, "ProfDur_NoStabDly", name);
    v.ProfDur = number(block, "ProfDur", name);
    v.hasMet = flag(block, "hasMet", name);
    v.hasModbus = flag(block, "hasModbus", name);
    v.CreateSCADAMap = flag(block, "CreateSCADAMap", name);
    v.hasGOES = flag(block, "hasGOES", name);
    v.Parkwipe = flag(block, "Parkwipe", name);
    v.Stepwipe = flag(block, "Stepwipe", name);
    v.ParkStabilize = flag(block, "ParkStabilize", name);
    v.StepStabilize = flag(block, "StepStabilize", name);
    v.ParamNames = need(block, "ParamNames", name);
    v.telemetrytimes = need(block, "telemetrytimes", name);
    // Drafts written before the reason was kept have none.
    if (auto reason = block.values.find("changeReason"); reason != block.values.end())
        v.changeReason = reason->second;
    // With 0 the list stays as `base` and updatewizvars left it.
    if (flag(block, "sondeCatalogue", name))
        s.SONDEPARAMS.assign(wizdefs::TAVROPARAMS.begin(), wizdefs::TAVROPARAMS.end());
    return d;
}

Summary readSummary(std::string_view text, const std::string& name)
{
    // An empty base will do, since only the kind, location and page are used. The whole draft is
    // still read, so a damaged one fails here and not first when it is opened.
    Draft d = readDraft(text, name, WizState{});
    return Summary{d.kind, d.state.vars.fileloc, d.state.pages.currpage};
}

}  // namespace halverd::draft
