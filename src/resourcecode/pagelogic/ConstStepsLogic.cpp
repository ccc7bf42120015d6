#include "pagelogic/ConstStepsLogic.h"

#include "pagelogic/Duration.h"
#include "pagelogic/FieldRules.h"
#include "pagelogic/PageOrder.h"
#include "pagelogic/ProfileInterval.h"
#include "pagelogic/Steps.h"
#include "text/NumText.h"

#include <algorithm>
#include <optional>

namespace halverd::pagelogic {

namespace {

// Beyond this many steps a profile is most likely a slip of the finger in
// the step distance (0.001 for 0.1): it is asked about before going on.
constexpr long long kManySteps = 10000;

std::string num(double v)
{
    return numtext::shortest(v);
}

// One press of "Next >". The (b) depth of the bottom-detecting types counts
// up from the bottom, and wDir (direction XOR datum) picks the depth the
// checks measure from the bottom.
class ConstStepsPress {
public:
    ConstStepsPress(WizState& state, const ConstStepsShown& shown, Boxes& boxes)
        : state_(state), shown_(shown), boxes_(boxes), type_(std::clamp(state.vars.BotDepthType, 0, 3)),
          wDir_(steps::wDir(state.vars.ProfDir, state.vars.hasDatum))
    {}

    NextPage run();

private:
    // Stage 1.
    Check checknumprofs();
    Check checkprofoffset();
    Check checkend() { return validDepth(rules::constStepsEnd, shown_.end, e_); }
    Check checkstart() { return validDepth(rules::constStepsStart, shown_.start, s_); }
    Check checkstep() { return validDepth(rules::constStepsStepDistance, shown_.step, c_); }
    // Stage 2, "User Defined Depth".
    Check checkstartend_usr();
    Check checkstepdist_usr();
    // Stage 2, both forms.
    Check checkmaxcabledepth();
    Check checkendmax();
    // Stage 2, bottom detection.
    Check checkstartend();
    Check checkstepdist();
    Check checkbtmdpth();
    Check setfixedrefdelta();
    // The duration estimate of either form.
    Check estimateDuration(bool userDefined);

    Check validDepth(const FieldRule<kind::Metres>& rule, const std::string& text, double& value);
    std::optional<double> stored(const Key<kind::Metres>& key, const char* what);
    void invalidDepths(const std::string& message) { boxes_.error("Invalid Depth(s)", message); }

    WizState& state_;
    const ConstStepsShown& shown_;
    Boxes& boxes_;
    const int type_;
    const int wDir_;
    double W_ = 0.0;  // the available water
    double s_ = 0.0, e_ = 0.0, c_ = 0.0;
    long long N_ = 0;  // steps of the last estimate
};

// The depths are stored only once the whole press holds (stage 3).
Check ConstStepsPress::validDepth(const FieldRule<kind::Metres>& rule, const std::string& text, double& value)
{
    auto v = readField(rule, text, boxes_);
    if (!v)
        return Check::Failed;
    value = *v;
    return Check::Passed;
}

std::optional<double> ConstStepsPress::stored(const Key<kind::Metres>& key, const char* what)
{
    return steps::storedOrBox(state_, key, what, boxes_);
}

Check ConstStepsPress::checknumprofs()
{
    return profileinterval::checknumprofs(state_, shown_.profilesPerDay, profileinterval::RangeBox::SameAsNoNumber,
                                          boxes_);
}

Check ConstStepsPress::checkprofoffset()
{
    return profileinterval::checkprofoffset(state_, shown_.offset, boxes_);
}

// ---- stage 2, "User Defined Depth" ----------------------------------------

Check ConstStepsPress::checkstartend_usr()
{
    if (wDir_ == 0 && s_ <= e_) {
        invalidDepths("Distance from surface (b): " + num(s_) + ", must be more than distance (a):" + num(e_));
        return Check::Failed;
    }
    if (wDir_ == 1 && s_ >= e_) {
        invalidDepths("Distance from surface (b): " + num(e_) + ", must be more than distance (a):" + num(s_));
        return Check::Failed;
    }
    return Check::Passed;
}

Check ConstStepsPress::checkstepdist_usr()
{
    const double depth = wDir_ == 0 ? s_ : e_;
    if (c_ > W_) {
        invalidDepths("Step distance exceeds Max Available water");
        return Check::Failed;
    }
    if (c_ > depth) {
        invalidDepths(wDir_ == 0 ? "Step distance exceeds available water with entered Start Depth"
                                 : "Step distance exceeds available water with entered End Depth");
        return Check::Failed;
    }
    return Check::Passed;
}

// ---- stage 2, both forms --------------------------------------------------

// Both forms (checkmaxcabledepth_usr for type 0): the cable, and for types 2
// and 3 the winch height, bound the depths; the rule is shared with the
// user-defined steps page.
Check ConstStepsPress::checkmaxcabledepth()
{
    return steps::checkcable(state_, steps::DepthsMeasured::ConstantEnds, type_, W_, wDir_, s_, e_, boxes_);
}

// Both forms: the depth the checks measure from the bottom (or, for "User
// Defined Depth", the deeper one) lies within the water.
Check ConstStepsPress::checkendmax()
{
    if (wDir_ == 0 && s_ > W_) {
        invalidDepths("Start Depth (b) must be less than water available " + num(W_) + " meter(s) to profile");
        return Check::Failed;
    }
    if (wDir_ == 1 && e_ > W_) {
        invalidDepths("End Depth (b) must be less than water available " + num(W_) + " meter(s) to profile");
        return Check::Failed;
    }
    return Check::Passed;
}

// ---- stage 2, bottom detection --------------------------------------------

Check ConstStepsPress::checkstartend()
{
    // One depth counts down from the surface, the other up from the bottom:
    // they must not pass each other. Meeting is a profile of length 0.
    const bool overlap = wDir_ == 0 ? W_ - s_ < e_ : W_ - e_ < s_;
    if (overlap) {
        invalidDepths("Distance (a) or (b) was entered incorrectly as they are overlapping. Max availble water is "
                      + num(W_) + " meters.");
        return Check::Failed;
    }
    return Check::Passed;
}

Check ConstStepsPress::checkstepdist()
{
    const double room = W_ - (wDir_ == 0 ? s_ : e_);
    if (c_ > W_) {
        invalidDepths("Step distance exceeds Max Available water");
        return Check::Failed;
    }
    if (c_ > room) {
        invalidDepths(wDir_ == 0 ? "Step distance exceeds available water with entered Start Depth"
                                 : "Step distance exceeds available water with entered End Depth");
        return Check::Failed;
    }
    return Check::Passed;
}

Check ConstStepsPress::checkbtmdpth()
{
    return checkField(state_, rules::constStepsPercent, shown_.percent, boxes_);
}

// How far the depth counted from the bottom lies from the reference sonde;
// written whatever the other checks found.
Check ConstStepsPress::setfixedrefdelta()
{
    auto F = stored(keys::profiler::PFL_FixedRefDistFromBottom, "reference sonde distance");
    if (!F)
        return Check::Failed;
    state_.set(keys::profiler::PFL_FixedRefSonde_Delta, steps::fixedRefDelta(*F, s_, e_, state_.vars.ProfDir));
    return Check::Passed;
}

// ---- the duration estimate ------------------------------------------------

Check ConstStepsPress::estimateDuration(bool userDefined)
{
    if (c_ == 0.0) {
        boxes_.error("Invalid Step Distance",
                     "Step Distance must be greater than 0 meters: a profile cannot be divided into steps of 0 meters");
        return Check::Failed;
    }
    const auto caller = userDefined ? duration::Caller::ConstStepsUser : duration::Caller::ConstSteps;
    auto found = duration::constantSteps(caller, W_, s_, e_, c_);
    if (!found) {
        boxes_.error("Invalid Step Distance",
                     "A Step Distance of " + num(c_) + " meters is too small to divide the profile into steps");
        return Check::Failed;
    }
    auto park = stored(keys::profiler::PFL_Park_Depth_X, "park depth");
    auto interval = steps::storedInterval(state_);
    if (!park || !interval)
        return Check::Failed;
    const auto est = duration::estimate(*found, s_, e_, *park, wDir_, duration::rates(state_.consts));
    N_ = est.steps;
    state_.vars.ProfDur_NoStabDly = duration::storedMinutes(est.minutes);

    if (N_ > kManySteps) {
        const std::string n = numtext::whole(N_);
        const bool keep = boxes_.askOkCancelDefaultCancel(
            "Large Number of Steps",
            "A Step Distance of " + num(c_) + " meters gives " + n
                + " steps in each profile. A step distance this small is most likely a typing slip, and every file "
                  "written for this station grows with the number of steps.\n\nPress \"OK\" to keep "
                + n + " steps\n\nPress \"Cancel\" to go back and change the step distance");
        if (!keep)
            return Check::Failed;
    }
    if (duration::fitsInterval(est.minutes, *interval))
        return Check::Passed;
    const bool proceed =
        boxes_.askOkCancel(duration::conflictTitle(), duration::conflictMessage(caller, *interval, est.minutes));
    return proceed ? Check::Passed : Check::Failed;
}

// ---- the press --------------------------------------------------------------

NextPage ConstStepsPress::run()
{
    auto W = steps::availableWaterOrBox(state_, type_, boxes_);
    if (!W)
        return std::nullopt;
    W_ = *W;

    CheckRunner stage1;
    stage1.run([this] { return checknumprofs(); })
        .run([this] { return checkprofoffset(); })
        .run([this] { return checkend(); })
        .run([this] { return checkstart(); })
        .run([this] { return checkstep(); });
    if (!stage1.ok())
        return std::nullopt;

    CheckRunner stage2;
    if (type_ == 0) {
        stage2.run([this] { return checkmaxcabledepth(); })
            .run([this] { return checkendmax(); })
            .run([this] { return checkstartend_usr(); })
            .run([this] { return checkstepdist_usr(); })
            .run([this] { return estimateDuration(true); });
        // Kept whatever the checks found: the depth the program uses when
        // there is no depth finder.
        state_.write(keys::profiler::PFL_NO_DFinder_Depth, e_);
    } else {
        stage2.run([this] { return checkmaxcabledepth(); })
            .run([this] { return checkendmax(); })
            .run([this] { return checkstartend(); })
            .run([this] { return checkstepdist(); })
            .run([this] { return checkbtmdpth(); })
            .run([this] { return estimateDuration(false); });
        if (type_ == 2)
            stage2.run([this] { return setfixedrefdelta(); });
    }
    if (!stage2.ok())
        return std::nullopt;

    steps::storeConstSteps(state_, s_, e_, c_, N_);
    return pageorder::pageAfter(state_, Pages::ConstSteps);
}

}  // namespace

ConstStepsShown constStepsShown(const WizState& state)
{
    ConstStepsShown shown;
    shown.start = numtext::decimalEntry(state.text(keys::profiler::PFL_Start_Depth_X));
    shown.end = numtext::decimalEntry(state.text(keys::profiler::PFL_End_Depth_X));
    shown.step = numtext::decimalEntry(state.text(keys::profiler::PFL_Step_Distance));
    shown.profilesPerDay = steps::profilesPerDayShown(state);
    shown.offset = state.text(keys::profiler::PFL_INTVL_Offset);
    shown.percent = state.text(keys::profiler::PFL_PercentCheckDepth);
    return shown;
}

NextPage constStepsNext(WizState& state, const ConstStepsShown& shown, Boxes& boxes)
{
    return ConstStepsPress(state, shown, boxes).run();
}

}  // namespace halverd::pagelogic
