/*
 * Writes a station's answers as key=value lines and loads such lines back into the store. Loading
 * has two stages: parseStationText turns the text into pairs and throws at the first break in the
 * layout, then updatewizvars sorts the pairs into the store's dictionaries. That order must stay,
 * because it keeps a refused file from changing any answers. Writing goes through addPair, which
 * rejects keys and line ends the parser could not split again. Step depth lists are also read
 * here, and two station texts are compared by running both through the same strict parser.
 */
#include "programs/StationFile.h"

#include "programs/ProfileProgram.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/NumText.h"
#include "text/PathText.h"
#include "text/TemplateLine.h"
#include "text/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace halverd {

namespace {

// Legacy pflType flags that still mean something on loading.
constexpr std::uint64_t kLogicDepth = 4;
constexpr std::uint64_t kLogicUser = 8;
constexpr std::uint64_t kLogicRef = 32;
constexpr std::uint64_t kStepCalcd = 64;
constexpr std::uint64_t kStepList = 128;
constexpr std::uint64_t kLogicRadar = 1024;

// Appends one line after checking that parseStationText can split it at the right place. A value
// may hold "=", since the parser cuts at the first one: key A with value b=c gives "A=b=c", which
// splits into A and b=c.
void addPair(std::vector<std::string>& lines, const std::string& key, const std::string& value)
{
    // Every line written must read back as the same key and value.
    auto lineEnd = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    if (key.empty() || key.find('=') != std::string::npos || lineEnd(key))
        throw WizardError("The station file cannot be written: the key \"" + key
                          + "\" cannot be stored (it is empty or holds \"=\" or a line end).");
    if (lineEnd(value))
        throw WizardError("The station file cannot be written: the value of \"" + key + "\" holds a line end.");
    lines.push_back(key + "=" + value);
}

// With skipEmpty, a key whose value is "" gets no line at all, so loading the file later leaves
// the store's value for that key as it is.
void addAll(std::vector<std::string>& lines, const OrderedDict& dict, bool skipEmpty = false)
{
    for (const auto& [key, value] : dict)
        if (!(skipEmpty && value.empty()))
            addPair(lines, key, value);
}

// Shortens a quoted line for error messages: 80 characters are shown whole, 81 become the first 80
// and "...".
std::string shown(std::string_view line)
{
    constexpr std::size_t limit = 80;
    if (line.size() <= limit)
        return std::string(line);
    return std::string(line.substr(0, limit)) + "...";
}

// Picks the dictionary by looking for a mark anywhere in the key. The first test that matches
// wins, so a key holding both "MET" and "MB" goes to METDEFS. The result refers into state, so a
// set on it changes the store itself.
OrderedDict& profilerTarget(WizState& state, const std::string& key)
{
    if (key.find("MET") != std::string::npos)
        return state.METDEFS;
    if (key.find("MB") != std::string::npos)
        return state.MODBUSDEFS;
    if (key.find("GOES") != std::string::npos)
        return state.GOESDEFS;
    return state.PROFILERDEFS;
}

// pflType must be "" or a whole number (of any length); nothing otherwise.
std::optional<numtext::WholeText> legacyFlags(const std::string& pflType, bool& valid)
{
    // An empty result has two meanings, and valid tells them apart: "" gives nothing with valid
    // true, "abc" gives nothing with valid false.
    valid = true;
    if (pflType.empty())
        return std::nullopt;
    auto f = numtext::readWholeText(pflType);
    valid = f.has_value();
    return f;
}

}  // namespace

std::vector<std::string> createhvdfile(const WizState& state, const std::string& version)
{
    const TemplateText tpl = readTemplate(profileTemplatePath(state, version));
    const OrderedDict& prof = state.PROFILERDEFS;
    std::vector<std::string> lines;

    lines.emplace_back("[wizard]");
    addAll(lines, state.WIZARDDEFS);

    lines.emplace_back("[profiler]");
    // The profile constants in the order in which the template marks them.
    // The keys written after them in any case are left to their own lines.
    namespace pfl = keys::profiler;
    // Consulted only by the store-order loop further down, where these four would otherwise get a
    // line besides the one addKey writes.
    std::set<std::string, std::less<>> written = {pfl::PFL_BottomDepthType.str(), pfl::PFL_StepType.str(),
                                                  pfl::depthList.str(), pfl::file.str()};
    for (const auto& line : tpl.lines) {
        if (classifyLine(line) != LineKind::MarkedConstant)
            continue;
        auto key = markedKey(line);
        // A constant that the template marks but PROFILERDEFS lacks is passed over without a line.
        if (auto value = key ? prof.find(*key) : std::nullopt) {
            addPair(lines, *key, *value);
            written.insert(*key);
        }
    }
    // Then every other answer, in store order: a version whose template marks
    // fewer constants must not make the file forget the rest, or reopening
    // the station (or moving it back to a newer version) would bring back
    // defaults in their place.
    for (const auto& [key, value] : prof)
        if (written.find(key) == written.end())
            addPair(lines, key, value);
    // An empty answer still gets its line, such as "depthList=", which the parser accepts because
    // only the key has to be non-empty.
    auto addKey = [&](const auto& key) { addPair(lines, key.str(), state.text(key)); };
    addKey(pfl::PFL_BottomDepthType);
    addKey(pfl::PFL_StepType);
    addKey(pfl::depthList);
    if (state.text(keys::met::MET_Mode) == "1")
        addAll(lines, state.METDEFS, /*skipEmpty=*/true);
    // The sign does not matter here: 1 and -1 write the Modbus keys, 2 and -2 the GOES keys. Any
    // other number, or text that is no integer, writes neither group.
    auto comMode = numtext::readInteger(state.text(pfl::COM_Mode));
    if (comMode && (*comMode == 1 || *comMode == -1))
        addAll(lines, state.MODBUSDEFS);
    else if (comMode && (*comMode == 2 || *comMode == -2))
        addAll(lines, state.GOESDEFS);
    addKey(pfl::file);

    lines.emplace_back("[labview]");
    addAll(lines, state.LABVIEWDEFS);
    return lines;
}

// Cleans the characters, splits the text into lines, then walks the lines with section as the
// current state. Line numbers in errors count from the top of the text, including whatever stands
// before [wizard].
StationFileContents parseStationText(std::string_view rawText, const std::string& fileName)
{
    // The views in lines point into this cleaned copy, so it must not change once splitting has
    // begun.
    std::string text;
    text.reserve(rawText.size());
    for (char c : rawText) {
        if (c == '"')
            continue;
        text.push_back(c == '\\' ? '/' : c);
    }

    // Split into lines; every line, the last one too, must end with LF or CR LF.
    std::vector<std::string_view> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        auto lf = rest.find('\n');
        // A tail without LF is still kept as a line, so that the error about a cut-short file can
        // quote it.
        if (lf == std::string_view::npos) {
            lines.push_back(rest);
            break;
        }
        std::string_view line = rest.substr(0, lf);
        // Only one carriage return is taken off. A line ending in CR CR LF keeps the first, and
        // the check in the section loop then refuses it.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        rest.remove_prefix(lf + 1);
    }
    const bool lastLineEnded = !text.empty() && text.back() == '\n';

    // Both lambdas leave by throwing, and the checks below count on that: once a line without "="
    // has been refused, eq is used as a position with no further guard.
    auto refuse = [&](std::size_t index, const std::string& why) -> void {
        throw WizardError("The station file \"" + fileName + "\" cannot be loaded: line " + std::to_string(index + 1)
                          + " \"" + shown(lines[index]) + "\" " + why + ". Nothing was loaded.");
    };
    auto refuseFile = [&](const std::string& why) -> void {
        throw WizardError("The station file \"" + fileName + "\" cannot be loaded: " + why + ". Nothing was loaded.");
    };

    // Anything before the first [wizard] line is not part of the layout.
    auto first = std::find(lines.begin(), lines.end(), std::string_view("[wizard]"));
    if (first == lines.end())
        refuseFile("it has no [wizard] section");
    // Must follow the [wizard] test: for an empty text lines is empty too, and lines.size() - 1
    // would wrap around.
    if (!lastLineEnded)
        refuse(lines.size() - 1, "has no line end; the file is cut short");

    StationFileContents out;
    static const char* const kSections[] = {"[wizard]", "[profiler]", "[labview]"};
    // section indexes this array and kSections alike, so both must keep the same order.
    std::vector<OrderedDict::Entry>* targets[] = {&out.wizard, &out.profiler, &out.labview};
    int section = 0;
    for (std::size_t i = static_cast<std::size_t>(first - lines.begin()) + 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        auto& target = *targets[section];
        // Only the header of the next section is recognised. A second [wizard], or [labview]
        // straight after [wizard], falls through to the key=value test and is refused there for
        // want of "=". Testing section < 2 first keeps the index inside kSections.
        if (section < 2 && line == kSections[section + 1]) {
            // A section is checked for being empty when the next header arrives. No header follows
            // [labview], so its check stands after the loop.
            if (target.empty())
                refuse(i, std::string("begins a section, but the ") + kSections[section] + " section is empty");
            ++section;
            continue;
        }
        if (line.empty())
            refuse(i, "is empty; empty lines are not allowed");
        if (line.find('\r') != std::string_view::npos)
            refuse(i, "holds a carriage return that ends no line (line ends are LF or CR LF)");
        auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            std::string expected = section < 2 ? std::string(" or ") + kSections[section + 1] : std::string();
            refuse(i, "is not a key=value line (expected a key=value line" + expected + ")");
        }
        if (eq == 0)
            refuse(i, "has no key before its \"=\"");
        // Nothing is trimmed: "a =1" gives the key "a " with its blank.
        target.emplace_back(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
    }
    if (section < 2)
        refuseFile(std::string("it ends before the ") + kSections[section + 1] + " section");
    if (out.labview.empty())
        refuseFile("its [labview] section is empty");

    // The last pflType of [wizard] is the one that counts.
    for (auto it = out.wizard.rbegin(); it != out.wizard.rend(); ++it) {
        if (it->first != keys::wizard::pflType.name)
            continue;
        // Searching from the back and stopping at the first hit leaves earlier pflType lines
        // unchecked, whatever they hold.
        bool valid = true;
        legacyFlags(it->second, valid);
        if (!valid)
            refuseFile("its pflType \"" + shown(it->second) + "\" is not a whole number");
        break;
    }
    return out;
}

void extractpfltype(WizState& state)
{
    bool valid = true;
    auto flags = legacyFlags(state.text(keys::wizard::pflType), valid);
    if (!valid)
        throw WizardError("The legacy flags pflType \"" + state.text(keys::wizard::pflType)
                          + "\" are not a whole number.");
    if (flags && !flags->isZero()) {
        // Example: pflType "132" is 128 + 4, so PFL_BottomDepthType becomes "1" and PFL_StepType
        // becomes "1". With "12", which is 8 + 4, the entry for 4 comes first in the table, so the
        // bottom type is "1" and not "0".
        const std::uint64_t f = numtext::lowBits(*flags);
        using FlagValue = std::pair<std::uint64_t, const char*>;
        // The first flag held decides; none held leaves the key as loaded.
        static const FlagValue bottom[] = {{kLogicDepth, "1"}, {kLogicUser, "0"}, {kLogicRef, "2"}, {kLogicRadar, "3"}};
        static const FlagValue steps[] = {{kStepCalcd, "0"}, {kStepList, "1"}};
        for (auto [flag, type] : bottom)
            if (f & flag) {
                state.set(keys::profiler::PFL_BottomDepthType, type);
                break;
            }
        for (auto [flag, type] : steps)
            if (f & flag) {
                state.set(keys::profiler::PFL_StepType, type);
                break;
            }
        // Set for any number other than zero, even one such as 1 that holds none of the flags in
        // the two tables.
        state.status.legacy = true;
    } else {
        state.status.legacy = false;
    }
    // Zeroing the key makes the conversion happen once: a later call finds no flags and leaves
    // both current keys alone, but it sets status.legacy back to false.
    state.write(keys::wizard::pflType, 0);
}

void updatewizvars(WizState& state, const StationFileContents& contents)
{
    // Check the flags that will be in force before anything changes.
    std::string pflType = state.text(keys::wizard::pflType);
    for (const auto& [key, value] : contents.wizard)
        if (key == keys::wizard::pflType.name)
            pflType = value;
    bool valid = true;
    legacyFlags(pflType, valid);
    if (!valid)
        throw WizardError("The legacy flags pflType \"" + pflType + "\" are not a whole number; nothing was loaded.");

    state.WIZARDDEFS.setAll(contents.wizard);
    for (const auto& [key, value] : contents.profiler)
        profilerTarget(state, key).set(key, value);
    // Has to come after both steps above: it reads the pflType just loaded, and the types it
    // derives must replace those from [profiler], not be overwritten by them.
    extractpfltype(state);
    state.LABVIEWDEFS.setAll(contents.labview);
}

void parsehvd(WizState& state, const fs::path& file)
{
    std::string text = readWholeFile(file, "station file");
    StationFileContents contents = parseStationText(text, pathtext::forMessage(file));
    updatewizvars(state, contents);
}

Status loadfile(WizState& state, const fs::path& file)
{
    // With an error code the query does not throw; a location that cannot be examined gives false
    // and the same message as a folder.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        state.status.msg = "File cannot be opened";
        return state.status;
    }
    std::string name = pathtext::forFile(file.filename());
    // Cuts at the last dot, so "a.b.HVD" gives ".HVD", which passes once in lower case. The
    // message for a refused type shows the ending as it was written.
    auto dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    std::string lower = ext;
    // The unsigned char parameter matters, since tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower != ".hvd") {
        state.status.msg = "File type not supported: " + ext;
        return state.status;
    }
    // If this throws, status.msg keeps its earlier text, because it is cleared only after the load
    // has gone through.
    parsehvd(state, file);
    state.status.msg = "";
    return state.status;
}

std::string StepDepth::text() const
{
    if (whole && !wholeDigits.empty())
        return wholeDigits;
    // Below 9.0e15 the cast fits a long long, and a double still holds each whole number exactly
    // (the limit is 2^53, about 9.007e15). Larger values without stored digits are printed as
    // doubles.
    if (whole && std::fabs(value) < 9.0e15)
        return numtext::whole(static_cast<long long>(value));
    return numtext::shortest(value);
}

std::vector<StepDepth> parsedepth(std::string_view depthList)
{
    std::vector<StepDepth> out;
    if (depthList.empty())
        return out;
    std::size_t start = 0;
    // The end is tested after a piece has been handled, so "1,2," leads to a third, empty piece
    // that is checked like the others.
    while (true) {
        auto comma = depthList.find(',', start);
        std::string_view raw =
            depthList.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::string_view piece = numtext::trimBlanks(raw);
        // The sign is removed only for judging the form; the value is read from piece, which still
        // has it.
        std::string_view body = piece;
        if (!body.empty() && (body.front() == '+' || body.front() == '-'))
            body.remove_prefix(1);
        bool decimal = body.find_first_of(".eE") != std::string_view::npos;
        // "0", "00" and "12" count as whole. "012" does not, and having no point or exponent
        // either, it is refused.
        bool wholeForm =
            numtext::allDigits(body)
            && (body.size() == 1 || body.find_first_not_of('0') == std::string_view::npos || body.front() != '0');
        std::optional<double> value;
        // The character test keeps text such as "1e3m" away from readDecimal, though its "e" marks
        // it as decimal.
        if (wholeForm || (decimal && body.find_first_not_of("0123456789.eE+-") == std::string_view::npos))
            value = numtext::readDecimal(piece);
        if (!value)
            throw WizardError("The step depth \"" + std::string(raw) + "\" in the depth list \""
                              + std::string(depthList) + "\" is not a number.");
        std::string digits;
        // Keeps the digits apart from the double, which cannot hold every long number:
        // 9007199254740993 has no exact double, yet text() still shows it in full.
        if (wholeForm)
            digits = numtext::readWholeText(piece).value_or(numtext::WholeText{}).text();
        out.push_back({*value, wholeForm, std::move(digits)});
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return out;
}

std::vector<StepDepth> parsedepth(const WizState& state)
{
    return parsedepth(state.text(keys::profiler::depthList));
}

std::vector<AnswerChange> answerChanges(std::string_view oldText, std::string_view newText)
{
    const StationFileContents before = parseStationText(oldText, "the station file on disk");
    const StationFileContents after = parseStationText(newText, "the station file composed");
    std::vector<AnswerChange> out;
    const std::pair<const char*, const std::vector<OrderedDict::Entry> StationFileContents::*> sections[] = {
        {"wizard", &StationFileContents::wizard},
        {"profiler", &StationFileContents::profiler},
        {"labview", &StationFileContents::labview}};
    for (const auto& [name, member] : sections) {
        // Later entries overwrite earlier ones in the map, which makes the last value of a
        // repeated key the one compared.
        auto lastValues = [](const std::vector<OrderedDict::Entry>& entries) {
            std::map<std::string, std::string> values;
            for (const auto& [k, v] : entries)
                values[k] = v;
            return values;
        };
        const auto oldValues = lastValues(before.*member);
        const auto newValues = lastValues(after.*member);
        std::set<std::string> done;
        for (const auto& [key, ignored] : after.*member) {
            // Walks the entries and not the map, to keep file order. A repeated key is reported
            // once, at its first place but with its last value: old x=1 against new x=1, y=2, x=3
            // gives x from 1 to 3, then y as new.
            if (!done.insert(key).second)
                continue;
            const std::string& value = newValues.at(key);
            auto was = oldValues.find(key);
            if (was == oldValues.end())
                out.push_back({name, key, std::nullopt, value});
            else if (was->second != value)
                out.push_back({name, key, was->second, value});
        }
        // Keys that only the old text has come last in their section; done again stops a repeated
        // one from being reported twice.
        for (const auto& [key, ignored] : before.*member)
            if (!newValues.count(key) && done.insert(key).second)
                out.push_back({name, key, oldValues.at(key), std::nullopt});
    }
    return out;
}

}  // namespace halverd
