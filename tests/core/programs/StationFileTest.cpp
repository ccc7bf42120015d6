/*
 * Checks the station file in both directions: createhvdfile turns the dictionaries of a WizState
 * into [wizard], [profiler] and [labview] lines, and loadfile reads such lines back into a state.
 * The tests share the fixture's state, its root folder for files and its template library, and the
 * round trips load into a second, fresh WizState so that lost values show. Locations that cannot
 * be used come back as a message in Status, while malformed text throws a WizardError and must
 * leave the store as it was. Smaller tests cover answerChanges, which compares two station texts,
 * and parsedepth, which reads a list of depths.
 */
#include "programs/StationFile.h"
#include "core/CoreFixture.h"
#include "programs/ProfileProgram.h"
#include "text/Errors.h"
#include "text/FileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace fs = std::filesystem;
using namespace halverd;
using halverd::testing::LibraryFixture;
using halverd::testing::splitLines;

namespace {

using Lines = std::vector<std::string>;

// The lines between the fixed profile keys and "file=": the met and
// communications blocks.
Lines blockAfterDepthList(const Lines& file)
{
    // The template may mark depthList and file too: take the fixed ones.
    auto labview = std::find(file.begin(), file.end(), "[labview]");
    // The fixed "file=" is the line just before [labview], so it marks the end of the block
    // without a search that could stop at a marked one.
    auto to = labview - 1;
    // Searches backwards from "file=" for the nearest "depthList=". The base() of a reverse
    // iterator points one element past the match, hence the - 1. With "depthList=", "MET_Mode=1",
    // "file=", "[labview]", from lands on the first line and to on the third, which leaves
    // "MET_Mode=1".
    auto from =
        std::find_if(std::make_reverse_iterator(to), file.rend(), [](auto& l) { return l.rfind("depthList=", 0) == 0; })
            .base()
        - 1;
    EXPECT_EQ(to->rfind("file=", 0), 0u);
    EXPECT_NE(to, file.end());
    // Leaves out both end lines, so the result is empty when "file=" directly follows
    // "depthList=".
    return Lines(from + 1, to);
}

// Gives the lines in the dictionary's own order, so comparing them with a file checks the order as
// well as the values.
Lines pairs(const OrderedDict& d, bool skipEmpty = false)
{
    Lines out;
    for (const auto& [k, v] : d)
        if (!skipEmpty || !v.empty())
            out.push_back(k + "=" + v);
    return out;
}

class StationWriter : public LibraryFixture {};

TEST_F(StationWriter, SectionsInStoreAndTemplateOrder)
{
    state.PROFILERDEFS.set("PFL_Park_Depth_X", "3.5");
    Lines file = createhvdfile(state, "V35.0");

    // One header line plus one line for each key. Comparing this whole stretch shows that [wizard]
    // opens the file and follows store order with nothing left out.
    Lines wizard(file.begin(), file.begin() + 1 + static_cast<long>(state.WIZARDDEFS.size()));
    Lines expectedWizard{"[wizard]"};
    for (auto& l : pairs(state.WIZARDDEFS))
        expectedWizard.push_back(l);
    EXPECT_EQ(wizard, expectedWizard);

    auto profiler = std::find(file.begin(), file.end(), "[profiler]");
    ASSERT_NE(profiler, file.end());
    // The template marks progVersion first, which the store does not hold.
    EXPECT_EQ(Lines(profiler + 1, profiler + 4),
              (Lines{"PFL_Direction=1", "PFL_Start_Depth_X=1.000000", "PFL_End_Depth_X=1.000000"}));
    // Counted rather than searched for: a key written twice would still load, because the last
    // occurrence wins, so only the count shows a duplicate.
    EXPECT_EQ(std::count(file.begin(), file.end(), "PFL_Park_Depth_X=3.5"), 1);
    // Marked by the template and written again at the fixed place.
    EXPECT_EQ(std::count(file.begin(), file.end(), "PFL_BottomDepthType=0"), 2);
    // The template does not mark file (a path the program could not hold
    // unquoted): the fixed place and [labview].
    EXPECT_EQ(std::count(profiler, file.end(), "file="), 2);
    EXPECT_EQ(std::count_if(file.begin(), file.end(), [](auto& l) { return l.rfind("TBL_", 0) == 0; }), 0);

    auto labview = std::find(file.begin(), file.end(), "[labview]");
    ASSERT_NE(labview, file.end());
    // With the fixture's default modes there is neither a met nor a communications block, so
    // "depthList=" and "file=" are neighbours here. Other modes put their lines between these two.
    EXPECT_EQ(Lines(labview - 4, labview), (Lines{"PFL_BottomDepthType=0", "PFL_StepType=0", "depthList=", "file="}));
    // Compares up to the end of the file, so nothing may follow the [labview] keys.
    EXPECT_EQ(Lines(labview + 1, file.end()), pairs(state.LABVIEWDEFS));
}

TEST_F(StationWriter, OlderTemplateWritesDepthListAndFileOnlyAtTheirFixedPlaces)
{
    // Values of their own make these lines countable. [labview] has a file key too, but it is not
    // set here and so does not add to the count below.
    state.PROFILERDEFS.set("depthList", "1,2");
    state.PROFILERDEFS.set("file", "C:/sites/lake1.cr6");
    Lines file = createhvdfile(state, "V34.2");
    EXPECT_EQ(std::count(file.begin(), file.end(), "depthList=1,2"), 1);
    EXPECT_EQ(std::count(file.begin(), file.end(), "file=C:/sites/lake1.cr6"), 1);
}

// A code version whose template marks only a few constants: a station
// written with it keeps every answer, so that reopening it, or moving it back
// to a version that marks them all, gives the same program as before.
TEST_F(StationWriter, TemplateThatMarksFewKeepsEveryAnswer)
{
    // Builds the sparse template from the real one: each " '#PFL_" marker is cut off up to the
    // line's end, except on the PFL_Direction line. The code in front of the markers stays, so
    // only the marking differs.
    Lines few = splitLines(read(lib() / "Profiler/V35.0/Flt1000.dlt"));
    std::size_t unmarked = 0;
    for (auto& line : few) {
        const auto at = line.find(" '#PFL_");
        if (at != std::string::npos && line.find("PFL_Direction") == std::string::npos) {
            line.erase(at);
            ++unmarked;
        }
    }
    // Guards the premise: if the library's template had few markers to strip, the rest of the test
    // would pass without testing anything.
    ASSERT_GT(unmarked, 15u);
    std::string text;
    for (const auto& line : few)
        text += line + "\n";
    // Stored under a version of its own, so that createhvdfile picks it for "V30.0" while "V35.0"
    // keeps the full template.
    write(lib() / "Profiler/V30.0/Flt1000.dlt", text);

    auto& p = state.PROFILERDEFS;
    p.set("PFL_Cable_length", "40.0");
    p.set("PFL_End_Depth_X", "35.5");
    p.set("PFL_Step_Distance", "0.5");
    p.set("PFL_INTVL_Time", "240");
    p.set("PFL_DatumRefType", "1");
    p.set("COM_Mode", "1");
    Vars vars;
    // The program made before saving is the yardstick for the one made after loading. The clock is
    // a fixed text because the two are compared line by line, and a real time could differ between
    // the calls.
    const Lines first = createsettingsfile(state, "V35.0", vars, [] { return std::string("2026/12/18 08:00:00"); });

    const fs::path file = root / "out/lake.hvd";
    writeTextFile(file, createhvdfile(state, "V30.0"));
    // Starts from defaults, so an answer the sparse template dropped would come back as its
    // default and differ from the saved one.
    WizState loaded;
    loaded.workdir = root;
    ASSERT_EQ(loadfile(loaded, file).msg, "");
    EXPECT_EQ(loaded.PROFILERDEFS, state.PROFILERDEFS);
    EXPECT_EQ(createsettingsfile(loaded, "V35.0", vars, [] { return std::string("2026/12/18 08:00:00"); }), first);

    // Each key once in the section: the marked ones in template order, the
    // rest in store order after them, the fixed ones at their places.
    const Lines written = createhvdfile(state, "V30.0");
    auto profiler = std::find(written.begin(), written.end(), "[profiler]");
    // Its marker is the one PFL_ marker left in the template, so this key leads the section.
    EXPECT_EQ(profiler[1], "PFL_Direction=1");
    for (const auto& [key, value] : state.PROFILERDEFS) {
        const auto n = std::count(profiler, written.end(), key + "=" + value);
        // depthList and file have places of their own besides any marker.
        if (key == "depthList" || key == "file")
            EXPECT_GE(n, 1) << key;
        else
            EXPECT_EQ(n, 1) << key;
    }
}

// comMode is the raw text of COM_Mode, and block says which dictionary's lines the writer should
// add for it.
struct CommCase {
    const char* name;
    std::string comMode;
    enum { None, Modbus, Goes } block;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of the bytes
// of the struct.
void PrintTo(const CommCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommunicationsBlock : public LibraryFixture, public ::testing::WithParamInterface<CommCase> {};

TEST_P(CommunicationsBlock, FollowsTheMode)
{
    state.PROFILERDEFS.set("COM_Mode", GetParam().comMode);
    Lines expected = GetParam().block == CommCase::Modbus ? pairs(state.MODBUSDEFS)
                     : GetParam().block == CommCase::Goes ? pairs(state.GOESDEFS)
                                                          : Lines{};
    // The whole stretch is compared, so a stray met line, or lines of the other communications
    // dictionary, would fail too.
    EXPECT_EQ(blockAfterDepthList(createhvdfile(state, "V35.0")), expected);
}

// The sign does not matter: 1 and -1 both give Modbus, 2 and -2 both give GOES. Any other whole
// number tried, and text that is no plain whole number such as "1.0" or "&H0000", gives no block
// instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Modes, CommunicationsBlock,
    ::testing::Values(CommCase{"None", "0", CommCase::None}, CommCase{"Modbus", "1", CommCase::Modbus},
                      CommCase{"ModbusNegative", "-1", CommCase::Modbus}, CommCase{"Goes", "2", CommCase::Goes},
                      CommCase{"GoesNegative", "-2", CommCase::Goes}, CommCase{"Custom", "&H0000", CommCase::None},
                      CommCase{"OtherWhole", "3", CommCase::None}, CommCase{"NotWhole", "1.0", CommCase::None}),
    halverd::testing::CaseName());

TEST_F(StationWriter, MetBlockOnlyForAChosenSuiteAndWithoutEmptyValues)
{
    state.METDEFS.set("MET_HasBaro", "");
    state.METDEFS.set("MET_hasSolar", "1");
    // MET_hasSolar is set at this point, so the empty block shows that the mode alone decides and
    // that -1 counts as no suite, unlike a negative COM_Mode.
    for (std::string mode : {"0", "-1"}) {
        state.METDEFS.set("MET_Mode", mode);
        EXPECT_EQ(blockAfterDepthList(createhvdfile(state, "V35.0")), Lines{}) << mode;
    }
    state.METDEFS.set("MET_Mode", "1");
    state.PROFILERDEFS.set("COM_Mode", "1");
    // Met lines come first, then Modbus. COM_Mode=0 is the value METDEFS holds, not the 1 just set
    // in PROFILERDEFS. MET_HasBaro is empty and gets no line, while the Modbus lines below keep
    // their empty values.
    Lines expected{"COM_Mode=0",         "MET_Mode=1",     "MET_INTVL_Time=15",
                   "MET_INTVL_Offset=0", "MET_Duration=2", "MET_hasSolar=1"};
    for (auto& l : pairs(state.MODBUSDEFS))
        expected.push_back(l);
    EXPECT_EQ(blockAfterDepthList(createhvdfile(state, "V35.0")), expected);
}

TEST_F(StationWriter, ValueThatCannotBeReadBackIsRefused)
{
    // Written out, this would become "codeid=two" followed by "lines", a line without "=" that the
    // reader refuses. The writer therefore has to throw before such a file exists.
    state.WIZARDDEFS.set("codeid", "two\nlines");
    EXPECT_THROW(createhvdfile(state, "V35.0"), WizardError);
}

// Save and load again: every value comes back in its own dictionary.
struct RoundTripCase {
    const char* name;
    std::string comMode;
};
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

class StationRoundTrip : public LibraryFixture, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(StationRoundTrip, GivesEveryValueBack)
{
    // Values with blanks, commas, colons, quotes-free braces and "=".
    state.WIZARDDEFS.set("codeid", "Lake {North} pier, 2 = B");
    state.WIZARDDEFS.set("loggertype", ".cr1x");
    state.WIZARDDEFS.set("CustomMetSuite", "4.1");
    // Has to be zero: old flags in pflType would make loadfile override the step type set below
    // and report the station as legacy.
    state.WIZARDDEFS.set("pflType", "0");
    state.PROFILERDEFS.set("file", "D:/a=b/lake1.cr1x");
    state.PROFILERDEFS.set("depthList", "1.5,3,6");
    state.PROFILERDEFS.set("PFL_StepType", "1");
    state.PROFILERDEFS.set("PFL_Park_Depth_X", "3.5");
    state.PROFILERDEFS.set("COM_Mode", GetParam().comMode);
    // Set to the same value as in PROFILERDEFS because both are written under [profiler] and the
    // reader puts COM_Mode into PROFILERDEFS. The met block comes later in the file, so a
    // different value here would replace the other one.
    state.METDEFS.set("COM_Mode", GetParam().comMode);
    // Without a chosen suite the writer leaves the met block out, and the met values would have no
    // way back.
    state.METDEFS.set("MET_Mode", "1");
    state.METDEFS.set("MET_WindSpdMulti", "0.098");
    state.MODBUSDEFS.set("MB_SlaveID", "12");
    state.GOESDEFS.set("GOES_ST_Intvl", "00:01:00:00");
    state.GOESDEFS.set("GOES_ID", "3A51C2E4");
    state.LABVIEWDEFS.set("ProfileOrder", "1,18,240");
    state.LABVIEWDEFS.set("hasMet", "1");

    fs::path file = root / "out/lake1.hvd";
    writeTextFile(file, createhvdfile(state, "V35.0"));

    WizState loaded;
    Status st = loadfile(loaded, file);
    EXPECT_EQ(st.msg, "");
    EXPECT_FALSE(st.legacy);
    EXPECT_EQ(loaded.WIZARDDEFS, state.WIZARDDEFS);
    EXPECT_EQ(loaded.PROFILERDEFS, state.PROFILERDEFS);
    EXPECT_EQ(loaded.LABVIEWDEFS, state.LABVIEWDEFS);
    // Goes key by key instead of comparing the dictionaries, because the reader does not put
    // COM_Mode back into METDEFS.
    for (const auto& [k, v] : state.METDEFS)
        if (k != "COM_Mode") {  // set again by the communications page
            EXPECT_EQ(loaded.METDEFS.at(k), v) << k;
        }
    // The writer adds the dictionary of the current mode only. With mode "1" the GOES values set
    // above are not in the file, so just the Modbus ones can be compared.
    const OrderedDict& comms = GetParam().comMode == "1" ? state.MODBUSDEFS : state.GOESDEFS;
    const OrderedDict& back = GetParam().comMode == "1" ? loaded.MODBUSDEFS : loaded.GOESDEFS;
    EXPECT_EQ(back, comms);
}

INSTANTIATE_TEST_SUITE_P(Modes, StationRoundTrip,
                         ::testing::Values(RoundTripCase{"Modbus", "1"}, RoundTripCase{"Goes", "2"}),
                         halverd::testing::CaseName());

// A well-formed file with placeholders for the sections' extra lines.
std::string stationText(const std::string& wizard = "", const std::string& profiler = "",
                        const std::string& labview = "")
{
    // Extra lines need their own line end. They follow the lines given here for codeid, pflType
    // and the profile types, so they override those. "file=" is the exception: it stands after the
    // extra profiler lines, so a file= passed in loses to C:/x.cr6.
    return "[wizard]\ncodeid=site\npflType=0\n" + wizard + "[profiler]\nPFL_Direction=0\nPFL_BottomDepthType=2\n"
           + "PFL_StepType=1\n" + profiler + "file=C:/x.cr6\n[labview]\nFileType=0\n" + labview;
}

// load writes the text under root and reads it into the fixture's shared state. A second load in
// the same test therefore works on what the first one left, unless the test resets state in
// between.
class StationReader : public LibraryFixture {
protected:
    Status load(const std::string& text, const std::string& name = "site.hvd")
    {
        write(root / name, text);
        return loadfile(state, root / name);
    }
};

TEST_F(StationReader, QuotesDroppedBackslashesForwardAndEqualsInValues)
{
    load(stationText("codeid=\"Lake\\North\"\n", "MB_PFL_PARAM=\"1,18,240\"\nfile=D:\\a=b\\lake1.cr6\n", "Date=1=2\n"));
    EXPECT_EQ(state.WIZARDDEFS.at("codeid"), "Lake/North");
    EXPECT_EQ(state.MODBUSDEFS.at("MB_PFL_PARAM"), "1,18,240");
    EXPECT_EQ(state.PROFILERDEFS.at("file"), "C:/x.cr6");  // the last occurrence wins
    // A line is split at its first "=", so "Date=1=2" gives the key Date and the value "1=2". By
    // the same rule "file==" further down gives the value "=".
    EXPECT_EQ(state.LABVIEWDEFS.at("Date"), "1=2");
    // A station saved in a folder whose name holds "=".
    load("[wizard]\ncodeid=a=b\n[profiler]\nfile=D:\\a=b\\lake1.cr6\n[labview]\nfile==\n");
    EXPECT_EQ(state.WIZARDDEFS.at("codeid"), "a=b");
    EXPECT_EQ(state.PROFILERDEFS.at("file"), "D:/a=b/lake1.cr6");
    EXPECT_EQ(state.LABVIEWDEFS.at("file"), "=");
}

TEST_F(StationReader, LastOccurrenceWinsAndNewKeysAppendInFileOrder)
{
    // codeid appears twice around zNew. The second value replaces the first in place, so codeid
    // stays at the front, and the unknown keys are appended as they come, zNew before aNew, not
    // sorted.
    load("[wizard]\ncodeid=a\nzNew=1\ncodeid=b\naNew=2\n[profiler]\nfile=x\nPFL_Direction=0\nfile=y\n"
         "[labview]\nFileType=5\n");
    EXPECT_EQ(state.WIZARDDEFS.at("codeid"), "b");
    auto keys = state.WIZARDDEFS.keys();
    EXPECT_EQ(Lines(keys.end() - 2, keys.end()), (Lines{"zNew", "aNew"}));
    EXPECT_EQ(keys.front(), "codeid");
    EXPECT_EQ(state.PROFILERDEFS.at("file"), "y");
    // Repeated known keys may neither move nor add entries, so the key order must equal that of a
    // default state.
    EXPECT_EQ(state.PROFILERDEFS.keys(), WizState{}.PROFILERDEFS.keys());
}

// The answers two station files differ in, section and key by key, each
// key by its last value.
TEST(StationFileAnswers, DifferKeyByKeyInTheNewFilesOrder)
{
    // The profiler section holds file=a and then file=b. Only the last value counts, so it equals
    // the file=b in the new text and must not be reported.
    const std::string before = "[wizard]\ncodeid=V35.0\nloggertype=.cr6\n[profiler]\nDF_MaxWaterDepth=30.0\n"
                               "PFL_Direction=1\nold=1\nfile=a\nfile=b\n[labview]\nfile=b\n";
    const std::string after = "[wizard]\ncodeid=V35.0\nloggertype=.cr6\n[profiler]\nadded=2\n"
                              "DF_MaxWaterDepth=25.0\nPFL_Direction=1\nfile=b\n[labview]\nfile=c\n";
    using A = halverd::AnswerChange;
    // An empty first value means the key is new, an empty second one that it is gone. Changes
    // follow the new text's order within a section, and a dropped key such as "old" comes after
    // them. The two file keys are compared separately, each in its own section.
    EXPECT_EQ(answerChanges(before, after), (std::vector<A>{{"profiler", "added", std::nullopt, "2"},
                                                            {"profiler", "DF_MaxWaterDepth", "30.0", "25.0"},
                                                            {"profiler", "old", "1", std::nullopt},
                                                            {"labview", "file", "b", "c"}}));
    EXPECT_TRUE(answerChanges(after, after).empty());
    EXPECT_THROW(answerChanges("no station", after), WizardError);
}

TEST_F(StationReader, ProfilerKeysAreRoutedByName)
{
    // METMB contains both MET and MB and ends up with the met keys, so MET has to be tested before
    // MB. COM_Mode matches none of the prefixes and stays with the profiler, which leaves the met
    // dictionary's own COM_Mode at "0".
    load(stationText("", "MET_NewSensor=1\nMB_NewReg=2\nGOES_NewSat=3\nCOM_Mode=&H0012\nMETMB=4\nPFL_New=5\n"));
    EXPECT_EQ(state.METDEFS.keys().back(), "METMB");
    EXPECT_EQ(state.METDEFS.at("MET_NewSensor"), "1");
    EXPECT_EQ(state.METDEFS.at("COM_Mode"), "0");
    EXPECT_EQ(state.MODBUSDEFS.keys().back(), "MB_NewReg");
    EXPECT_EQ(state.GOESDEFS.keys().back(), "GOES_NewSat");
    EXPECT_EQ(state.PROFILERDEFS.at("COM_Mode"), "&H0012");
    EXPECT_EQ(state.PROFILERDEFS.keys().back(), "PFL_New");
    // A routed key moves to its dictionary. A copy left behind would be written twice on the next
    // save.
    EXPECT_FALSE(state.PROFILERDEFS.contains("MET_NewSensor"));
}

TEST_F(StationReader, WindowsLineEndsReadLikeUnixOnes)
{
    std::string text = stationText("", "depthList=1.5, 3\n", "ProfileOrder=1,18\n");
    load(text);
    WizState unix = state;
    // Without this reset the second load would start from the first one's values and could pass
    // even if it stored nothing.
    state = WizState{};
    state.workdir = root;
    std::string crlf;
    // Only the line ends change. If a carriage return stayed on a line, it would become part of
    // the value, for example at the end of depthList.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    load(crlf);
    EXPECT_EQ(state.WIZARDDEFS, unix.WIZARDDEFS);
    EXPECT_EQ(state.PROFILERDEFS, unix.PROFILERDEFS);
    EXPECT_EQ(state.LABVIEWDEFS, unix.LABVIEWDEFS);
}

// pflType is the text of the old flags. bottom and steps are the types expected after loading, and
// legacy tells whether the file should count as an old one.
struct LegacyCase {
    const char* name;
    std::string pflType;
    std::string bottom;
    std::string steps;
    bool legacy;
};
void PrintTo(const LegacyCase& c, std::ostream* os)
{
    *os << c.name;
}

class LegacyFlags : public StationReader, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(LegacyFlags, OverrideTheLoadedTypes)
{
    const auto& c = GetParam();
    // Starts from the opposite of the expected answer, so loadfile has to set the flag both ways
    // and not merely leave it.
    state.status.legacy = !c.legacy;
    // The file itself says fixed reference sonde (2) with user-defined steps (1).
    Status st = load("[wizard]\npflType=" + c.pflType
                     + "\n[profiler]\nPFL_BottomDepthType=2\nPFL_StepType=1\n"
                       "[labview]\nFileType=0\n");
    EXPECT_EQ(st.legacy, c.legacy);
    EXPECT_EQ(state.status.legacy, c.legacy);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_BottomDepthType"), c.bottom);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_StepType"), c.steps);
    // The flags are cleared once they are carried over to the two types. If they stayed, saving
    // and reloading would override later changes to those types again.
    EXPECT_EQ(state.WIZARDDEFS.at("pflType"), "0");
}

// 68 is 64 + 4: 4 gives bottom type 1 and 64 gives step type 0. 1088 is 1024 + 64, so it shares
// the step type but gives bottom type 3. 44 is 32 + 8 + 4 and still gives 1, so 4 is taken before
// 8. With 16 the file's own 2 and 1 stay, yet any value other than zero makes the station legacy.
// Empty text counts as zero.
INSTANTIATE_TEST_SUITE_P(
    Flags, LegacyFlags,
    ::testing::Values(LegacyCase{"DepthSounderConstantSteps", "68", "1", "0", true},
                      LegacyCase{"UserDepthListedSteps", "136", "0", "1", true},
                      LegacyCase{"NewProgramFlagOnly", "16", "2", "1", true},
                      LegacyCase{"RadarConstantSteps", "1088", "3", "0", true},
                      LegacyCase{"FirstBottomFlagWins", "44", "1", "1", true}, LegacyCase{"None", "0", "2", "1", false},
                      LegacyCase{"Empty", "", "2", "1", false},
                      // 2^128 + 68: the flags are the low bits of any length.
                      LegacyCase{"BeyondSixtyFourBits", "340282366920938463463374607431768211524", "1", "0", true},
                      // 2^70 holds no flag but is not zero.
                      LegacyCase{"LargeWithoutFlags", "1180591620717411303424", "2", "1", true},
                      LegacyCase{"LongZero", "000000000000000000000000", "2", "1", false}),
    halverd::testing::CaseName());

// folder makes a directory under the given name instead of a file, and msg is the exact text
// expected in Status.
struct LocationCase {
    const char* name;
    std::string fileName;  // "" for a location that does not exist
    bool folder;
    std::string msg;
};
void PrintTo(const LocationCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedLocation : public StationReader, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(RefusedLocation, GivesAMessageAndChangesNothing)
{
    const auto& c = GetParam();
    fs::path where = root / (c.fileName.empty() ? "missing.hvd" : c.fileName);
    // A real file gets valid text with another codeid, so if loadfile read it despite its
    // extension, the comparison of WIZARDDEFS would show it.
    if (c.folder)
        fs::create_directories(where);
    else if (!c.fileName.empty())
        write(where, stationText("codeid=changed\n"));
    // Set beforehand so that a refused load which cleared the flag would be noticed.
    state.status.legacy = true;
    WizState before = state;
    Status st = loadfile(state, where);
    EXPECT_EQ(st.msg, c.msg);
    EXPECT_TRUE(st.legacy);
    EXPECT_EQ(state.WIZARDDEFS, before.WIZARDDEFS);
    EXPECT_EQ(state.PROFILERDEFS, before.PROFILERDEFS);
}

// The message repeats the extension as typed, so ".Txt" keeps its capital. Only the part after the
// last dot counts, which makes "site.hvd.bak" a .bak file, and a name without a dot leaves the
// message's end empty.
INSTANTIATE_TEST_SUITE_P(
    Locations, RefusedLocation,
    ::testing::Values(LocationCase{"Missing", "", false, "File cannot be opened"},
                      LocationCase{"Folder", "folder.hvd", true, "File cannot be opened"},
                      LocationCase{"OtherExtension", "site.Txt", false, "File type not supported: .Txt"},
                      LocationCase{"NoExtension", "site", false, "File type not supported: "},
                      LocationCase{"ExtensionFromLastDot", "site.hvd.bak", false, "File type not supported: .bak"}),
    halverd::testing::CaseName());

TEST_F(StationReader, ExtensionCaseDoesNotMatter)
{
    Status st = load(stationText("codeid=upper\n"), "SITE.HVD");
    EXPECT_EQ(st.msg, "");
    EXPECT_EQ(state.WIZARDDEFS.at("codeid"), "upper");
}

TEST_F(StationReader, TextBeforeTheWizardSectionIsIgnored)
{
    // "not a pair" would be refused inside a section. Ahead of [wizard] it is skipped, so the rule
    // for key=value lines starts with that header.
    load("; written by hand\nnot a pair\n" + stationText("codeid=after\n"));
    EXPECT_EQ(state.WIZARDDEFS.at("codeid"), "after");
}

struct MalformedCase {
    const char* name;
    std::string text;
    std::string reason;  // a piece of the message
};
void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedStation : public StationReader, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedStation, IsRefusedWithTheStoreUnchanged)
{
    const auto& c = GetParam();
    // The pflType of 68 turns the legacy flag on and MET_Extra adds a met key, so a failed load
    // that reset the state to defaults would be noticed as well as one that stored part of the new
    // file.
    load(stationText("pflType=68\n", "MET_Extra=1\n"));  // a store that is not the default one
    // Set after the load above, because loadfile leaves its own message there. A load that throws
    // must not touch it.
    state.status.msg = "earlier";
    WizState before = state;
    write(root / "bad.hvd", c.text);
    try {
        loadfile(state, root / "bad.hvd");
        // FAIL records the failure and returns from the test. It does not throw, so the catch
        // below cannot swallow it.
        FAIL() << "the file was accepted";
    } catch (const WizardError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("bad.hvd"), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
    }
    // Some of the texts go wrong only in their last section. The store can stay unchanged for
    // those only if loadfile checks the whole text before it stores the first value.
    EXPECT_EQ(state.WIZARDDEFS, before.WIZARDDEFS);
    EXPECT_EQ(state.PROFILERDEFS, before.PROFILERDEFS);
    EXPECT_EQ(state.LABVIEWDEFS, before.LABVIEWDEFS);
    EXPECT_EQ(state.METDEFS, before.METDEFS);
    EXPECT_EQ(state.status.legacy, before.status.legacy);
    EXPECT_EQ(state.status.msg, "earlier");
}

// Sections are expected in one order, each with at least one line. That is why [labview] right
// after the [wizard] lines is reported as a line without key=value, while after an empty
// [profiler] it is reported as the next section. Lines are counted from 1. One carriage return
// belongs to the line end and a second one is an error. In "PflTypeWord" the values are abc, 1 and
// x, and the message names x because only the last one is checked.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedStation,
    ::testing::Values(
        MalformedCase{"Empty", "", "no [wizard] section"},
        MalformedCase{"NoWizardSection", "[profiler]\na=1\n[labview]\nb=2\n", "no [wizard] section"},
        MalformedCase{"EmptyLine", "[wizard]\na=1\n\n[profiler]\nb=2\n[labview]\nc=3\n", "line 3 \"\" is empty"},
        MalformedCase{"LineWithoutEquals", "[wizard]\na=1\n[profiler]\nb 2\n[labview]\nc=3\n",
                      "line 4 \"b 2\" is not a key=value line"},
        MalformedCase{"NoKey", "[wizard]\na=1\n[profiler]\n=2\n[labview]\nc=3\n", "line 4 \"=2\" has no key"},
        MalformedCase{"EmptyWizard", "[wizard]\n[profiler]\nb=2\n[labview]\nc=3\n", "[wizard] section is empty"},
        MalformedCase{"EmptyProfiler", "[wizard]\na=1\n[profiler]\n[labview]\nc=3\n",
                      "line 4 \"[labview]\" begins a section, but the [profiler] section is empty"},
        MalformedCase{"MissingProfiler", "[wizard]\na=1\n[labview]\nc=3\n", "line 3 \"[labview]\" is not a key=value"},
        MalformedCase{"MissingLabview", "[wizard]\na=1\n[profiler]\nb=2\n", "ends before the [labview] section"},
        MalformedCase{"EmptyLabview", "[wizard]\na=1\n[profiler]\nb=2\n[labview]\n", "[labview] section is empty"},
        MalformedCase{"NoFinalLineEnd", "[wizard]\na=1\n[profiler]\nb=2\n[labview]\nc=3",
                      "line 6 \"c=3\" has no line end"},
        MalformedCase{"StrayCarriageReturn", "[wizard]\na=1\r\r\n[profiler]\nb=2\n[labview]\nc=3\n",
                      "line 2 \"a=1\r\" holds a carriage return"},
        MalformedCase{"TrailingEmptyLine", "[wizard]\na=1\n[profiler]\nb=2\n[labview]\nc=3\n\n", "line 7"},
        MalformedCase{"SectionTwice", "[wizard]\na=1\n[profiler]\nb=2\n[labview]\nc=3\n[wizard]\nd=4\n",
                      "line 7 \"[wizard]\""},
        MalformedCase{"UnknownSection", "[wizard]\na=1\n[other]\n[profiler]\nb=2\n[labview]\nc=3\n",
                      "line 3 \"[other]\""},
        MalformedCase{"PflTypeNotWhole", "[wizard]\npflType=6.5\n[profiler]\nb=2\n[labview]\nc=3\n",
                      "pflType \"6.5\" is not a whole number"},
        MalformedCase{"PflTypeWord", "[wizard]\npflType=abc\npflType=1\npflType=x\n[profiler]\nb=2\n[labview]\nc=3\n",
                      "pflType \"x\""}),
    halverd::testing::CaseName());

TEST_F(StationReader, ValidPflTypeAfterABadOneIsTheOneThatCounts)
{
    // The number is checked after the last occurrence has won, so abc does no harm. 68 contains
    // the flag 4, hence bottom type 1.
    Status st = load("[wizard]\npflType=abc\npflType=68\n[profiler]\nb=2\n[labview]\nc=3\n");
    EXPECT_TRUE(st.legacy);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_BottomDepthType"), "1");
}

// shown and whole run in parallel, one entry for each depth in the list.
struct DepthCase {
    const char* name;
    std::string list;
    std::vector<std::string> shown;  // as the steps page shows them
    std::vector<bool> whole;
};
void PrintTo(const DepthCase& c, std::ostream* os)
{
    *os << c.name;
}

class DepthList : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DepthList, ReadsEachPieceKeepingWholeness)
{
    const auto& c = GetParam();
    auto depths = parsedepth(c.list);
    std::vector<std::string> shown;
    std::vector<bool> whole;
    for (const auto& d : depths) {
        shown.push_back(d.text());
        whole.push_back(d.whole);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(whole, c.whole);
}

// A depth is whole by the way it is written, not by its value: "3" is whole, but "3.0" and "1e1"
// are not and are shown with a decimal point. Whole numbers keep their digits at any length.
// 9007199254740993 is 2^53 + 1, which a double would round to ...992. An empty list gives no
// depths and no error.
INSTANTIATE_TEST_SUITE_P(
    Lists, DepthList,
    ::testing::Values(DepthCase{"Empty", "", {}, {}},
                      DepthCase{"Mixed", "1.5,3,6", {"1.5", "3", "6"}, {false, true, true}},
                      DepthCase{"ShortestDecimals", " 2.50 , 3.0", {"2.5", "3.0"}, {false, false}},
                      DepthCase{"Exponent", "1e1,0", {"10.0", "0"}, {false, true}},
                      DepthCase{"Signed", "-2", {"-2"}, {true}},
                      DepthCase{"WholeBeyond64Bits",
                                "12345678901234567890, -98765432109876543210987",
                                {"12345678901234567890", "-98765432109876543210987"},
                                {true, true}},
                      DepthCase{"WholeBeyondDoubleDigits", "9007199254740993", {"9007199254740993"}, {true}}),
    halverd::testing::CaseName());

TEST(DepthListErrors, PieceThatIsNoNumberIsNamed)
{
    // Each piece must be a number from its first to its last character, so "1.5.2" may not be read
    // as 1.5. An empty piece, as in "1.5,,3" or after the comma in "3,", is an error, unlike an
    // empty list. "05" and "nan" are refused although common conversion functions accept them.
    for (std::string bad : {"05", "abc", "1.5,,3", "3,", "nan", "1.5.2", "\"\""}) {
        try {
            parsedepth(bad);
            ADD_FAILURE() << bad << " was read";
        } catch (const WizardError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a number"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
