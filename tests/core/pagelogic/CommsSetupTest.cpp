/*
 * Tests the communications setup logic: how stored text becomes a choice, how a choice and typed
 * text become stored text, and how a custom program's mode constant is found. The plain cases are
 * tables of input and expected result, and a failing row prints its input. Other tests write into
 * a fresh WizState and read the dictionaries back, while the template test works on files in the
 * fixture's library.
 */
#include "pagelogic/CommsSetup.h"
#include "core/CoreFixture.h"

#include <gtest/gtest.h>

using namespace halverd;
using namespace halverd::commssetup;

namespace {

TEST(CommsSetup, StoredModeSelectsItsChoice)
{
    // Only "0", "1" and "2" select the other choices by number. A stored custom mode is the typed
    // text itself, so "&H0012" and even an empty string must read back as kCustom, whereas the
    // unused number "3" falls to kNone.
    const std::pair<const char*, int> cases[] = {
        {"0", kNone}, {"1", kModbus}, {"2", kGoes}, {"5", kCustom}, {"&H0012", kCustom}, {"", kCustom}, {"3", kNone},
    };
    for (const auto& [stored, choice] : cases)
        EXPECT_EQ(commChoiceOf(stored), choice) << stored;
}

TEST(CommsSetup, CommModeIsCompletedWithAmpersandH)
{
    // The prefix is added when "&H" is found nowhere in the text, and the search is case
    // sensitive. So "&h1F" gains a second prefix, while "x&Hy" stays as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"1F", "&H1F"}, {"12", "&H12"}, {"&h1F", "&H&h1F"}, {"&H0012", "&H0012"}, {"x&Hy", "x&Hy"}, {"1", "&H1"},
    };
    for (const auto& [typed, completed] : cases)
        EXPECT_EQ(completeCommMode(typed), completed) << typed;
    EXPECT_TRUE(isBlankCommMode(""));
    EXPECT_TRUE(isBlankCommMode("0"));
    // Blank means exactly empty or "0"; the text is neither trimmed nor read as a number.
    EXPECT_FALSE(isBlankCommMode("00"));
    EXPECT_FALSE(isBlankCommMode(" "));
}

TEST(CommsSetup, ModeIsWrittenToBothDictionaries)
{
    WizState state;
    setcommmode(state, commModeText(kCustom, "&H1F"));
    EXPECT_EQ(state.PROFILERDEFS.at("COM_Mode"), "&H1F");
    EXPECT_EQ(state.METDEFS.at("COM_Mode"), "&H1F");
    // For a choice other than custom the typed text is dropped and the choice's number is stored,
    // replacing the custom mode in both dictionaries.
    setcommmode(state, commModeText(kGoes, "&H1F"));
    EXPECT_EQ(state.PROFILERDEFS.at("COM_Mode"), "2");
    EXPECT_EQ(state.METDEFS.at("COM_Mode"), "2");
}

TEST(CommsSetup, MetLoggerAndRegisterGrouping)
{
    EXPECT_EQ(metLoggerFor(kNone, 2), "");
    EXPECT_EQ(metLoggerFor(kModbus, 0), ".cr1");
    EXPECT_EQ(metLoggerFor(kCustom, 2), ".cr6");
    // Only the exact texts "False" and "0" switch grouping off. An empty or differently cased
    // value counts as on.
    const std::pair<const char*, int> maps[] = {{"True", 1}, {"1", 1}, {"False", 0}, {"0", 0},
                                                {"true", 1}, {"", 1},  {"false", 1}};
    for (const auto& [stored, grouping] : maps)
        EXPECT_EQ(useMapOf(stored), grouping) << stored;
    WizState state;
    writeModbus(state, ModbusAnswers{12, 0, 0, "9600", 0});
    EXPECT_EQ(state.MODBUSDEFS.at("MB_SlaveID"), "12");
    EXPECT_EQ(state.MODBUSDEFS.at("MB_Type"), "0");
    EXPECT_EQ(state.MODBUSDEFS.at("MB_DataType"), "0");
    EXPECT_EQ(state.MODBUSDEFS.at("MB_Baud"), "9600");
    EXPECT_EQ(state.MODBUSDEFS.at("MB_Use_Map"), "False");
    writeModbus(state, ModbusAnswers{});
    EXPECT_EQ(state.MODBUSDEFS.at("MB_Use_Map"), "True");
}

class CommModeTemplate : public halverd::testing::LibraryFixture {};

TEST_F(CommModeTemplate, ReadsTheConstantOrSaysWhyNot)
{
    // The steps build on each other: the template is first read as the fixture left it, then
    // rewritten without the constant, then removed.
    auto found = loadCommMode(state, "4.1");
    EXPECT_EQ(found.value, "&H0012");
    EXPECT_EQ(found.problem, "");

    // No CommMode constant: the message names the template.
    const auto tpl = lib() / "MET" / "Custom" / "4.1" / "LakeTelemetry.dlt";
    write(tpl, "Const progVersion = 4.1\nPublic Report As String\n");
    auto none = loadCommMode(state, "4.1");
    EXPECT_EQ(none.value, "");
    EXPECT_NE(none.problem.find("LakeTelemetry.dlt"), std::string::npos) << none.problem;

    // No template at all, a blank choice and a name that leaves its folder.
    std::filesystem::remove(tpl);
    EXPECT_NE(loadCommMode(state, "4.1").problem.find("4.1"), std::string::npos);
    EXPECT_NE(loadCommMode(state, "").problem, "");
    EXPECT_NE(loadCommMode(state, "Import").problem, "");
    EXPECT_NE(loadCommMode(state, "../Gill").problem, "");
}

TEST(CommsSetup, TheProgramWhoseCommModeIsLoaded)
{
    WizState state;
    state.WIZARDDEFS.set("CustomMetSuite", "stale");
    EXPECT_EQ(commModeProgram(state, "4.1"), "4.1");  // no met suite: the page's selection
    EXPECT_EQ(commModeProgram(state, ""), "");
    state.vars.hasMet = true;
    state.WIZARDDEFS.set("metsuitetype", "5");
    EXPECT_EQ(commModeProgram(state, ""), "stale");  // the Custom suite's own program
    state.WIZARDDEFS.set("metsuitetype", "1");
    EXPECT_EQ(commModeProgram(state, "4.1"), "");  // a Gill program is no custom program
}

}  // namespace
