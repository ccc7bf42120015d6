#include "reports/Overview.h"

#include "programs/MetProgram.h"
#include "store/StoreValues.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/NumText.h"
#include "text/PathText.h"

namespace halverd {

namespace sv = storevalues;

namespace {

const std::string kStarRule = std::string(68, '*') + "\n";
const std::string kDashRule = std::string(46, '-') + "\n";

std::string flag(bool value)
{
    return value ? "Yes" : "No";
}

// Readers of the store by dictionary, so that every error names where the
// value lives.
struct Store {
    const WizState& s;
    const std::string& wiz(const std::string& k) const { return sv::text(s.WIZARDDEFS, "WIZARDDEFS", k); }
    const std::string& pfl(const std::string& k) const { return sv::text(s.PROFILERDEFS, "PROFILERDEFS", k); }
    const std::string& met(const std::string& k) const { return sv::text(s.METDEFS, "METDEFS", k); }
    const std::string& mb(const std::string& k) const { return sv::text(s.MODBUSDEFS, "MODBUSDEFS", k); }
    const std::string& goes(const std::string& k) const { return sv::text(s.GOESDEFS, "GOESDEFS", k); }
    const std::string& lab(const std::string& k) const { return sv::text(s.LABVIEWDEFS, "LABVIEWDEFS", k); }
};

template <class Table>
std::size_t indexInto(const Table& table, long long index, const std::string& what)
{
    return sv::tableIndex(index, table.size(), what);
}

std::string metLocation(const WizState& state, const Vars& vars)
{
    return pathtext::forFile(metProgramPath(vars.path, Store{state}.wiz("metloggertype")));
}

// The three indices into REFDESC of the Profile section.
struct References {
    std::size_t depth, start, end;
};

References references(const WizState& state, const Vars& vars)
{
    std::size_t r = 2;
    if (vars.hasDatum == 0)
        r = 0;
    else if (vars.hasDatum == 1 && sv::decimal(state.PROFILERDEFS, "PROFILERDEFS", "PFL_DatumDistance") == 0.0)
        r = 1;
    References refs{r, r, r};
    if (vars.StepType == wizdefs::StepType::UserDefined) {
        if (!(vars.hasDatum == 1 && vars.ProfDir == 1))
            refs.start = 0;
    } else if (vars.BotDepthType != 0) {
        refs.start = static_cast<std::size_t>(1 - vars.ProfDir);
        refs.end = static_cast<std::size_t>(vars.ProfDir);
    }
    return refs;
}

}  // namespace

std::string trackText(double waterCol, long long percent)
{
    double track = waterCol * (0.01 * static_cast<double>(percent));
    return numtext::shortest(numtext::roundHalfEven(track, 2));
}

std::string sondequestions(const std::string& timeText)
{
    std::string t;
    t += kStarRule;
    t += "Time Created:\t" + timeText + "\n\n";
    t += "Verify Before Deployment:\t\t\n";
    t += "\tSonde has batteries\t\n";
    t += "\tSonde parameter list and order matches parameters listed below\t\n";
    t += "\tInternal logging has been disabled on the sonde\t\n";
    t += "\tSonde has standard weight or brass anti-foul guard attached\t\n";
    t += kStarRule;
    t += "\n";
    return t;
}

std::string profileroverview(const WizState& state, const Vars& vars)
{
    using namespace wizdefs;
    const Store st{state};
    const std::size_t type = indexInto(DEPTHS, vars.BotDepthType, "BotDepthType (the bottom detection type)");
    const std::size_t dir = indexInto(DIRS, vars.ProfDir, "ProfDir (the profiling direction)");
    if (vars.StepType != wizdefs::StepType::Constant && vars.StepType != wizdefs::StepType::UserDefined)
        throw WizardError("The step type " + std::to_string(vars.StepType)
                          + " is neither constant-distance (0) nor user-defined (1).");
    const References refs = references(state, vars);
    const std::string& loggertype = st.wiz("loggertype");

    std::vector<std::string> steps;
    std::string start, end;
    if (vars.StepType == wizdefs::StepType::UserDefined) {
        long long count = sv::integer(state.WIZARDDEFS, "WIZARDDEFS", "stepNum");
        steps = sv::firstPieces(st.pfl("depthList"), count, "depthList of PROFILERDEFS", "stepNum of WIZARDDEFS");
        std::vector<std::string> all = sv::splitAtComma(st.pfl("depthList"));
        if (all.empty())
            throw WizardError("The setting depthList of PROFILERDEFS is empty: the user-defined steps have no depths.");
        start = all.front();
        end = all.back();
    } else {
        start = st.pfl("PFL_Start_Depth_X");
        end = st.pfl("PFL_End_Depth_X");
    }

    std::string t;
    t += kStarRule;
    t += "\t\t\tProfile \t\t\n";
    t += kStarRule;
    t += "  Profile (" + loggertype + "):\t\t" + pathtext::forFile(profileProgramPath(vars.path, loggertype)) + "\n";
    t += "  Selected Depth Type:\t\t" + std::string(DEPTHS[type].label) + "\n";
    t += "  Profiling Direction:\t\t" + std::string(DIRS[dir]) + "\n";
    t += "  Cable Length:\t\t\t" + st.pfl("PFL_Cable_length") + " meter(s) \n";
    t += "  Depth Reference:\t\t" + std::string(REFDESC[refs.depth]) + "\n";
    if (refs.depth == 2)
        t += "  Datum Distance:\t\t" + st.pfl("PFL_DatumDistance") + " meter(s) \n";
    if (vars.BotDepthType == 2) {
        t += "  Winch Height:\t\t\t" + st.pfl("PFL_WinchHeight") + " meter(s) \n";
        t += "  Fixed Reference Sonde Depth:\t" + st.pfl("PFL_FixedRefDistFromBottom") + " meter(s) from Bottom \n";
        if (vars.StepType == wizdefs::StepType::UserDefined)
            t += "  Fixed Reference Sonde Delta:\t" + st.pfl("PFL_FixedRefSonde_Delta") + " meter(s) \n";
    }
    if (vars.BotDepthType == 3) {
        t += "  Winch Height:\t\t\t" + st.pfl("PFL_WinchHeight") + " meter(s) \n";
        t += "  Radar Height:\t\t\t" + st.pfl("RADAR_Height") + " meter(s) \n";
    }
    t += "  Max Water Column Height:\t" + st.wiz("waterCol") + " meter(s) \n";
    t += "  Start Depth:\t\t\t" + start + " meter(s) from " + std::string(REFDESC[refs.start]) + "\n";
    t += "  End Depth:\t\t\t" + end + " meter(s) from " + std::string(REFDESC[refs.end]) + "\n";
    t += "  Park Depth:\t\t\t" + st.pfl("PFL_Park_Depth_X") + " meter(s) from " + std::string(REFDESC[refs.depth])
         + "\n";
    if (vars.BotDepthType != 0)
        t += "  Safety Distance:\t\t\t" + st.pfl("PFL_Safety_Distance") + " meter(s) from Bottom \n";
    if (vars.StepType == wizdefs::StepType::Constant)
        t += "  Distance per Step:\t\t" + st.pfl("PFL_Step_Distance") + " meter(s) \n";
    t += "  Number of Steps per profile:\t~ " + st.wiz("stepNum") + " steps\n";
    t += "  Estimated time per profile:\t~ " + std::to_string(vars.ProfDur) + " minutes\n";
    t += "  Daily Profiles:\t\t\t" + st.wiz("profileNum") + " (every " + st.pfl("PFL_INTVL_Time") + " minutes)\n";
    t += "  Profile Start Offset:\t\t" + st.pfl("PFL_INTVL_Offset") + " minutes\n";
    t += "\n";
    if (vars.BotDepthType != 0) {
        double water = sv::decimal(state.WIZARDDEFS, "WIZARDDEFS", "waterCol");
        long long percent = sv::integer(state.PROFILERDEFS, "PROFILERDEFS", "PFL_PercentCheckDepth");
        t += "  Actively track bottom after:\t" + st.pfl("PFL_PercentCheckDepth") + "% of water depth (~"
             + trackText(water, percent) + " meter(s))\n";
    }
    if (vars.StepType == wizdefs::StepType::UserDefined) {
        t += "\n" + kDashRule + "  Step List\n\n";
        for (std::size_t k = 0; k < steps.size(); ++k)
            t += "  \tStep (" + std::to_string(k + 1) + "): " + steps[k] + " meter(s)\n";
        t += "\n" + kDashRule + "\n";
    }
    if (!vars.hasGOES)
        t += "\n  " + vars.telemetrytimes + "\n";
    t += "\n";
    return t;
}

std::string sondeoverview(const WizState& state, const Vars& vars)
{
    const Store st{state};
    long long family = sv::integer(state.PROFILERDEFS, "PROFILERDEFS", "PFL_SondeType");
    std::size_t f = indexInto(wizdefs::SONDETYPE, family, "PFL_SondeType of PROFILERDEFS");
    long long count = sv::integer(state.PROFILERDEFS, "PROFILERDEFS", "SDI_Output_Num");
    auto ids =
        sv::firstPieces(st.lab("ProfileOrder"), count, "ProfileOrder of LABVIEWDEFS", "SDI_Output_Num of PROFILERDEFS");
    auto names = sv::firstPieces(vars.ParamNames, count, "ParamNames (the sonde parameter names)",
                                 "SDI_Output_Num of PROFILERDEFS");

    std::string t;
    t += kStarRule;
    t += "\t\t" + std::string(wizdefs::SONDETYPE[f]) + " Sonde \t\t\n";
    t += kStarRule;
    t += "  Sonde parameter report output:\n";
    for (std::size_t k = 0; k < ids.size(); ++k)
        t += "  \t(" + ids[k] + ")\t" + names[k] + " \n";
    t += "\n";
    t += "  Parked Sonde Sample Interval:\t" + st.pfl("SDI_HR_INTVL_Time")
         + " Minutes, Offset: " + st.pfl("SDI_HR_INTVL_Offset") + " Minute(s)\n";
    t += "  Wipe on every step:\t\t" + flag(vars.Stepwipe) + "\n";
    t += "  Stabilize on every step:\t\t" + flag(vars.StepStabilize) + "\n";
    t += "  Wipe on every hourly read:\t" + flag(vars.Parkwipe) + "\n";
    t += "  Stabilize on every hourly read:\t" + flag(vars.ParkStabilize) + "\n";
    t += "  Stabilization period:\t\t" + st.pfl("PFL_StabDelay") + " seconds\n";
    t += "\n";
    return t;
}

std::string metoverview(const WizState& state, const Vars& vars)
{
    const Store st{state};
    std::string t;
    t += kStarRule;
    t += "\t\t\t Met \t\t\n";
    t += kStarRule;
    if (!vars.hasMet) {
        t += "  No Meterological Sensors\t\t\n";
        return t;
    }
    long long suiteType = sv::integer(state.WIZARDDEFS, "WIZARDDEFS", "metsuitetype");
    std::size_t suite = indexInto(wizdefs::SUITES, suiteType, "metsuitetype of WIZARDDEFS");
    const OrderedDict& met = state.METDEFS;

    t += "  Met (" + st.wiz("metloggertype") + "):\t\t" + metLocation(state, vars) + "\n";
    t += "  Met Suite Type:\t\t\t" + std::string(wizdefs::SUITES[suite].name) + "\n";
    t += "  Sample Interval:\t\t\t" + st.met("MET_INTVL_Time") + "\n";
    t += "  Sample Offset:\t\t\t" + st.met("MET_INTVL_Offset") + "\n";
    t += "  Sample Duration:\t\t" + st.met("MET_Duration") + "\n";
    if (suiteType != 0) {
        if (auto coeff = met.find("MET_solarRadiationCoeff"))
            t += "  Solar Radiation Coefficient:\t" + *coeff + " (mult=" + st.wiz("solarConstMult")
                 + " R=" + st.wiz("solarResistor") + ")\n";
        else
            t += "  No Solar Radiation Sensor\n";
        if (auto gain = met.find("MET_BarometerCoeff")) {
            t += "  Barometer Coefficient (Gain):\t" + *gain + "\n";
            if (auto offset = met.find("MET_BarometerOffset"))
                t += "  Barometer Offset:\t\t" + *offset + "\n";
            else
                t += "  No Barometer\n";
        } else {
            t += "  No Barometer\n";
        }
    }
    auto compass = met.find("MET_HasCompass");
    if (compass && (*compass == "0" || *compass == "1"))
        t += "  Has Compass:\t\t\t" + std::string(*compass == "1" ? "Yes" : "No") + "\n";
    else
        t += "  No Compass\n";
    return t;
}

std::string modbusoverview(const WizState& state, const Vars& vars)
{
    const Store st{state};
    std::size_t protocol =
        indexInto(wizdefs::MODPROT, sv::integer(state.MODBUSDEFS, "MODBUSDEFS", "MB_Type"), "MB_Type of MODBUSDEFS");
    std::size_t size = indexInto(wizdefs::MODDT, sv::integer(state.MODBUSDEFS, "MODBUSDEFS", "MB_DataType"),
                                 "MB_DataType of MODBUSDEFS");
    std::string t;
    t += "\n";
    t += kStarRule;
    t += "\t\t\tSCADA/Modbus \t\t\n";
    t += kStarRule;
    t += "  Met/Modbus (" + st.wiz("metloggertype") + "):\t" + metLocation(state, vars) + "\n";
    t += "  Modbus Slave ID:\t\t" + st.mb("MB_SlaveID") + "\n";
    t += "  Modbus Protocol:\t\t" + std::string(wizdefs::MODPROT[protocol]) + "\n";
    t += "  Modbus Data Type:\t\t" + std::string(wizdefs::MODDT[size]) + "\n";
    if (st.mb("MB_Type") == "0")
        t += "  Modbus Baud:\t\t\t" + st.mb("MB_Baud") + "\n";
    t += "  Parameter Order:\t\t" + st.mb("MB_PFL_PARAM") + "\n";
    return t;
}

std::string goesoverview(const WizState& state, const Vars& vars)
{
    const Store st{state};
    std::size_t format = indexInto(wizdefs::GOESDATATYPE, sv::integer(state.GOESDEFS, "GOESDEFS", "GOES_TX_Type"),
                                   "GOES_TX_Type of GOESDEFS");
    std::string t;
    t += "\n";
    t += kStarRule;
    t += "\t\t\t  GOES \t\t\n";
    t += kStarRule;
    t += "  Met/GOES (" + st.wiz("metloggertype") + "):\t" + metLocation(state, vars) + "\n";
    t += "  Transmitter ID:\t\t\t" + st.goes("GOES_ID") + "\n";
    t += "  Message Window:\t\t" + st.goes("GOES_TxTime") + "\n";
    t += "  Data Type:\t\t\t" + std::string(wizdefs::GOESDATATYPE[format].label) + "\n";
    t += "  Self Timed Channel:\t\t" + st.goes("GOES_ST_Channel") + "\n";
    t += "  Self Timed Baud:\t\t" + st.goes("GOES_ST_Baud") + "\n";
    t += "  Self Timed Interval:\t\t" + st.goes("GOES_ST_Intvl") + "\n";
    t += "  Self Timed Offset:\t\t" + st.goes("GOES_ST_Offset") + "\n";
    t += "  Random TX Channel:\t\t" + st.goes("GOES_R_Channel") + "\n";
    t += "  Random TX Baud:\t\t" + st.goes("GOES_R_Baud") + "\n";
    t += "  Random TX Interval:\t\t" + st.goes("GOES_R_Intvl") + "\n";
    t += "\n";
    return t;
}

std::string createoverview(const WizState& state, const Vars& vars, const TimeSource& now)
{
    std::string t = sondequestions(now ? now() : localTimeText());
    t += profileroverview(state, vars);
    t += sondeoverview(state, vars);
    t += metoverview(state, vars);
    if (vars.hasModbus)
        t += modbusoverview(state, vars);
    if (vars.hasGOES)
        t += goesoverview(state, vars);
    return t;
}

std::filesystem::path overviewPath(const std::filesystem::path& basePath)
{
    return withSuffix(basePath, "_Overview.txt");
}

std::vector<std::string> overviewFileLines(const std::string& overview)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : overview) {
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c == '\t') {
            line += "  ";
        } else {
            line += c;
        }
    }
    // Text after the last line end (there is none in a report) is kept too.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

}  // namespace halverd
