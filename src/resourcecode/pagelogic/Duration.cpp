/*
 * Estimates how long one profile takes and words the question asked when that exceeds the
 * profiling interval. A step count and length from constantSteps or listSteps go into estimate,
 * which adds up seconds and rounds them through roundMinutes. The functions keep no state, and the
 * conversions to integers are bounded first, because casting a double that does not fit is
 * undefined in C++.
 */
#include "pagelogic/Duration.h"

#include "text/NumText.h"

#include <cmath>
#include <limits>

namespace halverd::duration {

namespace {

// The largest count a double holds exactly: beyond it, a count of steps is
// no longer a whole number of anything.
constexpr double kLargestCount = 9007199254740992.0;  // 2^53

}  // namespace

Rates rates(const Consts& consts)
{
    return {consts.AvgUpSp, consts.AvgDnSp, consts.WakeTime};
}

std::optional<Steps> constantSteps(Caller caller, double W, double s, double e, double c)
{
    const double length = caller == Caller::ConstSteps ? std::fabs(W - e - s) : std::fabs(e - s);
    // Written as a negation so that a step distance that is NaN is refused too; `c <= 0.0` would
    // let it through.
    if (!(c > 0.0) || !std::isfinite(length))
        return std::nullopt;
    // The added 1 counts the starting depth: 10 m in steps of 2.5 m gives 4 + 1 = 5 steps.
    const double quotient = std::trunc(length / c + 1.0);
    // A tiny step distance can make the quotient infinite or huge, so this has to stand before the
    // cast.
    if (!std::isfinite(quotient) || quotient >= kLargestCount)
        return std::nullopt;
    return Steps{length, static_cast<long long>(quotient)};
}

Steps listSteps(double s, double e, long long count)
{
    return {std::fabs(e - s), count};
}

Estimate estimate(const Steps& steps, double s, double e, double park, int wDir, const Rates& r)
{
    const double endToPark = std::fabs(e - park);
    const double parkToStart = std::fabs(park - s);
    const double profileRate = wDir == 0 ? r.up : r.down;
    const double transitRate = wDir == 0 ? r.down : r.up;
    double t = steps.length * profileRate;
    t += endToPark * transitRate;
    t += parkToStart * transitRate;
    // With the default rates, s 10, e 2, park 1, wDir 0 and 5 steps, the terms are 44.4 + 5 + 45 +
    // 75 = 169.4 s, which rounds to 3 minutes.
    t += static_cast<double>(steps.count) * static_cast<double>(r.wake);
    return {steps.length, steps.count, t, roundMinutes(t)};
}

long long roundMinutes(double seconds)
{
    const double m = numtext::roundHalfEven(seconds / 60.0);
    // 9.2e18 lies just under the largest long long. The negated test also catches NaN, which
    // becomes the largest value and not a short duration.
    if (!(m < 9.2e18))
        return std::numeric_limits<long long>::max();
    if (!(m > -9.2e18))
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(m);
}

long long profilesPerDay(long long interval)
{
    return interval > 0 ? 1440 / interval : 0;
}

int storedMinutes(long long minutes)
{
    if (minutes > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (minutes < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(minutes);
}

std::string conflictTitle()
{
    return "Profile Duration Conflict";
}

std::string conflictMessage(Caller caller, long long interval, long long minutes)
{
    const std::string I = numtext::whole(interval);
    const std::string M = numtext::whole(minutes);
    const std::string tail =
        " minutes. Leaving as is may result in missing planned Profiles. It is recommended that either ";
    const std::string buttons = "\n\nPress \"OK\" to proceed anyway\n\nPress \"Cancel\" to go back and change settings";
    const std::string ending = ", or start and end depths are placed closer to eachother" + buttons;
    // An interval of 50 minutes reads as 28.8 profiles a day here, but as 28 in the wording below,
    // which takes the whole part.
    if (caller == Caller::UserSteps) {
        // This page names the profiles per day as the decimal 1440 / I.
        const std::string n = numtext::shortest(1440.0 / static_cast<double>(interval));
        return "The previously set number of daily profiles(" + n + "), has a profiling interval of " + I
               + " minutes, is less than estimated Profiling Duration of " + M + tail
               + "the interval is increased, step size is decreased" + ending;
    }
    const std::string head = "The previously set number of daily profiles(" + numtext::whole(profilesPerDay(interval))
                             + ") has a profiling interval of " + I
                             + " minutes, which is less than estimated Profiling Duration of " + M + tail
                             + "the number of daily profiles is decreased, step size is decreased";
    // The delay advice belongs before the button text, so this case cannot reuse `ending`.
    if (caller == Caller::Times)
        return head + ", start and end depths are placed closer to eachother, or Stabilization Delay is decreased."
               + buttons;
    return head + ending;
}

}  // namespace halverd::duration
