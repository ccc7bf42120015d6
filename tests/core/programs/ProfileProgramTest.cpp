/*
 * Checks the way from a profiler template to a logger program and back to stored settings.
 * Forward, the second line becomes the creation time, marked constants take their values from
 * PROFILERDEFS, some of them converted, and the Include names the library of the same version,
 * which is copied separately. Backward, readTemplateDefaults and parsedlt load a template's values
 * into PROFILERDEFS with the conversions undone, so a conversion changed in one direction must be
 * changed in the other. Some tests use templates held in memory; those on ProfileLibrary read a
 * sample library on disk.
 */
#include "programs/ProfileProgram.h"
#include "core/CoreFixture.h"
#include "text/Errors.h"
#include "text/FileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>

namespace fs = std::filesystem;
using namespace halverd;
using halverd::testing::LibraryFixture;
using halverd::testing::splitLines;

namespace {

// A fixed time lets whole programs be compared as text.
const std::string kTime = "2024/05/01 07:30:00";

// Fills a template held in memory. The version V9.9 passed here is what makes the Include read
// Vantrel_Quarn_V9.9.dld in the tests below. finalLineEnd says whether the template text ended
// with a line break, which decides if an empty line comes before an appended Include.
std::vector<std::string> fill(const WizState& s, std::vector<std::string> lines, const Vars& vars,
                              bool finalLineEnd = true)
{
    return fillProfileProgram(s, TemplateText{std::move(lines), finalLineEnd}, "Flt1000.dlt", "V9.9", vars, kTime);
}

// One marked constant line of a template and what the program gets for it.
struct MarkedCase {
    const char* name;
    std::string line;
    std::map<std::string, std::string> store;  // PROFILERDEFS values set first
    // With 1 the depth table is filled from depthList; with 0 it keeps the template's values.
    int stepType;
    std::string expected;
};
void PrintTo(const MarkedCase& c, std::ostream* os)
{
    *os << c.name;
}

class MarkedConstantLine : public ::testing::TestWithParam<MarkedCase> {};

TEST_P(MarkedConstantLine, IsFilledConvertedOrLosesItsMarker)
{
    const auto& c = GetParam();
    WizState s;
    s.WIZARDDEFS.set("loggertype", ".cr6");
    for (const auto& [k, v] : c.store)
        s.PROFILERDEFS.set(k, v);
    Vars vars;
    vars.StepType = c.stepType;
    // The creation time replaces the second line, so the line under test has to stand third to
    // survive, and it is read back at index 2.
    auto out = fill(s, {"'program", "'second", c.line, "EndProg"}, vars);
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[2], c.expected);
}

const std::string kTbl1 = "Const TBL_Depth_1 = -1 '#TBL_Depth_1#";
// The depths are taken from this text between the commas and not rewritten as numbers, so the
// first comes out as 1.50 and not 1.5.
const std::map<std::string, std::string> kDepths{{"depthList", "1.50,3,6"}};

// A line that cannot be filled loses only its marker and keeps the blank before it: "Const
// TBL_Depth_1 = -1 " is the template's own value, while "Const TBL_Depth_1 = -1" was written by
// the fill. The percentage comes out as multiplying by 0.01 gives it, 0.7000000000000001 for 70,
// where dividing by 100 would give 0.7. The text nan is refused like any other text that is no
// usable number. Direction 0 is written as -1; datum 1 becomes -1 and datum 0 becomes 1. Depth
// positions count from 1, and those outside the list get -1.
INSTANTIATE_TEST_SUITE_P(
    Rules, MarkedConstantLine,
    ::testing::Values(
        MarkedCase{"PlainValue",
                   "Const PFL_Park_Depth_X = 2.0 '#PFL_Park_Depth_X#",
                   {{"PFL_Park_Depth_X", "3.5"}},
                   0,
                   "Const PFL_Park_Depth_X = 3.5"},
        MarkedCase{"ValueExactlyAsStored",
                   "Const A = 1 '#PFL_Cable_length# x",
                   {{"PFL_Cable_length", " 50.00 "}},
                   0,
                   "Const A =  50.00 "},
        MarkedCase{"KeyNotInStore", "Const X = 7 '#NOT_A_KEY#", {}, 0, "Const X = 7 "},
        MarkedCase{"NoEqualsKeepsText", "Const PFL_Park_Depth_X '#PFL_Park_Depth_X#", {}, 0, "Const PFL_Park_Depth_X "},
        MarkedCase{"ProgVersionUnchanged",
                   "Const progVersion = \"V9.9\" '#ProgVersion#",
                   {{"ProgVersion", "x"}},
                   0,
                   "Const progVersion = \"V9.9\" '#ProgVersion#"},
        MarkedCase{"Percent80",
                   "Const P = 0.5 '#PFL_PercentCheckDepth#",
                   {{"PFL_PercentCheckDepth", "80"}},
                   0,
                   "Const P = 0.8"},
        MarkedCase{"Percent75",
                   "Const P = 0.5 '#PFL_PercentCheckDepth#",
                   {{"PFL_PercentCheckDepth", "75"}},
                   0,
                   "Const P = 0.75"},
        MarkedCase{"Percent100",
                   "Const P = 0.5 '#PFL_PercentCheckDepth#",
                   {{"PFL_PercentCheckDepth", "100"}},
                   0,
                   "Const P = 1.0"},
        MarkedCase{"Percent70KeepsBinaryDigits",
                   "Const P = 0.5 '#PFL_PercentCheckDepth#",
                   {{"PFL_PercentCheckDepth", "70"}},
                   0,
                   "Const P = 0.7000000000000001"},
        MarkedCase{"PercentNotANumber",
                   "Const P = 0.5 '#PFL_PercentCheckDepth#",
                   {{"PFL_PercentCheckDepth", "8O"}},
                   0,
                   "Const P = 0.5 "},
        MarkedCase{"PercentNaN",
                   "Const P = 0.5 '#PFL_PercentCheckDepth#",
                   {{"PFL_PercentCheckDepth", "nan"}},
                   0,
                   "Const P = 0.5 "},
        MarkedCase{"DirectionBottomToTop", "Const D = 1 '#PFL_Direction#", {{"PFL_Direction", "0"}}, 0, "Const D = -1"},
        MarkedCase{"DirectionTopToBottom", "Const D = 1 '#PFL_Direction#", {{"PFL_Direction", "1"}}, 0, "Const D = 1"},
        MarkedCase{
            "DatumFromBottom", "Const R = 1 '#PFL_DatumRefType#", {{"PFL_DatumRefType", "1"}}, 0, "Const R = -1"},
        MarkedCase{
            "DatumFromSurface", "Const R = 0 '#PFL_DatumRefType#", {{"PFL_DatumRefType", "0"}}, 0, "Const R = 1"},
        MarkedCase{
            "DatumOtherAsStored", "Const R = 0 '#PFL_DatumRefType#", {{"PFL_DatumRefType", "2"}}, 0, "Const R = 2"},
        MarkedCase{"DepthFirstAsTyped", kTbl1, kDepths, 1, "Const TBL_Depth_1 = 1.50"},
        MarkedCase{"DepthThird", "Const TBL_Depth_3 = -1 '#TBL_Depth_3#", kDepths, 1, "Const TBL_Depth_3 = 6"},
        MarkedCase{"DepthPastList", "Const TBL_Depth_4 = 0 '#TBL_Depth_4#", kDepths, 1, "Const TBL_Depth_4 = -1"},
        MarkedCase{"DepthPositionZero", "Const TBL_Depth_0 = 0 '#TBL_Depth_0#", kDepths, 1, "Const TBL_Depth_0 = -1"},
        MarkedCase{"DepthPositionNegative", "Const TBL_Depth_-2 = 0 '#TBL_Depth_-2#", kDepths, 1,
                   "Const TBL_Depth_-2 = -1"},
        MarkedCase{"DepthPositionNotWhole", "Const TBL_Depth_x = 5 '#TBL_Depth_x#", kDepths, 1,
                   "Const TBL_Depth_x = 5 "},
        MarkedCase{"DepthEmptyListUnused", kTbl1, {{"depthList", ""}}, 1, "Const TBL_Depth_1 = -1"},
        MarkedCase{"DepthConstantSteps", kTbl1, kDepths, 0, "Const TBL_Depth_1 = -1 "},
        MarkedCase{"DepthTableWithoutEquals", "Const TBL_Depth_1 '#TBL_Depth_1#", kDepths, 1, "Const TBL_Depth_1 "},
        // 2^64 + 1: a 64-bit reading would wrap it to position 1.
        MarkedCase{"DepthPositionBeyond64Bits", "Const TBL_Depth_X = 0 '#TBL_Depth_18446744073709551617#", kDepths, 1,
                   "Const TBL_Depth_X = -1"},
        MarkedCase{"DepthPositionFarBeyond", "Const TBL_Depth_X = 0 '#TBL_Depth_99999999999999999999999999999#",
                   kDepths, 1, "Const TBL_Depth_X = -1"},
        MarkedCase{"DepthPositionHugeNegative", "Const TBL_Depth_X = 0 '#TBL_Depth_-18446744073709551615#", kDepths, 1,
                   "Const TBL_Depth_X = -1"},
        MarkedCase{"DepthPositionLeadingZeros", "Const TBL_Depth_X = 0 '#TBL_Depth_000000000000000000000002#", kDepths,
                   1, "Const TBL_Depth_X = 3"}),
    halverd::testing::CaseName());

TEST(ProfileProgram, Cr1000DropsPlainLinesAndKeepsMarkerBearingOnes)
{
    // Two lines contain '# without being marked constants, the Winch heading and the "# of steps"
    // comment. The indented 'Time line is an ordinary comment that happens to hold the text by
    // which a creation-time line is recognised.
    std::vector<std::string> tpl{
        "'Quarn profiler",
        "'old second line",
        "Const PFL_Park_Depth_X = 2.0 '#PFL_Park_Depth_X#",
        "' a plain comment",
        "'#### Winch ####",
        "Public StepNum '# of steps",
        "",
        "  'Time checks run every scan",
        "Const MAX_RETRIES = 3",
        "Const wSondeLabels = \"old\"",
        "Include \"CPU:anything.dld\"",
        "EndProg",
    };
    WizState s;
    s.PROFILERDEFS.set("PFL_Park_Depth_X", "3.5");
    Vars vars;
    // Goes into wSondeLabels although that line carries no marker; the constant is found by its
    // name.
    vars.ParamNames = "Temp_C,pH";
    const std::string time = "'Time Created = " + kTime;
    const std::string include = "Include \"CPU:Vantrel_Quarn_V9.9.dld\"";

    // For .cr1 the lines holding Const or '# stay, as do the creation-time lines and the Include;
    // the title, the plain comment, the empty line and EndProg fall away. The indented 'Time
    // comment turns into a second creation-time line.
    s.WIZARDDEFS.set("loggertype", ".cr1");
    EXPECT_EQ(fill(s, tpl, vars), (std::vector<std::string>{time, "Const PFL_Park_Depth_X = 3.5", "'#### Winch ####",
                                                            "Public StepNum '# of steps", time, "Const MAX_RETRIES = 3",
                                                            "Const wSondeLabels = \"Temp_C,pH\" ", include}));

    // .cr1x must not be taken for .cr1: the same template keeps its plain lines here, and the
    // program has as many lines as the template, twelve.
    s.WIZARDDEFS.set("loggertype", ".cr1x");
    EXPECT_EQ(
        fill(s, tpl, vars),
        (std::vector<std::string>{"'Quarn profiler", time, "Const PFL_Park_Depth_X = 3.5", "' a plain comment",
                                  "'#### Winch ####", "Public StepNum '# of steps", "", time, "Const MAX_RETRIES = 3",
                                  "Const wSondeLabels = \"Temp_C,pH\" ", include, "EndProg"}));
}

TEST(ProfileProgram, IncludeIsAppendedAfterAnEmptyLineOnlyWhenTheTemplateEndedWithOne)
{
    WizState s;
    Vars vars;
    const std::string include = "Include \"CPU:Vantrel_Quarn_V9.9.dld\"";
    // The template has no Include to replace, so one is added after EndProg. Its second line, 'b,
    // is lost to the creation time.
    EXPECT_EQ(fill(s, {"'a", "'b", "EndProg"}, vars),
              (std::vector<std::string>{"'a", "'Time Created = " + kTime, "EndProg", "", include}));
    EXPECT_EQ(fill(s, {"'a", "'b", "EndProg"}, vars, /*finalLineEnd=*/false),
              (std::vector<std::string>{"'a", "'Time Created = " + kTime, "EndProg", include}));
}

TEST(ProfileProgram, TemplateOfFewerThanTwoLinesIsRefused)
{
    WizState s;
    // Neither template has a second line that could become the creation time; the single line is a
    // marked constant, which does not save it.
    for (auto lines : {std::vector<std::string>{}, std::vector<std::string>{"Const A = 1 '#A#"}}) {
        try {
            fill(s, lines, Vars{});
            ADD_FAILURE() << "a template of " << lines.size() << " lines was accepted";
        } catch (const WizardError& e) {
            EXPECT_NE(std::string(e.what()).find("fewer than two lines"), std::string::npos) << e.what();
        }
    }
}

class ProfileLibrary : public LibraryFixture {};

TEST_F(ProfileLibrary, CurrentTemplateGetsOneCreationTimeAndKeepsItsLineCount)
{
    state.WIZARDDEFS.set("loggertype", ".cr6");
    state.PROFILERDEFS.set("PFL_Park_Depth_X", "3.5");
    int readings = 0;
    // Each reading gives a later second, so a time read again for another line would show up as
    // 07:30:01. The counter also proves that the clock is asked just once.
    auto clock = [&] { return "2024/05/01 07:30:0" + std::to_string(readings++); };
    auto out = createsettingsfile(state, "V35.0", state.vars, clock);
    auto tpl = readTemplate(lib() / "Profiler/V35.0/Flt1000.dlt");

    EXPECT_EQ(readings, 1);
    // This template has an Include of its own, which is replaced in place, so the line counts
    // agree and out[i] can be compared with tpl.lines[i] in the loop.
    ASSERT_EQ(out.size(), tpl.lines.size());
    EXPECT_EQ(out[1], "'Time Created = 2024/05/01 07:30:00");
    int timeLines = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (tpl.lines[i].find("'Time") != std::string::npos && tpl.lines[i].find("Const") == std::string::npos) {
            EXPECT_EQ(out[i], "'Time Created = 2024/05/01 07:30:00") << "line " << i + 1;
            ++timeLines;
        }
        // The progVersion line is the exception that keeps its marker, so it is left out of this
        // check.
        if (out[i].rfind("Const", 0) == 0 && out[i].find("ProgVersion") == std::string::npos) {
            EXPECT_EQ(out[i].find("'#"), std::string::npos) << "marker left on line " << i + 1 << ": " << out[i];
        }
    }
    // The sample library holds "'Time" on its second line only (a comment
    // holding it becomes a time line too: Cr1000DropsPlainLinesAndKeepsMarkerBearingOnes),
    // so its program has one creation-time line.
    EXPECT_EQ(timeLines, 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), "'Time Created = 2024/05/01 07:30:00"), 1);
    EXPECT_NE(std::find(out.begin(), out.end(), "Const PFL_Park_Depth_X = 3.5"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), "Include \"CPU:Vantrel_Quarn_V35.0.dld\""), out.end());
}

TEST_F(ProfileLibrary, UserDefinedStepsFillTheDepthTable)
{
    state.WIZARDDEFS.set("loggertype", ".cr6");
    state.PROFILERDEFS.set("depthList", "1.5,3,6");
    state.vars.StepType = 1;
    auto out = createsettingsfile(state, "V35.0", state.vars, [] { return kTime; });
    auto at = std::find(out.begin(), out.end(), "Const TBL_Depth_1 = 1.5");
    ASSERT_NE(at, out.end());
    // The three depths fill the first three positions and the next two get -1, so depths from the
    // template cannot linger in unused places.
    EXPECT_EQ(std::vector<std::string>(at, at + 5),
              (std::vector<std::string>{"Const TBL_Depth_1 = 1.5", "Const TBL_Depth_2 = 3", "Const TBL_Depth_3 = 6",
                                        "Const TBL_Depth_4 = -1", "Const TBL_Depth_5 = -1"}));
}

TEST_F(ProfileLibrary, OlderTemplateWithoutIncludeGetsOneAppended)
{
    state.WIZARDDEFS.set("loggertype", ".cr1x");
    auto out = createsettingsfile(state, "V34.2", state.vars, [] { return kTime; });
    auto tpl = readTemplate(lib() / "Profiler/V34.2/Flt1000.dlt");
    // The two extra lines are the empty one and the Include, both added at the end.
    ASSERT_EQ(out.size(), tpl.lines.size() + 2);
    EXPECT_EQ(out[out.size() - 2], "");
    EXPECT_EQ(out.back(), "Include \"CPU:Vantrel_Quarn_V34.2.dld\"");
    EXPECT_EQ(out[1], "'Time Created = " + kTime);
}

TEST_F(ProfileLibrary, WindowsTemplateGivesCleanLineEnds)
{
    std::string text = read(lib() / "Profiler/V35.0/Flt1000.dlt");
    // Rebuilds the template with a carriage return before every line feed, as a Windows editor
    // would save it.
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // The folder's name serves as the version, so the copy can be filled in the same way as the
    // original.
    write(lib() / "Profiler/Win/Flt1000.dlt", crlf);
    state.WIZARDDEFS.set("loggertype", ".cr6");
    state.vars.ParamNames = "Temp_C";
    auto unix = createsettingsfile(state, "V35.0", state.vars, [] { return kTime; });
    auto win = createsettingsfile(state, "Win", state.vars, [] { return kTime; });
    // Only the library name differs.
    ASSERT_EQ(win.size(), unix.size());
    for (std::size_t i = 0; i < win.size(); ++i)
        if (win[i].find("Include") == std::string::npos) {
            EXPECT_EQ(win[i], unix[i]) << "line " << i + 1;
        }

    writeTextFile(root / "out/lake1.cr6", win);
    // Built from win, whose lines other than the Include were just found equal to the unix ones,
    // so a stray carriage return in them would already have failed above. What is tested here is
    // that each line, the last one too, gets the system's line end exactly once.
    std::string expected;
    for (const auto& line : win)
        expected += line + std::string(kSystemLineEnd);
    EXPECT_EQ(read(root / "out/lake1.cr6"), expected);
}

TEST_F(ProfileLibrary, LibraryIsCopiedUnderTheIncludedName)
{
    createdldfile(state, "V35.0", root / "out/lake1");
    // The library is called Fltbin.dld in its version folder and takes the name that the program's
    // Include asks for. Its content must arrive unchanged.
    EXPECT_EQ(read(root / "out/Vantrel_Quarn_V35.0.dld"), read(lib() / "Profiler/V35.0/Fltbin.dld"));
}

TEST_F(ProfileLibrary, VersionThatWouldLeaveItsFolderIsRefused)
{
    // The folder is given both a template and a library, so a throw cannot be put down to files
    // missing from it.
    fs::create_directories(root / "escape");
    write(root / "escape/Flt1000.dlt", "'a\n'b\n");
    write(root / "escape/Fltbin.dld", "lib");
    // The empty version is refused as well, because it would make the path point at the folder
    // that holds the versions. All three entry points must refuse on their own, since each builds
    // a path from the version.
    for (std::string version : {"../../escape", "a/b", "..", ""}) {
        EXPECT_THROW(createsettingsfile(state, version, state.vars), WizardError) << version;
        EXPECT_THROW(parsedlt(state, version), WizardError) << version;
        EXPECT_THROW(createdldfile(state, version, root / "out/lake1"), WizardError) << version;
    }
    EXPECT_TRUE(fs::is_empty(root / "out"));
}

TEST_F(ProfileLibrary, MissingTemplateNamesTheFile)
{
    // The message has to name the version folder together with the file, so that a user can tell
    // which template is wanted.
    try {
        createsettingsfile(state, "V99.0", state.vars);
        FAIL() << "no error";
    } catch (const WizardError& e) {
        const std::string named = (fs::path("V99.0") / "Flt1000.dlt").string();  // the system's separator
        EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    }
    EXPECT_THROW(createdldfile(state, "V99.0", root / "out/lake1"), WizardError);
}

TEST_F(ProfileLibrary, DefaultsAreLoadedWithTheConversionsUndone)
{
    parsedlt(state, "V35.0");
    const auto& p = state.PROFILERDEFS;
    EXPECT_EQ(p.at("PFL_PercentCheckDepth"), "80");  // 0.8 in the template
    EXPECT_EQ(p.at("PFL_DatumRefType"), "0");        // 1 in the template
    EXPECT_EQ(p.at("PFL_Direction"), "1");
    EXPECT_EQ(p.at("PFL_End_Depth_X"), "10.0");
    EXPECT_EQ(p.at("depthList"), "");             // a marked constant without a value
    EXPECT_EQ(p.at("ProgVersion"), "\"V35.0\"");  // quoted text values keep their quotes
    // Entries of the depth table are not loaded under their own keys; the depths belong to
    // depthList, from which the fill writes the table.
    EXPECT_FALSE(p.contains("TBL_Depth_1"));
    EXPECT_EQ(p.keys().back(), "ProgVersion");  // keys new to the store are appended
}

struct DefaultCase {
    const char* name;
    std::string key;
    std::string templateValue;
    // The text expected in PROFILERDEFS, which is the form the fill converts from.
    std::string stored;
};
void PrintTo(const DefaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class TemplateDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(TemplateDefault, ReadsBackAsTheStoreHoldsIt)
{
    const auto& c = GetParam();
    WizState s;
    // Blanks surround the key inside its marker, so a case passes only if the key is trimmed
    // before it is stored.
    readTemplateDefaults(s, TemplateText{{"Const X = " + c.templateValue + " '# " + c.key + " #"}, true}, "t.dlt");
    EXPECT_EQ(s.PROFILERDEFS.at(c.key), c.stored);
}

// The percentage is cut and not rounded: 0.29 * 100 is 28.999999999999996 in binary arithmetic,
// hence 28. Direction -1 becomes 0, datum -1 becomes 1 and datum 1 becomes 0, the reverse of the
// fill, while a datum of 2 passes through. PFL_SondeType is stored as 1 even when the template
// says 0.
INSTANTIATE_TEST_SUITE_P(Conversions, TemplateDefault,
                         ::testing::Values(DefaultCase{"Percent", "PFL_PercentCheckDepth", "0.8", "80"},
                                           DefaultCase{"PercentCutTowardZero", "PFL_PercentCheckDepth", "0.29", "28"},
                                           DefaultCase{"DirectionUp", "PFL_Direction", "-1", "0"},
                                           DefaultCase{"DirectionDown", "PFL_Direction", "1", "1"},
                                           DefaultCase{"DatumBottom", "PFL_DatumRefType", "-1", "1"},
                                           DefaultCase{"DatumSurface", "PFL_DatumRefType", "1", "0"},
                                           DefaultCase{"DatumOther", "PFL_DatumRefType", "2", "2"},
                                           DefaultCase{"SondeAlwaysTavro", "PFL_SondeType", "0", "1"},
                                           DefaultCase{"BlanksTrimmed", "PFL_WinchHeight", "  1.50\t", "1.50"}),
                         halverd::testing::CaseName());

TEST(ProfileProgram, DirectionAndDatumSurviveWritingAndReadingBack)
{
    WizState s;
    s.PROFILERDEFS.set("PFL_Direction", "0");
    s.PROFILERDEFS.set("PFL_DatumRefType", "0");
    // 70 is the delicate value: it is written as 0.7000000000000001, and since that lies just
    // above 0.7, multiplying by 100 and cutting still gives 70.
    s.PROFILERDEFS.set("PFL_PercentCheckDepth", "70");
    auto program = fill(s,
                        {"'a", "'b", "Const D = 1 '#PFL_Direction#", "Const R = 1 '#PFL_DatumRefType#",
                         "Const P = 0.8 '#PFL_PercentCheckDepth#"},
                        Vars{});
    // The program has lost its markers; put them back to read it as a template.
    for (auto& line : program)
        if (auto eq = line.find(" = "); eq != std::string::npos && line.rfind("Const", 0) == 0) {
            // Index 6 is the first character after "Const ", here the whole name of the constant.
            // The creation-time line also contains " = ", and the test for Const at the start
            // keeps it from getting a marker.
            std::string key = line[6] == 'D'   ? "PFL_Direction"
                              : line[6] == 'R' ? "PFL_DatumRefType"
                                               : "PFL_PercentCheckDepth";
            line += " '#" + key + "#";
        }
    // A second state receives the values, so those set in the first one cannot be mistaken for
    // values read back.
    WizState back;
    readTemplateDefaults(back, TemplateText{program, true}, "t.dlt");
    EXPECT_EQ(back.PROFILERDEFS.at("PFL_Direction"), "0");
    EXPECT_EQ(back.PROFILERDEFS.at("PFL_DatumRefType"), "0");
    EXPECT_EQ(back.PROFILERDEFS.at("PFL_PercentCheckDepth"), "70");
}

struct StopCase {
    const char* name;
    std::string badLine;
    std::string why;
};
void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

class DefaultsStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(DefaultsStop, AtTheBadLineKeepingWhatWasSetBefore)
{
    const auto& c = GetParam();
    WizState s;
    // One good line stands before the bad one and one after it, which shows where the reading
    // stopped.
    TemplateText tpl{{"'prog", "Const A = 7.5 '#PFL_Park_Depth_X#", c.badLine, "Const B = 9 '#PFL_WinchHeight#"}, true};
    try {
        readTemplateDefaults(s, tpl, "Flt1000.dlt");
        FAIL() << "no error";
    } catch (const WizardError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("line 3"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.badLine), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.why), std::string::npos) << msg;
    }
    EXPECT_EQ(s.PROFILERDEFS.at("PFL_Park_Depth_X"), "7.5");
    EXPECT_EQ(s.PROFILERDEFS.at("PFL_WinchHeight"), "2.00");
}

// The "=" has to come before the marker; one that follows it does not count. A marker with nothing
// between its two signs gives no key to store a value under.
INSTANTIATE_TEST_SUITE_P(
    Lines, DefaultsStop,
    ::testing::Values(StopCase{"NoEquals", "Const PFL_Direction '#PFL_Direction#", "no \"=\""},
                      StopCase{"EqualsOnlyAfterMarker", "Const PFL_Direction '#PFL_Direction# = 1", "no \"=\""},
                      StopCase{"PercentNotANumber", "Const P = eighty '#PFL_PercentCheckDepth#", "not a number"},
                      StopCase{"EmptyKey", "Const P = 1 '##", "no usable key"}),
    halverd::testing::CaseName());

}  // namespace
