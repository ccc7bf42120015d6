/*
 * Tests the communications page from display to "Next >". spCommsShown turns the state and the
 * program menu into the page's fields, the tests change those fields as a user would, and
 * spCommsNext checks them, stores them and returns the next page, or nothing when the page stays.
 * It also writes a completed CommMode back into the fields, so several tests press twice with the
 * same object. Questions are answered through RecordingBoxes, and the template tests work on a
 * program library on disk.
 */
#include "pagelogic/SpCommsLogic.h"
#include "core/CoreFixture.h"
#include "core/pagelogic/RecordingBoxes.h"
#include "pagelogic/CustomProgramLogic.h"

#include <gtest/gtest.h>

using namespace halverd;
using namespace halverd::pagelogic;
using namespace halverd::commssetup;
using halverd::testing::RecordingBoxes;

namespace {

const std::vector<std::string> kNoPrograms{"", "Import"};
const std::string kBlankQuestion =
    "Blank CommMode: The CommMode field is blank, no features will be enabled. Do you wish to load the CommMode "
    "from the supplied file? If not, a blank will be set to 0";

// Gives the mode once when both dictionaries agree and "p vs m" when they differ, so one
// comparison covers both. The met entry may be absent, hence find instead of at.
std::string comMode(const WizState& state)
{
    const auto p = state.PROFILERDEFS.at("COM_Mode");
    const auto m = state.METDEFS.find("COM_Mode").value_or("<absent>");
    return p == m ? p : p + " vs " + m;
}

// ---- what the page shows -------------------------------------------------------

TEST(SpCommsShown, CommsLoggerRowIsTheStoredLoggerElseCr6)
{
    // The match is exact, case included: ".CR1" is no known logger and falls back to row 2, as a
    // blank does.
    const std::pair<const char*, int> cases[] = {{".cr1", 0}, {".cr1x", 1}, {".cr6", 2}, {"", 2}, {".CR1", 2}};
    for (const auto& [stored, row] : cases)
        EXPECT_EQ(commsLoggerRowOf(stored), row) << stored;
}

TEST(SpCommsShown, NewStationAndStoredValues)
{
    WizState state;
    // These expectations fix the defaults of a new station; other tests in this file build on
    // them, such as slave ID "100" and logger row 2.
    auto shown = spCommsShown(state, kNoPrograms);
    EXPECT_EQ(shown.mode, kNone);
    EXPECT_EQ(shown.logger, 2);
    EXPECT_EQ(shown.commMode, "0");
    EXPECT_EQ(shown.slaveId, "100");
    EXPECT_EQ(shown.modbusType, 1);
    EXPECT_EQ(shown.dataType, 1);
    EXPECT_EQ(shown.baud, "115200");
    EXPECT_EQ(shown.grouping, 1);  // the default "true"
    EXPECT_FALSE(shown.createMap);

    // The "&H" prefix is what makes a stored mode custom; plain digits stand for the other modes.
    state.PROFILERDEFS.set("COM_Mode", "&H0012");
    state.WIZARDDEFS.set("metloggertype", ".cr1x");
    state.MODBUSDEFS.set("MB_Type", "0");
    state.MODBUSDEFS.set("MB_DataType", "7");  // no row: the default
    state.MODBUSDEFS.set("MB_Baud", "4800");   // not offered: kept as stored
    // "0" is read as no grouping, though the page itself writes "True" or "False".
    state.MODBUSDEFS.set("MB_Use_Map", "0");
    shown = spCommsShown(state, kNoPrograms);
    EXPECT_EQ(shown.mode, kCustom);
    EXPECT_EQ(shown.commMode, "&H0012");
    EXPECT_EQ(shown.logger, 1);
    EXPECT_EQ(shown.modbusType, 0);
    EXPECT_EQ(shown.dataType, 1);
    EXPECT_EQ(shown.baud, "4800");
    EXPECT_EQ(shown.grouping, 0);
}

TEST(SpCommsShown, ProgramShownForCustomReportingOrWithAMetSuite)
{
    const std::vector<std::string> menu{"", "Import", "4.1"};
    WizState state;
    state.WIZARDDEFS.set("CustomMetSuite", "4.1");
    EXPECT_EQ(spCommsShown(state, menu).customProgram, "");  // "None" blanks it
    state.PROFILERDEFS.set("COM_Mode", "&H1");
    EXPECT_EQ(spCommsShown(state, menu).customProgram, "4.1");
    // "1" is Modbus, not custom reporting, so here the met suite alone brings the program back.
    state.PROFILERDEFS.set("COM_Mode", "1");
    state.vars.hasMet = true;
    EXPECT_EQ(spCommsShown(state, menu).customProgram, "4.1");
    // A stored program that the menu does not offer is shown as blank.
    state.WIZARDDEFS.set("CustomMetSuite", "gone");
    EXPECT_EQ(spCommsShown(state, menu).customProgram, "");
}

// ---- "Next >" ---------------------------------------------------------------------------

// Each mode: COM_Mode in both dictionaries, the flags and the page after it.
struct ModeCase {
    const char* name;
    int mode;
    bool met;
    const char* commMode;  // the CommMode field
    const char* stored;    // COM_Mode afterwards
    // An empty text here means that the entry was cleared, not that it was left alone.
    const char* logger;    // metloggertype afterwards (".cr1" before)
    bool modbus;
    bool goes;
    int next;
};

class SpCommsMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SpCommsMode, StoresTheModeTheFlagsAndMovesOn)
{
    const auto& c = GetParam();
    WizState state;
    state.vars.hasMet = c.met;
    // Both flags start as the opposite of what is expected, so a press that did not write them
    // would fail.
    state.vars.hasModbus = !c.modbus;
    state.vars.hasGOES = !c.goes;
    state.WIZARDDEFS.set("metloggertype", ".cr1");
    state.WIZARDDEFS.set("CustomMetSuite", "4.1");
    auto shown = spCommsShown(state, {"", "Import", "4.1"});
    shown.mode = c.mode;
    // Row 1 is ".cr1x" while ".cr1" is stored, so the entry afterwards tells whether the page's
    // logger was written, ignored or cleared.
    shown.logger = 1;
    shown.commMode = c.commMode;
    // Set by hand because the page was built for mode "None", which blanks the program when there
    // is no met suite.
    shown.customProgram = "4.1";
    RecordingBoxes boxes;
    EXPECT_EQ(spCommsNext(state, shown, boxes), c.next);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(comMode(state), c.stored);
    EXPECT_EQ(state.WIZARDDEFS.at("metloggertype"), c.logger);
    EXPECT_EQ(state.vars.hasModbus, c.modbus);
    EXPECT_EQ(state.vars.hasGOES, c.goes);
}

// With a met suite the stored logger stays. Without one the page's logger is stored, except for
// "None", which clears it. Custom modes get the "&H" prefix: "1F" becomes "&H1F", and "1" becomes
// "&H1", which keeps it apart from the "1" that means Modbus.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpCommsMode,
    ::testing::Values(ModeCase{"NoneWithoutMet", kNone, false, "0", "0", "", false, false, Pages::Review},
                      ModeCase{"NoneWithMet", kNone, true, "0", "0", ".cr1", false, false, Pages::Review},
                      ModeCase{"Modbus", kModbus, false, "0", "1", ".cr1x", true, false, Pages::Review},
                      ModeCase{"GoesWithoutMet", kGoes, false, "0", "2", ".cr1x", false, true, Pages::GOES},
                      ModeCase{"GoesWithMet", kGoes, true, "0", "2", ".cr1", false, true, Pages::GOES},
                      ModeCase{"CustomCompleted", kCustom, false, "1F", "&H1F", ".cr1x", false, false, Pages::Review},
                      // A Modbus station switched to custom reporting.
                      ModeCase{"CustomFromModbus", kCustom, true, "1", "&H1", ".cr1", false, false, Pages::Review},
                      ModeCase{"CustomKeptAsIs", kCustom, true, "&h1F", "&H&h1F", ".cr1", false, false, Pages::Review}),
    halverd::testing::CaseName{});

struct SlaveIdCase {
    const char* name;
    const char* typed;
    const char* box;     // "" when it passes
    const char* stored;  // MB_SlaveID afterwards
};

class SpCommsSlaveId : public ::testing::TestWithParam<SlaveIdCase> {};

TEST_P(SpCommsSlaveId, FromOneTo255)
{
    const auto& c = GetParam();
    WizState state;
    auto shown = spCommsShown(state, kNoPrograms);
    shown.mode = kModbus;
    shown.slaveId = c.typed;
    RecordingBoxes boxes;
    const auto next = spCommsNext(state, shown, boxes);
    const bool passes = std::string(c.box).empty();
    EXPECT_EQ(boxes.shown, passes ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    // A refused ID leaves the default "100" in place.
    EXPECT_EQ(state.MODBUSDEFS.at("MB_SlaveID"), c.stored);
    // COM_Mode is written only when the page is left.
    EXPECT_EQ(comMode(state), passes ? "1" : "0");
    // The expected page is wrapped in NextPage so that both arms of the conditional have a common
    // type with nullopt.
    EXPECT_EQ(next, passes ? NextPage(Pages::Review) : std::nullopt);
    // Expected for refused IDs as well, although COM_Mode has not been written then.
    EXPECT_TRUE(state.vars.hasModbus);
}

const char* kRange = "Invalid Entry: Entered Value for Slave ID should be between 1-255";
const char* kNotInt = "Invalid Entry: Entered Value for Slave ID is not a valid Integer";

// 1 and 255 are the accepted edges, 0 and 256 the first values outside them. "-3" gets the integer
// box, not the range box, and "12.9" is cut to 12 and stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpCommsSlaveId,
    ::testing::Values(SlaveIdCase{"Zero", "0", kRange, "100"}, SlaveIdCase{"Above255", "256", kRange, "100"},
                      SlaveIdCase{"One", "1", "", "1"}, SlaveIdCase{"Max", "255", "", "255"},
                      SlaveIdCase{"NoNumber", "abc", kNotInt, "100"}, SlaveIdCase{"Negative", "-3", kNotInt, "100"},
                      SlaveIdCase{"Blank", "", kNotInt, "100"}, SlaveIdCase{"DecimalCut", "12.9", "", "12"}),
    halverd::testing::CaseName{});

TEST(SpCommsNext, ModbusDefaultsAndTheRegisterMap)
{
    WizState state;
    // Only the mode and the map are changed below, so the stored values are the defaults the page
    // showed.
    auto shown = spCommsShown(state, kNoPrograms);
    shown.mode = kModbus;
    shown.createMap = true;
    RecordingBoxes boxes;
    EXPECT_EQ(spCommsNext(state, shown, boxes), Pages::Review);
    const auto& mb = state.MODBUSDEFS;
    EXPECT_EQ(mb.at("MB_SlaveID"), "100");
    EXPECT_EQ(mb.at("MB_Type"), "1");
    EXPECT_EQ(mb.at("MB_DataType"), "1");
    EXPECT_EQ(mb.at("MB_Baud"), "115200");
    EXPECT_EQ(mb.at("MB_Use_Map"), "True");
    EXPECT_TRUE(state.vars.CreateSCADAMap);

    // Steps shared over RTU; then another mode drops the map.
    shown.modbusType = 0;
    shown.grouping = 0;
    shown.baud = "9600";
    // The second press must overwrite what the first one stored, including "True" for the map use.
    EXPECT_EQ(spCommsNext(state, shown, boxes), Pages::Review);
    EXPECT_EQ(mb.at("MB_Use_Map"), "False");
    EXPECT_EQ(mb.at("MB_Type"), "0");
    EXPECT_EQ(mb.at("MB_Baud"), "9600");
    shown.mode = kGoes;
    EXPECT_EQ(spCommsNext(state, shown, boxes), Pages::GOES);
    // createMap is still set in the fields, so it is the change of mode that clears the flag.
    EXPECT_FALSE(state.vars.CreateSCADAMap);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(SpCommsNext, BlankCommModeAnsweredNo)
{
    WizState state;
    // With a met suite the page does not ask for a custom program, which leaves the blank CommMode
    // as the only question.
    state.vars.hasMet = true;
    auto shown = spCommsShown(state, kNoPrograms);
    // The field still holds the "0" of a new station, which counts as blank in custom mode.
    shown.mode = kCustom;
    RecordingBoxes boxes({false});
    EXPECT_EQ(spCommsNext(state, shown, boxes), Pages::Review);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{kBlankQuestion});
    EXPECT_EQ(comMode(state), "&H0000");
    // The value is written back into the field, so the page shows what was stored.
    EXPECT_EQ(shown.commMode, "&H0000");
}

// The fixture supplies the state, the library folder and the helper for writing files into it.
class SpCommsTemplate : public halverd::testing::LibraryFixture {};

TEST_F(SpCommsTemplate, BlankCommModeLoadedFromTheTemplate)
{
    auto shown = spCommsShown(state, customProgramMenu(customProgramList(state)));
    shown.mode = kCustom;
    shown.commMode = "";
    shown.customProgram = "4.1";
    // The queued "Yes" accepts loading from the file.
    RecordingBoxes boxes({true});
    EXPECT_EQ(spCommsNext(state, shown, boxes), Pages::Review);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{kBlankQuestion});
    // Neither the state nor the field held this value, so it can only come from the program's
    // template.
    EXPECT_EQ(comMode(state), "&H0012");
    EXPECT_EQ(state.WIZARDDEFS.at("CustomMetSuite"), "4.1");
}

TEST_F(SpCommsTemplate, UnreadableCommModeWarnsAndEnablesNothing)
{
    // Replaces the template with one that has no CommMode line, so the file exists but yields no
    // value.
    write(lib() / "MET" / "Custom" / "4.1" / "LakeTelemetry.dlt", "Const progVersion = 4.1\n");
    auto shown = spCommsShown(state, customProgramMenu(customProgramList(state)));
    shown.mode = kCustom;
    shown.customProgram = "4.1";
    RecordingBoxes boxes({true});
    EXPECT_EQ(spCommsNext(state, shown, boxes), Pages::Review);
    // Stops the test here if a box is missing, since the next lines index both.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0], kBlankQuestion);
    // rfind with position 0 tests the start of the text only; the rest is searched for the file
    // name.
    EXPECT_EQ(boxes.shown[1].rfind("CommMode Not Loaded: ", 0), 0u) << boxes.shown[1];
    EXPECT_NE(boxes.shown[1].find("LakeTelemetry.dlt"), std::string::npos) << boxes.shown[1];
    EXPECT_EQ(comMode(state), "&H0000");

    // No template at all: the warning names the program.
    std::filesystem::remove(lib() / "MET" / "Custom" / "4.1" / "LakeTelemetry.dlt");
    // The first press left "&H0000" in the field; "0" makes it blank again so that the question
    // returns.
    shown.commMode = "0";
    boxes.shown.clear();
    // The first answer was used up, and without a new one the question would be answered "No".
    boxes.answers = {true};
    EXPECT_EQ(spCommsNext(state, shown, boxes), Pages::Review);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].rfind("CommMode Not Loaded: ", 0), 0u) << boxes.shown[1];
    EXPECT_NE(boxes.shown[1].find("4.1"), std::string::npos) << boxes.shown[1];
    // The warning must also say which value is used instead.
    EXPECT_NE(boxes.shown[1].find("&H0000"), std::string::npos) << boxes.shown[1];
    EXPECT_EQ(comMode(state), "&H0000");
}

TEST(SpCommsNext, CustomWithoutProgramStillCompletesCommMode)
{
    WizState state;
    auto shown = spCommsShown(state, kNoPrograms);
    shown.mode = kCustom;
    shown.commMode = "1F";
    RecordingBoxes boxes;
    // The program is missing, so the page stays, yet the prefix has already been added to the
    // field.
    EXPECT_EQ(spCommsNext(state, shown, boxes), std::nullopt);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{"Invalid Entry: Invalid Choice for Custom Met Suite"});
    EXPECT_EQ(shown.commMode, "&H1F");
    // COM_Mode waits until the page can be left, so the old value is still stored.
    EXPECT_EQ(comMode(state), "0");
    // The logger of the communications program is stored all the same.
    EXPECT_EQ(state.WIZARDDEFS.at("metloggertype"), ".cr6");

    // With a met suite the program is the suite's: no check.
    state.vars.hasMet = true;
    boxes.shown.clear();
    EXPECT_EQ(spCommsNext(state, shown, boxes), Pages::Review);
    EXPECT_TRUE(boxes.shown.empty());
    // The field already held "&H1F" from the first press, and the prefix must not be added twice.
    EXPECT_EQ(comMode(state), "&H1F");
}

}  // namespace
