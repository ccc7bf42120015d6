/*
 * Builds the plain-text report on a station's settings as one string. createoverview joins the
 * parts in a fixed order: checklist, profile, sonde and met, then Modbus and GOES when the flags
 * in vars ask for them. The section functions read the store and vars without changing either, and
 * look up stored type and format codes in label tables through indexInto. The string uses tabs and
 * LF throughout; overviewFileLines turns it into separate lines with spaces in place of the tabs.
 */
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

// Turns a signed index, as the store or vars holds it, into one usable as a subscript. The size is
// asked of the table itself, so the limit follows when a table gains entries.
template <class Table>
std::size_t indexInto(const Table& table, long long index, const std::string& what)
{
    return sv::tableIndex(index, table.size(), what);
}

// Shared by the met, Modbus and GOES sections, so that all three name the same program path.
std::string metLocation(const WizState& state, const Vars& vars)
{
    return pathtext::forFile(metProgramPath(vars.path, sv::text(state, keys::wizard::metloggertype)));
}

// The three indices into REFDESC of the Profile section.
struct References {
    std::size_t depth, start, end;
};

// Works out which REFDESC entry each depth is measured from. It has no range checks of its own:
// ProfDir must be 0 or 1, since 2 would make 1 - ProfDir negative and the cast would turn that
// into a huge index.
References references(const WizState& state, const Vars& vars)
{
    std::size_t r = 2;
    // hasDatum 0 gives index 0, hasDatum 1 with a distance of exactly 0 gives 1, and the rest stay
    // at 2. The distance is read as a number only when hasDatum is 1.
    if (vars.hasDatum == 0)
        r = 0;
    else if (vars.hasDatum == 1 && sv::decimal(state, keys::profiler::PFL_DatumDistance) == 0.0)
        r = 1;
    References refs{r, r, r};
    // For user-defined steps only the start can differ from the common index: it falls back to 0
    // unless there is a datum and ProfDir is 1.
    if (vars.StepType == wizdefs::StepType::UserDefined) {
        if (!(vars.hasDatum == 1 && vars.ProfDir == 1))
            refs.start = 0;
    } else if (vars.BotDepthType != 0) {
        // For constant steps the direction swaps the two ends: ProfDir 0 gives start 1 and end 0,
        // ProfDir 1 gives start 0 and end 1. With bottom type 0 this branch is not reached and all
        // three indices stay equal.
        refs.start = static_cast<std::size_t>(1 - vars.ProfDir);
        refs.end = static_cast<std::size_t>(vars.ProfDir);
    }
    return refs;
}

}  // namespace

// Gives the share of the water column as text, rounded to two decimals with ties going to the even
// digit. Example: a column of 10.5 and 80 percent give 10.5 * 0.8, shown as 8.4.
std::string trackText(double waterCol, long long percent)
{
    double track = waterCol * (0.01 * static_cast<double>(percent));
    return numtext::shortest(numtext::roundHalfEven(track, 2));
}

// Takes the time as ready text and not from a clock, so the same argument gives the same block.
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
    // The bottom type, direction and step type are checked before references is called, because it
    // derives its indices from these values untested and treats any step type other than
    // user-defined as constant.
    const std::size_t type = indexInto(DEPTHS, vars.BotDepthType, "BotDepthType (the bottom detection type)");
    const std::size_t dir = indexInto(DIRS, vars.ProfDir, "ProfDir (the profiling direction)");
    if (vars.StepType != wizdefs::StepType::Constant && vars.StepType != wizdefs::StepType::UserDefined)
        throw WizardError("The step type " + std::to_string(vars.StepType)
                          + " is neither constant-distance (0) nor user-defined (1).");
    const References refs = references(state, vars);
    const std::string& loggertype = sv::text(state, keys::wizard::loggertype);

    // Stays empty for constant steps; the step list at the end is printed under the same condition
    // that fills it.
    std::vector<std::string> steps;
    std::string start, end;
    if (vars.StepType == wizdefs::StepType::UserDefined) {
        long long count = sv::integer(state, keys::wizard::stepNum);
        steps = sv::firstPieces(sv::text(state, keys::profiler::depthList), count, sv::where(keys::profiler::depthList),
                                sv::where(keys::wizard::stepNum));
        // Splits the whole list a second time: the end depth is the last piece of depthList
        // itself, not the last entry of steps.
        std::vector<std::string> all = sv::splitAtComma(sv::text(state, keys::profiler::depthList));
        // Must come before front() and back(), which are undefined on an empty vector.
        if (all.empty())
            throw WizardError("The setting depthList of PROFILERDEFS is empty: the user-defined steps have no depths.");
        start = all.front();
        end = all.back();
    } else {
        start = sv::text(state, keys::profiler::PFL_Start_Depth_X);
        end = sv::text(state, keys::profiler::PFL_End_Depth_X);
    }

    std::string t;
    t += kStarRule;
    t += "\t\t\tProfile \t\t\n";
    t += kStarRule;
    t += "  Profile (" + loggertype + "):\t\t" + pathtext::forFile(profileProgramPath(vars.path, loggertype)) + "\n";
    t += "  Selected Depth Type:\t\t" + std::string(DEPTHS[type].label) + "\n";
    t += "  Profiling Direction:\t\t" + std::string(DIRS[dir]) + "\n";
    t += "  Cable Length:\t\t\t" + sv::text(state, keys::profiler::PFL_Cable_length) + " meter(s) \n";
    t += "  Depth Reference:\t\t" + std::string(REFDESC[refs.depth]) + "\n";
    // Index 2 is the case in which the distance matters: a datum at 0.5 prints this line, while a
    // datum at 0 has index 1 and no datum at all has index 0, and both leave it out.
    if (refs.depth == 2)
        t += "  Datum Distance:\t\t" + sv::text(state, keys::profiler::PFL_DatumDistance) + " meter(s) \n";
    // The bottom type decides which extra lines appear: 2 brings the winch height and the fixed
    // reference lines, 3 the winch and radar heights. Type 0 has neither, and also lacks the
    // safety distance and bottom tracking lines further down.
    if (vars.BotDepthType == 2) {
        t += "  Winch Height:\t\t\t" + sv::text(state, keys::profiler::PFL_WinchHeight) + " meter(s) \n";
        t += "  Fixed Reference Sonde Depth:\t" + sv::text(state, keys::profiler::PFL_FixedRefDistFromBottom)
             + " meter(s) from Bottom \n";
        if (vars.StepType == wizdefs::StepType::UserDefined)
            t += "  Fixed Reference Sonde Delta:\t" + sv::text(state, keys::profiler::PFL_FixedRefSonde_Delta)
                 + " meter(s) \n";
    }
    if (vars.BotDepthType == 3) {
        t += "  Winch Height:\t\t\t" + sv::text(state, keys::profiler::PFL_WinchHeight) + " meter(s) \n";
        t += "  Radar Height:\t\t\t" + sv::text(state, keys::profiler::RADAR_Height) + " meter(s) \n";
    }
    t += "  Max Water Column Height:\t" + sv::text(state, keys::wizard::waterCol) + " meter(s) \n";
    // Start and end each have their own reference, while the park depth uses the common one.
    // Example: constant steps with bottom type 1 and ProfDir 0 print the start with REFDESC[1] and
    // the end with REFDESC[0].
    t += "  Start Depth:\t\t\t" + start + " meter(s) from " + std::string(REFDESC[refs.start]) + "\n";
    t += "  End Depth:\t\t\t" + end + " meter(s) from " + std::string(REFDESC[refs.end]) + "\n";
    t += "  Park Depth:\t\t\t" + sv::text(state, keys::profiler::PFL_Park_Depth_X) + " meter(s) from "
         + std::string(REFDESC[refs.depth]) + "\n";
    if (vars.BotDepthType != 0)
        t += "  Safety Distance:\t\t\t" + sv::text(state, keys::profiler::PFL_Safety_Distance)
             + " meter(s) from Bottom \n";
    if (vars.StepType == wizdefs::StepType::Constant)
        t += "  Distance per Step:\t\t" + sv::text(state, keys::profiler::PFL_Step_Distance) + " meter(s) \n";
    t += "  Number of Steps per profile:\t~ " + sv::text(state, keys::wizard::stepNum) + " steps\n";
    // ProfDur is a number held in vars and needs converting; the settings around it are printed as
    // the text in the store.
    t += "  Estimated time per profile:\t~ " + std::to_string(vars.ProfDur) + " minutes\n";
    t += "  Daily Profiles:\t\t\t" + sv::text(state, keys::wizard::profileNum) + " (every "
         + sv::text(state, keys::profiler::PFL_INTVL_Time) + " minutes)\n";
    t += "  Profile Start Offset:\t\t" + sv::text(state, keys::profiler::PFL_INTVL_Offset) + " minutes\n";
    t += "\n";
    if (vars.BotDepthType != 0) {
        // Both settings are needed as numbers only for the computed depth, so they are read inside
        // this branch and a station with bottom type 0 does not depend on them.
        double water = sv::decimal(state, keys::wizard::waterCol);
        long long percent = sv::integer(state, keys::profiler::PFL_PercentCheckDepth);
        t += "  Actively track bottom after:\t" + sv::text(state, keys::profiler::PFL_PercentCheckDepth)
             + "% of water depth (~" + trackText(water, percent) + " meter(s))\n";
    }
    if (vars.StepType == wizdefs::StepType::UserDefined) {
        t += "\n" + kDashRule + "  Step List\n\n";
        // Steps are numbered from 1 for the reader, although k starts at 0.
        for (std::size_t k = 0; k < steps.size(); ++k)
            t += "  \tStep (" + std::to_string(k + 1) + "): " + steps[k] + " meter(s)\n";
        t += "\n" + kDashRule + "\n";
    }
    // With GOES this line is left out; goesoverview prints its own intervals and offset.
    if (!vars.hasGOES)
        t += "\n  " + vars.telemetrytimes + "\n";
    t += "\n";
    return t;
}

std::string sondeoverview(const WizState& state, const Vars& vars)
{
    long long family = sv::integer(state, keys::profiler::PFL_SondeType);
    std::size_t f = indexInto(wizdefs::SONDETYPE, family, sv::where(keys::profiler::PFL_SondeType));
    long long count = sv::integer(state, keys::profiler::SDI_Output_Num);
    // The ids and the names are cut with the same count because they are paired by position:
    // ids[k] is printed beside names[k]. The loop below runs over ids and indexes names with the
    // same k, so the two must stay equally long.
    auto ids = sv::firstPieces(sv::text(state, keys::labview::ProfileOrder), count,
                               sv::where(keys::labview::ProfileOrder), sv::where(keys::profiler::SDI_Output_Num));
    auto names = sv::firstPieces(vars.ParamNames, count, "ParamNames (the sonde parameter names)",
                                 sv::where(keys::profiler::SDI_Output_Num));

    std::string t;
    t += kStarRule;
    t += "\t\t" + std::string(wizdefs::SONDETYPE[f]) + " Sonde \t\t\n";
    t += kStarRule;
    t += "  Sonde parameter report output:\n";
    for (std::size_t k = 0; k < ids.size(); ++k)
        t += "  \t(" + ids[k] + ")\t" + names[k] + " \n";
    t += "\n";
    t += "  Parked Sonde Sample Interval:\t" + sv::text(state, keys::profiler::SDI_HR_INTVL_Time)
         + " Minutes, Offset: " + sv::text(state, keys::profiler::SDI_HR_INTVL_Offset) + " Minute(s)\n";
    // The two Step flags answer for the lines about every step, the two Park flags for the lines
    // about the hourly read.
    t += "  Wipe on every step:\t\t" + flag(vars.Stepwipe) + "\n";
    t += "  Stabilize on every step:\t\t" + flag(vars.StepStabilize) + "\n";
    t += "  Wipe on every hourly read:\t" + flag(vars.Parkwipe) + "\n";
    t += "  Stabilize on every hourly read:\t" + flag(vars.ParkStabilize) + "\n";
    t += "  Stabilization period:\t\t" + sv::text(state, keys::profiler::PFL_StabDelay) + " seconds\n";
    t += "\n";
    return t;
}

std::string metoverview(const WizState& state, const Vars& vars)
{
    std::string t;
    t += kStarRule;
    t += "\t\t\t Met \t\t\n";
    t += kStarRule;
    // The heading is already in t, so a station without met sensors still shows the section with
    // this one line. Returning here also means that no met setting is read for it.
    if (!vars.hasMet) {
        t += "  No Meterological Sensors\t\t\n";
        return t;
    }
    long long suiteType = sv::integer(state, keys::wizard::metsuitetype);
    std::size_t suite = indexInto(wizdefs::SUITES, suiteType, sv::where(keys::wizard::metsuitetype));

    t += "  Met (" + sv::text(state, keys::wizard::metloggertype) + "):\t\t" + metLocation(state, vars) + "\n";
    t += "  Met Suite Type:\t\t\t" + std::string(wizdefs::SUITES[suite].name) + "\n";
    t += "  Sample Interval:\t\t\t" + sv::text(state, keys::met::MET_INTVL_Time) + "\n";
    t += "  Sample Offset:\t\t\t" + sv::text(state, keys::met::MET_INTVL_Offset) + "\n";
    t += "  Sample Duration:\t\t" + sv::text(state, keys::met::MET_Duration) + "\n";
    // Suite type 0 gets no solar or barometer lines at all. For the other suites a missing solar
    // coefficient is stated in words, and the multiplier and resistor are looked up only when
    // there is a coefficient to print beside them.
    if (suiteType != 0) {
        if (auto coeff = state.find(keys::met::MET_solarRadiationCoeff))
            t += "  Solar Radiation Coefficient:\t" + *coeff + " (mult=" + sv::text(state, keys::wizard::solarConstMult)
                 + " R=" + sv::text(state, keys::wizard::solarResistor) + ")\n";
        else
            t += "  No Solar Radiation Sensor\n";
        if (auto gain = state.find(keys::met::MET_BarometerCoeff)) {
            t += "  Barometer Coefficient (Gain):\t" + *gain + "\n";
            if (auto offset = state.find(keys::met::MET_BarometerOffset))
                t += "  Barometer Offset:\t\t" + *offset + "\n";
            else
                t += "  No Barometer\n";
        } else {
            t += "  No Barometer\n";
        }
    }
    // Three results are possible: "1" prints "Has Compass" with Yes, "0" prints it with No, and a
    // missing key or any other text prints "No Compass".
    auto compass = state.find(keys::met::MET_HasCompass);
    if (compass && (*compass == "0" || *compass == "1"))
        t += "  Has Compass:\t\t\t" + std::string(*compass == "1" ? "Yes" : "No") + "\n";
    else
        t += "  No Compass\n";
    return t;
}

std::string modbusoverview(const WizState& state, const Vars& vars)
{
    // Both codes are looked up before any text is built; the labels found are used further down.
    std::size_t protocol =
        indexInto(wizdefs::MODPROT, sv::integer(state, keys::modbus::MB_Type), sv::where(keys::modbus::MB_Type));
    std::size_t size =
        indexInto(wizdefs::MODDT, sv::integer(state, keys::modbus::MB_DataType), sv::where(keys::modbus::MB_DataType));
    std::string t;
    // The blank line is added here because metoverview ends without one.
    t += "\n";
    t += kStarRule;
    t += "\t\t\tSCADA/Modbus \t\t\n";
    t += kStarRule;
    t += "  Met/Modbus (" + sv::text(state, keys::wizard::metloggertype) + "):\t" + metLocation(state, vars) + "\n";
    t += "  Modbus Slave ID:\t\t" + sv::text(state, keys::modbus::MB_SlaveID) + "\n";
    t += "  Modbus Protocol:\t\t" + std::string(wizdefs::MODPROT[protocol]) + "\n";
    t += "  Modbus Data Type:\t\t" + std::string(wizdefs::MODDT[size]) + "\n";
    // The baud line belongs to protocol 0 alone, tested on the stored text and not on the index
    // found above.
    if (sv::text(state, keys::modbus::MB_Type) == "0")
        t += "  Modbus Baud:\t\t\t" + sv::text(state, keys::modbus::MB_Baud) + "\n";
    t += "  Parameter Order:\t\t" + sv::text(state, keys::modbus::MB_PFL_PARAM) + "\n";
    return t;
}

std::string goesoverview(const WizState& state, const Vars& vars)
{
    // GOES_TX_Type is the one setting decoded here. The channels, bauds and times are printed as
    // the store holds them, with no unit added.
    std::size_t format = indexInto(wizdefs::GOESDATATYPE, sv::integer(state, keys::goes::GOES_TX_Type),
                                   sv::where(keys::goes::GOES_TX_Type));
    std::string t;
    // Separates this section from the one before, since neither metoverview nor modbusoverview
    // ends with a blank line.
    t += "\n";
    t += kStarRule;
    t += "\t\t\t  GOES \t\t\n";
    t += kStarRule;
    t += "  Met/GOES (" + sv::text(state, keys::wizard::metloggertype) + "):\t" + metLocation(state, vars) + "\n";
    t += "  Transmitter ID:\t\t\t" + sv::text(state, keys::goes::GOES_ID) + "\n";
    t += "  Message Window:\t\t" + sv::text(state, keys::goes::GOES_TxTime) + "\n";
    t += "  Data Type:\t\t\t" + std::string(wizdefs::GOESDATATYPE[format].label) + "\n";
    t += "  Self Timed Channel:\t\t" + sv::text(state, keys::goes::GOES_ST_Channel) + "\n";
    t += "  Self Timed Baud:\t\t" + sv::text(state, keys::goes::GOES_ST_Baud) + "\n";
    t += "  Self Timed Interval:\t\t" + sv::text(state, keys::goes::GOES_ST_Intvl) + "\n";
    t += "  Self Timed Offset:\t\t" + sv::text(state, keys::goes::GOES_ST_Offset) + "\n";
    t += "  Random TX Channel:\t\t" + sv::text(state, keys::goes::GOES_R_Channel) + "\n";
    t += "  Random TX Baud:\t\t" + sv::text(state, keys::goes::GOES_R_Baud) + "\n";
    t += "  Random TX Interval:\t\t" + sv::text(state, keys::goes::GOES_R_Intvl) + "\n";
    t += "\n";
    return t;
}

std::string createoverview(const WizState& state, const Vars& vars, const TimeSource& now)
{
    // An empty time source falls back to the local time. Passing one that returns a fixed text
    // makes the whole report repeatable for the same state and vars.
    std::string t = sondequestions(now ? now() : localTimeText());
    t += profileroverview(state, vars);
    t += sondeoverview(state, vars);
    t += metoverview(state, vars);
    // The two flags are tested separately, so a station with both set gets both sections, Modbus
    // first.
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

// Splits the report at each LF; the entries themselves carry no line end. Two LFs in a row give an
// empty entry, so blank lines survive: "\tSonde\n\n" becomes "  Sonde" and "".
std::vector<std::string> overviewFileLines(const std::string& overview)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : overview) {
        if (c == '\n') {
            lines.push_back(std::move(line));
            // Needed after the move, which leaves the string valid but with unspecified content;
            // without it the next line could begin with leftovers.
            line.clear();
        } else if (c == '\t') {
            // A tab becomes two spaces wherever it stands, with no regard to tab stops, so columns
            // aligned by tabs in the string need not line up in these lines.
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
