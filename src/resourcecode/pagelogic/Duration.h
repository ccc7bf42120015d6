#pragma once

#include "store/WizDefs.h"

#include <optional>
#include <string>

// The travel-time estimate of one profile, made before a steps page lets the
// engineer go on: the sonde travels the profile, goes from its end to the park
// position and from there to the start of the next profile, and is woken at
// every step. Stabilisation and measurement time are left out here; the
// Sampling times page adds them.
//
//     struct Rates { double up, down; int wake; };             // seconds per metre, seconds per step
//     Rates rates(const Consts&);
//     enum class Caller { ConstSteps, ConstStepsUser, UserSteps };
//     struct Steps { double length; long long count; };
//     std::optional<Steps> constantSteps(Caller, double W, double s, double e, double c);
//     Steps listSteps(double s, double e, long long count);
//     struct Estimate { double length; long long steps; double seconds; long long minutes; };
//     Estimate estimate(const Steps&, double s, double e, double park, int wDir, const Rates&);
//     long long roundMinutes(double seconds);                   // halves to even
//     bool fitsInterval(long long minutes, long long interval); // minutes <= interval
//     long long profilesPerDay(long long interval);             // whole part of 1440 / interval
//     int storedMinutes(long long minutes);                     // for Vars, clamped to int
//     std::string conflictTitle();
//     std::string conflictMessage(Caller, long long interval, long long minutes);
//
// A page runs constantSteps (or listSteps), then estimate, stores
// storedMinutes(m) in Vars::ProfDur_NoStabDly, and asks conflictTitle() /
// conflictMessage() as an OK/Cancel question when !fitsInterval(m, I).
namespace halverd::duration {

// The travel speeds and the wake time of Consts.
struct Rates {
    double up = 5.555555555555555;  // seconds per metre upwards (AvgUpSp)
    double down = 5.0;              // seconds per metre downwards (AvgDnSp)
    int wake = 15;                  // seconds per step (WakeTime)
};
Rates rates(const Consts& consts);

// Who asks: the two forms of the constant-distance page (with bottom
// detection, and "User Defined Depth") and the user-defined steps page. They
// find the profile length in their own way and word the question their own way.
// The Sampling times page asks again of the full duration, and its advice
// names the stabilisation delay as well.
enum class Caller {
    ConstSteps,      // constant-distance, bottom detection types 1 to 3
    ConstStepsUser,  // constant-distance, type 0
    UserSteps,       // user-defined steps, any type
    Times,           // the Sampling times page's full estimate, stabilisation included
};

// The length of the profile in metres and its number of steps.
struct Steps {
    double length = 0.0;
    long long count = 0;
};

// A constant-distance profile. With bottom detection the (b) depth counts up
// from the bottom, so the length is |W - e - s| (subtracted left to right);
// with a user-defined depth both count the same way and it is |e - s|. The
// number of steps is the whole part of length / c + 1 (start 2.0, end 2.3,
// steps of 0.1 give 3: 0.3 / 0.1 is 2.9999999999999982). Nothing when the
// step distance cannot divide the profile: 0, or so small that the count is
// beyond any whole number a double holds exactly.
std::optional<Steps> constantSteps(Caller caller, double W, double s, double e, double c);

// A listed profile: |e - s| long, with as many steps as the list has depths.
Steps listSteps(double s, double e, long long count);

struct Estimate {
    double length = 0.0;
    long long steps = 0;
    double seconds = 0.0;   // travel and wake time
    long long minutes = 0;  // seconds / 60, halves to even
};

// The travel time, its four terms added in this order: the profile, end to
// park, park to start, waking at every step. With wDir 0 the profile is
// travelled upwards and both transits downwards; with wDir 1 the other way.
Estimate estimate(const Steps& steps, double s, double e, double park, int wDir, const Rates& rates);

// Seconds to whole minutes, a value exactly halfway going to the even
// neighbour (150 s give 2, 210 s give 4).
long long roundMinutes(double seconds);

// The estimate fits when it is not longer than the profiling interval.
inline bool fitsInterval(long long minutes, long long interval)
{
    return minutes <= interval;
}

// Profiles per day of an interval: the whole part of 1440 / interval
// ("6" for 206); 0 for an interval that is not above 0.
long long profilesPerDay(long long interval);

// Minutes as Vars keeps them; an estimate beyond an int keeps the largest int.
int storedMinutes(long long minutes);

// "Profile Duration Conflict".
std::string conflictTitle();

// The caller's question when the estimate is longer than the interval.
std::string conflictMessage(Caller caller, long long interval, long long minutes);

}  // namespace halverd::duration
