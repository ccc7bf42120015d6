#include "PagePass.h"

#include "CustomProgramLogic.h"
#include "Duration.h"
#include "Errors.h"
#include "GoesSetup.h"
#include "METLogic.h"
#include "MovementSetup.h"
#include "NumText.h"
#include "PageOrder.h"
#include "PassBoxes.h"
#include "SampleTimes.h"
#include "SondeSetup.h"
#include "SpCommsLogic.h"
#include "StationFile.h"
#include "Steps.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace halverd::pagepass {

namespace {

[[noreturn]] void refuse(const std::string& page, const std::string& why)
{
    throw WizardError("The " + page + " page refuses the stored values: " + why);
}

const std::string& at(const OrderedDict& dict, const char* name, const std::string& key)
{
    if (!dict.find(key))
        throw WizardError("The setting " + key + " of " + name + " is missing.");
    return dict.at(key);
}

// A choice stored as a row number, as a page's radio buttons read it.
std::optional<int> storedChoice(const std::string& text, int count)
{
    auto v = numtext::readWhole(text);
    if (!v || *v < 0 || *v >= count)
        return std::nullopt;
    return static_cast<int>(*v);
}

// A stored row, or `fallback` when it names none.
int storedRow(const std::string& text, int rows, int fallback)
{
    return storedChoice(text, rows).value_or(fallback);
}

// The value of a decimal entry that shows a stored value: a finite number.
std::optional<double> finite(const std::string& text)
{
    auto v = numtext::readDecimal(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

// A length entry's value: a finite number not below 0.
double length(const std::string& page, const std::string& text, const std::string& what)
{
    auto v = finite(text);
    if (!v || *v < 0.0)
        refuse(page, "Entered Value for " + what + " is not a valid Number (\"" + text + "\").");
    return *v;
}

// What a Movement entry shows: the PROFILERDEFS value, else the WIZARDDEFS one.
std::string movementField(const WizState& state, const std::string& key)
{
    return state.PROFILERDEFS.find(key).value_or(state.WIZARDDEFS.find(key).value_or(""));
}

void durationNotice(const NoticeSink& notice, const std::string& page, const std::string& message)
{
    if (notice)
        notice({page, duration::conflictTitle(), message, true});
}

void yesNotice(const NoticeSink& notice, const std::string& page, const std::string& title, const std::string& message)
{
    if (notice)
        notice({page, title, message, false});
}

// Profiles per day and the offset, as both steps pages check and store them.
void passInterval(WizState& state, const std::string& page, const std::string& profilesShown)
{
    auto n = numtext::readWhole(profilesShown);
    if (!n || !steps::profilesPerDayAccepted(*n))
        refuse(page, "Please Enter a Number Between 1 and 24 for Profiles per day (\"" + profilesShown + "\").");
    steps::storeProfilesPerDay(state, *n);
    if (!storeProfileOffset(state, at(state.PROFILERDEFS, "PROFILERDEFS", "PFL_INTVL_Offset")))
        refuse(page, "Please Enter an offset that will be less than interval time of "
                         + at(state.PROFILERDEFS, "PROFILERDEFS", "PFL_INTVL_Time") + " mins.");
}

void passPercent(WizState& state, const std::string& page)
{
    const std::string text = at(state.PROFILERDEFS, "PROFILERDEFS", "PFL_PercentCheckDepth");
    auto v = numtext::readWhole(text);
    if (!v || *v < 1 || *v > 99)
        refuse(page, "Please Enter a Number Between 1 and 99 for Percent Value Check (\"" + text + "\").");
    state.PROFILERDEFS.set("PFL_PercentCheckDepth", numtext::whole(*v));
}

double storedOrRefuse(const WizState& state, const std::string& page, const char* key)
{
    auto v = steps::storedLength(state, key);
    if (!v)
        refuse(page, std::string("the stored ") + key + " is not a valid Number.");
    return *v;
}

int bottomType(const WizState& state)
{
    return std::clamp(state.vars.BotDepthType, 0, int(wizdefs::DEPTHS.size()) - 1);
}

} // namespace

// ---- Start ------------------------------------------------------------------

std::string basePath(const std::string& location)
{
    // Only the file name is searched, so that a folder such as "data.hvd"
    // never cuts the path short and sends the output elsewhere.
    auto sep = location.find_last_of("/\\");
    std::size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    auto hvd = location.find(".hvd", nameStart);
    return hvd == std::string::npos ? location : location.substr(0, hvd);
}

int loggerRowOf(const std::string& loggertype)
{
    for (const auto& logger : wizdefs::LOGGERS)
        if (logger.ext == loggertype)
            return logger.index;
    return 0;
}

void writeStart(WizState& state, int row, const std::string& version)
{
    auto& wiz = state.WIZARDDEFS;
    // The wizard configures Tavro sondes only.
    state.PROFILERDEFS.set("PFL_SondeType", "1");
    const std::string ext(wizdefs::LOGGERS.at(static_cast<std::size_t>(row)).ext);
    wiz.set("loggertype", ext);
    if (at(wiz, "WIZARDDEFS", "metloggertype").empty())
        wiz.set("metloggertype", ext);
    state.PROFILERDEFS.set("file", state.vars.path + ext);
    state.vars.PFLVer = version;
}

void passStart(WizState& state, const std::string& location, const std::string& version)
{
    state.vars.fileloc = location;
    state.vars.path = basePath(location);
    writeStart(state, loggerRowOf(at(state.WIZARDDEFS, "WIZARDDEFS", "loggertype")), version);
}

// ---- General information --------------------------------------------------------

std::string otherCableLength(const std::string& stored)
{
    auto v = finite(stored);
    if (!v || *v < 0.0)
        refuse("General Information", "Entered Value for Cable Length is not a valid Number (\"" + stored + "\").");
    return numtext::shortest(*v);
}

void passDepth(WizState& state)
{
    const std::string page = "General Information";
    if (!storedChoice(at(state.PROFILERDEFS, "PROFILERDEFS", "PFL_BottomDepthType"), int(wizdefs::DEPTHS.size())))
        refuse(page, "Choose how the system measures bottom depth (PFL_BottomDepthType).");
    if (!storedChoice(at(state.PROFILERDEFS, "PROFILERDEFS", "PFL_StepType"), 2))
        refuse(page, "Choose how the system determines the profile steps (PFL_StepType).");
    auto cable = storedChoice(at(state.WIZARDDEFS, "WIZARDDEFS", "cableLen"), int(wizdefs::LENGTHS.size()));
    if (!cable)
        refuse(page, "Choose the length of the winch cable (cableLen).");
    if (*cable == 4)
        state.PROFILERDEFS.set("PFL_Cable_length",
                               otherCableLength(at(state.PROFILERDEFS, "PROFILERDEFS", "PFL_Cable_length")));
}

// ---- Movement -----------------------------------------------------------------

void passMovement(WizState& state)
{
    const std::string page = "Movement";
    auto& p = state.PROFILERDEFS;
    auto& vars = state.vars;
    vars.BotDepthType = storedRow(at(p, "PROFILERDEFS", "PFL_BottomDepthType"), int(wizdefs::DEPTHS.size()), 0);
    vars.StepType = storedRow(at(p, "PROFILERDEFS", "PFL_StepType"), 2, 0);
    auto dir = numtext::readWhole(at(p, "PROFILERDEFS", "PFL_Direction"));
    vars.ProfDir = dir ? static_cast<int>(*dir) : -1;
    const bool datum = numtext::readWhole(at(p, "PROFILERDEFS", "PFL_DatumRefType")) == 1;
    const int type = bottomType(state);

    const double d = length(page, movementField(state, "waterCol"), "Max Depth");
    const double park = length(page, movementField(state, "PFL_Park_Depth_X"), "Park Depth");
    auto c = finite(at(p, "PROFILERDEFS", "PFL_Cable_length"));
    if (!c)
        refuse(page, "The stored cable length is not a valid Number.");
    if (datum ? park < d - *c : park > *c)
        refuse(page, "the cable is not long enough to reach the park depth.");
    if (park > d)
        refuse(page, "the park depth cannot exceed the maximum water depth.");
    movementsetup::storeMaxDepth(state, d);

    movementsetup::storeDatumType(state, datum);
    if (datum) {
        auto v = finite(at(p, "PROFILERDEFS", "PFL_DatumDistance"));
        if (!v)
            refuse(page, "Entered Value for Datum Distance is not a valid Number.");
        movementsetup::storeDatumDistance(state, *v);
    }
    const double parkBelowSurface = datum ? d - park : park;
    if (type >= 1) {
        const double s = length(page, movementField(state, "PFL_Safety_Distance"), "Safety Distance");
        if (s > d)
            refuse(page, "the safety distance must be less than the maximum depth.");
        if (d - s < parkBelowSurface)
            refuse(page, "the safety distance from the maximum depth must be greater than the park depth.");
        movementsetup::storeSafetyDistance(state, s);
    }
    if (type >= 2) {
        const double h = length(page, movementField(state, "PFL_WinchHeight"), "Winch Height");
        if (parkBelowSurface > *c - (h - d))
            refuse(page, "the cable is not long enough to reach the park depth from the winch height.");
        if (d > h)
            refuse(page, "the winch height must be greater than the maximum depth.");
        if (type == 2) {
            const double f =
                length(page, movementField(state, "PFL_FixedRefDistFromBottom"), "Reference Sonde Distance");
            if (f > d)
                refuse(page, "the fixed reference sonde position must be less than the maximum depth.");
            movementsetup::storeFixedReference(state, h, f);
        } else {
            const double r = length(page, movementField(state, "RADAR_Height"), "Radar Height");
            if (d > r)
                refuse(page, "the radar height must be greater than the maximum depth.");
            // A stored multiplier that is no number starts as metres.
            auto m = finite(at(p, "PROFILERDEFS", "RADAR_Multiplyer"));
            movementsetup::storeRadar(state, h, r, m ? *m : wizdefs::UNITS[0].multiplier);
        }
    }
    if (vars.ProfDir != 0 && vars.ProfDir != 1)
        refuse(page, "Choose the profiling direction (PFL_Direction).");
    movementsetup::storeDirectionAndPark(state, vars.ProfDir, park, datum);
}

// ---- Steps --------------------------------------------------------------------

bool storeProfileOffset(WizState& state, const std::string& shown)
{
    auto interval = steps::storedInterval(state);
    auto offset = numtext::readWhole(shown);
    if (!offset || *offset < 0 || !interval || *offset >= *interval)
        return false;
    state.PROFILERDEFS.set("PFL_INTVL_Offset", numtext::whole(*offset));
    return true;
}

void passConstSteps(WizState& state, const NoticeSink& notice)
{
    const std::string page = "Constant-distance steps";
    auto& vars = state.vars;
    vars.ProfDir = steps::storedDirection(state);
    const int wDir = steps::wDir(vars.ProfDir, vars.hasDatum);
    const int type = bottomType(state);
    auto W = steps::availableWater(state, type);
    if (!W)
        refuse(page, "the stored water depth or safety distance is not a valid Number.");

    passInterval(state, page, steps::profilesPerDayShown(state));
    const auto& p = state.PROFILERDEFS;
    const double e = length(page, at(p, "PROFILERDEFS", "PFL_End_Depth_X"), "End Depth");
    const double s = length(page, at(p, "PROFILERDEFS", "PFL_Start_Depth_X"), "Start Depth");
    const double c = length(page, at(p, "PROFILERDEFS", "PFL_Step_Distance"), "Step Distance");

    if (type == 0)
        state.PROFILERDEFS.set("PFL_NO_DFinder_Depth", numtext::shortest(e));
    else
        passPercent(state, page);
    if (c == 0.0)
        refuse(page, "Step Distance must be greater than 0 meters.");
    const auto caller = type == 0 ? duration::Caller::ConstStepsUser : duration::Caller::ConstSteps;
    auto found = duration::constantSteps(caller, *W, s, e, c);
    if (!found)
        refuse(page, "the Step Distance is too small to divide the profile into steps.");
    const double park = storedOrRefuse(state, page, "PFL_Park_Depth_X");
    auto interval = steps::storedInterval(state);
    if (!interval)
        refuse(page, "the profiling interval PFL_INTVL_Time is not a whole number.");
    const auto est = duration::estimate(*found, s, e, park, wDir, duration::rates(state.consts));
    vars.ProfDur_NoStabDly = duration::storedMinutes(est.minutes);
    if (est.steps > 10000)
        yesNotice(notice, page, "Large Number of Steps",
                  "The profile has " + numtext::whole(est.steps) + " steps; they were kept as the station holds them.");
    if (!duration::fitsInterval(est.minutes, *interval))
        durationNotice(notice, page, duration::conflictMessage(caller, *interval, est.minutes));
    if (type == 2)
        state.PROFILERDEFS.set("PFL_FixedRefSonde_Delta",
                               steps::fixedRefDelta(storedOrRefuse(state, page, "PFL_FixedRefDistFromBottom"), s, e,
                                                    vars.ProfDir));
    steps::storeConstSteps(state, s, e, c, est.steps);
}

void passUserSteps(WizState& state, const NoticeSink& notice)
{
    const std::string page = "User-defined steps";
    auto& vars = state.vars;
    const int wDir = steps::wDir(vars.ProfDir, vars.hasDatum);
    const int type = bottomType(state);
    auto W = steps::availableWater(state, type);
    if (!W)
        refuse(page, "the stored water depth or safety distance is not a valid Number.");

    const std::string stored = at(state.WIZARDDEFS, "WIZARDDEFS", "profileNum");
    auto n = numtext::readWhole(stored);
    passInterval(state, page, n ? numtext::whole(*n) : stored);
    if (type >= 1)
        passPercent(state, page);

    const auto walk =
        steps::verifysteps(state, steps::stepEntryTexts(at(state.PROFILERDEFS, "PROFILERDEFS", "depthList")), wDir);
    switch (walk.outcome) {
    case steps::WalkOutcome::TooShort:
        refuse(page, "Profile must have at least two positions.");
    case steps::WalkOutcome::BadDepth:
        refuse(page, "Depths must be greater than 0.4.");
    case steps::WalkOutcome::OutOfOrder:
        refuse(page, "the step depths are not in order for the profiling direction.");
    case steps::WalkOutcome::Accepted:
        break;
    }
    const double start = walk.values.front(), end = walk.values.back();
    if (wDir == 0 ? start > *W : end > *W)
        refuse(page, "the step depths lie beyond the water available to profile.");
    if (type == 2) {
        const std::string text = at(state.PROFILERDEFS, "PROFILERDEFS", "PFL_FixedRefSonde_Delta");
        auto delta = finite(text);
        if (!delta)
            refuse(page, "Sonde Reference Delta " + text + " is not valid.");
        const double F = storedOrRefuse(state, page, "PFL_FixedRefDistFromBottom");
        if (*delta > *W || *delta > F)
            refuse(page, "the Sonde Reference Delta cannot be reached.");
        state.PROFILERDEFS.set("PFL_FixedRefSonde_Delta", numtext::shortest(*delta));
    }
    const double park = storedOrRefuse(state, page, "PFL_Park_Depth_X");
    auto interval = steps::storedInterval(state);
    if (!interval)
        refuse(page, "the profiling interval PFL_INTVL_Time is not a whole number.");
    const auto est = duration::estimate(duration::listSteps(start, end, walk.count), start, end, park, wDir,
                                        duration::rates(state.consts));
    vars.ProfDur_NoStabDly = duration::storedMinutes(est.minutes);
    if (!duration::fitsInterval(est.minutes, *interval))
        durationNotice(notice, page, duration::conflictMessage(duration::Caller::UserSteps, *interval, est.minutes));
    steps::storeUserSteps(state);
}

// ---- Sonde parameters ---------------------------------------------------------

void passSondeParams(WizState& state)
{
    const std::string page = "Sonde Parameters";
    sondesetup::chooseCatalogue(state);
    const auto columns =
        sondesetup::buildColumns(state.SONDEPARAMS, at(state.LABVIEWDEFS, "LABVIEWDEFS", "ProfileOrder"));
    const auto& right = columns.right;
    for (std::size_t i = 0; i < std::min<std::size_t>(2, right.size()); ++i)
        if (right[i] == "Vert Pos (m)" || right[i] == "Depth (m)")
            refuse(page, "Vertical Position or Depth cannot be the first or second parameter.");
    if (std::none_of(right.begin(), right.end(), [](const std::string& e) {
            return (e.find("Depth") != std::string::npos || e.find("Vert") != std::string::npos)
                   && e.find('m') != std::string::npos;
        }))
        refuse(page, "No Depth (m) or Vertical Position (m) parameter found.");
    if (std::any_of(right.begin(), right.end(),
                    [](const std::string& e) { return e.find("UNKNOWN") != std::string::npos; }))
        refuse(page, "Parameter ID is not valid, verify selections (ProfileOrder).");
    if (right.size() < 3)
        refuse(page, "Sonde will need configured to have at least 3 parameters.");
    auto lists = sondesetup::makeparamstring(state.SONDEPARAMS, right);
    if (!lists)
        refuse(page, "Parameter ID is not valid, verify selections (ProfileOrder).");
    sondesetup::storeParamLists(state, *lists);
}

// ---- Sampling times -----------------------------------------------------------

void passTimes(WizState& state, const NoticeSink& notice)
{
    const std::string page = "Sampling Times";
    auto& p = state.PROFILERDEFS;
    auto value = [&](const char* key, const char* what) {
        const std::string shown = sampletimes::entryText(at(p, "PROFILERDEFS", key));
        auto v = numtext::readWhole(shown);
        if (!v || *v < 0)
            refuse(page, std::string("Entered Value for ") + what + " is not a valid Number (\"" + shown + "\").");
        p.set(key, numtext::whole(*v));
        return *v;
    };
    const auto wipe = sampletimes::readFlags(at(p, "PROFILERDEFS", "PFL_WipeSonde"));
    const auto stab = sampletimes::readFlags(at(p, "PROFILERDEFS", "PFL_StabilizeSonde"));
    const long long sampleIntvl = value("SDI_HR_INTVL_Time", "Sample Interval");
    const long long sampleOffset = value("SDI_HR_INTVL_Offset", "Sample Offset");
    const long long stabDelay = value("PFL_StabDelay", "Stabilization Delay");

    const auto interval = numtext::readWhole(at(p, "PROFILERDEFS", "PFL_INTVL_Time"));
    const auto stepCount = numtext::readWhole(at(state.WIZARDDEFS, "WIZARDDEFS", "stepNum"));
    if (!interval || *interval <= 0 || !stepCount)
        refuse(page, "The profiling interval or the number of steps is not a valid Number.");
    const int minutes = sampletimes::profileDuration(*stepCount, stab.step ? stabDelay : 0,
                                                     state.vars.ProfDur_NoStabDly, state.consts.MeasureTime);
    state.vars.ProfDur = minutes;
    if (minutes >= *interval)
        durationNotice(notice, page, sampletimes::durationQuestion(*interval, minutes));

    const long long resetIntvl = value("MODEM_ResetInterval", "Telemetry Reset Interval");
    const long long resetOffset = value("MODEM_ResetOffset", "Telemetry Reset Offset");
    if (sampleOffset >= sampleIntvl)
        refuse(page, "Entered Value for Sample Offset should be less than Sample Interval.");
    if (resetOffset >= resetIntvl)
        refuse(page, "Entered Value for Telemetry Reset Offset should be less than Telemetry Reset Interval.");
    if (auto sentence = sampletimes::telemetrySentence(resetIntvl, resetOffset))
        state.vars.telemetrytimes = *sentence;
    sampletimes::storeFlags(state, wipe, stab);
}

// ---- GOES -----------------------------------------------------------------------

void passGoes(WizState& state)
{
    const std::string page = "GOES";
    auto& g = state.GOESDEFS;
    const std::string id = at(g, "GOESDEFS", "GOES_ID");
    if (id.size() != 8)
        refuse(page, "ID must be 8 characters long (\"" + id + "\").");
    auto whole = [&](const char* key, const char* what) {
        const std::string stored = at(g, "GOESDEFS", key);
        auto v = numtext::readWhole(stored);
        const std::string shown = v ? numtext::whole(*v) : stored;
        if (!v || !numtext::checkentry(shown))
            refuse(page, std::string("Entry for ") + what + " is not a valid number (\"" + stored + "\").");
        return *v;
    };
    const long long window = whole("GOES_TxTime", "Self-Timed Window");
    const long long channel = whole("GOES_ST_Channel", "Self-Timed Channel");
    const std::string interval = goessetup::timeformat(at(g, "GOESDEFS", "GOES_ST_Intvl"), true);
    if (!goessetup::isValidInterval(interval))
        refuse(page, "Entry for Self-Timed Interval is not a valid date/time (\"" + interval + "\").");
    const std::string offset = goessetup::timeformat(at(g, "GOESDEFS", "GOES_ST_Offset"), false);
    if (!goessetup::isValidOffset(offset))
        refuse(page, "Entry for Self-Timed Offset is not a valid date/time (\"" + offset + "\").");
    const std::string baud = goessetup::convertbaud(at(g, "GOESDEFS", "GOES_ST_Baud"));
    if (goessetup::baudChannelClash(channel, baud))
        refuse(page, "Please ensure the channel is correct for selected Baud Rate.");
    g.set("GOES_ID", id);
    g.set("GOES_TxTime", numtext::whole(window));
    g.set("GOES_ST_Channel", numtext::whole(channel));
    g.set("GOES_ST_Intvl", interval);
    g.set("GOES_ST_Offset", offset);
    goessetup::writeTransmission(state, baud, goessetup::dataTypeRow(at(g, "GOESDEFS", "GOES_TX_Type")));
}

// ---- the whole pass ---------------------------------------------------------------

namespace {

// "Next >" of page `page` with what it shows for the stored values: the page
// it leads to, or nothing when the press ends on it.
pagelogic::NextPage pressNext(WizState& state, int page, const PassOptions& options, PassBoxes& boxes,
                              const NoticeSink& notice)
{
    (void)boxes;
    switch (page) {
    case Pages::Start:
        passStart(state, options.location, options.version);
        break;
    case Pages::Depth:
        passDepth(state);
        break;
    case Pages::Movement:
        passMovement(state);
        break;
    case Pages::ConstSteps:
        passConstSteps(state, notice);
        break;
    case Pages::UserSteps:
        passUserSteps(state, notice);
        break;
    case Pages::SondeParams:
        passSondeParams(state);
        break;
    case Pages::Times:
        passTimes(state, notice);
        break;
    case Pages::MET: {
        const auto shown = pagelogic::metShown(state, pagelogic::customProgramMenu(pagelogic::customProgramList(state)));
        pagelogic::buildMet(state, shown);
        return pagelogic::metNext(state, shown, boxes);
    }
    case Pages::SpComms: {
        auto shown = pagelogic::spCommsShown(state, pagelogic::customProgramMenu(pagelogic::customProgramList(state)));
        shown.createMap = options.createMap;
        return pagelogic::spCommsNext(state, shown, boxes);
    }
    case Pages::GOES:
        passGoes(state);
        break;
    default:
        return std::nullopt;
    }
    return pageorder::pageAfter(state, page);
}

} // namespace

void passPages(WizState& state, const PassOptions& options, const NoticeSink& notice)
{
    // Every page in the wizard's order, as "Next >" leads from one to the
    // next, up to the Review page where "Finish" is pressed.
    for (int page = Pages::Start; page != Pages::Review;) {
        PassBoxes boxes(std::string(pageorder::pageName(page)), notice);
        const auto next = pressNext(state, page, options, boxes, notice);
        if (!next || *next == 0)
            boxes.refuseEndedPress();
        page = *next;
    }
}

} // namespace halverd::pagepass
