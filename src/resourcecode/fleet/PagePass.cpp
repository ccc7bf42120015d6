#include "PagePass.h"

#include "CodeLibrary.h"
#include "CommsSetup.h"
#include "ConstStepsLogic.h"
#include "Duration.h"
#include "Errors.h"
#include "GoesSetup.h"
#include "MetSetup.h"
#include "MovementSetup.h"
#include "NumText.h"
#include "PageOrder.h"
#include "PassBoxes.h"
#include "SampleTimes.h"
#include "SondeSetup.h"
#include "StationFile.h"
#include "Steps.h"
#include "UserStepsLogic.h"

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
        steps::takeStoredDirection(state);
        return pagelogic::constStepsNext(state, pagelogic::constStepsShown(state), boxes);
    case Pages::UserSteps: {
        steps::takeStoredDirection(state);
        auto shown = pagelogic::userStepsShown(state);
        return pagelogic::userStepsNext(state, shown, boxes);
    }
    case Pages::SondeParams:
        passSondeParams(state);
        break;
    case Pages::Times:
        passTimes(state, notice);
        break;
    case Pages::MET:
        passMet(state, notice);
        break;
    case Pages::SpComms:
        passSpComms(state, options.createMap);
        break;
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
