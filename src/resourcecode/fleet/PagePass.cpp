#include "PagePass.h"

#include "CodeLibrary.h"
#include "CommsSetup.h"
#include "Duration.h"
#include "Errors.h"
#include "GOESLogic.h"
#include "MetSetup.h"
#include "MovementSetup.h"
#include "NumText.h"
#include "PageOrder.h"
#include "PassBoxes.h"
#include "SondeParamsLogic.h"
#include "StationFile.h"
#include "Steps.h"
#include "TimesLogic.h"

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

// The custom met program the Meteorological and the Specialized
// communications pages select from their menu: a program of MET/Custom.
void passCustomMetSuite(WizState& state, const std::string& page)
{
    const std::string program = state.WIZARDDEFS.find("CustomMetSuite").value_or("");
    auto listed = codelibrary::showcustmetversion(state);
    if (program.empty() || program == "Import" || !listed
        || std::find(listed->begin(), listed->end(), program) == listed->end())
        refuse(page, "Invalid Choice for Custom Met Suite (\"" + program + "\" is not in MET/Custom).");
    state.WIZARDDEFS.set("CustomMetSuite", program);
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

// ---- Meteorological -----------------------------------------------------------

void buildMet(WizState& state, metsetup::MetShown& shown)
{
    // A solar sensor or a barometer needs a met suite: without one the page
    // offers RM Young.
    if (shown.solar && shown.suite == 0)
        shown.suite = 2;
    if (!shown.baro)
        metsetup::clearBaro(state);
    else if (shown.suite == 0)
        shown.suite = 2;
    if (shown.suite == 0) {
        shown.solar = false;
        shown.baro = false;
        metsetup::clearBaro(state);
        state.WIZARDDEFS.set("metsuitetype", "0");
    } else {
        state.WIZARDDEFS.set("metsuitetype", numtext::whole(shown.suite));
    }
}

void passMet(WizState& state, const NoticeSink& notice)
{
    const std::string page = "Meteorological";
    auto shown = metsetup::shownMetValues(state);
    buildMet(state, shown);
    metsetup::MetAnswers a;
    a.suite = shown.suite;
    a.logger = shown.logger;
    a.compass = shown.compass;
    a.solar = shown.solar;
    a.baro = shown.baro;
    a.rain = shown.rain;
    // The model menu shows a stored model it offers; any other shows none.
    const bool offered = std::find(wizdefs::GMXMODELS.begin(), wizdefs::GMXMODELS.end(), shown.gmxModel)
                         != wizdefs::GMXMODELS.end();
    a.gmxModel = offered ? shown.gmxModel : std::string();
    a.gmxParams = shown.gmxParams;
    a.gmxSolar = shown.gmxSolar;
    a.windMulti = shown.windMulti;

    auto& met = state.METDEFS;
    auto whole = [&](const char* key) { return numtext::readWhole(at(met, "METDEFS", key)); };
    auto entry = [&](const char* key) { return numtext::checkentry(at(met, "METDEFS", key)); };
    if (a.suite > 0) {
        state.vars.hasMet = true;
        auto i = whole("MET_INTVL_Time");
        if (!i || !entry("MET_INTVL_Time") || *i < 1 || *i > 60)
            refuse(page, "Entered Value for Sample Interval should be between 1 and 60.");
        auto o = whole("MET_INTVL_Offset");
        if (!o || !entry("MET_INTVL_Offset"))
            refuse(page, "Entered Value for Sample Offset is not a valid Number.");
        auto d = whole("MET_Duration");
        if (!d || !entry("MET_Duration") || *d >= *i)
            refuse(page, "Entered Value for Sample Duration should not be greater than Sample Interval.");
        if (*o >= *i)
            refuse(page, "Entered Value for Sample Offset should be less than Sample Interval.");
        met.set("MET_INTVL_Time", numtext::whole(*i));
        met.set("MET_INTVL_Offset", numtext::whole(*o));
        met.set("MET_Duration", numtext::whole(*d));
    }
    metsetup::writeSuiteMode(state, a);
    metsetup::writeMetLogger(state, a);
    metsetup::writeSensorFlags(state, a);
    if (a.solar) {
        auto c = finite(at(state.WIZARDDEFS, "WIZARDDEFS", "solarConstMult"));
        if (!c || *c == 0.0)
            refuse(page, "Entered Value for Cal Mult/Const is not a valid Number or is 0.");
        auto r = finite(at(state.WIZARDDEFS, "WIZARDDEFS", "solarResistor"));
        if (!r || *r < 0)
            refuse(page, "Entered Value for Resistor is not a valid Number.");
        state.WIZARDDEFS.set("solarConstMult", numtext::shortest(*c));
        state.WIZARDDEFS.set("solarResistor", numtext::shortest(*r));
        const double coeff = metsetup::solarCoefficient(*c, *r);
        if (metsetup::solarCoefficientDoubtful(coeff))
            yesNotice(notice, page, "Possible invalid Solar Coefficient/Multiplier value",
                      "The value " + numtext::shortest(*c) + " was kept as the station holds it.");
        met.set("MET_solarRadiationCoeff", numtext::shortest(coeff));
    }
    metsetup::writeBaroFlag(state, a);
    if (a.baro) {
        if (shown.baroCoeff < 0)
            refuse(page, "Entered Value for Barometer Coefficient is not a valid Number.");
        if (metsetup::baroCoefficientDoubtful(shown.baroCoeff))
            yesNotice(notice, page, "Possible invalid Barometer Coefficient value",
                      "The value " + numtext::shortest(shown.baroCoeff) + " was kept as the station holds it.");
        if (shown.baroOffset < 0)
            refuse(page, "Entered Value for Barometer Offset should not be negative.");
        met.set("MET_BarometerCoeff", numtext::shortest(shown.baroCoeff));
        met.set("MET_BarometerOffset", numtext::shortest(shown.baroOffset));
    }
    if (a.suite == state.consts.Custom)
        passCustomMetSuite(state, page);
}

// ---- Specialized communications -----------------------------------------------

int commsLoggerRowOf(const std::string& metloggertype)
{
    int row = 2;
    for (const auto& l : wizdefs::LOGGERS)
        if (l.ext == metloggertype)
            row = l.index;
    return row;
}

void passSpComms(WizState& state, bool createMap)
{
    const std::string page = "Specialized Communications";
    auto& vars = state.vars;
    const int m = commssetup::commChoiceOf(at(state.PROFILERDEFS, "PROFILERDEFS", "COM_Mode"));
    const bool met = vars.hasMet;
    if (!met) {
        const int row = commsLoggerRowOf(state.WIZARDDEFS.find("metloggertype").value_or(""));
        state.WIZARDDEFS.set("metloggertype", commssetup::metLoggerFor(m, row));
    }
    std::string commMode = at(state.PROFILERDEFS, "PROFILERDEFS", "COM_Mode");
    if (m == commssetup::kCustom && !met)
        passCustomMetSuite(state, page);
    vars.CreateSCADAMap = false;
    switch (m) {
    case commssetup::kCustom:
        // A custom mode holds "&H", so it is never the blank that asks.
        commMode = commssetup::completeCommMode(commMode);
        vars.hasModbus = false;
        vars.hasGOES = false;
        break;
    case commssetup::kModbus: {
        const auto& mb = state.MODBUSDEFS;
        const std::string idText = at(mb, "MODBUSDEFS", "MB_SlaveID");
        auto id = numtext::readWhole(idText);
        if (!id || !numtext::checkentry(idText) || *id < 1 || *id > 255)
            refuse(page, "Entered Value for Slave ID should be an integer between 1-255 (\"" + idText + "\").");
        commssetup::ModbusAnswers a;
        a.slaveId = *id;
        a.type = storedRow(at(mb, "MODBUSDEFS", "MB_Type"), 2, 1);
        a.dataType = storedRow(at(mb, "MODBUSDEFS", "MB_DataType"), 2, 1);
        a.baud = at(mb, "MODBUSDEFS", "MB_Baud");
        a.grouping = commssetup::useMapOf(at(mb, "MODBUSDEFS", "MB_Use_Map")) == 0 ? 0 : 1;
        commssetup::writeModbus(state, a);
        vars.CreateSCADAMap = createMap;
        vars.hasModbus = true;
        vars.hasGOES = false;
        break;
    }
    case commssetup::kGoes:
        vars.hasModbus = false;
        vars.hasGOES = true;
        break;
    default:
        vars.hasModbus = false;
        vars.hasGOES = false;
        break;
    }
    commssetup::setcommmode(state, commssetup::commModeText(m, commMode));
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
        sondesetup::chooseCatalogue(state);
        return pagelogic::sondeParamsNext(state, pagelogic::sondeParamsShown(state), boxes);
    case Pages::Times:
        return pagelogic::timesNext(state, pagelogic::timesShown(state), boxes);
    case Pages::MET:
        passMet(state, notice);
        break;
    case Pages::SpComms:
        passSpComms(state, options.createMap);
        break;
    case Pages::GOES:
        return pagelogic::goesNext(state, pagelogic::goesShown(state), boxes);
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
