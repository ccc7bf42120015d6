/*
 * Checks the plain-text station report that createoverview builds from a WizState, and the small
 * helpers for its tracking figure and its file lines. The tests start from one everyday station,
 * change the settings under study, and render the report under a fixed clock so that the text is
 * repeatable. One test compares the whole report; others compare the closing section as a block,
 * or look for single lines that must or must not appear. The table-driven tests get a setup
 * function per case, which runs on a new station before the report is made. The refusal cases
 * expect a WizardError whose text names the offending key.
 */
#include "reports/Overview.h"
#include "core/CoreFixture.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

using namespace halverd;
using halverd::testing::splitLines;

namespace {

// The rule above and below each section title, 68 characters wide. The expected texts are joined
// from it, so a change in the report's rule width shows up in each block comparison.
const std::string kStars = std::string(68, '*');
// The shorter rule of 46 dashes that goes with the step list; it is looked for only in the case
// with user-given steps.
const std::string kDashes = std::string(46, '-');

// A depth-sounder station with constant-distance steps, top to bottom, no
// datum, no met and no telemetry: the everyday case.
WizState soundingStation()
{
    // The flags in vars select which lines appear, while the DEFS stores hold their values as
    // text, which is why 25.5 and 2.0 come out with the digits given here. Values not set here,
    // such as the cable length of 50.00, still appear in the report and so come from defaults.
    WizState s;
    s.vars.path = "C:/sites/lake1";
    s.vars.BotDepthType = 1;
    s.vars.StepType = 0;
    s.vars.ProfDir = 1;
    s.vars.hasDatum = 0;
    s.vars.ProfDur = 42;
    // The three names pair by position with the three entries of ProfileOrder below: Temp_C with
    // 1, pH with 18, Vert_Pos_m with 240. Changing the length of one list means changing the
    // other, since too few names is an error.
    s.vars.ParamNames = "Temp_C,pH,Vert_Pos_m";
    s.vars.telemetrytimes = "Telemetry off from 01:00 to 05:00";
    s.vars.Stepwipe = true;
    s.WIZARDDEFS.set("loggertype", ".cr6");
    s.WIZARDDEFS.set("metloggertype", ".cr1x");
    // Together with PFL_PercentCheckDepth this yields the bottom-tracking figure: 80% of 25.5 is
    // 20.4.
    s.WIZARDDEFS.set("waterCol", "25.5");
    s.WIZARDDEFS.set("stepNum", "12");
    s.WIZARDDEFS.set("profileNum", "4");
    s.PROFILERDEFS.set("PFL_Start_Depth_X", "1.0");
    s.PROFILERDEFS.set("PFL_End_Depth_X", "2.0");
    s.PROFILERDEFS.set("PFL_Park_Depth_X", "3.0");
    s.PROFILERDEFS.set("PFL_Step_Distance", "2.0");
    s.PROFILERDEFS.set("PFL_INTVL_Time", "360");
    s.PROFILERDEFS.set("PFL_PercentCheckDepth", "80");
    s.PROFILERDEFS.set("SDI_Output_Num", "3");
    s.LABVIEWDEFS.set("ProfileOrder", "1,18,240");
    return s;
}

std::string report(const WizState& s)
{
    // The clock is passed in as a function, so the "Time Created" line holds this constant instead
    // of the time of the run. Without it no comparison of the whole text could hold.
    return createoverview(s, s.vars, [] { return std::string("2024/03/05 07:09:02"); });
}

std::vector<std::string> lines(const WizState& s)
{
    return splitLines(report(s));
}

// Compares entire lines, not parts of them: tabs and trailing blanks count. An expected line such
// as "  Distance per Step:\t\t2.0 meter(s) " must keep its last blank. The same strictness means
// that an "absent" entry with a typing slip would pass unnoticed, so copy such entries from a line
// known to appear.
bool hasLine(const std::vector<std::string>& all, const std::string& line)
{
    return std::find(all.begin(), all.end(), line) != all.end();
}

TEST(Overview, WholeReportOfAnEverydayStationCharacterForCharacter)
{
    // Pins the layout as well as the values: the number of tabs after each label, the blanks
    // before some line ends and the empty lines between sections. The Met section is still present
    // without a met station, reduced to a single line, whereas Modbus and GOES leave no trace when
    // their flags are off.
    const std::string expected = kStars
                                 + "\n"
                                   "Time Created:\t2024/03/05 07:09:02\n\n"
                                   "Verify Before Deployment:\t\t\n"
                                   "\tSonde has batteries\t\n"
                                   "\tSonde parameter list and order matches parameters listed below\t\n"
                                   "\tInternal logging has been disabled on the sonde\t\n"
                                   "\tSonde has standard weight or brass anti-foul guard attached\t\n"
                                 + kStars + "\n\n" + kStars + "\n\t\t\tProfile \t\t\n" + kStars
                                 + "\n"
                                   "  Profile (.cr6):\t\tC:/sites/lake1.cr6\n"
                                   "  Selected Depth Type:\t\tDepth Sounder\n"
                                   "  Profiling Direction:\t\tTop to Bottom\n"
                                   "  Cable Length:\t\t\t50.00 meter(s) \n"
                                   "  Depth Reference:\t\tSurface\n"
                                   "  Max Water Column Height:\t25.5 meter(s) \n"
                                   "  Start Depth:\t\t\t1.0 meter(s) from Surface\n"
                                   "  End Depth:\t\t\t2.0 meter(s) from Bottom\n"
                                   "  Park Depth:\t\t\t3.0 meter(s) from Surface\n"
                                   "  Safety Distance:\t\t\t0.5 meter(s) from Bottom \n"
                                   "  Distance per Step:\t\t2.0 meter(s) \n"
                                   "  Number of Steps per profile:\t~ 12 steps\n"
                                   "  Estimated time per profile:\t~ 42 minutes\n"
                                   "  Daily Profiles:\t\t\t4 (every 360 minutes)\n"
                                   "  Profile Start Offset:\t\t0 minutes\n"
                                   "\n"
                                   "  Actively track bottom after:\t80% of water depth (~20.4 meter(s))\n"
                                   "\n  Telemetry off from 01:00 to 05:00\n"
                                   "\n"
                                 + kStars + "\n\t\tTavro Sonde \t\t\n" + kStars
                                 + "\n"
                                   "  Sonde parameter report output:\n"
                                   "  \t(1)\tTemp_C \n"
                                   "  \t(18)\tpH \n"
                                   "  \t(240)\tVert_Pos_m \n"
                                   "\n"
                                   "  Parked Sonde Sample Interval:\t60 Minutes, Offset: 55 Minute(s)\n"
                                   "  Wipe on every step:\t\tYes\n"
                                   "  Stabilize on every step:\t\tNo\n"
                                   "  Wipe on every hourly read:\tNo\n"
                                   "  Stabilize on every hourly read:\tNo\n"
                                   "  Stabilization period:\t\t60 seconds\n"
                                   "\n"
                                 + kStars + "\n\t\t\t Met \t\t\n" + kStars
                                 + "\n"
                                   "  No Meterological Sensors\t\t\n";
    EXPECT_EQ(report(soundingStation()), expected);
}

TEST(Overview, TrackFigureRoundsTheExactProductToTwoDecimals)
{
    // A whole result keeps one decimal, and trailing zeros beyond that are dropped: 8.0, not 8 or
    // 8.00. For 12.34 at 75% the decimal product would be 9.255, but the nearest double to 12.34
    // lies slightly below it, so the exact product falls under the tie and gives 9.25.
    EXPECT_EQ(trackText(10.0, 80), "8.0");
    EXPECT_EQ(trackText(25.5, 80), "20.4");
    EXPECT_EQ(trackText(12.34, 75), "9.25");
    // 0.125 is exact in binary: the tie goes to the even digit.
    EXPECT_EQ(trackText(0.25, 50), "0.12");
    // 0.375 is an exact tie as well, this time between 0.37 and 0.38, and the even digit is the
    // upper one. With the case above, this rules out both "ties always down" and "ties always up".
    EXPECT_EQ(trackText(0.75, 50), "0.38");
}

// One configuration of the station: setup alters the everyday state in place, then the lines in
// present must be found and those in absent must not. Lines in neither list are not checked.
struct ProfileCase {
    const char* name;
    std::function<void(WizState&)> setup;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};
// GoogleTest finds this overload through the parameter's type, so it has to stay in the same
// namespace as ProfileCase. It makes a failing case print its name instead of the raw bytes of the
// struct.
void PrintTo(const ProfileCase& c, std::ostream* os)
{
    *os << c.name;
}

class OverviewProfileLines : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(OverviewProfileLines, ShowsTheLinesItsConfigurationCallsFor)
{
    // A new station for each case, so that no setup can affect the next one.
    WizState s = soundingStation();
    GetParam().setup(s);
    auto all = lines(s);
    // EXPECT rather than ASSERT lets the loop go on, so one run reports all missing lines of a
    // case.
    for (const auto& line : GetParam().present)
        EXPECT_TRUE(hasLine(all, line)) << "missing: " << line;
    for (const auto& line : GetParam().absent)
        EXPECT_FALSE(hasLine(all, line)) << "unexpected: " << line;
}

// The reference after a depth depends on several settings. With the sounder, top to bottom, the
// start is measured from the surface and the end from the bottom; bottom to top swaps the two.
// With user depth, type 0, both are from the surface, and the safety and tracking lines go away.
// Types 2 and 3 add a winch height. With GOES on, the telemetry line is left out even though its
// text is still set.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverviewProfileLines,
    ::testing::Values(
        ProfileCase{"DatumAtBottom",
                    [](WizState& s) {
                        // A datum at distance 0.0 is the bottom itself, so the reference reads
                        // "Bottom" and the distance line is dropped. The next case, at 1.5, shows
                        // both the word "Datum" and the distance.
                        s.vars.hasDatum = 1;
                        s.PROFILERDEFS.set("PFL_DatumDistance", "0.0");
                    },
                    {"  Depth Reference:\t\tBottom"},
                    {"  Datum Distance:\t\t0.0 meter(s) "}},
        ProfileCase{"DatumAboveBottom",
                    [](WizState& s) {
                        s.vars.hasDatum = 1;
                        s.PROFILERDEFS.set("PFL_DatumDistance", "1.5");
                    },
                    {"  Depth Reference:\t\tDatum", "  Datum Distance:\t\t1.5 meter(s) ",
                     "  Park Depth:\t\t\t3.0 meter(s) from Datum"},
                    {}},
        ProfileCase{"SounderBottomToTopSwapsReferences",
                    [](WizState& s) { s.vars.ProfDir = 0; },
                    {"  Profiling Direction:\t\tBottom to Top", "  Start Depth:\t\t\t1.0 meter(s) from Bottom",
                     "  End Depth:\t\t\t2.0 meter(s) from Surface"},
                    {}},
        ProfileCase{"UserDepthKeepsTheDepthReference",
                    [](WizState& s) { s.vars.BotDepthType = 0; },
                    {"  Start Depth:\t\t\t1.0 meter(s) from Surface", "  End Depth:\t\t\t2.0 meter(s) from Surface"},
                    {"  Safety Distance:\t\t\t0.5 meter(s) from Bottom ",
                     "  Actively track bottom after:\t80% of water depth (~20.4 meter(s))"}},
        ProfileCase{"UserStepsListEachStep",
                    [](WizState& s) {
                        // With StepType 1 the depths come from depthList: the first entry, 10,
                        // replaces the stored start depth of 1.0 and the last, 5, replaces the end
                        // depth of 2.0. The park depth is still the stored one.
                        s.vars.StepType = 1;
                        // Lowered from 12 to the number of entries in depthList, because a list
                        // shorter than stepNum is refused.
                        s.WIZARDDEFS.set("stepNum", "3");
                        s.PROFILERDEFS.set("depthList", "10,7.5,5");
                    },
                    {"  Start Depth:\t\t\t10 meter(s) from Surface", "  End Depth:\t\t\t5 meter(s) from Surface",
                     "  Park Depth:\t\t\t3.0 meter(s) from Surface", "  Step List", "  \tStep (1): 10 meter(s)",
                     "  \tStep (2): 7.5 meter(s)", "  \tStep (3): 5 meter(s)", kDashes},
                    {"  Distance per Step:\t\t2.0 meter(s) "}},
        ProfileCase{"UserStepsWithDatumTopToBottomKeepStartReference",
                    [](WizState& s) {
                        // Here the end depth takes the same reference as the start. The datum at
                        // 0.0 turns that into "Bottom" for both, although the sounder profile runs
                        // from top to bottom.
                        s.vars.StepType = 1;
                        s.vars.hasDatum = 1;
                        s.PROFILERDEFS.set("PFL_DatumDistance", "0.0");
                        s.WIZARDDEFS.set("stepNum", "2");
                        s.PROFILERDEFS.set("depthList", "1.0,4.0");
                    },
                    {"  Start Depth:\t\t\t1.0 meter(s) from Bottom", "  End Depth:\t\t\t4.0 meter(s) from Bottom"},
                    {}},
        ProfileCase{
            "FixedReferenceConstantSteps",
            [](WizState& s) { s.vars.BotDepthType = 2; },
            {"  Winch Height:\t\t\t2.00 meter(s) ", "  Fixed Reference Sonde Depth:\t1.00 meter(s) from Bottom "},
            {"  Fixed Reference Sonde Delta:\t0.00 meter(s) "}},
        ProfileCase{"FixedReferenceUserStepsShowsDelta",
                    [](WizState& s) {
                        // The delta line needs both settings: the case above has the same depth
                        // type with constant steps and must not show it.
                        s.vars.BotDepthType = 2;
                        s.vars.StepType = 1;
                        s.WIZARDDEFS.set("stepNum", "2");
                        s.PROFILERDEFS.set("depthList", "1.0,4.0");
                    },
                    {"  Fixed Reference Sonde Delta:\t0.00 meter(s) "},
                    {}},
        ProfileCase{"Radar",
                    [](WizState& s) { s.vars.BotDepthType = 3; },
                    {"  Winch Height:\t\t\t2.00 meter(s) ", "  Radar Height:\t\t\t0.000000 meter(s) "},
                    {}},
        ProfileCase{"GoesHasNoTelemetryLine",
                    [](WizState& s) { s.vars.hasGOES = true; },
                    {"  Self Timed Baud:\t\t300"},
                    {"  Telemetry off from 01:00 to 05:00"}}),
    halverd::testing::CaseName{});

TEST(Overview, MetSectionWithTheOptionalKeys)
{
    WizState s = soundingStation();
    s.vars.hasMet = true;
    // Suite 1 is printed as "Gill". The number is looked up in a table, so a value outside it is
    // an error, not an empty name.
    s.WIZARDDEFS.set("metsuitetype", "1");
    s.METDEFS.set("MET_solarRadiationCoeff", "12.5");
    // The gain is set without its offset on purpose: the report then shows the gain line and "No
    // Barometer" side by side. Adding MET_BarometerOffset further down replaces the latter with
    // the offset line.
    s.METDEFS.set("MET_BarometerCoeff", "0.24");
    s.METDEFS.set("MET_HasCompass", "1");
    const std::string tail = "  Met (.cr1x):\t\tC:/sites/lake1_MET.cr1x\n"
                             "  Met Suite Type:\t\t\tGill\n"
                             "  Sample Interval:\t\t\t15\n"
                             "  Sample Offset:\t\t\t0\n"
                             "  Sample Duration:\t\t2\n"
                             "  Solar Radiation Coefficient:\t12.5 (mult=0.000000 R=147.000000)\n"
                             "  Barometer Coefficient (Gain):\t0.24\n"
                             "  No Barometer\n"
                             "  Has Compass:\t\t\tYes\n";
    std::string text = report(s);
    // Must stop the test here, since the subtraction below is unsigned: with a shorter text it
    // would wrap to a huge position and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    s.METDEFS.set("MET_BarometerOffset", "80");
    // The compass depends on the value, not on the key being there: "1" gives "Yes", while "2"
    // gives "No Compass", the same line as a missing key.
    s.METDEFS.set("MET_HasCompass", "2");
    auto all = lines(s);
    EXPECT_TRUE(hasLine(all, "  Barometer Offset:\t\t80"));
    EXPECT_TRUE(hasLine(all, "  No Compass"));
    EXPECT_FALSE(hasLine(all, "  No Barometer"));
}

TEST(Overview, MetWithoutOptionalKeysAndNoSuite)
{
    WizState s = soundingStation();
    s.vars.hasMet = true;
    // A suite other than 0 with none of the optional keys set, so each sensor is reported by its
    // "No ..." line.
    s.WIZARDDEFS.set("metsuitetype", "3");
    auto all = lines(s);
    EXPECT_TRUE(hasLine(all, "  No Solar Radiation Sensor"));
    EXPECT_TRUE(hasLine(all, "  No Barometer"));
    EXPECT_TRUE(hasLine(all, "  No Compass"));

    // Suite 0 (communications only) has no solar or barometer lines at all.
    s.WIZARDDEFS.set("metsuitetype", "0");
    // The lines are a copy of an earlier report, so they have to be rendered again after the state
    // changes.
    all = lines(s);
    EXPECT_TRUE(hasLine(all, "  Met Suite Type:\t\t\tNone"));
    EXPECT_FALSE(hasLine(all, "  No Solar Radiation Sensor"));
    EXPECT_FALSE(hasLine(all, "  No Barometer"));
}

TEST(Overview, ModbusSectionBaudOnlyForRtu)
{
    WizState s = soundingStation();
    s.vars.hasModbus = true;
    s.MODBUSDEFS.set("MB_Type", "0");
    // The quotes belong to the stored value and are printed with it, as the last line of the
    // section shows.
    s.MODBUSDEFS.set("MB_PFL_PARAM", "\"1,18,240\"");
    // Begins with the empty line that separates it from the Met section. The file name ends in
    // _MET and uses the met logger type even though hasMet is off in this state.
    const std::string section = "\n" + kStars + "\n\t\t\tSCADA/Modbus \t\t\n" + kStars
                                + "\n"
                                  "  Met/Modbus (.cr1x):\tC:/sites/lake1_MET.cr1x\n"
                                  "  Modbus Slave ID:\t\t100\n"
                                  "  Modbus Protocol:\t\tRTU\n"
                                  "  Modbus Data Type:\t\t16 bit\n"
                                  "  Modbus Baud:\t\t\t115200\n"
                                  "  Parameter Order:\t\t\"1,18,240\"\n";
    std::string text = report(s);
    EXPECT_EQ(text.substr(text.size() - section.size()), section);

    // Only the protocol changes between the two reports, which ties the missing baud line to
    // TCP/IP.
    s.MODBUSDEFS.set("MB_Type", "1");
    auto all = lines(s);
    EXPECT_TRUE(hasLine(all, "  Modbus Protocol:\t\tTCP/IP"));
    EXPECT_FALSE(hasLine(all, "  Modbus Baud:\t\t\t115200"));
}

TEST(Overview, GoesSectionCharacterForCharacter)
{
    WizState s = soundingStation();
    s.vars.hasGOES = true;
    // The self-timed offset and the random interval are left unset, and the report still prints
    // their labels with nothing after the tabs. The section also closes with an empty line, unlike
    // the Modbus one.
    s.GOESDEFS.set("GOES_ID", "3A51C2E4");
    s.GOESDEFS.set("GOES_ST_Intvl", "01:00:00");
    s.GOESDEFS.set("GOES_TX_Type", "4");
    const std::string section = "\n" + kStars + "\n\t\t\t  GOES \t\t\n" + kStars
                                + "\n"
                                  "  Met/GOES (.cr1x):\tC:/sites/lake1_MET.cr1x\n"
                                  "  Transmitter ID:\t\t\t3A51C2E4\n"
                                  "  Message Window:\t\t10\n"
                                  "  Data Type:\t\t\tPseudo Binary\n"
                                  "  Self Timed Channel:\t\t0\n"
                                  "  Self Timed Baud:\t\t300\n"
                                  "  Self Timed Interval:\t\t01:00:00\n"
                                  "  Self Timed Offset:\t\t\n"
                                  "  Random TX Channel:\t\t0\n"
                                  "  Random TX Baud:\t\t300\n"
                                  "  Random TX Interval:\t\t\n"
                                  "\n";
    std::string text = report(s);
    EXPECT_EQ(text.substr(text.size() - section.size()), section);
}

// One state that the report must reject. The setup spoils a single value, plus whatever flags are
// needed for the report to read it.
struct BadStoreCase {
    const char* name;
    std::function<void(WizState&)> setup;
    std::string named;  // the key the message must name
};
void PrintTo(const BadStoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class OverviewRefuses : public ::testing::TestWithParam<BadStoreCase> {};

TEST_P(OverviewRefuses, AValueItCannotConvertNamingItsKey)
{
    WizState s = soundingStation();
    GetParam().setup(s);
    try {
        report(s);
        // FAIL returns from the test rather than throwing, so the handler below does not catch it.
        // An exception of another type is not caught here either, and GoogleTest reports it as a
        // failure.
        FAIL() << "no error";
    } catch (const WizardError& e) {
        // Looks for the key anywhere in the message, which leaves its wording free to change.
        EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverviewRefuses,
    ::testing::Values(
        BadStoreCase{"ShortDepthList",
                     [](WizState& s) {
                         s.vars.StepType = 1;
                         // Four steps against three listed depths: the fourth has no value to
                         // print.
                         s.WIZARDDEFS.set("stepNum", "4");
                         s.PROFILERDEFS.set("depthList", "10,7.5,5");
                     },
                     "depthList"},
        BadStoreCase{"ShortParamNames", [](WizState& s) { s.vars.ParamNames = "Temp_C,pH"; }, "ParamNames"},
        BadStoreCase{"PercentNotANumber", [](WizState& s) { s.PROFILERDEFS.set("PFL_PercentCheckDepth", "eighty"); },
                     "PFL_PercentCheckDepth"},
        BadStoreCase{"SuiteOutsideTable",
                     [](WizState& s) {
                         // The suite is printed in the Met section, so the section has to be
                         // switched on for the bad value to matter.
                         s.vars.hasMet = true;
                         s.WIZARDDEFS.set("metsuitetype", "9");
                     },
                     "metsuitetype"},
        BadStoreCase{"DataTypeOutsideTable",
                     [](WizState& s) {
                         // Same here: the data type belongs to the Modbus section. The case after
                         // this one uses depth type 4, one past the types 0 to 3 that the profile
                         // cases accept.
                         s.vars.hasModbus = true;
                         s.MODBUSDEFS.set("MB_DataType", "2");
                     },
                     "MB_DataType"},
        BadStoreCase{"DepthTypeOutsideTable", [](WizState& s) { s.vars.BotDepthType = 4; }, "BotDepthType"}),
    halverd::testing::CaseName{});

TEST(Overview, FileLinesTurnTabsIntoTwoBlanks)
{
    // An empty line in the middle is kept as an empty entry, while the final line feed does not
    // add one. Each tab becomes exactly two blanks wherever it stands, with no alignment to tab
    // stops.
    EXPECT_EQ(overviewFileLines("a\tb\n\n\tc\n"), (std::vector<std::string>{"a  b", "", "  c"}));
}

}  // namespace
