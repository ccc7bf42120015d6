/*
 * Turns the stored and typed values of a depth profile into numbers, checks them and writes the
 * results back through the WizState each caller passes in. The available water is worked out
 * first, because checkcable needs it together with the order from wDir and the two end depths. For
 * hand-listed steps the entries are filled from depthList and walked by verifysteps; a list out of
 * order can then be sorted and written by createdepthlist. Most of the writers test nothing
 * themselves, so the checks have to come before them.
 */
#include "pagelogic/Steps.h"

#include "programs/StationFile.h"
#include "text/Errors.h"
#include "text/NumText.h"

#include <algorithm>

namespace halverd::steps {

int wDir(int profDir, int hasDatum)
{
    // Both flags are reduced to zero or non-zero before they are compared, so 1 and 2 count as
    // equal. A direction of 1 with a datum gives 0, and without one gives 1.
    return ((profDir != 0) != (hasDatum != 0)) ? 1 : 0;
}

int storedDirection(const WizState& state)
{
    return numtext::readWhole(state.text(keys::profiler::PFL_Direction)) == 1 ? 1 : 0;
}

void takeStoredDirection(WizState& state)
{
    state.vars.ProfDir = storedDirection(state);
}

const wizdefs::StudyInfoLabels& studyLabels(int type, int hasDatum, int profDir)
{
    // The table holds four rows per type: the datum adds 2 and the direction 1. Type 2 with both
    // lands on row 8 + 2 + 1 = 11, and a type outside 0 to 3 uses the nearest one.
    const int t = std::clamp(type, 0, 3);
    return wizdefs::studyinfolbl.at(static_cast<std::size_t>(t * 4 + (hasDatum ? 2 : 0) + (profDir ? 1 : 0)));
}

bool profilesPerDayAccepted(long long n)
{
    // The lower bound comes first and keeps zero out of the modulo. 48 passes as a divisor and 25
    // fails with remainder 15; above 1440 the remainder is 1440 itself, so no accepted n gives an
    // interval below one minute.
    return n >= 1 && (n <= 24 || 1440 % n == 0);
}

long long intervalMinutes(long long n)
{
    // n must already be accepted: zero would make the quotient infinite, which cannot be cast to a
    // whole number.
    return static_cast<long long>(numtext::roundHalfEven(1440.0 / static_cast<double>(n)));
}

void storeProfilesPerDay(WizState& state, long long n)
{
    // The rounded interval cannot always be turned back into n: 7 is stored as 206 minutes, which
    // reads back as 6. profileNum keeps the exact count.
    state.write(keys::profiler::PFL_INTVL_Time, intervalMinutes(n));
    state.write(keys::wizard::profileNum, n);
}

std::optional<long long> storedInterval(const WizState& state)
{
    return numtext::readWhole(state.text(keys::profiler::PFL_INTVL_Time));
}

std::string profilesPerDayShown(const WizState& state)
{
    auto interval = storedInterval(state);
    if (!interval || *interval <= 0)
        return "";
    return numtext::whole(1440 / *interval);
}

std::optional<std::string> storedLengthText(const WizState& state, const Key<kind::Metres>& key)
{
    // The second section is asked only when the first holds nothing. A text found in the first is
    // used even if it later fails to read as a number.
    auto text = state.PROFILERDEFS.find(key.str());
    if (!text)
        text = state.WIZARDDEFS.find(key.str());
    return text;
}

std::optional<double> storedLength(const WizState& state, const Key<kind::Metres>& key)
{
    auto text = storedLengthText(state, key);
    if (!text)
        return std::nullopt;
    return numtext::readFinite(*text);
}

std::optional<double> availableWater(const WizState& state, int type)
{
    auto water = storedLength(state, keys::wizard::waterCol);
    // Type 0 leaves before the safety distance is read, so a damaged one cannot fail a station
    // that does not use it.
    if (!water || type == 0)
        return water;
    auto safety = storedLength(state, keys::profiler::PFL_Safety_Distance);
    if (!safety)
        return std::nullopt;
    return *water - *safety;
}

std::optional<double> availableWaterOrBox(const WizState& state, int type, pagelogic::Boxes& boxes)
{
    auto water = availableWater(state, type);
    if (!water)
        boxes.error("Invalid Stored Value", "The stored water depth or safety distance is not a valid Number; enter "
                                            "them again on the Movement page");
    return water;
}

bool cableNeedsWinchHeight(int type)
{
    return type >= 2;
}

std::optional<std::string> cableShortfall(DepthsMeasured how, const CableReach& r)
{
    // The winch of types 2 and 3 stands H above the bottom: H - W of cable
    // hangs above the available water before the sonde reaches it.
    const double U = cableNeedsWinchHeight(r.type) ? r.C - (r.H - r.W) : r.C;
    // With C 30, H 25 and W 20, a type 2 station has U = 30 - 5 = 25, more than the whole water,
    // so no depth needs checking. U equal to W passes too.
    if (!(r.W > U))
        return std::nullopt;
    bool useStart = r.wDir == 0;
    bool fromBottom = r.type != 0 || r.datum;
    if (how == DepthsMeasured::Listed) {
        // Down from the surface the largest depth lies deepest, up from the
        // bottom the smallest; wDir says which end holds it.
        useStart = (r.wDir == 0) != r.datum;
        // The type plays no part for a list: without the datum, even a bottom-detecting station's
        // depths count from the surface.
        fromBottom = r.datum;
    }
    const double depth = useStart ? r.s : r.e;
    // With W 20 and U 15, a depth of 3 from the bottom lies 17 down and is refused, while 5 lies
    // exactly 15 down and is reached.
    const double below = fromBottom ? r.W - depth : depth;
    if (!(below > U))
        return std::nullopt;
    const std::string end = useStart ? "Start Depth (b)" : "End Depth (b)";
    // Type 0 is told the depth as entered, the other types the depth below the surface: in the
    // example above, 3 against 17.
    if (r.type == 0)
        return "Cable length (" + numtext::shortest(r.C) + " m) is not long enough to reach " + end + " of "
               + numtext::shortest(depth) + " meters";
    return std::string(useStart ? "Usable" : "Useable") + " cable length (" + numtext::shortest(U)
           + " m) is not long enough to reach " + end + " of " + numtext::shortest(below) + " meters";
}

std::optional<double> storedOrBox(const WizState& state, const Key<kind::Metres>& key, const char* what,
                                  pagelogic::Boxes& boxes)
{
    // A number unless a station file was damaged: the engineer is sent back
    // to the page that sets it.
    auto v = storedLength(state, key);
    if (!v)
        boxes.error("Invalid Stored Value",
                    std::string("The stored ") + what + " is not a valid Number; enter it again on the page before");
    return v;
}

pagelogic::Check checkcable(const WizState& state, DepthsMeasured how, int type, double W, int wDir, double s, double e,
                            pagelogic::Boxes& boxes)
{
    // The values are matched to CableReach by position, so its member order matters here. C and H
    // are filled in below; H stays 0 for types 0 and 1, where cableShortfall does not use it.
    CableReach reach{type, W, wDir, state.vars.hasDatum != 0, s, e, 0.0, 0.0};
    auto C = storedOrBox(state, keys::profiler::PFL_Cable_length, "cable length", boxes);
    if (!C)
        return pagelogic::Check::Failed;
    reach.C = *C;
    if (cableNeedsWinchHeight(type)) {
        auto H = storedOrBox(state, keys::profiler::PFL_WinchHeight, "winch height", boxes);
        if (!H)
            return pagelogic::Check::Failed;
        reach.H = *H;
    }
    auto shortfall = cableShortfall(how, reach);
    if (!shortfall)
        return pagelogic::Check::Passed;
    boxes.error("Invalid Depth(s)", *shortfall);
    return pagelogic::Check::Failed;
}

std::string fixedRefDelta(double F, double s, double e, int profDir)
{
    return numtext::shortest(profDir == 0 ? F - s : F - e);
}

void storeConstSteps(WizState& state, double s, double e, double c, long long steps)
{
    // The step distance and the step count each go under two keys, which have to be changed
    // together.
    state.write(keys::profiler::PFL_Start_Depth_X, s);
    state.write(keys::profiler::PFL_End_Depth_X, e);
    state.write(keys::profiler::PFL_Step_Distance, c);
    state.write(keys::wizard::stepDist, c);
    state.write(keys::wizard::stepNum, steps);
    state.write(keys::profiler::PFL_MaxStepNum, steps);
}

std::vector<std::string> stepEntryTexts(std::string_view depthList, int entries)
{
    std::vector<std::string> out;
    if (!depthList.empty()) {
        std::size_t start = 0;
        // Pieces beyond the number of entries are not shown.
        while (static_cast<int>(out.size()) < entries) {
            const auto comma = depthList.find(',', start);
            const std::string_view piece =
                depthList.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            std::string shown(piece);
            try {
                auto depth = parsedepth(piece);
                // Only a piece that parses to exactly one depth takes the tidied text; one that
                // yields several keeps its stored form.
                if (depth.size() == 1)
                    shown = depth.front().text();
            } catch (const WizardError&) {
                // Shown as stored: the engineer sees it and the walk refuses it.
            }
            out.push_back(std::move(shown));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
    }
    // Pads a short list with empty texts. The lower limit of 0 stops a negative count from
    // becoming a huge unsigned size.
    out.resize(static_cast<std::size_t>(std::max(entries, 0)));
    return out;
}

Walk verifysteps(WizState& state, const std::vector<std::string>& entries, int wDir)
{
    Walk walk;
    bool outOfOrder = false;
    // The list ends at the first empty entry, or after the last entry.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& t = entries[i];
        if (t.empty()) {
            // Looks past the empty entry for typed ones. Entries 5, empty, 7, empty, 9 give
            // emptyStep 2, firstAfterGap 3 and lastAfterGap 5; if the rest is empty, the list
            // simply ends here.
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                if (entries[j].empty())
                    continue;
                if (walk.firstAfterGap == 0)
                    walk.firstAfterGap = static_cast<int>(j) + 1;
                walk.lastAfterGap = static_cast<int>(j) + 1;
            }
            if (walk.firstAfterGap != 0) {
                walk.outcome = WalkOutcome::Gap;
                walk.emptyStep = static_cast<int>(i) + 1;
                walk.count = static_cast<long long>(walk.values.size());
                return walk;
            }
            break;
        }
        auto v = numtext::readDecimal(t);
        // A bad depth returns with count still 0 and nothing stored, although values and listText
        // already hold the entries before it.
        if (!v) {
            walk.outcome = WalkOutcome::BadDepth;
            walk.fault = DepthFault::NotANumber;
            return walk;
        }
        // Written as a negation so that a NaN would be refused as well as 0.4 itself.
        if (!(*v > kShallowestDepth)) {
            walk.outcome = WalkOutcome::BadDepth;
            walk.fault = DepthFault::NotDeepEnough;
            return walk;
        }
        if (!walk.values.empty()) {
            const double previous = walk.values.back();
            // Equal neighbours suit either order. A wrong order is only noted, so that a bad depth
            // or a gap further on is reported first.
            if ((wDir == 0 && *v > previous) || (wDir != 0 && *v < previous))
                outOfOrder = true;
        }
        walk.values.push_back(*v);
        if (!walk.listText.empty())
            walk.listText += ',';
        walk.listText += t;
    }
    walk.count = static_cast<long long>(walk.values.size());
    if (walk.count < 2) {
        walk.outcome = WalkOutcome::TooShort;
        return walk;
    }
    // The counts are stored before the order is judged because createdepthlist, which writes a
    // sorted list, does not store them. The depthList already in the store stays as it was when
    // the order is wrong.
    state.write(keys::wizard::stepNum, walk.count);
    state.write(keys::profiler::PFL_MaxStepNum, walk.count);
    if (outOfOrder) {
        walk.outcome = WalkOutcome::OutOfOrder;
        return walk;
    }
    state.set(keys::profiler::depthList, walk.listText);
    state.set(keys::profiler::PFL_NO_DFinder_Depth, walk.listText.substr(walk.listText.rfind(',') + 1));
    walk.outcome = WalkOutcome::Accepted;
    return walk;
}

std::string gapMessage(const Walk& walk)
{
    const std::string empty = std::to_string(walk.emptyStep);
    const std::string first = std::to_string(walk.firstAfterGap);
    std::string lost, clear;
    // Expects a walk that ended in a gap. With step 2 empty, typed steps 3 to 5 are named as a
    // range, step 3 alone as "the step after it", and step 5 alone by its number.
    if (walk.firstAfterGap != walk.lastAfterGap) {
        lost = "the steps after it (" + first + " to " + std::to_string(walk.lastAfterGap) + ")";
        clear = "the steps after it";
    } else if (walk.firstAfterGap == walk.emptyStep + 1) {
        lost = "the step after it (step " + first + ")";
        clear = "the step after it";
    } else {
        lost = "step " + first + " after it";
        clear = "step " + first;
    }
    return "Step " + empty + " is empty: " + lost + " would not be used. Fill in step " + empty + " or clear " + clear
           + ".";
}

std::vector<double> sortDepths(std::vector<double> values, bool largestFirst)
{
    // Both comparisons are strict, as std::stable_sort requires; "or equal" would break its
    // ordering rule for repeated depths.
    if (largestFirst)
        std::stable_sort(values.begin(), values.end(), [](double a, double b) { return a > b; });
    else
        std::stable_sort(values.begin(), values.end(), [](double a, double b) { return a < b; });
    return values;
}

bool sortsLargestFirst(bool directionChange, int wDir)
{
    // With wDir 0 the depths must not increase: largest first suits it.
    const bool suits = wDir == 0;
    // "Direction Change" sorts against the present wDir because turning the direction flips wDir,
    // and the list then suits the new one.
    return directionChange ? !suits : suits;
}

std::vector<std::string> createdepthlist(WizState& state, const std::vector<double>& values)
{
    std::vector<std::string> texts;
    std::string list;
    for (double v : values) {
        texts.push_back(numtext::shortest(v));
        if (!list.empty())
            list += ',';
        list += texts.back();
    }
    state.set(keys::profiler::depthList, list);
    // An empty list has no last text to take, so PFL_NO_DFinder_Depth keeps its old value while
    // depthList becomes empty.
    if (!texts.empty())
        state.set(keys::profiler::PFL_NO_DFinder_Depth, texts.back());
    return texts;
}

void turnDirection(WizState& state)
{
    // Read once before the write, so that the key and ProfDir are both turned from the same old
    // direction and agree afterwards.
    const bool wasTopToBottom = state.text(keys::profiler::PFL_Direction) == "1";
    state.write(keys::profiler::PFL_Direction, wasTopToBottom ? 0 : 1);
    state.vars.ProfDir = wasTopToBottom ? 0 : 1;
}

void storeUserSteps(WizState& state)
{
    // These are the keys storeConstSteps fills, so ends left by a constant-distance profile are
    // overwritten.
    state.set(keys::profiler::PFL_Start_Depth_X, "0.0");
    state.set(keys::profiler::PFL_End_Depth_X, "0.0");
}

}  // namespace halverd::steps
