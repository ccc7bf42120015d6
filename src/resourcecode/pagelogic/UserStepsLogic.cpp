/*
 * Runs one press of "Next >" for a depth list entered by hand. A UserStepsPress object lives for
 * one call and carries what the checks hand to each other: the available water, the first and last
 * depth and the number of steps. run() fetches the water first, then walks the list, and compares
 * its depths with the limits only when the walk accepted it; the duration estimate waits until
 * everything else has passed. A list in the wrong order can be sorted on request, which rewrites
 * the store and the entries but still ends the press on the page.
 */
#include "pagelogic/UserStepsLogic.h"

#include "pagelogic/Duration.h"
#include "pagelogic/FieldRules.h"
#include "pagelogic/PageOrder.h"
#include "pagelogic/ProfileInterval.h"
#include "pagelogic/Steps.h"
#include "text/NumText.h"

#include <algorithm>

namespace halverd::pagelogic {

namespace {

// The buttons of the direction mismatch question, by the index it answers.
enum Mismatch { Reorder = 0, DirectionChange = 1, Cancel = 2 };

// One press of "Next >".
class UserStepsPress {
public:
    // The type is clamped to 0 to 3, so a stored 7 counts as 3. The direction is taken once: after
    // turnDirection has changed the state, wDir_ still holds the old one, and the press must not
    // go on to use it. It does not, because checksteps fails in that case.
    UserStepsPress(WizState& state, UserStepsShown& shown, Boxes& boxes)
        : state_(state), shown_(shown), boxes_(boxes), type_(std::clamp(state.vars.BotDepthType, 0, 3)),
          wDir_(steps::wDir(state.vars.ProfDir, state.vars.hasDatum))
    {}

    NextPage run();

private:
    Check checkbtmdpth();
    // The list walk; an out-of-order list asks the mismatch question.
    Check checksteps();
    Check checkmaxcabledepth();
    Check checkendmax();
    Check checkdelta();
    Check checkprofdur();
    void confirmdir(const std::vector<double>& held);
    void setdirchange(int choice, const std::vector<double>& held);

    WizState& state_;
    UserStepsShown& shown_;
    Boxes& boxes_;
    const int type_;
    const int wDir_;
    double W_ = 0.0;  // the available water
    // The first and last depth in visiting order, not the shallowest and deepest. Both stay 0
    // until checksteps accepts the list.
    double start_ = 0.0, end_ = 0.0;
    long long N_ = 0;
};

Check UserStepsPress::checkbtmdpth()
{
    return checkField(state_, rules::userStepsPercent, shown_.percent, boxes_);
}

Check UserStepsPress::checksteps()
{
    auto walk = steps::verifysteps(state_, shown_.steps, wDir_);
    switch (walk.outcome) {
    case steps::WalkOutcome::Gap:
        boxes_.error("Invalid Depth List", steps::gapMessage(walk));
        return Check::Failed;
    case steps::WalkOutcome::TooShort:
        boxes_.error("Invalid Depth List", "Profile must have at least two positions");
        return Check::Failed;
    case steps::WalkOutcome::BadDepth:
        boxes_.error("Invalid Depth Entry", walk.fault == steps::DepthFault::NotANumber
                                                ? "Depths must be greater than 0.4"
                                                : "Depth must be greater than 0.4");
        return Check::Failed;
    case steps::WalkOutcome::OutOfOrder:
        // Even a sort that was carried out counts as a failed check, because start_, end_ and N_
        // have not been taken from the new order.
        confirmdir(walk.values);
        return Check::Failed;
    case steps::WalkOutcome::Accepted:
        break;
    }
    N_ = walk.count;
    // front() and back() need a list that is not empty, so the walk may report Accepted only
    // together with values.
    start_ = walk.values.front();
    end_ = walk.values.back();
    return Check::Passed;
}

// The cable, and for types 2 and 3 the winch height, bound the listed depths
// by the rule of the constant-distance page; the deepest end of the list is
// the one that has to be reached.
Check UserStepsPress::checkmaxcabledepth()
{
    return steps::checkcable(state_, steps::DepthsMeasured::Listed, type_, W_, wDir_, start_, end_, boxes_);
}

Check UserStepsPress::checkendmax()
{
    // The direction decides which end is held against the water: the first depth when wDir_ is 0,
    // the last one otherwise. With 12.5 meters available, a depth of 12.5 passes and 12.6 is
    // refused.
    if (wDir_ == 0 && start_ > W_) {
        boxes_.error("Invalid Depth(s)",
                     "Start Depth must be less than water available " + numtext::shortest(W_) + " meter(s) to profile");
        return Check::Failed;
    }
    if (wDir_ != 0 && end_ > W_) {
        boxes_.error("Invalid Depth(s)",
                     "End Depth must be less than water available " + numtext::shortest(W_) + " meter(s) to profile");
        return Check::Failed;
    }
    return Check::Passed;
}

Check UserStepsPress::checkdelta()
{
    // Not-a-number would pass both comparisons below and reach the program.
    auto delta = readField(rules::userStepsDelta, shown_.delta, boxes_);
    if (!delta)
        return Check::Failed;
    auto F = steps::storedLength(state_, keys::profiler::PFL_FixedRefDistFromBottom);
    if (!F) {
        boxes_.error("Invalid Stored Value", "The stored reference sonde distance is not a valid Number; enter it "
                                             "again on the Movement page");
        return Check::Failed;
    }
    // The water is compared first and each refusal returns, so a delta beyond both limits shows
    // one box, the one about the water.
    if (*delta > W_) {
        boxes_.error("Invalid Delta Value", "Sonde Reference Delta " + numtext::shortest(*delta)
                                                + " meters. Exceeds max\n depth. Please change Delta or increase max "
                                                  "water height.");
        return Check::Failed;
    }
    if (*delta > *F) {
        boxes_.error("Invalid Depth", "Unable to reach " + numtext::shortest(W_)
                                          + " meters when reference sonde is\nat " + numtext::shortest(*F)
                                          + " meters from bottom. This makes profiling column " + numtext::shortest(*F)
                                          + " meters.Please change step range or decrease reference sonde delta.");
        return Check::Failed;
    }
    // Written only after both limits hold, so a refused delta leaves the stored one in place.
    state_.write(rules::userStepsDelta.key, *delta);
    return Check::Passed;
}

Check UserStepsPress::checkprofdur()
{
    auto park = steps::storedLength(state_, keys::profiler::PFL_Park_Depth_X);
    auto interval = steps::storedInterval(state_);
    if (!park || !interval) {
        boxes_.error("Invalid Stored Value",
                     "The stored park depth is not a valid Number; enter it again on the Movement page");
        return Check::Failed;
    }
    const auto est = duration::estimate(duration::listSteps(start_, end_, N_), start_, end_, *park, wDir_,
                                        duration::rates(state_.consts));
    // This is the duration without the stabilisation delay, from which the Sampling times press
    // later works out the full one. It is stored before the question, so Cancel does not undo it.
    // The fit below is judged on the estimate itself, not on the converted minutes.
    state_.vars.ProfDur_NoStabDly = duration::storedMinutes(est.minutes);
    if (duration::fitsInterval(est.minutes, *interval))
        return Check::Passed;
    const bool proceed = boxes_.askOkCancel(
        duration::conflictTitle(), duration::conflictMessage(duration::Caller::UserSteps, *interval, est.minutes));
    return proceed ? Check::Passed : Check::Failed;
}

// ---- the direction mismatch question ------------------------------------------

void UserStepsPress::confirmdir(const std::vector<double>& held)
{
    // The answer comes back as an index into the button list, so the labels must keep the order of
    // the Mismatch enum: 0 reorders, 1 changes direction, 2 cancels.
    const auto choice = boxes_.askChoice(
        "Profile Direction Setup Mismatch",
        "Entered direction and step order do not align or steps are not in sequential order.\n\nSelect \"Reorder\" to "
        "automatically reorder the depths to match the\nprofile direction in sequential order\n\nSelect \"Direction "
        "Change\" to automatically change profile direction\nand set step in sequential order\n\nSelect \"Cancel\" to "
        "manually adjust settings\n",
        {"Reorder", "Direction Change", "Cancel"});
    // Closing the question without a button is "Cancel".
    setdirchange(choice.value_or(Cancel), held);
}

// A sort writes the depths back at once, in the store and in the entries;
// the engineer presses "Next >" again to go on.
void UserStepsPress::setdirchange(int choice, const std::vector<double>& held)
{
    if (choice != Reorder && choice != DirectionChange)
        return;
    // The sort learns of a direction change through its first argument, because wDir_ still holds
    // the direction from before the question and the state is turned only further down.
    const auto sorted = steps::sortDepths(held, steps::sortsLargestFirst(choice == DirectionChange, wDir_));
    const auto texts = steps::createdepthlist(state_, sorted);
    // Both sizes bound the copy: entries beyond the sorted depths keep their text, and the vector
    // of entries never grows.
    for (std::size_t i = 0; i < texts.size() && i < shown_.steps.size(); ++i)
        shown_.steps[i] = texts[i];
    if (choice == DirectionChange)
        steps::turnDirection(state_);
}

// ---- the press ------------------------------------------------------------------

NextPage UserStepsPress::run()
{
    // The water is the limit for the depth and delta checks, so without it the press ends before
    // any of them runs.
    auto W = steps::availableWaterOrBox(state_, type_, boxes_);
    if (!W)
        return std::nullopt;
    W_ = *W;

    CheckRunner run;
    run.run([this] {
           return profileinterval::checknumprofs(state_, shown_.profilesPerDay, profileinterval::RangeBox::OwnBox,
                                                 boxes_);
       })
        .run([this] { return profileinterval::checkprofoffset(state_, shown_.offset, boxes_); });
    if (type_ >= 1)
        run.run([this] { return checkbtmdpth(); });
    // The cable and the end depth are checked only for a list the walk accepted.
    bool listAccepted = false;
    // The runner has to call this check at once, since listAccepted is read right after it.
    run.run([this, &listAccepted] {
        const Check list = checksteps();
        listAccepted = list == Check::Passed;
        return list;
    });
    // Without this test, a refused list would be measured with start_ and end_ still at 0, and any
    // box about it would be meaningless.
    if (listAccepted)
        run.run([this] { return checkmaxcabledepth(); }).run([this] { return checkendmax(); });
    // This does not depend on listAccepted, because the delta is compared with the water and the
    // stored reference distance, not with the listed steps.
    if (type_ == 2)
        run.run([this] { return checkdelta(); });
    if (!run.ok())
        return std::nullopt;
    // Kept out of the runner because the estimate needs an accepted list, and its question is
    // worth asking only when nothing else was refused.
    if (checkprofdur() != Check::Passed)
        return std::nullopt;

    // The store comes before the page is chosen, because pageAfter goes by the state that the
    // press leaves behind.
    steps::storeUserSteps(state_);
    return pageorder::pageAfter(state_, Pages::UserSteps);
}

}  // namespace

UserStepsShown userStepsShown(const WizState& state)
{
    UserStepsShown shown;
    shown.steps = steps::stepEntryTexts(state.text(keys::profiler::depthList));
    shown.profilesPerDay = profileinterval::profileNumShown(state);
    // The offset and percentage are passed on unconverted, so a damaged stored value appears in
    // its entry, where the engineer can correct it.
    shown.offset = state.text(keys::profiler::PFL_INTVL_Offset);
    shown.percent = state.text(keys::profiler::PFL_PercentCheckDepth);
    shown.delta = numtext::decimalEntry(state.text(keys::profiler::PFL_FixedRefSonde_Delta));
    return shown;
}

NextPage userStepsNext(WizState& state, UserStepsShown& shown, Boxes& boxes)
{
    // A new object for each press means that a refused one leaves nothing behind except what it
    // wrote to the state and the entries.
    return UserStepsPress(state, shown, boxes).run();
}

}  // namespace halverd::pagelogic
