#pragma once

#include "store/WizDefs.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the two steps pages derive from the values they show and write to the
// store when "Next >" is pressed: the profiling interval, the available water,
// the reference sonde delta, the constant-distance profile's keys and, for
// hand-listed steps, the walk of the list, its sorting and its text. The
// presses of the two pages (ConstStepsLogic.h, UserStepsLogic.h) run their
// checks on these.
namespace halverd::steps {

// The order of the depth values: the profiling direction XOR the datum flag.
// With 0 the depths do not increase along the profile, with 1 they do not
// decrease (a datum at the bottom turns distances from the surface into
// distances from the bottom, and so turns the order round).
int wDir(int profDir, int hasDatum);

// PFL_Direction as a direction: 1 ("Top to Bottom") when it reads as 1, else 0.
int storedDirection(const WizState& state);

// The titles, captions and picture of the constant-distance page.
const wizdefs::StudyInfoLabels& studyLabels(int type, int hasDatum, int profDir);

// Profiles per day accepted by both pages: 1 to 24, or any divisor of 1440.
bool profilesPerDayAccepted(long long n);

// The profiling interval in minutes of n profiles per day: 1440 / n rounded
// to the nearest whole number (7 give 206; no accepted n falls halfway).
long long intervalMinutes(long long n);

// Writes PFL_INTVL_Time and profileNum for n profiles per day.
void storeProfilesPerDay(WizState& state, long long n);

// PFL_INTVL_Time as a whole number; nothing when it does not read as one.
std::optional<long long> storedInterval(const WizState& state);

// Copies PFL_Direction into ProfDir of Vars, as both steps pages do when they
// are built and when they are shown again with another direction.
void takeStoredDirection(WizState& state);

// The profiles per day the constant-distance page shows: the whole part of
// 1440 / PFL_INTVL_Time ("6" for "206"), or "" when the interval is no
// positive whole number.
std::string profilesPerDayShown(const WizState& state);

// The water a profile may use: waterCol, less PFL_Safety_Distance when the
// station detects the bottom (types 1 to 3). Nothing when a stored value is
// no finite number.
std::optional<double> availableWater(const WizState& state, int type);

// A stored length (PFL_Cable_length, PFL_WinchHeight, ...) read as a finite
// decimal; nothing when it is not one.
std::optional<double> storedLength(const WizState& state, const char* key);

// PFL_FixedRefSonde_Delta of a constant-distance profile: how far the depth
// counted from the bottom lies below (+) or above (-) the reference sonde, F - s
// bottom to top and F - e top to bottom (by the direction, not by wDir).
std::string fixedRefDelta(double F, double s, double e, int profDir);

// The keys a constant-distance profile stores once every check passed.
void storeConstSteps(WizState& state, double s, double e, double c, long long steps);

// ---- hand-listed steps ------------------------------------------------------

constexpr int kStepEntries = 50;
constexpr double kShallowestDepth = 0.4;  // a listed depth must lie beyond this

// The texts the step entries show for depthList: a whole number as its
// digits ("5"), any other number as its shortest text ("7.5", "10.0"). A
// piece that is no number shows as stored, so that nothing is lost and the
// walk can judge it. Always `entries` texts, the unused ones empty.
std::vector<std::string> stepEntryTexts(std::string_view depthList, int entries = kStepEntries);

enum class WalkOutcome { Accepted, OutOfOrder, BadDepth, TooShort };
enum class DepthFault {
    None,
    NotANumber,     // "Depths must be greater than 0.4"
    NotDeepEnough,  // "Depth must be greater than 0.4"
};

struct Walk {
    WalkOutcome outcome = WalkOutcome::TooShort;
    DepthFault fault = DepthFault::None;
    long long count = 0;         // depths in the list
    std::string listText;        // the entries as typed, joined by ","
    std::vector<double> values;  // their values, in list order
};

// Walks the step entries (verifysteps): the list runs up to the first empty
// entry. Every depth must be a number beyond 0.4; the first that is not ends
// the walk. A list of at least two depths writes stepNum and PFL_MaxStepNum
// at once; a list in order for wDir also writes depthList and
// PFL_NO_DFinder_Depth (the last entry as typed).
Walk verifysteps(WizState& state, const std::vector<std::string>& entries, int wDir);

// The values sorted largest first or smallest first; equal values keep their order.
std::vector<double> sortDepths(std::vector<double> values, bool largestFirst);

// Which way a choice of the direction mismatch dialog sorts: "Reorder" sorts
// to suit the direction, "Direction Change" the other way.
bool sortsLargestFirst(bool directionChange, int wDir);

// Writes a sorted list back (createdepthlist): depthList of the values'
// shortest texts and PFL_NO_DFinder_Depth of the last. Returns the texts the
// entries show.
std::vector<std::string> createdepthlist(WizState& state, const std::vector<double>& values);

// Turns the profiling direction round: PFL_Direction and ProfDir of Vars.
void turnDirection(WizState& state);

// The keys a hand-listed profile stores once every check passed: its
// depths live in depthList, so the two ends are "0.0".
void storeUserSteps(WizState& state);

}  // namespace halverd::steps
