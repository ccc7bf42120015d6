/*
 * Follows the Meteorological page through its three steps: metShown reads the store into page
 * values, buildMet writes back what opening the page changes, and metNext checks the entries,
 * stores them and returns the next page or nothing. The tests set entries between those steps as
 * an engineer would, and a recorder collects the boxes and answers questions from a prepared list.
 * Many of them look at refused presses, because metNext writes several keys even when it does not
 * move on. The last section works on a library folder, since the custom program must be one found
 * there.
 */
#include "pagelogic/METLogic.h"
#include "core/CoreFixture.h"
#include "core/pagelogic/RecordingBoxes.h"
#include "pagelogic/CustomProgramLogic.h"

#include <gtest/gtest.h>

using namespace halverd;
using namespace halverd::pagelogic;
using halverd::testing::RecordingBoxes;

namespace {

// The blank and "Import" entries are there even without programs; a folder that cannot be listed
// gives this same menu.
const std::vector<std::string> kNoPrograms{"", "Import"};
const std::string kInvalid = "Invalid Entry: ";

// Tells a missing key from one stored as empty text, a difference that matters for metloggertype,
// which is stored as "" when there is no suite.
std::string key(const OrderedDict& dict, const std::string& name)
{
    return dict.find(name).value_or("<absent>");
}

// The question quotes the number in decimal form and not as typed: an entry of "200" is asked
// about as "200.0".
std::string solarQuestion(const std::string& mult)
{
    return "Possible invalid Solar Coefficient/Multiplier value: Is the value " + mult
           + " correct?. Please verify if the number should be positive/negative.";
}

// A new station's page as built, with `suite` chosen.
METShown built(WizState& state, int suite)
{
    // The suite is set after buildMet, so the build step sees a station with no suite and no
    // sensors. It therefore stores the neutral barometer coefficient "0.240", which the refused
    // barometer rows below expect to find.
    auto shown = metShown(state, kNoPrograms);
    buildMet(state, shown);
    shown.suite = suite;
    return shown;
}

// ---- what the page shows -----------------------------------------------------------

TEST(METShown, NewStationShowsTheGroupedDefaults)
{
    WizState state;
    const auto shown = metShown(state, kNoPrograms);
    EXPECT_EQ(shown.suite, 0);
    EXPECT_EQ(shown.logger, 0);
    EXPECT_EQ(shown.interval, "15");
    EXPECT_EQ(shown.offset, "0");
    EXPECT_EQ(shown.duration, "2");
    EXPECT_FALSE(shown.compass || shown.solar || shown.baro || shown.rain);
    EXPECT_EQ(shown.solarConst, "0.0");
    EXPECT_EQ(shown.solarResistor, "147.0");
    EXPECT_EQ(shown.baroCoeff, "0.0");
    EXPECT_EQ(shown.baroOffset, "0.0");
    EXPECT_EQ(shown.windUnit, 0);
    // This multiplier belongs to unit row 0, so the two defaults agree.
    EXPECT_EQ(shown.windMulti, 0.098);
    EXPECT_EQ(shown.gmxModel, "600");
    EXPECT_EQ(shown.gmxParams, "Auto");
    EXPECT_FALSE(shown.gmxSolar);
    EXPECT_EQ(shown.customProgram, "");
}

TEST(METShown, StoredValuesAreReadInTheirGroups)
{
    WizState state;
    state.WIZARDDEFS.set("metsuitetype", "2");
    state.WIZARDDEFS.set("metloggertype", ".cr6");
    // A readable number is shown in its short decimal form, "5.0", while the unreadable resistor
    // keeps its stored text.
    state.WIZARDDEFS.set("solarConstMult", "5.000000");
    state.WIZARDDEFS.set("solarResistor", "x");  // shown as stored, to be fixed
    state.METDEFS.set("MET_hasSolar", "1");
    state.METDEFS.set("MET_HasBaro", "False");  // not a whole number: unticked
    // A whole number other than 1 also ticks the box.
    state.METDEFS.set("MET_HasRain", "2");
    state.METDEFS.set("MET_BarometerCoeff", "0.24");
    state.METDEFS.set("MET_BarometerOffset", "x");  // spoils the pair
    state.METDEFS.set("MET_WindSpdMulti", "0.5");   // no unit has it
    state.METDEFS.set("MET_GMXModel", "500");
    state.METDEFS.set("MET_GMXParams", "Manual");
    auto shown = metShown(state, kNoPrograms);
    EXPECT_EQ(shown.suite, 2);
    EXPECT_EQ(shown.logger, 2);
    EXPECT_TRUE(shown.solar);
    EXPECT_FALSE(shown.baro);
    EXPECT_TRUE(shown.rain);
    EXPECT_EQ(shown.solarConst, "5.0");
    EXPECT_EQ(shown.solarResistor, "x");
    // The stored 0.24 is readable, but the pair is taken together or not at all, so both fall back
    // to their defaults.
    EXPECT_EQ(shown.baroCoeff, "0.0");
    // The unit falls back to row 0 while the unknown multiplier 0.5 itself is kept.
    EXPECT_EQ(shown.windUnit, 0);
    EXPECT_EQ(shown.windMulti, 0.5);
    // The GMX trio lacks its solar flag: all three start at their defaults.
    EXPECT_EQ(shown.gmxModel, "600");
    // Completes the GMX trio and repairs the barometer pair, so the next reading must take both
    // groups from the store.
    state.METDEFS.set("MET_GMXhasSolar", "1");
    state.METDEFS.set("MET_BarometerOffset", "1.5");
    // This multiplier is the one of unit row 2.
    state.METDEFS.set("MET_WindSpdMulti", "0.1904");
    state.METDEFS.set("MET_GMXModel", "700");  // no model of the menu: kept as stored
    shown = metShown(state, kNoPrograms);
    EXPECT_EQ(shown.gmxModel, "700");
    EXPECT_EQ(shown.gmxParams, "Manual");
    EXPECT_TRUE(shown.gmxSolar);
    // The barometer is still unticked here, yet its stored values are shown: metShown only reads,
    // and the neutral values are the work of buildMet.
    EXPECT_EQ(shown.baroCoeff, "0.24");
    EXPECT_EQ(shown.baroOffset, "1.5");
    EXPECT_EQ(shown.windUnit, 2);
}

// What building the page does to the store and to the values it then shows,
// for the suite and boxes the store holds.
struct BuildCase {
    // The inputs are the stored suite text and the two sensor ticks; the remaining members are
    // what must be shown and stored afterwards.
    const char* name;
    const char* suite;
    bool solar;
    bool baro;
    int shownSuite;  // the suite the page then shows
    bool shownSolar;
    bool shownBaro;
    bool baroCleared;  // the neutral barometer values were stored
};

class BuildMet : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildMet, SuiteFollowsTheSensorsAndUntickedBarometerIsNeutral)
{
    const auto& c = GetParam();
    WizState state;
    state.WIZARDDEFS.set("metsuitetype", c.suite);
    // Neither the default nor the neutral value, so it is plain afterwards whether the build step
    // replaced it.
    state.METDEFS.set("MET_BarometerCoeff", "1.5");
    state.METDEFS.set("MET_HasBaro", c.baro ? "1" : "0");
    state.METDEFS.set("MET_hasSolar", c.solar ? "1" : "0");
    // Rain and compass are ticked in every case, and "NoSuiteNoSensors" still ends with suite 0:
    // these two do not bring a suite.
    state.METDEFS.set("MET_HasRain", "1");
    state.METDEFS.set("MET_HasCompass", "1");

    // Constant, so the suite and ticks checked below were settled by metShown; buildMet changes
    // only the store.
    const auto shown = metShown(state, kNoPrograms);
    buildMet(state, shown);

    EXPECT_EQ(shown.suite, c.shownSuite);
    EXPECT_EQ(shown.solar, c.shownSolar);
    EXPECT_EQ(shown.baro, c.shownBaro);
    EXPECT_TRUE(shown.rain);
    EXPECT_TRUE(shown.compass);
    // The suite shown is also written back, so a stored "9", which no row has, becomes "0".
    EXPECT_EQ(state.WIZARDDEFS.at("metsuitetype"), std::to_string(c.shownSuite));
    EXPECT_EQ(state.METDEFS.at("MET_BarometerCoeff"), c.baroCleared ? "0.240" : "1.5");
    // An unticked barometer is stored as "False" in place of "0"; metShown reads that text as
    // unticked too.
    EXPECT_EQ(state.METDEFS.at("MET_HasBaro"), c.baroCleared ? "False" : "1");
}

// A stored suite of 0 becomes 2 as soon as solar or barometer is ticked, while 1 and 5 stay
// whatever the sensors are. The barometer values are neutralised by its own tick alone, so a
// ticked solar sensor does not protect them.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildMet,
    ::testing::Values(BuildCase{"NoSuiteNoSensors", "0", false, false, 0, false, false, true},
                      BuildCase{"NoSuiteSolarBringsRmYoung", "0", true, false, 2, true, false, true},
                      BuildCase{"NoSuiteBarometerBringsRmYoung", "0", false, true, 2, false, true, false},
                      BuildCase{"NoSuiteBothBringRmYoung", "0", true, true, 2, true, true, false},
                      BuildCase{"GillKeepsItsSuite", "1", true, true, 1, true, true, false},
                      BuildCase{"GillWithoutBarometer", "1", false, false, 1, false, false, true},
                      BuildCase{"CustomSuiteKept", "5", false, true, 5, false, true, false},
                      BuildCase{"SuiteNoRowIsNone", "9", false, false, 0, false, false, true}),
    halverd::testing::CaseName{});

// ---- "Next >" ------------------------------------------------------------------------

TEST(METNext, NewStationWithoutSuiteMovesOnWithoutChecks)
{
    WizState state;
    // Set beforehand so that the last check proves the press clears it.
    state.vars.hasMet = true;
    auto shown = built(state, 0);
    // Entries that would fail are not checked without a suite.
    shown.interval = "abc";
    RecordingBoxes boxes;
    // The interval "abc" brings no box and is not stored either: the key still holds "15"
    // afterwards.
    EXPECT_EQ(metNext(state, shown, boxes), Pages::SpComms);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(key(state.METDEFS, "MET_Mode"), "0");
    EXPECT_EQ(key(state.LABVIEWDEFS, "hasMet"), "0");
    // For the barometer this also replaces the "False" that the build step had stored.
    for (const char* k : {"MET_HasCompass", "MET_HasRain", "MET_hasSolar", "MET_HasBaro"})
        EXPECT_EQ(key(state.METDEFS, k), "0") << k;
    // Stored as empty text, not missing: a missing key would read "<absent>". With a suite the
    // same logger choice gives ".cr1", as the schedule test shows.
    EXPECT_EQ(key(state.WIZARDDEFS, "metloggertype"), "");
    EXPECT_EQ(key(state.METDEFS, "MET_INTVL_Time"), "15");
    EXPECT_FALSE(state.vars.hasMet);
}

// The three times as typed and the boxes they must bring, in order; an empty list means that the
// press moves on.
struct ScheduleCase {
    const char* name;
    const char* interval;
    const char* offset;
    const char* duration;
    std::vector<std::string> boxes;
};

class METSchedule : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(METSchedule, EveryCheckShowsItsOwnBoxAndTheSuiteIsWrittenAnyway)
{
    const auto& c = GetParam();
    WizState state;
    // Suite 3 with no sensor ticked brings no boxes of its own, so those recorded come from the
    // three times alone.
    auto shown = built(state, 3);
    shown.interval = c.interval;
    shown.offset = c.offset;
    shown.duration = c.duration;
    RecordingBoxes boxes;
    const auto next = metNext(state, shown, boxes);
    EXPECT_EQ(boxes.shown, c.boxes);
    // The explicit NextPage gives both branches of the conditional a common type, into which
    // std::nullopt converts.
    EXPECT_EQ(next, c.boxes.empty() ? NextPage(Pages::SpComms) : std::nullopt);
    // The suite's writes stand even when a check failed.
    EXPECT_TRUE(state.vars.hasMet);
    EXPECT_EQ(key(state.METDEFS, "MET_Mode"), "1");
    EXPECT_EQ(key(state.WIZARDDEFS, "metloggertype"), ".cr1");
    // Only passing rows compare the stored interval; their entries are whole numbers, so the typed
    // text and the stored text are the same.
    if (c.boxes.empty()) {
        EXPECT_EQ(key(state.METDEFS, "MET_INTVL_Time"), c.interval);
    }
}

const std::string kRange = "Invalid Interval: Entered Value for Sample Interval should be between 1 and 60";
const std::string kDurLong = kInvalid + "Entered Value for Sample Duration should not be greater than Sample Interval";
const std::string kPeriod = kInvalid + "Entered Value for Sample Offset should be less than Sample Interval";

// 60 is still inside the range, and a duration or offset equal to the interval is already refused.
// An interval of 0 therefore brings three boxes: it is out of range itself, and the zero duration
// and offset both equal it. With "abc" there is no interval to compare with, and the duration 2
// and offset 0 are refused as well. In the decimal row 20.9 and 19.5 become 20 and 19, which pass,
// so only the negative offset is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, METSchedule,
    ::testing::Values(ScheduleCase{"Interval60", "60", "0", "2", {}},
                      ScheduleCase{"Interval61", "61", "0", "2", {kRange}},
                      ScheduleCase{"Interval0", "0", "0", "0", {kRange, kDurLong, kPeriod}},
                      ScheduleCase{"DurationEqualsInterval", "15", "0", "15", {kDurLong}},
                      ScheduleCase{"OffsetEqualsInterval", "15", "15", "2", {kPeriod}},
                      ScheduleCase{"IntervalNoNumber",
                                   "abc",
                                   "0",
                                   "2",
                                   {kInvalid + "Entered Value for Sample Interval is not a valid Number",
                                    kInvalid + "Entered Value for Sample Duration is not a valid Number", kPeriod}},
                      ScheduleCase{"NegativeOffsetDecimalCut",
                                   "20.9",
                                   "-1",
                                   "19.5",
                                   {kInvalid + "Entered Value for Sample Offset is not a valid Number"}},
                      ScheduleCase{"NegativeDuration",
                                   "15",
                                   "0",
                                   "-1",
                                   {kInvalid + "Entered Value for Sample Duration is not a valid Number"}}),
    halverd::testing::CaseName{});

TEST(METNext, DecimalMinutesAreCutTowardZero)
{
    WizState state;
    auto shown = built(state, 3);
    // All three pass after the cut: 20 is in range, and both 1 and 19 are below it.
    shown.interval = "20.9";
    shown.offset = "1.7";
    shown.duration = "19.5";
    RecordingBoxes boxes;
    EXPECT_EQ(metNext(state, shown, boxes), Pages::SpComms);
    EXPECT_EQ(key(state.METDEFS, "MET_INTVL_Time"), "20");
    EXPECT_EQ(key(state.METDEFS, "MET_INTVL_Offset"), "1");
    EXPECT_EQ(key(state.METDEFS, "MET_Duration"), "19");
}

// One press with the barometer ticked. The answers are given to the questions in the order they
// are asked, and the box list holds both questions and refusals.
struct BaroCase {
    const char* name;
    const char* coeff;
    const char* offset;
    std::vector<bool> answers;
    std::vector<std::string> boxes;
    const char* stored;  // MET_BarometerCoeff afterwards
    bool movesOn;
};

class METBarometer : public ::testing::TestWithParam<BaroCase> {};

TEST_P(METBarometer, CoefficientAndOffset)
{
    const auto& c = GetParam();
    WizState state;
    auto shown = built(state, 2);  // ticking the barometer under "None" brings RM Young
    // Ticked after the build step, so the store still holds "0.240" until metNext accepts a
    // coefficient.
    shown.baro = true;
    shown.baroCoeff = c.coeff;
    shown.baroOffset = c.offset;
    RecordingBoxes boxes(c.answers);
    const auto next = metNext(state, shown, boxes);
    EXPECT_EQ(boxes.shown, c.boxes);
    // The tick is stored whether or not the coefficient and offset are accepted.
    EXPECT_EQ(key(state.METDEFS, "MET_HasBaro"), "1");
    EXPECT_EQ(key(state.METDEFS, "MET_BarometerCoeff"), c.stored);
    EXPECT_EQ(next, c.movesOn ? NextPage(Pages::SpComms) : std::nullopt);
}

std::string baroQuestion(const char* v)
{
    return "Possible invalid Barometer Coefficient value: Is the value " + std::string(v) + " correct?";
}

// 0 and 650 are readable but unusual, so they bring a question: yes stores the value and moves on,
// no keeps "0.240" and stays. "-1" and "inf" are refused outright, without a question. The offset
// rows store the coefficient 0.24 although the press fails, because a refused offset does not undo
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, METBarometer,
    ::testing::Values(BaroCase{"ZeroConfirmed", "0", "0", {true}, {baroQuestion("0.0")}, "0.0", true},
                      BaroCase{"650Refused", "650", "0", {false}, {baroQuestion("650.0")}, "0.240", false},
                      BaroCase{"Usual", "0.24", "0", {}, {}, "0.24", true},
                      BaroCase{"Negative",
                               "-1",
                               "0",
                               {},
                               {kInvalid + "Entered Value for Barometer Coefficient is not a valid Number"},
                               "0.240",
                               false},
                      BaroCase{"Infinite",
                               "inf",
                               "0",
                               {},
                               {kInvalid + "Entered Value for Barometer Coefficient is not a valid Number"},
                               "0.240",
                               false},
                      BaroCase{"OffsetNegative",
                               "0.24",
                               "-2",
                               {},
                               {kInvalid + "Entered Value for Barometer Offset should not be negative"},
                               "0.24",
                               false},
                      BaroCase{"OffsetNoNumber",
                               "0.24",
                               "x",
                               {},
                               {kInvalid + "Entered Value for Barometer Offset is not a valid Number"},
                               "0.24",
                               false}),
    halverd::testing::CaseName{});

// One press with the solar sensor ticked: multiplier and resistor as typed, the answers to give in
// order, and the two stored texts that must result.
struct SolarCase {
    const char* name;
    const char* mult;
    const char* resistor;
    std::vector<bool> answers;
    std::vector<std::string> boxes;
    const char* coeff;      // MET_solarRadiationCoeff afterwards
    // A new station stores "147.000000", so finding "147.0" proves that the entry was accepted and
    // written.
    const char* resStored;  // solarResistor afterwards
    bool movesOn;
};

class METSolar : public ::testing::TestWithParam<SolarCase> {};

TEST_P(METSolar, CalibrationAndCoefficient)
{
    const auto& c = GetParam();
    WizState state;
    auto shown = built(state, 2);
    shown.solar = true;
    shown.solarConst = c.mult;
    shown.solarResistor = c.resistor;
    RecordingBoxes boxes(c.answers);
    const auto next = metNext(state, shown, boxes);
    EXPECT_EQ(boxes.shown, c.boxes);
    EXPECT_EQ(key(state.METDEFS, "MET_solarRadiationCoeff"), c.coeff);
    EXPECT_EQ(key(state.WIZARDDEFS, "solarResistor"), c.resStored);
    // As with the barometer, the tick is stored even when the press is refused.
    EXPECT_EQ(key(state.METDEFS, "MET_hasSolar"), "1");
    EXPECT_EQ(next, c.movesOn ? NextPage(Pages::SpComms) : std::nullopt);
}

// The coefficients agree with 1000000 / (multiplier * resistor) for a positive multiplier, so 5
// and 147 give 1000000 / 735 = 1360.544218, and with 1000 * multiplier / resistor for a negative
// one, so -5 gives -34.013605. A refused question leaves the coefficient unwritten. A zero
// multiplier is refused by its box, and the yes to the question after it does not let the press
// move on. When neither entry is a number, no question is asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, METSolar,
    ::testing::Values(
        SolarCase{"Five", "5", "147", {}, {}, "1360.544218", "147.0", true},
        SolarCase{"TwoHundredConfirmed", "200", "147", {true}, {solarQuestion("200.0")}, "34.013605", "147.0", true},
        SolarCase{"NegativeRefused", "-12.5", "147", {false}, {solarQuestion("-12.5")}, "<absent>", "147.0", false},
        SolarCase{"NegativeFive", "-5", "147", {}, {}, "-34.013605", "147.0", true},
        // The S200X has no resistor: no division by zero, the coefficient
        // is 0.0 and its question stands.
        SolarCase{"ResistorZero",
                  "5",
                  "0",
                  {false, true},
                  {"Pyronometer Type: Is the pyronometer model: S200X", solarQuestion("5.0")},
                  "0.0",
                  "0.0",
                  true},
        SolarCase{"MultiplierZero",
                  "0",
                  "147",
                  {true},
                  {kInvalid + "Entered Value for Cal Mult/Const must not be equal to 0", solarQuestion("0.0")},
                  "0.0",
                  "147.0",
                  false},
        SolarCase{"NoNumbers",
                  "inf",
                  "x",
                  {},
                  {kInvalid + "Entered Value for Cal Mult/Const is not a valid Number",
                   kInvalid + "Entered Value for Resistor is not a valid Number"},
                  "<absent>",
                  "147.000000",
                  false}),
    halverd::testing::CaseName{});

TEST(METNext, GillAndRMYoungWriteTheirOwnKeys)
{
    // Two separate states, so a key missing from one cannot have been left there by the other
    // suite.
    WizState gill;
    auto g = built(gill, 1);
    g.gmxModel = "551";
    g.gmxSolar = true;
    RecordingBoxes boxes;
    EXPECT_EQ(metNext(gill, g, boxes), Pages::SpComms);
    EXPECT_EQ(key(gill.METDEFS, "MET_GMXModel"), "551");
    EXPECT_EQ(key(gill.METDEFS, "MET_GMXParams"), "Auto");
    EXPECT_EQ(key(gill.METDEFS, "MET_GMXhasSolar"), "1");
    EXPECT_EQ(key(gill.METDEFS, "MET_WindSpdMulti"), "<absent>");

    WizState young;
    auto y = built(young, 2);
    // windUnit is left at 0, so the stored 0.2192 shows that the multiplier is taken from
    // windMulti and not from the unit row.
    y.windMulti = 0.2192;
    y.logger = 2;
    EXPECT_EQ(metNext(young, y, boxes), Pages::SpComms);
    EXPECT_EQ(key(young.METDEFS, "MET_WindSpdMulti"), "0.2192");
    EXPECT_EQ(key(young.METDEFS, "MET_GMXModel"), "<absent>");
    EXPECT_EQ(key(young.WIZARDDEFS, "metloggertype"), ".cr6");
    // One recorder served both presses, so this covers the Gill page as well.
    EXPECT_TRUE(boxes.shown.empty());
}

// ---- the custom program ---------------------------------------------------------------

class METCustom : public halverd::testing::LibraryFixture {};

TEST_F(METCustom, NeedsAProgramOfTheFolder)
{
    // The one program found in the fixture's folder follows the two fixed entries.
    const auto menu = customProgramMenu(customProgramList(state));
    ASSERT_EQ(menu, (std::vector<std::string>{"", "Import", "4.1"}));
    state.WIZARDDEFS.set("metsuitetype", "5");
    state.WIZARDDEFS.set("CustomMetSuite", "gone");  // no longer in MET/Custom
    auto shown = metShown(state, menu);
    // A stored name that the menu lacks is shown as blank, and pressing on with the blank is
    // refused without overwriting the stored name.
    EXPECT_EQ(shown.customProgram, "");
    RecordingBoxes boxes;
    EXPECT_EQ(metNext(state, shown, boxes), std::nullopt);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{kInvalid + "Invalid Choice for Custom Met Suite"});
    EXPECT_EQ(state.WIZARDDEFS.at("CustomMetSuite"), "gone");

    // "Import" is an entry of the menu but not a program, so choosing it is refused too.
    shown.customProgram = "Import";
    // The recorder goes on collecting, so it is emptied before each press whose boxes are counted.
    boxes.shown.clear();
    EXPECT_EQ(metNext(state, shown, boxes), std::nullopt);
    EXPECT_EQ(boxes.shown.size(), 1u);

    state.WIZARDDEFS.set("CustomMetSuite", "4.1");
    // Read again because the choice shown comes from the stored name, which has just changed.
    shown = metShown(state, menu);
    EXPECT_EQ(shown.customProgram, "4.1");
    boxes.shown.clear();
    EXPECT_EQ(metNext(state, shown, boxes), Pages::SpComms);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(state.WIZARDDEFS.at("CustomMetSuite"), "4.1");

    // Another suite shows a blank menu and keeps the stored name.
    state.WIZARDDEFS.set("metsuitetype", "3");
    shown = metShown(state, menu);
    EXPECT_EQ(shown.customProgram, "");
    // The blank choice is not checked under another suite and does not overwrite the stored name,
    // so going back to suite 5 would find it again.
    EXPECT_EQ(metNext(state, shown, boxes), Pages::SpComms);
    EXPECT_EQ(state.WIZARDDEFS.at("CustomMetSuite"), "4.1");
}

TEST_F(METCustom, MenuOfAFolderThatCannotBeListed)
{
    std::filesystem::remove_all(lib() / "MET" / "Custom");
    // An unlistable folder gives no list at all, and the menu must accept that and offer its two
    // fixed entries.
    EXPECT_EQ(customProgramList(state), std::nullopt);
    EXPECT_EQ(customProgramMenu(customProgramList(state)), kNoPrograms);
    // Even the name of a real program is shown as blank when the menu does not hold it.
    EXPECT_EQ(customProgramShown(kNoPrograms, "4.1"), "");
}

}  // namespace
