#include "pagelogic/MovementLogic.h"

#include "pagelogic/FieldRules.h"
#include "pagelogic/MovementSetup.h"
#include "pagelogic/PageOrder.h"
#include "pagelogic/Steps.h"
#include "text/NumText.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace halverd::pagelogic {

namespace {

// A choice from the store when it is one of `count` rows, else the first row.
// The General information page never lets an unknown type through.
int storedType(const WizState& state, const Key<kind::Whole>& key, int count)
{
    auto v = numtext::readWhole(state.find(key).value_or(""));
    return v && *v >= 0 && *v < count ? static_cast<int>(*v) : 0;
}

std::string entryText(const WizState& state, const Key<kind::Metres>& key)
{
    return numtext::decimalEntry(steps::storedLengthText(state, key).value_or(""));
}

// One press of "Next >" with the values shown.
class MovementPress {
public:
    MovementPress(WizState& state, const MovementShown& shown, Boxes& boxes)
        : state_(state), shown_(shown), boxes_(boxes), type_(movementType(state))
    {}

    NextPage press();

private:
    // Stage 1: the depths every station has.
    Check checkmax();
    Check checkparkcable();
    Check checkparkmax();
    // Stage 2: datum, safety distance, winch, reference sonde and radar.
    Check checkdatum();
    Check checksafemax();
    Check checkdistances();
    Check checkwinchcable();
    Check checkwinchmax();
    Check checkfixedmax();
    Check checkradarmax();
    Check checkdirection();

    // An entry's value. Infinity and not-a-number would pass every
    // comparison below and reach the logger program as such: they are no
    // site length.
    static std::optional<double> number(const std::string& text) { return numtext::readFinite(text); }
    // The entry's own check: its rule's box when it is no number >= 0. The
    // comparisons read the entry again, so that a negative value is still
    // compared as the page always did.
    bool validNumber(const FieldRule<kind::Metres>& rule, const std::string& text)
    {
        return readField(rule, text, boxes_).has_value();
    }
    std::optional<double> cable();
    // Where the sonde parks below the surface: counted up from the bottom
    // with the datum, the park position lies D - P below the surface.
    double parkBelowSurface(double d, double p) const { return shown_.datum ? d - p : p; }

    WizState& state_;
    const MovementShown& shown_;
    Boxes& boxes_;
    const int type_;
};

// The cable length chosen on the General information page.
std::optional<double> MovementPress::cable()
{
    if (auto c = number(state_.find(keys::profiler::PFL_Cable_length).value_or("")))
        return c;
    boxes_.error("Invalid Cable Length", "The stored cable length is not a valid Number; choose the cable length on "
                                         "the General Information page");
    return std::nullopt;
}

Check MovementPress::checkmax()
{
    if (!validNumber(rules::movementMaxDepth, shown_.maxDepth))
        return Check::Failed;
    movementsetup::storeMaxDepth(state_, *number(shown_.maxDepth));
    return Check::Passed;
}

Check MovementPress::checkparkcable()
{
    bool ok = validNumber(rules::movementParkDepth, shown_.parkDepth);
    auto p = number(shown_.parkDepth);
    if (!p)
        return Check::Ended;
    auto c = cable();
    if (!c)
        return Check::Ended;
    if (shown_.datum) {
        // Counted up from the bottom, the park position lies D - P below
        // the surface, and that is what the cable has to reach.
        auto d = number(shown_.maxDepth);
        if (!d)
            return Check::Ended;
        if (*p < *d - *c) {
            boxes_.error("Invalid Park Depth", numtext::shortest(*c)
                                                   + " meter cable is not long enough to reach park "
                                                     "depth of "
                                                   + numtext::shortest(*d - *p) + " meter(s)");
            ok = false;
        }
    } else if (*p > *c) {
        boxes_.error("Invalid Park Depth", numtext::shortest(*c)
                                               + " meter cable is not long enough to reach park "
                                                 "depth of "
                                               + numtext::shortest(*p) + " meter(s)");
        ok = false;
    }
    return ok ? Check::Passed : Check::Failed;
}

Check MovementPress::checkparkmax()
{
    auto d = number(shown_.maxDepth);
    auto p = number(shown_.parkDepth);
    if (!d || !p)
        return Check::Ended;
    if (*p > *d) {
        boxes_.error("Invalid Park Depth", "Park depth of " + numtext::shortest(*p)
                                               + " meter(s) cannot exceed water maximum depth of "
                                               + numtext::shortest(*d) + " meter(s)");
        return Check::Failed;
    }
    return Check::Passed;
}

Check MovementPress::checkdatum()
{
    movementsetup::storeDatumType(state_, shown_.datum);
    if (!shown_.datum)
        return Check::Passed;
    // The datum may lie below or above the reference: any finite number.
    auto v = readField(rules::movementDatumDistance, shown_.datumDistance, boxes_);
    if (!v)
        return Check::Failed;
    movementsetup::storeDatumDistance(state_, *v);
    return Check::Passed;
}

Check MovementPress::checksafemax()
{
    bool ok = validNumber(rules::movementSafetyDistance, shown_.safety);
    auto s = number(shown_.safety);
    auto d = number(shown_.maxDepth);
    if (!s || !d)
        return Check::Ended;
    if (*s > *d) {
        boxes_.error("Invalid Safety Distance", "Safety distance of " + numtext::shortest(*s)
                                                    + " meter(s) must be less than the maximum depth of "
                                                    + numtext::shortest(*d) + " meter(s)");
        ok = false;
    }
    return ok ? Check::Passed : Check::Failed;
}

Check MovementPress::checkdistances()
{
    auto s = number(shown_.safety);
    auto d = number(shown_.maxDepth);
    auto p = number(shown_.parkDepth);
    if (!s || !d || !p)
        return Check::Ended;
    // The sonde must park at least S above the bottom: P <= D - S, with P
    // counted from the surface.
    const double limit = *d - *s;
    const double park = parkBelowSurface(*d, *p);
    if (limit < park) {
        boxes_.error("Invalid Distances", "Safety distance from Max Depth " + numtext::shortest(limit)
                                              + " meter(s) must be greater than the Park depth of "
                                              + numtext::shortest(park) + " meter(s)");
        return Check::Failed;
    }
    return Check::Passed;
}

Check MovementPress::checkwinchcable()
{
    bool ok = validNumber(rules::movementWinchHeight, shown_.winchHeight);
    auto h = number(shown_.winchHeight);
    auto d = number(shown_.maxDepth);
    auto p = number(shown_.parkDepth);
    if (!h || !d || !p)
        return Check::Ended;
    auto c = cable();
    if (!c)
        return Check::Ended;
    // H - D of cable hangs above the water at its highest; the rest has to
    // reach the park position below the surface.
    const double reach = *c - (*h - *d);
    const double park = parkBelowSurface(*d, *p);
    if (park > reach) {
        boxes_.error("Invalid Park Depth", "Cable length of " + numtext::shortest(*c)
                                               + " meters is not long enough to reach park depth of "
                                               + numtext::shortest(park) + " meter(s) when winch height is "
                                               + numtext::shortest(*h) + " meters");
        ok = false;
    }
    return ok ? Check::Passed : Check::Failed;
}

Check MovementPress::checkwinchmax()
{
    auto h = number(shown_.winchHeight);
    auto d = number(shown_.maxDepth);
    if (!h || !d)
        return Check::Ended;
    if (*d > *h) {
        boxes_.error("Invalid Winch Height", "Winch Height of " + numtext::shortest(*h)
                                                 + " meter(s) must be greater than the maximum depth of "
                                                 + numtext::shortest(*d) + " meter(s)");
        return Check::Failed;
    }
    return Check::Passed;
}

Check MovementPress::checkfixedmax()
{
    bool ok = validNumber(rules::movementRefSondeDistance, shown_.fixedRef);
    auto f = number(shown_.fixedRef);
    auto d = number(shown_.maxDepth);
    if (!f || !d)
        return Check::Ended;
    if (*f > *d) {
        boxes_.error("Invalid Fixed Reference Position", "Fixed Reference Sonde Position of " + numtext::shortest(*f)
                                                             + " meter(s) must be less than the maximum depth of "
                                                             + numtext::shortest(*d) + " meter(s)");
        ok = false;
    }
    return ok ? Check::Passed : Check::Failed;
}

Check MovementPress::checkradarmax()
{
    bool ok = validNumber(rules::movementRadarHeight, shown_.radarHeight);
    auto r = number(shown_.radarHeight);
    auto d = number(shown_.maxDepth);
    if (!r || !d)
        return Check::Ended;
    if (*d > *r) {
        boxes_.error("Invalid Radar Height", "Radar Height of " + numtext::shortest(*r)
                                                 + " meter(s) must be greater than the maximum depth of "
                                                 + numtext::shortest(*d) + " meter(s)");
        ok = false;
    }
    return ok ? Check::Passed : Check::Failed;
}

// A direction the store does not know (a damaged station file) shows no
// button; the user has to pick one before it is stored.
Check MovementPress::checkdirection()
{
    if (shown_.direction >= 0 && shown_.direction < int(wizdefs::DIRS.size()))
        return Check::Passed;
    boxes_.error("Missing Choice", "Choose the profiling direction");
    return Check::Failed;
}

NextPage MovementPress::press()
{
    // Stage 1: every station. Each check shows its own box; a comparison
    // with a value that is no number ends the press where it stands.
    CheckRunner stage1;
    stage1.run([this] { return checkmax(); }).run([this] { return checkparkcable(); }).run([this] {
        return checkparkmax();
    });
    if (!stage1.ok())
        return std::nullopt;

    // Stage 2: datum and the type's own fields. A group of fields is stored
    // as soon as its checks, and every check before them, passed.
    CheckRunner stage2;
    stage2.run([this] { return checkdatum(); });
    if (type_ >= 1) {
        stage2.run([this] { return checksafemax(); }).run([this] { return checkdistances(); });
        if (stage2.ended())
            return std::nullopt;
        if (stage2.ok())
            movementsetup::storeSafetyDistance(state_, *number(shown_.safety));
    }
    if (type_ >= 2) {
        stage2.run([this] { return checkwinchcable(); }).run([this] { return checkwinchmax(); });
        if (type_ == 2)
            stage2.run([this] { return checkfixedmax(); });
        else
            stage2.run([this] { return checkradarmax(); });
        if (stage2.ended())
            return std::nullopt;
        if (stage2.ok()) {
            if (type_ == 2)
                movementsetup::storeFixedReference(state_, *number(shown_.winchHeight), *number(shown_.fixedRef));
            else
                movementsetup::storeRadar(state_, *number(shown_.winchHeight), *number(shown_.radarHeight),
                                          shown_.radarMultiplier);
        }
    }
    stage2.run([this] { return checkdirection(); });
    if (!stage2.ok())
        return std::nullopt;

    // Stage 3: everything holds together; store the rest and move on.
    movementsetup::storeDirectionAndPark(state_, shown_.direction, *number(shown_.parkDepth), shown_.datum);
    return pageorder::pageAfter(state_, Pages::Movement);
}

}  // namespace

bool takeMovementTypes(WizState& state)
{
    auto& vars = state.vars;
    const int bottom = storedType(state, keys::profiler::PFL_BottomDepthType, int(wizdefs::DEPTHS.size()));
    const int steps = storedType(state, keys::profiler::PFL_StepType, 2);
    const bool changed = bottom != vars.BotDepthType || steps != vars.StepType;
    vars.BotDepthType = bottom;
    vars.StepType = steps;
    return changed;
}

void buildMovement(WizState& state)
{
    takeMovementTypes(state);
    auto& vars = state.vars;
    // A number beyond the run state's range would wrap round to a direction
    // the station never held: it counts as no number.
    auto dir = numtext::readWhole(state.find(keys::profiler::PFL_Direction).value_or(""));
    const bool fits = dir && *dir >= std::numeric_limits<int>::min() && *dir <= std::numeric_limits<int>::max();
    vars.ProfDir = fits ? static_cast<int>(*dir) : -1;
}

int movementType(const WizState& state)
{
    return std::clamp(state.vars.BotDepthType, 0, int(wizdefs::DEPTHS.size()) - 1);
}

MovementShown movementShown(const WizState& state)
{
    MovementShown shown;
    const int dir = state.vars.ProfDir;
    shown.direction = dir >= 0 && dir < int(wizdefs::DIRS.size()) ? dir : -1;
    shown.datum = numtext::readWhole(state.find(keys::profiler::PFL_DatumRefType).value_or("")) == 1;
    shown.maxDepth = entryText(state, keys::wizard::waterCol);
    shown.parkDepth = entryText(state, keys::profiler::PFL_Park_Depth_X);
    shown.safety = entryText(state, keys::profiler::PFL_Safety_Distance);
    shown.fixedRef = entryText(state, keys::profiler::PFL_FixedRefDistFromBottom);
    shown.radarHeight = entryText(state, keys::profiler::RADAR_Height);
    shown.winchHeight = entryText(state, keys::profiler::PFL_WinchHeight);
    shown.datumDistance = entryText(state, keys::profiler::PFL_DatumDistance);
    // The multiplier turns the radar's reading into metres. A stored value
    // that is no number starts as metres; another number keeps its value.
    auto stored = numtext::readFinite(state.find(keys::profiler::RADAR_Multiplyer).value_or(""));
    shown.radarMultiplier = stored ? *stored : wizdefs::UNITS[0].multiplier;
    return shown;
}

NextPage movementNext(WizState& state, const MovementShown& shown, Boxes& boxes)
{
    return MovementPress(state, shown, boxes).press();
}

}  // namespace halverd::pagelogic
