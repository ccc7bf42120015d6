#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the two steps pages derive from the values they show and write to the
// store when "Next >" is pressed: the profiling interval, the available water,
// the reference sonde delta, the reach of the cable, the constant-distance
// profile's keys and, for hand-listed steps, the walk of the list, its sorting
// and its text. The presses of the two pages (ConstStepsLogic.h,
// UserStepsLogic.h) run their checks on these.
namespace halverd::steps {

// The fields of the page that a box can refuse, as the page maps them to
// its widgets.
enum class StepsField { PercentCheckDepth = 2000, RefSondeDelta };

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
// availableWater, or its "Invalid Stored Value" box, which sends the engineer
// back to the Movement page.
std::optional<double> availableWaterOrBox(const WizState& state, int type, pagelogic::Boxes& boxes);

// The stored text of a length, looked up in PROFILERDEFS and then in
// WIZARDDEFS whichever dictionary the key belongs to, as the pages have
// always read lengths: a station file that puts one in the other section
// still shows it. Nothing when neither holds it.
std::optional<std::string> storedLengthText(const WizState& state, const Key<kind::Metres>& key);

// A stored length (PFL_Cable_length, PFL_WinchHeight, ...) read as a finite
// decimal; nothing when it is not one.
std::optional<double> storedLength(const WizState& state, const Key<kind::Metres>& key);

// ---- the cable --------------------------------------------------------------

// How a steps page measures the two ends it hands to the cable check.
enum class DepthsMeasured {
    // The constant-distance page: for type 0 both ends count down from the
    // surface, or up from the bottom with the datum, and the one wDir picks
    // is checked; for the bottom-detecting types the depth wDir picks counts
    // up from the bottom.
    ConstantEnds,
    // A hand-listed profile: every depth counts down from the surface, or up
    // from the bottom with the datum, and the deepest of the two ends (the
    // list is in order for wDir) is checked.
    Listed,
};

// What the cable has to reach: the station's type (BotDepthType), the
// available water W, the order wDir, the datum flag, the first and last depth
// s and e, the cable length C and, for types 2 and 3, the winch height H.
struct CableReach {
    int type = 0;
    double W = 0.0;
    int wDir = 0;
    bool datum = false;
    double s = 0.0;
    double e = 0.0;
    double C = 0.0;
    double H = 0.0;
};

// Whether the winch height counts in the usable cable: types 2 and 3, whose
// winch stands above the water.
bool cableNeedsWinchHeight(int type);

// The cable rule of both steps pages. The usable cable U is C, less the
// H - W that hangs above the available water for types 2 and 3. Only when
// the water is deeper than U can a depth lie beyond it; then the checked
// depth, as far below the surface as it lies (W - depth for a depth counted
// up from the bottom), must not be more than U. Returns the message of the
// "Invalid Depth(s)" box, or nothing when the cable reaches.
std::optional<std::string> cableShortfall(DepthsMeasured how, const CableReach& reach);

// The cable check of a press: reads PFL_Cable_length and, where it counts,
// PFL_WinchHeight (a stored value that is no number shows "Invalid Stored
// Value" and fails), then shows the "Invalid Depth(s)" box of cableShortfall
// when the cable does not reach. The datum flag is hasDatum of Vars.
pagelogic::Check checkcable(const WizState& state, DepthsMeasured how, int type, double W, int wDir, double s, double e,
                            pagelogic::Boxes& boxes);

// The box of a stored value that an earlier page should have written as a
// number: it sends the engineer back to the page before.
std::optional<double> storedOrBox(const WizState& state, const Key<kind::Metres>& key, const char* what,
                                  pagelogic::Boxes& boxes);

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

enum class WalkOutcome {
    Accepted,
    OutOfOrder,
    BadDepth,
    TooShort,
    Gap,  // an empty entry with typed entries after it
};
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
    // For a gap, the empty step and the first and last typed step after it,
    // counted from 1 as the page's labels count them.
    int emptyStep = 0;
    int firstAfterGap = 0;
    int lastAfterGap = 0;
};

// Walks the step entries (verifysteps): the list runs up to the first empty
// entry. Every depth must be a number beyond 0.4; the first that is not ends
// the walk. An empty entry with typed entries after it is a gap: those
// entries would silently drop out of the profile, so the walk ends there
// (before the list's length is judged) and writes nothing. A list of at least
// two depths writes stepNum and PFL_MaxStepNum at once; a list in order for
// wDir also writes depthList and PFL_NO_DFinder_Depth (the last entry as
// typed).
Walk verifysteps(WizState& state, const std::vector<std::string>& entries, int wDir);

// The message of the "Invalid Depth List" box of a gap: the empty step and
// the typed steps after it that would not be used.
std::string gapMessage(const Walk& walk);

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
