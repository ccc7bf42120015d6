#include "pagelogic/Steps.h"

#include "programs/StationFile.h"
#include "text/Errors.h"
#include "text/NumText.h"

#include <algorithm>

namespace halverd::steps {

int wDir(int profDir, int hasDatum)
{
    return ((profDir != 0) != (hasDatum != 0)) ? 1 : 0;
}

int storedDirection(const WizState& state)
{
    return numtext::readWhole(state.PROFILERDEFS.at("PFL_Direction")) == 1 ? 1 : 0;
}

void takeStoredDirection(WizState& state)
{
    state.vars.ProfDir = storedDirection(state);
}

const wizdefs::StudyInfoLabels& studyLabels(int type, int hasDatum, int profDir)
{
    const int t = std::clamp(type, 0, 3);
    return wizdefs::studyinfolbl.at(static_cast<std::size_t>(t * 4 + (hasDatum ? 2 : 0) + (profDir ? 1 : 0)));
}

bool profilesPerDayAccepted(long long n)
{
    return n >= 1 && (n <= 24 || 1440 % n == 0);
}

long long intervalMinutes(long long n)
{
    return static_cast<long long>(numtext::roundHalfEven(1440.0 / static_cast<double>(n)));
}

void storeProfilesPerDay(WizState& state, long long n)
{
    state.PROFILERDEFS.set("PFL_INTVL_Time", numtext::whole(intervalMinutes(n)));
    state.WIZARDDEFS.set("profileNum", numtext::whole(n));
}

std::optional<long long> storedInterval(const WizState& state)
{
    return numtext::readWhole(state.PROFILERDEFS.at("PFL_INTVL_Time"));
}

std::string profilesPerDayShown(const WizState& state)
{
    auto interval = storedInterval(state);
    if (!interval || *interval <= 0)
        return "";
    return numtext::whole(1440 / *interval);
}

std::optional<double> storedLength(const WizState& state, const char* key)
{
    auto text = state.PROFILERDEFS.find(key);
    if (!text)
        text = state.WIZARDDEFS.find(key);
    if (!text)
        return std::nullopt;
    return numtext::readFinite(*text);
}

std::optional<double> availableWater(const WizState& state, int type)
{
    auto water = storedLength(state, "waterCol");
    if (!water || type == 0)
        return water;
    auto safety = storedLength(state, "PFL_Safety_Distance");
    if (!safety)
        return std::nullopt;
    return *water - *safety;
}

std::string fixedRefDelta(double F, double s, double e, int profDir)
{
    return numtext::shortest(profDir == 0 ? F - s : F - e);
}

void storeConstSteps(WizState& state, double s, double e, double c, long long steps)
{
    auto& p = state.PROFILERDEFS;
    auto& w = state.WIZARDDEFS;
    p.set("PFL_Start_Depth_X", numtext::shortest(s));
    p.set("PFL_End_Depth_X", numtext::shortest(e));
    p.set("PFL_Step_Distance", numtext::shortest(c));
    w.set("stepDist", numtext::shortest(c));
    w.set("stepNum", numtext::whole(steps));
    p.set("PFL_MaxStepNum", numtext::whole(steps));
}

std::vector<std::string> stepEntryTexts(std::string_view depthList, int entries)
{
    std::vector<std::string> out;
    if (!depthList.empty()) {
        std::size_t start = 0;
        while (static_cast<int>(out.size()) < entries) {
            const auto comma = depthList.find(',', start);
            const std::string_view piece =
                depthList.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            std::string shown(piece);
            try {
                auto depth = parsedepth(piece);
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
    out.resize(static_cast<std::size_t>(std::max(entries, 0)));
    return out;
}

Walk verifysteps(WizState& state, const std::vector<std::string>& entries, int wDir)
{
    Walk walk;
    bool outOfOrder = false;
    // The list ends at the first empty entry, or after the last entry.
    for (const std::string& t : entries) {
        if (t.empty())
            break;
        auto v = numtext::readDecimal(t);
        if (!v) {
            walk.outcome = WalkOutcome::BadDepth;
            walk.fault = DepthFault::NotANumber;
            return walk;
        }
        if (!(*v > kShallowestDepth)) {
            walk.outcome = WalkOutcome::BadDepth;
            walk.fault = DepthFault::NotDeepEnough;
            return walk;
        }
        if (!walk.values.empty()) {
            const double previous = walk.values.back();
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
    state.WIZARDDEFS.set("stepNum", numtext::whole(walk.count));
    state.PROFILERDEFS.set("PFL_MaxStepNum", numtext::whole(walk.count));
    if (outOfOrder) {
        walk.outcome = WalkOutcome::OutOfOrder;
        return walk;
    }
    state.PROFILERDEFS.set("depthList", walk.listText);
    state.PROFILERDEFS.set("PFL_NO_DFinder_Depth", walk.listText.substr(walk.listText.rfind(',') + 1));
    walk.outcome = WalkOutcome::Accepted;
    return walk;
}

std::vector<double> sortDepths(std::vector<double> values, bool largestFirst)
{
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
    state.PROFILERDEFS.set("depthList", list);
    if (!texts.empty())
        state.PROFILERDEFS.set("PFL_NO_DFinder_Depth", texts.back());
    return texts;
}

void turnDirection(WizState& state)
{
    const bool wasTopToBottom = state.PROFILERDEFS.at("PFL_Direction") == "1";
    state.PROFILERDEFS.set("PFL_Direction", wasTopToBottom ? "0" : "1");
    state.vars.ProfDir = wasTopToBottom ? 0 : 1;
}

void storeUserSteps(WizState& state)
{
    state.PROFILERDEFS.set("PFL_Start_Depth_X", "0.0");
    state.PROFILERDEFS.set("PFL_End_Depth_X", "0.0");
}

}  // namespace halverd::steps
