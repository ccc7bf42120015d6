/*
 * Runs finishStation against files on disk and checks three things together: the FinishResult, the
 * files left in the output folder and the changed store. The fixture prepares a station, and its
 * request() supplies callbacks that stand in for the question box, the map writer and the clock,
 * recording what they were asked in fixture fields. The tests go from complete runs and their file
 * order, through the choice of met program and the duration question, to runs that must stop
 * early. A refusal while composing has to leave the folder untouched, whereas a stop during
 * writing keeps the files already written and lists the rest.
 */
#include "finish/Finish.h"
#include "core/CoreFixture.h"
#include "core/finish/FinishStation.h"
#include "reports/Overview.h"
#include "reports/ScadaMapCsv.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/PathText.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

namespace fs = std::filesystem;
using namespace halverd;
using halverd::testing::LibraryFixture;
using halverd::testing::stationReadyToFinish;
using halverd::testing::withModbusMap;

namespace {

using Outcome = FinishResult::Outcome;

// A finished-looking station in the fixture's "out" folder: version V35.0 on
// a CR6, user-defined steps, three sonde parameters, no met and no telemetry.
class Finish : public LibraryFixture {
protected:
    // The base SetUp must run first, because `out` is built from the `root` it provides.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        out = root / "out";
        stationReadyToFinish(state, out);
        // Both flags start at the opposite of what a completed finish leaves, "1" to become "0"
        // and "0" to become "1", so a test can tell a finish that set them from one that never
        // touched them.
        state.WIZARDDEFS.set("showSondeIntro", "1");
        state.WIZARDDEFS.set("templateType", "0");
    }

    // A register-map writer that records its call and writes a small file.
    FinishRequest request(bool saveOverview = false)
    {
        // The callbacks capture the fixture, so a request must not outlive the test that made it.
        FinishRequest r;
        r.saveOverview = saveOverview;
        // The overview is composed here from the store as it stands, so change the state before
        // calling request(), not after.
        r.overviewText = saveOverview ? createoverview(state, state.vars, [] { return std::string("T"); }) : "";
        // `answer` is read when the question is put, not when the request is built. Title and
        // message are joined with '|' so that a test can split them at the first one.
        r.askDuration = [this](const std::string& title, const std::string& message) {
            questions.push_back(title + "|" + message);
            return answer;
        };
        // A default MapWriteOutcome counts as success: the sequence goes on to the files after the
        // map.
        r.writeRegisterMap = [this](const SCADAMap& map, const fs::path& file) {
            mapRows = map.rowCount();
            mapFile = file;
            writeFileAtomically(file, "%PDF-fake");
            return MapWriteOutcome{};
        };
        // A fixed time lets the time stamp in the written program be compared literally.
        r.now = [] { return std::string("2024/05/01 07:30:00"); };
        return r;
    }

    // Names only, one level deep, folders included. A set is used because directory iteration has
    // no defined order. The iterator throws if `out` does not exist, so a test that removes the
    // folder must create it again.
    std::set<std::string> filesInOut() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(out))
            names.insert(e.path().filename().string());
        return names;
    }

    fs::path out;
    bool answer = true;
    std::vector<std::string> questions;
    // Stays 0 until the recording map writer runs, so 0 after a finish shows that the writer was
    // never called.
    std::size_t mapRows = 0;
    fs::path mapFile;
};

// A 30 minute profile fits its 60 minute interval, so no question is expected. `written` is
// compared in order, while the folder listing also catches any stray file that the result does not
// mention.
TEST_F(Finish, PlainStationWritesThreeFilesInOrderAndTheStoreFlags)
{
    FinishResult r = finishStation(state, request());
    ASSERT_EQ(r.outcome, Outcome::Finished) << r.report();
    EXPECT_EQ(r.written,
              (std::vector<fs::path>{out / "lake1.cr6", out / "lake1.hvd", out / "Vantrel_Quarn_V35.0.dld"}));
    EXPECT_EQ(filesInOut(), (std::set<std::string>{"lake1.cr6", "lake1.hvd", "Vantrel_Quarn_V35.0.dld"}));
    EXPECT_EQ(r.stationFile, out / "lake1.hvd");
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(state.WIZARDDEFS.at("showSondeIntro"), "0");
    EXPECT_EQ(state.WIZARDDEFS.at("templateType"), "1");
    // The station file records the store as it stands after those writes.
    EXPECT_NE(read(out / "lake1.hvd").find("showSondeIntro=0"), std::string::npos);
    EXPECT_NE(read(out / "lake1.cr6").find("'Time Created = 2024/05/01 07:30:00"), std::string::npos);
    // The version picks the library folder and also appears in the output name; the content is
    // copied unchanged.
    EXPECT_EQ(read(out / "Vantrel_Quarn_V35.0.dld"), read(lib() / "Profiler" / "V35.0" / "Fltbin.dld"));
}

// A tab becomes exactly two blanks and is not padded to a tab stop: "Time Created:" is 13
// characters long, so padding to column 16 would give three. Each "\n" becomes the system's line
// end.
TEST_F(Finish, OverviewFileHoldsTheShownTextWithTabsAsTwoBlanks)
{
    FinishRequest r = request(true);
    r.overviewText = "Time Created:\tthen\n\tStep\n";
    ASSERT_EQ(finishStation(state, r).outcome, Outcome::Finished);
    EXPECT_EQ(read(out / "lake1_Overview.txt"),
              "Time Created:  then" + std::string(kSystemLineEnd) + "  Step" + std::string(kSystemLineEnd));
}

TEST_F(Finish, ModbusOnlyStationRunsTheCommunicationsProgramAndDrawsTheMap)
{
    withModbusMap(state);
    FinishResult r = finishStation(state, request(true));
    ASSERT_EQ(r.outcome, Outcome::Finished) << r.report();
    // The order matters beyond this test: the map comes after both programs and before the
    // overview, which is what the map failure test counts on.
    EXPECT_EQ(r.written, (std::vector<fs::path>{out / "lake1.cr6", out / "lake1.hvd", out / "Vantrel_Quarn_V35.0.dld",
                                                out / "lake1_MET.cr6", out / "Vantrel_MET_SpComms_2.3.dld",
                                                out / "lake1_SCADAMap.pdf", out / "lake1_SCADAMap.csv",
                                                out / "lake1_Overview.txt"}));
    EXPECT_EQ(mapFile, out / "lake1_SCADAMap.pdf");
    // 28 + 3 * 4 = 40 rows. The station has three steps and three parameters, so changing either
    // in stationReadyToFinish means working this sum out again.
    EXPECT_EQ(mapRows, 28u + 3 * (3 + 1));
    // The same rows as data beside the document.
    EXPECT_EQ(read(out / "lake1_SCADAMap.csv"), scadaMapCsv(SCADAMap::createdatatable(state, state.vars)));
}

// No suite type is chosen here, yet the custom version takes the place of SpComms and ends up in
// the file name. With CreateSCADAMap off no map is drawn, although MB_Use_Map is still "True".
TEST_F(Finish, LeftoverCustomProgramIsUsedForAModbusStation)
{
    withModbusMap(state);
    state.vars.CreateSCADAMap = false;
    state.WIZARDDEFS.set("CustomMetSuite", "4.1");
    FinishResult r = finishStation(state, request());
    ASSERT_EQ(r.outcome, Outcome::Finished) << r.report();
    EXPECT_TRUE(fs::exists(out / "Vantrel_MET_Custom_4.1.dld"));
    EXPECT_FALSE(fs::exists(out / "lake1_SCADAMap.pdf"));
}

// Needs only the store, hence no fixture and no files.
TEST(FinishSuite, MetProgramChosenBySuiteTypeAndCustomProgram)
{
    struct Row {
        const char* comMode;
        const char* suiteType;
        const char* custom;
        std::optional<std::string> suite;
    };
    // A suite type other than "0" decides alone, even against a custom version: "4" with "4.1"
    // gives ClimaVue. With type "0" the communications mode decides: "0" means no met program even
    // if a custom version is left over, and a nonzero mode means Custom when a version is filled
    // in, otherwise SpComms. The mode may also be written in hexadecimal, as in the last row.
    const Row rows[] = {
        {"0", "0", "", std::nullopt},     {"0", "0", "4.1", std::nullopt}, {"0", "2", "", "RM Young"},
        {"1", "4", "4.1", "ClimaVue"},    {"0", "5", "", "Custom"},        {"2", "0", "", "SpComms"},
        {"&H0012", "0", "4.1", "Custom"},
    };
    for (const Row& row : rows) {
        // A fresh store for each row keeps one row's settings out of the next.
        WizState s;
        s.PROFILERDEFS.set("COM_Mode", row.comMode);
        s.WIZARDDEFS.set("metsuitetype", row.suiteType);
        s.WIZARDDEFS.set("CustomMetSuite", row.custom);
        EXPECT_EQ(metSuiteName(s), row.suite) << row.comMode << " " << row.suiteType << " " << row.custom;
    }
}

TEST_F(Finish, DurationQuestionOnlyWhenTheProfileDoesNotFit)
{
    state.vars.ProfDur = 95;
    state.PROFILERDEFS.set("PFL_INTVL_Time", "96");
    EXPECT_FALSE(durationConflictMessage(state, state.vars).has_value());

    // Equal already conflicts: 95 minutes fit an interval of 96, but 96 do not.
    state.vars.ProfDur = 96;
    EXPECT_TRUE(durationConflictMessage(state, state.vars).has_value());

    // The count is the day's minutes over the interval, 1440 / 206 = 6.990291262135922. The uneven
    // quotient pins how the number is printed, with all its digits.
    state.PROFILERDEFS.set("PFL_INTVL_Time", "206");
    state.vars.ProfDur = 206;
    EXPECT_EQ(durationConflictMessage(state, state.vars),
              "All 6.990291262135922 daily profiles may not occur. With the entered settings, each profile is "
              "estimated to take 206 minutes to complete, which is longer than profiling interval.Press \"OK\" to "
              "proceed and finish\n\nPress \"Cancel\" to go back and change settings");
}

TEST_F(Finish, CancelToTheDurationQuestionWritesNothing)
{
    // The interval is 60 as well, so the question comes up; 1440 / 60 is printed as "24.0", not
    // "24".
    state.vars.ProfDur = 60;
    answer = false;
    FinishResult r = finishStation(state, request());
    EXPECT_EQ(r.outcome, Outcome::Declined);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].substr(0, questions[0].find('|')), "Profile Duration Conflict");
    EXPECT_NE(questions[0].find("All 24.0 daily profiles"), std::string::npos);
    EXPECT_TRUE(filesInOut().empty());
    // A declined finish must leave the store alone too, not just the folder.
    EXPECT_EQ(state.WIZARDDEFS.at("showSondeIntro"), "1");

    // The same station then finishes once the answer is yes, so declining leaves nothing behind
    // that blocks another try.
    answer = true;
    EXPECT_EQ(finishStation(state, request()).outcome, Outcome::Finished);
}

// One way to make composing fail. `setup` gets both the store and the library folder, so a case
// can spoil a setting or a file on disk.
struct ComposeFailure {
    const char* name;
    std::function<void(WizState&, const fs::path& library)> setup;
    std::string named;  // what the message must name
};
// GoogleTest finds this by argument lookup; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const ComposeFailure& c, std::ostream* os)
{
    *os << c.name;
}

class FinishRefuses : public Finish, public ::testing::WithParamInterface<ComposeFailure> {};

TEST_P(FinishRefuses, WritesNothingAndNamesTheCause)
{
    // Switched on for every case so that the met program and the map are part of the plan;
    // otherwise the SpComms cases would have nothing to trip over.
    withModbusMap(state);
    // An older map of the station stays as it was.
    write(out / "lake1_SCADAMap.pdf", "old map");
    // Runs after withModbusMap so that a case can override what that has set.
    GetParam().setup(state, lib());
    FinishResult r = finishStation(state, request(false));
    EXPECT_EQ(r.outcome, Outcome::NotComposed);
    EXPECT_NE(r.message.find(GetParam().named), std::string::npos) << r.message;
    EXPECT_TRUE(r.written.empty());
    // The old map is the only name allowed, so a single file written before the failure was
    // noticed would show here.
    EXPECT_EQ(filesInOut(), std::set<std::string>{"lake1_SCADAMap.pdf"});
    EXPECT_EQ(read(out / "lake1_SCADAMap.pdf"), "old map");
}

// Each case changes one thing in a station that otherwise finishes, and names the text the message
// must contain. For example, "stepNum" 4 against the three depths "1.5,3,6" must be reported as
// depthList, and an emptied SONDEPARAMS as Temp_C, the first name in ParamNames.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishRefuses,
    ::testing::Values(
        ComposeFailure{"MissingTemplate", [](WizState& s, const fs::path&) { s.vars.PFLVer = "V99.9"; }, "V99.9"},
        ComposeFailure{"MissingProfileLibrary",
                       [](WizState&, const fs::path& lib) { fs::remove(lib / "Profiler" / "V35.0" / "Fltbin.dld"); },
                       "Fltbin.dld"},
        ComposeFailure{"MissingMetLibrary",
                       [](WizState&, const fs::path& lib) { fs::remove(lib / "MET" / "SpComms" / "SpComms.dld"); },
                       "SpComms"},
        ComposeFailure{"MetTemplateWithoutRevision",
                       [](WizState&, const fs::path& lib) {
                           // Replaces the whole template with one that has no progVersion. The
                           // temporary stream closes at the end of the statement, so the file is
                           // complete before finishStation reads it.
                           std::ofstream(lib / "MET" / "SpComms" / "SpComms.dlt", std::ios::binary)
                               << "Const COM_Mode = 0 '#COM_Mode#\nInclude \"CPU:x.dld\"\n";
                       },
                       "progVersion"},
        ComposeFailure{"DepthListShorterThanStepCount",
                       [](WizState& s, const fs::path&) { s.WIZARDDEFS.set("stepNum", "4"); }, "depthList"},
        ComposeFailure{"DepthThatIsNoNumber",
                       [](WizState& s, const fs::path&) { s.PROFILERDEFS.set("depthList", "1.5,x,6"); }, "\"x\""},
        ComposeFailure{"SuiteOutsideItsTable",
                       [](WizState& s, const fs::path&) { s.WIZARDDEFS.set("metsuitetype", "7"); }, "metsuitetype"},
        ComposeFailure{"DataTypeOutsideItsTable",
                       [](WizState& s, const fs::path&) { s.MODBUSDEFS.set("MB_DataType", "3"); }, "MB_DataType"},
        ComposeFailure{"IntervalNotANumber",
                       [](WizState& s, const fs::path&) { s.PROFILERDEFS.set("PFL_INTVL_Time", "hourly"); },
                       "PFL_INTVL_Time"},
        ComposeFailure{"LoggerExtensionThatLeavesTheFolder",
                       [](WizState& s, const fs::path&) { s.WIZARDDEFS.set("loggertype", "/../../evil"); },
                       "loggertype"},
        ComposeFailure{"ParameterNotInCatalogue", [](WizState& s, const fs::path&) { s.SONDEPARAMS.clear(); },
                       "Temp_C"}),
    halverd::testing::CaseName{});

TEST_F(Finish, FolderInPlaceOfAFileIsRefusedBeforeAnythingIsWritten)
{
    withModbusMap(state);
    // The station file's location is taken by a folder: the plan sees it, so
    // no file is written rather than the program alone.
    fs::create_directories(out / "lake1.hvd" / "inside");
    FinishResult r = finishStation(state, request(true));
    ASSERT_EQ(r.outcome, Outcome::NotComposed);
    EXPECT_TRUE(r.written.empty());
    EXPECT_NE(r.message.find(pathtext::forMessage(out / "lake1.hvd")), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("a folder of that name is in the way"), std::string::npos) << r.message;
    EXPECT_FALSE(fs::exists(out / "lake1.cr6"));
    EXPECT_FALSE(fs::exists(out / "lake1_SCADAMap.pdf"));
    EXPECT_EQ(mapRows, 0u);
}

// One request is run three times into the same folder with a different map writer each time. No
// run may get as far as the overview, so its absence still means something after the second.
TEST_F(Finish, RegisterMapFailureOrCancelStopsBeforeTheOverview)
{
    withModbusMap(state);
    FinishRequest r = request(true);
    r.writeRegisterMap = [](const SCADAMap&, const fs::path&) {
        return MapWriteOutcome{MapWriteOutcome::Kind::Failed, "The register map could not be written: disk full."};
    };
    FinishResult failed = finishStation(state, r);
    EXPECT_EQ(failed.outcome, Outcome::WriteFailed);
    EXPECT_EQ(failed.message, "The register map could not be written: disk full.");
    // The five are the logger program, the station file, the profile library, the met program and
    // its library. The map that failed counts as not written, along with the two files after it.
    EXPECT_EQ(failed.written.size(), 5u);
    EXPECT_EQ(failed.notWritten, (std::vector<fs::path>{out / "lake1_SCADAMap.pdf", out / "lake1_SCADAMap.csv",
                                                        out / "lake1_Overview.txt"}));
    EXPECT_FALSE(fs::exists(out / "lake1_SCADAMap.csv"));

    r.writeRegisterMap = [](const SCADAMap&, const fs::path&) {
        return MapWriteOutcome{MapWriteOutcome::Kind::Cancelled, {}};
    };
    FinishResult cancelled = finishStation(state, r);
    // A cancel inside the map writer has its own outcome, apart from Cancelled, which the
    // request's `cancelled` callback leads to.
    EXPECT_EQ(cancelled.outcome, Outcome::MapCancelled);
    EXPECT_FALSE(fs::exists(out / "lake1_Overview.txt"));

    // Whatever a writer throws stays inside the sequence.
    r.writeRegisterMap = [](const SCADAMap&, const fs::path&) -> MapWriteOutcome { throw std::runtime_error("boom"); };
    FinishResult thrown = finishStation(state, r);
    EXPECT_EQ(thrown.outcome, Outcome::WriteFailed);
    EXPECT_EQ(thrown.message, "boom");
}

}  // namespace

namespace {

// A stop asked between two files ends the sequence before the next one: the
// files before it stay, whole, and the rest are listed as not written. A stop
// asked once everything is composed writes nothing.
TEST_F(Finish, CancelBetweenFilesStopsBeforeTheNextFile)
{
    struct Row {
        int allowed;  // answers "go on" before the stop
        std::vector<std::string> written;
    };
    // With 0 the first query already says stop. With 2 the queries numbered 0 and 1 pass and the
    // third stops, after two files. This relies on one query before each file: an extra query
    // anywhere earlier would shift the counts.
    const std::vector<Row> rows{
        {0, {}},
        {2, {"lake1.cr6", "lake1.hvd"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.allowed);
        // Clears the previous row's files, then creates the folder again because filesInOut()
        // needs it to exist.
        fs::remove_all(out);
        fs::create_directories(out);
        FinishRequest r = request(true);
        int asked = 0;
        // Captures `asked` and `row` by reference, so the request is good only within this turn of
        // the loop.
        r.cancelled = [&] { return asked++ >= row.allowed; };
        FinishResult result = finishStation(state, r);
        ASSERT_EQ(result.outcome, Outcome::Cancelled);
        std::set<std::string> want(row.written.begin(), row.written.end());
        EXPECT_EQ(filesInOut(), want);
        ASSERT_EQ(result.written.size(), row.written.size());
        ASSERT_FALSE(result.notWritten.empty());
        // Without Modbus the overview follows the profile library directly, and it is the last
        // file in both rows.
        EXPECT_EQ(result.notWritten.back(), out / "lake1_Overview.txt");
        const std::string box = result.report();
        EXPECT_NE(box.find("Finish was cancelled before"), std::string::npos) << box;
        EXPECT_NE(box.find("Not written:"), std::string::npos) << box;
    }
}

}  // namespace
