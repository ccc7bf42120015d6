/*
 * Checks how a met program is made from a library template: the newest revision of a suite is
 * picked, marked constants are filled from the dictionary their key selects, the Include is made
 * to name the library, and that library is copied in a separate step. The revision ties the steps
 * together, since createmetsettingsfile returns it and createmetdldfile takes it. Some tests fill
 * a template held in memory, the others work on a sample library on disk. Reading the
 * communication mode of a custom program is covered at the end.
 */
#include "programs/MetProgram.h"
#include "core/CoreFixture.h"
#include "pagelogic/GOESLogic.h"
#include "pagelogic/GoesSetup.h"
#include "text/Errors.h"
#include "text/NumText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace fs = std::filesystem;
using namespace halverd;
using halverd::testing::LibraryFixture;

namespace {

using Lines = std::vector<std::string>;

struct MetLineCase {
    const char* name;
    std::string line;
    // May be nullptr; the line is then filled from a state that holds only its initial values and
    // the logger type.
    std::function<void(WizState&)> setup;
    std::string expected;
};
void PrintTo(const MetLineCase& c, std::ostream* os)
{
    *os << c.name;
}

class MetConstantLine : public ::testing::TestWithParam<MetLineCase> {};

TEST_P(MetConstantLine, TakesItsValueFromTheDictionaryItsKeyNames)
{
    const auto& c = GetParam();
    WizState s;
    s.WIZARDDEFS.set("metloggertype", ".cr6");
    if (c.setup)
        c.setup(s);
    // The progVersion line gives the program its revision and stays at index 0, so the line under
    // test comes out at index 1.
    MetProgram p = fillMetProgram(s, TemplateText{{"Const progVersion = 2.1 '#ProgVersion#", c.line}, true},
                                  "MetGill.dlt", "Gill", Vars{});
    ASSERT_GE(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[1], c.expected);
}

// The key decides the dictionary and the others are not searched: COM_Mode is read from
// PROFILERDEFS although METDEFS holds 0, and a MET_GMXModel held only by PROFILERDEFS is not
// found. A line whose key has no value keeps its text up to the marker, blank included, so "Const
// G = 600 " ends in a space and filled lines do not. The GOES identifier, interval and offset are
// put in quotes, the channel is not. PFL_Direction stays 0, without the conversion that profile
// programs apply.
INSTANTIATE_TEST_SUITE_P(
    Keys, MetConstantLine,
    ::testing::Values(
        MetLineCase{"GoesIntervalQuoted", "Const GOES_ST_Intvl = \"x\" '#GOES_ST_Intvl#",
                    [](WizState& s) { s.GOESDEFS.set("GOES_ST_Intvl", "00:01:00:00"); },
                    "Const GOES_ST_Intvl = \"00:01:00:00\""},
        MetLineCase{"GoesOffsetQuoted", "Const O = \"\" '#GOES_ST_Offset#",
                    [](WizState& s) { s.GOESDEFS.set("GOES_ST_Offset", "00:00:05:00"); }, "Const O = \"00:00:05:00\""},
        MetLineCase{"GoesIdQuoted", "Const GOES_ID = \"\" '#GOES_ID#",
                    [](WizState& s) { s.GOESDEFS.set("GOES_ID", "3A51C2E4"); }, "Const GOES_ID = \"3A51C2E4\""},
        MetLineCase{"GoesChannelBare", "Const C = 0 '#GOES_ST_Channel#",
                    [](WizState& s) { s.GOESDEFS.set("GOES_ST_Channel", "195"); }, "Const C = 195"},
        MetLineCase{"MetBeforeProfiler", "Const M = 10 '#MET_INTVL_Time#",
                    [](WizState& s) {
                        s.METDEFS.set("MET_INTVL_Time", "30");
                        s.PROFILERDEFS.set("MET_INTVL_Time", "99");
                    },
                    "Const M = 30"},
        MetLineCase{"ComModeFromProfiler", "Const COM_Mode = 0 '#COM_Mode#",
                    [](WizState& s) {
                        s.PROFILERDEFS.set("COM_Mode", "1");
                        s.METDEFS.set("COM_Mode", "0");
                    },
                    "Const COM_Mode = 1"},
        MetLineCase{"ModbusKey", "Const MB_SlaveID = 1 '#MB_SlaveID#",
                    [](WizState& s) { s.MODBUSDEFS.set("MB_SlaveID", "12"); }, "Const MB_SlaveID = 12"},
        MetLineCase{"MetAndModbusNameGoesToMet", "Const X = 1 '#MET_MB_Link#",
                    [](WizState& s) {
                        s.METDEFS.set("MET_MB_Link", "met");
                        s.MODBUSDEFS.set("MET_MB_Link", "mb");
                    },
                    "Const X = met"},
        MetLineCase{"NoConversions", "Const D = 1 '#PFL_Direction#",
                    [](WizState& s) { s.PROFILERDEFS.set("PFL_Direction", "0"); }, "Const D = 0"},
        MetLineCase{"NoDepthTable", "Const TBL_Depth_1 = -1 '#TBL_Depth_1#", nullptr, "Const TBL_Depth_1 = -1 "},
        MetLineCase{"KeyMissingFromItsDictionary", "Const G = 600 '#MET_GMXModel#",
                    [](WizState& s) { s.PROFILERDEFS.set("MET_GMXModel", "500"); }, "Const G = 600 "},
        MetLineCase{"NoEqualsKeepsText", "Const MET_Mode '#MET_Mode#", nullptr, "Const MET_Mode "},
        MetLineCase{"ProgVersionUnchanged", "Const v = 1 '#ProgVersion#", nullptr, "Const v = 1 '#ProgVersion#"},
        MetLineCase{"SondeLabels", "Const wSondeLabels = \"a\"", nullptr, "Const wSondeLabels = \"\" "}),
    halverd::testing::CaseName());

class MetLibrary : public LibraryFixture {
protected:
    // The progVersion line comes before the Include, as it must, because the revision becomes part
    // of the name the Include gets. The x.dld named here must not appear in a finished program.
    std::string gill21 = "'Gill 2.1\n'Time Created = old\nConst progVersion = 2.1 '#ProgVersion#\n"
                         "Const MET_Mode = 1 '#MET_Mode#\n'#### Modbus ####\nPublic AirT\nInclude \"CPU:x.dld\"\n"
                         "EndProg\n";
};

TEST_F(MetLibrary, NewestSuiteRevisionNamesTheLibrary)
{
    // Stands beside the sample library's revision 1.10, which is the newest one when this folder
    // is not added.
    write(lib() / "MET/Gill/2.1/MetGill.dlt", gill21);
    write(lib() / "MET/Gill/2.1/MetGill.dld", "gill library 2.1");
    state.WIZARDDEFS.set("metloggertype", ".cr6");
    MetProgram p = createmetsettingsfile(state, "Gill", state.vars);
    EXPECT_EQ(p.revision, "2.1");
    // MET_Mode becomes -1 from the state in place of the template's 1. The old creation time is
    // left as it is, and an empty line is put before the rewritten Include, so the program is one
    // line longer than its template.
    EXPECT_EQ(p.lines, (Lines{"'Gill 2.1", "'Time Created = old", "Const progVersion = 2.1 '#ProgVersion#",
                              "Const MET_Mode = -1", "'#### Modbus ####", "Public AirT", "",
                              "Include \"CPU:Vantrel_MET_Gill_2.1.dld\"", "EndProg"}));

    // Only the folder of the given path shows in the result: the library lands in out under its
    // own name, without lake1.
    createmetdldfile(state, "Gill", root / "out/lake1", p.revision);
    EXPECT_EQ(read(root / "out/Vantrel_MET_Gill_2.1.dld"), "gill library 2.1");
}

TEST_F(MetLibrary, Cr1000KeepsOnlyConstantsAndTheInclude)
{
    state.WIZARDDEFS.set("metloggertype", ".cr1");
    MetProgram p = createmetsettingsfile(state, "Gill", state.vars);
    auto tpl = readTemplate(lib() / "MET/Gill/1.10/MetGill.dlt");
    // Counts template lines that contain Const anywhere, since those are the ones a CR1000 program
    // keeps. The Include and the empty line before it make up the + 2 below.
    auto constants =
        std::count_if(tpl.lines.begin(), tpl.lines.end(), [](auto& l) { return l.find("Const") != std::string::npos; });
    ASSERT_EQ(p.lines.size(), static_cast<std::size_t>(constants) + 2);
    auto include = std::find(p.lines.begin(), p.lines.end(), "Include \"CPU:Vantrel_MET_Gill_1.10.dld\"");
    ASSERT_NE(include, p.lines.end());
    EXPECT_EQ(*(include - 1), "");
    for (const auto& line : p.lines)
        if (line != *include && !line.empty()) {
            EXPECT_EQ(line.rfind("Const", 0), 0u) << line;
        }
}

// The library copied is the one the program includes, even when the template
// names another revision after its Include line.
TEST(MetRevision, SettledByTheInclude)
{
    WizState s;
    s.WIZARDDEFS.set("metloggertype", ".cr6");
    MetProgram p = fillMetProgram(s,
                                  TemplateText{{"Const progVersion = 1.10 '#ProgVersion#",
                                                "Include \"CPU:Vantrel_MET_Gill_1.10.dld\"", "Const progVersion = 2.0"},
                                               true},
                                  "MetGill.dlt", "Gill", Vars{});
    EXPECT_EQ(p.revision, "1.10");
    bool included = false;
    for (const auto& line : p.lines)
        included = included || line == "Include \"CPU:Vantrel_MET_Gill_1.10.dld\"";
    EXPECT_TRUE(included);
}

TEST_F(MetLibrary, TemplateWithoutIncludeGetsItAtTheEnd)
{
    state.WIZARDDEFS.set("metloggertype", ".cr6");
    MetProgram p = createmetsettingsfile(state, "Vaisala", state.vars);
    ASSERT_GE(p.lines.size(), 2u);
    // An appended Include follows an empty line, the same form as one that replaces a template's
    // own.
    EXPECT_EQ(Lines(p.lines.end() - 2, p.lines.end()), (Lines{"", "Include \"CPU:Vantrel_MET_Vaisala_1.4.dld\""}));
}

TEST_F(MetLibrary, CommunicationsOnlyProgramAndSuiteWithABlank)
{
    MetProgram comms = createmetsettingsfile(state, "SpComms", state.vars);
    createmetdldfile(state, "SpComms", root / "out/lake1", comms.revision);
    EXPECT_TRUE(fs::exists(root / "out/Vantrel_MET_SpComms_2.3.dld"));
    // The blank in the suite's name is kept in the file name and not replaced.
    MetProgram young = createmetsettingsfile(state, "RM Young", state.vars);
    createmetdldfile(state, "RM Young", root / "out/lake1", young.revision);
    EXPECT_TRUE(fs::exists(root / "out/Vantrel_MET_RM Young_2.1.dld"));
}

struct BadRevisionCase {
    const char* name;
    std::string tpl;
    std::string reason;
};
void PrintTo(const BadRevisionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds only the parameter interface to the library fixture, because TestWithParam would bring in a
// second ::testing::Test base.
class MetRevisionRefused : public MetLibrary, public ::testing::WithParamInterface<BadRevisionCase> {};

TEST_P(MetRevisionRefused, WritesNothing)
{
    // 9.0 is higher than the sample's revisions, so this template is the one picked. Its library
    // file exists too, so the copy cannot fail for want of it.
    write(lib() / "MET/Gill/9.0/MetGill.dlt", GetParam().tpl);
    write(lib() / "MET/Gill/9.0/MetGill.dld", "lib");
    // Either call may do the refusing, so both stand inside the try. Whichever it is, the error
    // has to name the reason the case expects.
    try {
        MetProgram p = createmetsettingsfile(state, "Gill", state.vars);
        createmetdldfile(state, "Gill", root / "out/lake1", p.revision);
        FAIL() << "accepted, revision " << p.revision;
    } catch (const WizardError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
    // A refusal must come before anything is written: the output folder stays empty and no file
    // appears beside it.
    EXPECT_TRUE(fs::is_empty(root / "out"));
    EXPECT_FALSE(fs::exists(root / "evil.dld"));
}

// The revision becomes part of a file name, so separators and quotes are refused. A progVersion
// that follows the Include is as good as none, since the library's name is needed when the Include
// is reached.
INSTANTIATE_TEST_SUITE_P(
    Templates, MetRevisionRefused,
    ::testing::Values(
        BadRevisionCase{"NoProgVersion", "'met\nConst MET_Mode = 1 '#MET_Mode#\n", "no progVersion"},
        BadRevisionCase{"ProgVersionAfterInclude", "'met\nInclude \"CPU:x.dld\"\nConst progVersion = 9.0\n",
                        "no progVersion constant before its Include"},
        BadRevisionCase{"RevisionLeavesFolder", "'met\nConst progVersion = ../../evil\n", "not a plain file name"},
        BadRevisionCase{"RevisionWithSeparator", "'met\nConst progVersion = 9/0\n", "not a plain file name"},
        BadRevisionCase{"QuotedRevision", "'met\nConst progVersion = \"9.0\"\n", "not a plain file name"}),
    halverd::testing::CaseName());

// The sample library's GOES values are in the forms the GOES page stores
// (the writer quotes them), so a template value that stays in a program is
// one the page would accept.
TEST_F(MetLibrary, SampleGoesValuesAreInThePagesForms)
{
    // Counts the GOES constants looked at, so the test cannot pass by finding none; 4 * 7 asks for
    // at least 28.
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(lib() / "MET")) {
        if (entry.path().extension() != ".dlt")
            continue;
        for (const auto& line : readTemplate(entry.path()).lines) {
            const std::string key = markedKey(line).value_or("");
            std::string value = constantValue(line).value_or("");
            // An unmarked line has the empty key from value_or and is skipped here together with
            // the keys of other pages.
            if (key.rfind("GOES_", 0) != 0)
                continue;
            ++checked;
            if (key == "GOES_ID" || key == "GOES_ST_Intvl" || key == "GOES_ST_Offset") {
                // Must hold before front, back and substr are used: an empty value has no first
                // character, and for a single one size() - 2 would wrap round to a huge length.
                ASSERT_GE(value.size(), 2u) << line;
                EXPECT_EQ(value.front(), '"') << line;
                EXPECT_EQ(value.back(), '"') << line;
                value = value.substr(1, value.size() - 2);
            }
            if (key == "GOES_ID")
                EXPECT_TRUE(pagelogic::goesIdAccepted(value)) << entry.path() << ": " << line;
            else if (key == "GOES_ST_Intvl")
                EXPECT_TRUE(goessetup::isValidInterval(value)) << entry.path() << ": " << line;
            else if (key == "GOES_ST_Offset")
                EXPECT_TRUE(goessetup::isValidOffset(value)) << entry.path() << ": " << line;
            else
                EXPECT_TRUE(numtext::readWhole(value).has_value()) << entry.path() << ": " << line;
        }
    }
    EXPECT_GE(checked, 4 * 7);
}

TEST_F(MetLibrary, MissingTemplateOrLibraryIsAnError)
{
    // An empty folder with a higher number still counts as the newest revision; the fill fails and
    // does not fall back to an older one that is complete.
    fs::create_directories(lib() / "MET/Gill/3.0");
    EXPECT_THROW(createmetsettingsfile(state, "Gill", state.vars), WizardError);
    // The template now exists but MetGill.dld does not, so this time it is the copy that fails.
    write(lib() / "MET/Gill/3.0/MetGill.dlt", gill21);
    EXPECT_THROW(createmetdldfile(state, "Gill", root / "out/lake1", "2.1"), WizardError);
}

TEST_F(MetLibrary, CommModeOfTheCustomProgram)
{
    state.WIZARDDEFS.set("CustomMetSuite", "4.1");
    // The value comes back as the text the template has, not turned into a number.
    EXPECT_EQ(getcommmode(state, "ignored"), std::optional<std::string>("&H0012"));

    // A program without a constant marked COM_Mode gives no answer, which is not an error. A
    // marked one without "=" and a suite that has no folder both throw.
    write(lib() / "MET/Custom/Plain/Prog.dlt", "'prog\nConst MET_Mode = 1 '#MET_Mode#\n");
    state.WIZARDDEFS.set("CustomMetSuite", "Plain");
    EXPECT_EQ(getcommmode(state), std::nullopt);

    write(lib() / "MET/Custom/Broken/Prog.dlt", "'prog\nConst CommMode '#COM_Mode#\n");
    state.WIZARDDEFS.set("CustomMetSuite", "Broken");
    EXPECT_THROW(getcommmode(state), WizardError);

    state.WIZARDDEFS.set("CustomMetSuite", "Gone");
    EXPECT_THROW(getcommmode(state), WizardError);
}

}  // namespace
