#include "fleet/Regenerate.h"
#include "core/CoreFixture.h"
#include "finish/Finish.h"
#include "finish/History.h"
#include "fleet/PagePass.h"
#include "programs/DataTables.h"
#include "programs/StationFile.h"
#include "reports/Overview.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/PathText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace halverd;
using halverd::testing::LibraryFixture;
namespace rg = halverd::regenerate;

namespace {

// A station as the engineer leaves it on the last page, in the forms the
// pages store: a CR6 with a depth sounder, constant-distance steps, three
// sonde parameters, no met and no telemetry.
void plainStation(WizState& s)
{
    auto& w = s.WIZARDDEFS;
    auto& p = s.PROFILERDEFS;
    w.set("loggertype", ".cr6");
    w.set("cableLen", "3");
    w.set("waterCol", "12.0");
    p.set("PFL_Cable_length", "100.00");
    p.set("PFL_BottomDepthType", "1");
    p.set("PFL_StepType", "0");
    p.set("PFL_Direction", "1");
    p.set("PFL_Park_Depth_X", "2.0");
    p.set("PFL_Safety_Distance", "0.5");
    p.set("PFL_Start_Depth_X", "1.0");
    p.set("PFL_End_Depth_X", "1.0");
    p.set("PFL_Step_Distance", "1.0");
    p.set("PFL_INTVL_Time", "360");
    s.LABVIEWDEFS.set("ProfileOrder", "1,4,22");
}

// User-defined steps at a user-defined depth, reporting over Modbus.
void modbusStation(WizState& s)
{
    plainStation(s);
    auto& p = s.PROFILERDEFS;
    p.set("PFL_BottomDepthType", "0");
    p.set("PFL_StepType", "1");
    p.set("depthList", "1.5,3,6");
    p.set("COM_Mode", "1");
    s.MODBUSDEFS.set("MB_SlaveID", "7");
    s.MODBUSDEFS.set("MB_Use_Map", "True");
}

// Gill met sensors with a GOES transmitter.
void metGoesStation(WizState& s)
{
    plainStation(s);
    s.WIZARDDEFS.set("metsuitetype", "1");
    s.WIZARDDEFS.set("metloggertype", ".cr1x");
    s.METDEFS.set("MET_Mode", "1");
    s.PROFILERDEFS.set("COM_Mode", "2");
    s.GOESDEFS.set("GOES_ID", "ABCD1234");
}

class Regenerate : public LibraryFixture {
protected:
    // Passes the pages of a new station configured by `configure` and
    // presses "Finish": the files the wizard writes, in `dir`.
    FinishResult finishNew(const std::function<void(WizState&)>& configure, const fs::path& dir, bool map = false,
                           bool overview = false, const std::string& version = "V35.0")
    {
        WizState s;
        s.workdir = root;
        configure(s);
        fs::create_directories(dir);
        // The file dialog gives "/" as the separator on every system.
        pagepass::PassOptions pass{(dir / "lake.hvd").generic_string(), version, map};
        pagepass::passPages(s, pass, [](const pagepass::Notice&) {});
        FinishRequest r;
        r.saveOverview = overview;
        r.overviewText = overview ? createoverview(s, s.vars, [] { return std::string("2024/05/01 07:30:00"); }) : "";
        r.askDuration = [](const std::string&, const std::string&) { return true; };
        r.writeRegisterMap = fakePdf();
        r.now = [] { return std::string("2024/05/01 07:30:00"); };
        return finishStation(s, r);
    }

    static RegisterMapWriter fakePdf()
    {
        return [](const SCADAMap& m, const fs::path& file) {
            writeFileAtomically(file, "%PDF rows " + std::to_string(m.rowCount()));
            return MapWriteOutcome{};
        };
    }

    rg::Options options(bool check = false) const
    {
        rg::Options o;
        o.library = lib();
        o.profileVersion = "V35.0";
        o.check = check;
        return o;
    }

    static std::map<std::string, std::string> filesIn(const fs::path& dir)
    {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out[e.path().filename().string()] = read(e.path());
        return out;
    }
};

struct StationKind {
    const char* name;
    std::function<void(WizState&)> configure;
    bool map;
};

// Regenerate is the page pass and then the finish sequence with the same
// options: what it writes for a station equals what that pass and Finish
// wrote. That regenerate matches the files written by driving the real pages
// is the end-to-end RegenerateEndToEndTest's regenerateMatchesFinish.
class RegenerateIsPassThenFinish : public Regenerate, public ::testing::WithParamInterface<StationKind> {};

TEST_P(RegenerateIsPassThenFinish, SameFilesApartFromTheCreationTime)
{
    const fs::path dir = root / "site";
    FinishResult made = finishNew(GetParam().configure, dir, GetParam().map, true);
    ASSERT_TRUE(made.finished()) << made.report();
    const auto before = filesIn(dir);
    // Only the station file stays: every other file must come back.
    for (const auto& [name, bytes] : before)
        if (name != "lake.hvd")
            fs::remove(dir / name);

    rg::Options o = options();
    o.map = GetParam().map;
    o.overview = true;
    rg::StationResult r = rg::regenerateStation(dir / "lake.hvd", o, fakePdf());
    ASSERT_EQ(r.status, rg::StationResult::Status::Written) << r.error;

    auto after = filesIn(dir);
    EXPECT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
        ASSERT_TRUE(after.count(name)) << name << " was not written";
        EXPECT_TRUE(sameApartFromTime(bytes, after[name], "2024/05/01 07:30:00")) << name << "\n" << after[name];
    }
    // And the folder Finish wrote is current.
    o.check = true;
    rg::StationResult checked = rg::regenerateStation(dir / "lake.hvd", o, fakePdf());
    EXPECT_EQ(checked.status, rg::StationResult::Status::Current)
        << checked.error << (checked.differences.empty() ? "" : checked.differences[0]);
}

INSTANTIATE_TEST_SUITE_P(Stations, RegenerateIsPassThenFinish,
                         ::testing::Values(StationKind{"ConstantStepsDepthSounder", plainStation, false},
                                           StationKind{"UserStepsModbusWithMap", modbusStation, true},
                                           StationKind{"GillMetAndGoes", metGoesStation, false}),
                         halverd::testing::CaseName{});

// A station finished with the older of the library's two versions is
// regenerated with that version when none is named.
TEST_F(Regenerate, StationKeepsTheVersionItWasFinishedWith)
{
    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(plainStation, dir, false, false, "V34.2").finished());
    const auto before = filesIn(dir);
    EXPECT_NE(before.at("lake.hvd").find("codeid=V34.2"), std::string::npos) << before.at("lake.hvd");
    rg::Options o = options();
    o.profileVersion.reset();
    rg::StationResult r = rg::regenerateStation(dir / "lake.hvd", o, fakePdf());
    ASSERT_EQ(r.status, rg::StationResult::Status::Written) << r.error;
    const auto after = filesIn(dir);
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(sameApartFromTime(bytes, after.at(name), "2024/05/01 07:30:00")) << name;
}

TEST_F(Regenerate, CheckNamesTheFilesATemplateChangeOrADeletionMakesStale)
{
    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(modbusStation, dir).finished());
    EXPECT_EQ(rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf()).status,
              rg::StationResult::Status::Current);

    // A new code library release changes the program template.
    const fs::path tpl = lib() / "Profiler" / "V35.0" / "Flt1000.dlt";
    write(tpl, read(tpl) + "' field fix 2\n");
    fs::remove(dir / "Vantrel_MET_SpComms_2.3.dld");
    rg::StationResult r = rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf());
    EXPECT_EQ(r.status, rg::StationResult::Status::Differs);
    EXPECT_EQ(r.differences,
              (std::vector<std::string>{"differs: " + pathtext::forMessage(dir / "lake.cr6"),
                                        "missing: " + pathtext::forMessage(dir / "Vantrel_MET_SpComms_2.3.dld")}));
    // Nothing was written by the check.
    EXPECT_FALSE(fs::exists(dir / "Vantrel_MET_SpComms_2.3.dld"));
}

// What a changed answer does to the tables of the program on the logger:
// --check names the tables each changed program erases and the answers that
// differ in the station file; writing warns of the same tables.
TEST_F(Regenerate, CheckNamesTheTablesAProgramErasesAndTheAnswersThatChange)
{
    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(plainStation, dir).finished());
    const std::string station = read(dir / "lake.hvd");
    const std::string cr6 = "differs: " + pathtext::forMessage(dir / "lake.cr6");
    const std::string hvd = "differs: " + pathtext::forMessage(dir / "lake.hvd");
    const std::string a = datatables::arrow();
    // A key of the station file set to `value` by hand, the file's own line
    // ends kept (CR LF on Windows).
    auto setAnswer = [&](const fs::path& file, const std::string& key, const std::string& value) {
        std::string out;
        for (const auto& line : halverd::testing::splitLines(read(file))) {
            if (line.rfind(key + "=", 0) == 0)
                out += key + "=" + value + (line.ends_with('\r') ? "\r" : "");
            else
                out += line;
            out += "\n";
        }
        write(file, out);
    };
    auto check = [&](const std::string& key, const std::string& value) {
        write(dir / "lake.hvd", station);
        setAnswer(dir / "lake.hvd", key, value);
        return rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf());
    };
    // One more sonde parameter sizes both sonde tables.
    rg::StationResult more = check("ProfileOrder", "1,4,22,5");
    EXPECT_EQ(more.status, rg::StationResult::Status::Differs) << more.error;
    ASSERT_GE(more.differences.size(), 3u);
    EXPECT_EQ(more.differences[0], cr6);
    EXPECT_EQ(more.differences[1], "erases tables: lake.cr6: Profile, Parked");
    EXPECT_EQ(more.differences[2].rfind(hvd + " (SDI_Output_Num 3" + a + "4", 0), 0u) << more.differences[2];
    // A changed parked interval: the parked table alone.
    rg::StationResult parked = check("SDI_HR_INTVL_Time", "120");
    EXPECT_EQ(parked.differences, (std::vector<std::string>{cr6, "erases tables: lake.cr6: Parked"})) << parked.error;
    // A changed step distance changes no table (the pages derive the number
    // of steps from it).
    rg::StationResult step = check("PFL_Step_Distance", "0.5");
    EXPECT_EQ(step.differences, (std::vector<std::string>{cr6, hvd + " (stepNum 10" + a + "20, stepDist 1.0" + a
                                                                   + "0.5, PFL_MaxStepNum 10" + a + "20)"}))
        << step.error;
    // A value the pages derive from another answer, edited by hand, is put
    // back and named.
    rg::StationResult derived = check("DF_MaxWaterDepth", "25.0");
    EXPECT_EQ(derived.differences.back().rfind(hvd + " (DF_MaxWaterDepth 25.0" + a, 0), 0u)
        << derived.differences.back();

    // Writing warns of the tables, once for the station.
    write(dir / "lake.hvd", station);
    setAnswer(dir / "lake.hvd", "SDI_HR_INTVL_Time", "120");
    rg::StationResult written = rg::regenerateStation(dir / "lake.hvd", options(), fakePdf());
    EXPECT_EQ(written.status, rg::StationResult::Status::Written) << written.error;
    EXPECT_EQ(written.warnings,
              std::vector<std::string>{pathtext::forMessage(dir / "lake.hvd") + ": erases tables: lake.cr6: Parked"});
}

// A program line a logger would not accept is a warning naming the station,
// the program line and the key, in a check and when writing; the files are
// still written.
TEST_F(Regenerate, ProgramLineALoggerWouldRejectIsWarnedNamingLineAndKey)
{
    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(plainStation, dir).finished());
    EXPECT_EQ(rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf()).warnings, std::vector<std::string>{});

    const fs::path tpl = lib() / "Profiler" / "V35.0" / "Flt1000.dlt";
    const std::string text = read(tpl);
    write(tpl, text + "Const PFL_SettingsFile = \"\" '#file#\n");
    const std::string line = std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
    const std::vector<std::string> expected{pathtext::forMessage(dir / "lake.hvd") + ": lake.cr6 line " + line
                                            + " (PFL_SettingsFile, key file): a text value must be quoted"};
    rg::StationResult checked = rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf());
    EXPECT_EQ(checked.status, rg::StationResult::Status::Differs) << checked.error;
    EXPECT_EQ(checked.warnings, expected);
    rg::StationResult written = rg::regenerateStation(dir / "lake.hvd", options(), fakePdf());
    EXPECT_EQ(written.status, rg::StationResult::Status::Written) << written.error;
    EXPECT_EQ(written.warnings, expected);
    EXPECT_NE(read(dir / "lake.cr6").find("Const PFL_SettingsFile = " + (dir / "lake.cr6").generic_string()),
              std::string::npos);
}

TEST_F(Regenerate, BrokenStationFailsNamingItsFile)
{
    const fs::path dir = root / "site";
    fs::create_directories(dir);
    write(dir / "bad.hvd", "[wizard]\nloggertype=.cr6\n");
    write(dir / "cable.hvd", "");
    ASSERT_TRUE(finishNew(plainStation, root / "ok").finished());
    // A station whose cable choice no page offers.
    std::string text = read(root / "ok" / "lake.hvd");
    text.replace(text.find("cableLen=3"), 10, "cableLen=9");
    write(dir / "cable.hvd", text);

    for (const char* name : {"bad.hvd", "cable.hvd", "absent.hvd"}) {
        rg::StationResult r = rg::regenerateStation(dir / name, options(), fakePdf());
        EXPECT_EQ(r.status, rg::StationResult::Status::Failed) << name;
        EXPECT_EQ(r.error.rfind(pathtext::forMessage(dir / name) + ": ", 0), 0u) << r.error;
        EXPECT_TRUE(r.written.empty());
        // The page is named by the title the engineer sees on it.
        if (std::string(name) == "cable.hvd") {
            EXPECT_NE(r.error.find("The page \"Profiler General Information\" refuses"), std::string::npos) << r.error;
        }
    }
    EXPECT_EQ(filesIn(dir).size(), 2u);
}

// A station whose cable was changed to one shorter than its deepest listed
// step is refused by the user-defined steps page, as "Next >" refuses it, and
// nothing is written.
TEST_F(Regenerate, ListedStepBeyondTheCableIsRefused)
{
    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(
                    [](WizState& s) {
                        modbusStation(s);
                        s.WIZARDDEFS.set("waterCol", "45.0");
                        s.PROFILERDEFS.set("depthList", "5,20,42");  // top to bottom
                    },
                    dir)
                    .finished());
    std::string text = read(dir / "lake.hvd");
    for (auto [from, to] :
         {std::pair{"cableLen=3", "cableLen=4"}, {"PFL_Cable_length=100.00", "PFL_Cable_length=40.0"}}) {
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, std::string(from).size(), to);
    }
    write(dir / "lake.hvd", text);
    const auto before = filesIn(dir);

    rg::StationResult r = rg::regenerateStation(dir / "lake.hvd", options(), fakePdf());
    EXPECT_EQ(r.status, rg::StationResult::Status::Failed);
    EXPECT_NE(r.error.find("The page \"Study Information\" refuses the stored values: Invalid Depth(s): Cable length "
                           "(40.0 m) is not long enough to reach End Depth (b) of 42.0 meters"),
              std::string::npos)
        << r.error;
    EXPECT_TRUE(r.written.empty());
    EXPECT_EQ(filesIn(dir), before);
}

TEST_F(Regenerate, ProfileThatDoesNotFitWarnsOrWithStrictFails)
{
    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(
                    [](WizState& s) {
                        plainStation(s);
                        s.PROFILERDEFS.set("PFL_INTVL_Time", "10");
                    },
                    dir)
                    .finished());
    const auto before = filesIn(dir);
    rg::Options o = options();
    o.strict = true;
    rg::StationResult strict = rg::regenerateStation(dir / "lake.hvd", o, fakePdf());
    EXPECT_EQ(strict.status, rg::StationResult::Status::Failed);
    EXPECT_NE(strict.error.find("does not fit"), std::string::npos) << strict.error;
    EXPECT_EQ(filesIn(dir), before);

    rg::StationResult warned = rg::regenerateStation(dir / "lake.hvd", options(), fakePdf());
    EXPECT_EQ(warned.status, rg::StationResult::Status::Written) << warned.error;
    ASSERT_FALSE(warned.warnings.empty());
    EXPECT_NE(warned.warnings.front().find("Profile Duration Conflict"), std::string::npos) << warned.warnings.front();
    EXPECT_NE(warned.warnings.front().find("the page \"Additional Information\""), std::string::npos)
        << warned.warnings.front();
}

// A register map drawn by an earlier Finish and not asked for now: --check
// reports it when the program's registers are no longer the map's, even
// without --map; regenerating leaves it and warns.
TEST_F(Regenerate, RegisterMapLeftOutOfDateIsReportedWithoutMap)
{
    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(modbusStation, dir, true).finished());
    EXPECT_EQ(rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf()).status,
              rg::StationResult::Status::Current);

    // The station reopened and its steps changed, the map box clear.
    auto fourSteps = [](WizState& s) {
        modbusStation(s);
        s.PROFILERDEFS.set("depthList", "1.5,3,6,9");
    };
    ASSERT_TRUE(finishNew(fourSteps, dir, false).finished());
    const std::string pdf = read(dir / "lake_SCADAMap.pdf");
    rg::StationResult r = rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf());
    EXPECT_EQ(r.status, rg::StationResult::Status::Differs) << r.error;
    EXPECT_EQ(r.differences,
              (std::vector<std::string>{"out of date: " + pathtext::forMessage(dir / "lake_SCADAMap.pdf"),
                                        "out of date: " + pathtext::forMessage(dir / "lake_SCADAMap.csv")}));

    rg::StationResult written = rg::regenerateStation(dir / "lake.hvd", options(), fakePdf());
    EXPECT_EQ(written.status, rg::StationResult::Status::Written) << written.error;
    EXPECT_EQ(read(dir / "lake_SCADAMap.pdf"), pdf);
    ASSERT_EQ(written.warnings.size(), 2u);
    EXPECT_NE(written.warnings[0].find("kept, out of date"), std::string::npos) << written.warnings[0];

    // With --map the map is drawn again and current.
    rg::Options withMap = options();
    withMap.map = true;
    EXPECT_EQ(rg::regenerateStation(dir / "lake.hvd", withMap, fakePdf()).status, rg::StationResult::Status::Written);
    EXPECT_EQ(rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf()).status,
              rg::StationResult::Status::Current);
}

// Moved to a version whose template marks only a few constants and back:
// every page passes with each, and the first program comes back.
TEST_F(Regenerate, StationMovedToAVersionThatMarksFewAndBack)
{
    std::string few;
    for (const auto& line : halverd::testing::splitLines(read(lib() / "Profiler/V34.2/Flt1000.dlt"))) {
        const auto at = line.find(" '#PFL_");
        few += (at == std::string::npos || line.find("PFL_Direction") != std::string::npos ? line : line.substr(0, at))
               + "\n";
    }
    write(lib() / "Profiler/V30.0/Flt1000.dlt", few);
    fs::copy_file(lib() / "Profiler/V34.2/Fltbin.dld", lib() / "Profiler/V30.0/Fltbin.dld");

    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(modbusStation, dir).finished());
    auto program = [&] {
        std::string text = read(dir / "lake.cr6");
        for (auto at = text.find("'Time Created = "); at != std::string::npos;
             at = text.find("'Time Created = ", at + 1))
            text.erase(at + 16, 19);
        return text;
    };
    const std::string first = program();
    // The versions' programs have other tables: each move erases the
    // tables of the program it replaces, and says so.
    for (const auto& [version, erased] :
         {std::pair{"V30.0", "Profile, Parked, Status"}, std::pair{"V35.0", "Profile, Hourly"}}) {
        rg::Options o = options();
        o.profileVersion = version;
        const auto result = rg::regenerateStation(dir / "lake.hvd", o, fakePdf());
        EXPECT_EQ(result.status, rg::StationResult::Status::Written) << version << ": " << result.error;
        EXPECT_EQ(result.warnings, std::vector<std::string>{pathtext::forMessage(dir / "lake.hvd")
                                                            + ": erases tables: lake.cr6: " + erased})
            << version;
    }
    EXPECT_EQ(program(), first);
}

// An overview saved by an earlier Finish and not asked for now: --check
// reports it when it no longer describes the station, even without
// --overview; regenerating leaves it and warns; --overview writes it again.
TEST_F(Regenerate, OverviewLeftOutOfDateIsReportedWithoutOverview)
{
    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(plainStation, dir, false, true).finished());
    EXPECT_EQ(rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf()).status,
              rg::StationResult::Status::Current);

    // The station reopened and its interval changed, the overview box clear.
    auto twoHours = [](WizState& s) {
        plainStation(s);
        s.PROFILERDEFS.set("PFL_INTVL_Time", "120");
    };
    ASSERT_TRUE(finishNew(twoHours, dir, false, false).finished());
    const std::string overview = read(dir / "lake_Overview.txt");
    rg::StationResult r = rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf());
    EXPECT_EQ(r.status, rg::StationResult::Status::Differs) << r.error;
    EXPECT_EQ(r.differences,
              (std::vector<std::string>{"out of date: " + pathtext::forMessage(dir / "lake_Overview.txt")}));

    rg::StationResult written = rg::regenerateStation(dir / "lake.hvd", options(), fakePdf());
    EXPECT_EQ(written.status, rg::StationResult::Status::Written) << written.error;
    EXPECT_EQ(read(dir / "lake_Overview.txt"), overview);
    EXPECT_EQ(written.warnings, (std::vector<std::string>{pathtext::forMessage(dir / "lake_Overview.txt")
                                                          + ": kept, out of date; regenerate with --overview to "
                                                            "write it again."}));

    // With --overview it is written again and current.
    rg::Options withOverview = options();
    withOverview.overview = true;
    EXPECT_EQ(rg::regenerateStation(dir / "lake.hvd", withOverview, fakePdf()).status,
              rg::StationResult::Status::Written);
    EXPECT_NE(read(dir / "lake_Overview.txt"), overview);
    EXPECT_EQ(rg::regenerateStation(dir / "lake.hvd", options(true), fakePdf()).status,
              rg::StationResult::Status::Current);
}

// A station created, reopened and changed with a reason, then regenerated:
// three entries in its history, each with its own rows.
TEST_F(Regenerate, HistoryOfAStationCreatedChangedAndRegenerated)
{
    const fs::path dir = root / "site";
    fs::create_directories(dir);
    const fs::path station = dir / "lake.hvd";
    int clock = 0;
    auto context = [&clock](const char* writtenBy) {
        history::Context c;
        c.user = "jo";
        c.computer = "field-pc";
        c.program = "Vantrel Halverd";
        c.version = "9.9";
        c.writtenBy = writtenBy;
        // The digests of the files as their lengths: enough to tell them apart here.
        c.digest = [](const std::string& bytes) { return std::to_string(bytes.size()); };
        c.utcNow = [&clock] { return "2026-12-0" + std::to_string(++clock) + "T08:00:00Z"; };
        return c;
    };
    // "Finish" after every page was passed, the reason typed on Review.
    auto finish = [&](WizState& s, const std::string& reason) {
        pagepass::passPages(s, pagepass::PassOptions{station.generic_string(), "V35.0", false},
                            [](const pagepass::Notice&) {});
        FinishRequest r;
        r.askDuration = [](const std::string&, const std::string&) { return true; };
        r.reason = reason;
        ASSERT_FALSE(confirmFinish(s, r));
        PlanRequest planned;
        planned.history = context("Finish");
        const FinishResult done = carryOutPlan(prepareFinish(s, planned), r);
        ASSERT_TRUE(done.finished()) << done.report();
    };

    WizState created;
    created.workdir = root;
    plainStation(created);
    finish(created, "");
    WizState reopened;
    reopened.workdir = root;
    ASSERT_EQ(loadfile(reopened, station).msg, "");
    reopened.PROFILERDEFS.set("SDI_HR_INTVL_Time", "120");
    finish(reopened, "Parked readings every two hours");
    rg::Options o = options();
    o.history = context("regenerate");
    const rg::StationResult regenerated = rg::regenerateStation(station, o, fakePdf());
    ASSERT_EQ(regenerated.status, rg::StationResult::Status::Written) << regenerated.error;

    const fs::path file = history::historyPath(dir / "lake");
    const auto entries = history::parseHistory(read(file), file.string());
    ASSERT_EQ(entries.size(), 3u);
    auto rows = [](const history::Entry& e, history::Item::Kind kind) {
        std::vector<std::string> out;
        for (const auto& item : e.items)
            if (item.kind == kind)
                out.push_back(item.name + (kind == history::Item::Kind::Answer ? " " + item.newValue : "")
                              + (kind == history::Item::Kind::File ? " " + item.change : ""));
        return out;
    };
    using Kind = history::Item::Kind;
    EXPECT_EQ(entries[0].writtenBy + "," + entries[1].writtenBy + "," + entries[2].writtenBy,
              "Finish,Finish,regenerate");
    EXPECT_EQ(entries[1].reason, "Parked readings every two hours");
    // Created: every answer set, every file new.
    EXPECT_GT(rows(entries[0], Kind::Answer).size(), 50u);
    EXPECT_EQ(rows(entries[0], Kind::File),
              (std::vector<std::string>{"lake.cr6 new", "lake.hvd new", "Vantrel_Quarn_V35.0.dld new"}));
    // Changed: the one answer, the program and the station file, and the
    // table the new program erases on the logger.
    EXPECT_EQ(rows(entries[1], Kind::Answer), (std::vector<std::string>{"SDI_HR_INTVL_Time 120"}));
    EXPECT_EQ(rows(entries[1], Kind::File),
              (std::vector<std::string>{"lake.cr6 changed", "lake.hvd changed", "Vantrel_Quarn_V35.0.dld unchanged"}));
    EXPECT_EQ(rows(entries[1], Kind::Table), (std::vector<std::string>{"Parked"}));
    // Regenerated: nothing changes but the program's creation time.
    EXPECT_TRUE(rows(entries[2], Kind::Answer).empty());
    EXPECT_TRUE(rows(entries[2], Kind::Table).empty());
    for (const auto& f : rows(entries[2], Kind::File))
        EXPECT_EQ(f.find(" new"), std::string::npos) << f;
}

TEST_F(Regenerate, ProfileVersionChoice)
{
    WizState s;
    s.workdir = root;
    // The sample library holds V34.2 and V35.0.
    EXPECT_EQ(rg::chooseProfileVersion(s, std::string("V34.2")), "V34.2");
    EXPECT_THROW(rg::chooseProfileVersion(s, std::string("V36.0")), WizardError);
    try {
        rg::chooseProfileVersion(s, std::nullopt);
        ADD_FAILURE() << "two versions and none named";
    } catch (const WizardError& e) {
        EXPECT_NE(std::string(e.what()).find("V34.2, V35.0"), std::string::npos) << e.what();
    }
    // The version the station was finished with comes first; one the
    // library no longer holds refuses the station, naming both sides, until
    // the engineer names the version to move it to.
    auto refusal = [&s]() -> std::string {
        try {
            rg::chooseProfileVersion(s, std::nullopt);
        } catch (const WizardError& e) {
            return e.what();
        }
        return "no refusal";
    };
    s.WIZARDDEFS.set("codeid", " V35.0 ");
    EXPECT_EQ(rg::chooseProfileVersion(s, std::nullopt), "V35.0");
    EXPECT_EQ(rg::chooseProfileVersion(s, std::string("V34.2")), "V34.2");
    s.WIZARDDEFS.set("codeid", "V12.0");
    EXPECT_EQ(refusal(), "The station was finished with the profile version \"V12.0\", which the code library does "
                         "not hold (versions: V34.2, V35.0); to move the station to another version, name it with "
                         "--profile-version.");
    // A ProgVersion the library holds does not stand in for the recorded version.
    s.PROFILERDEFS.set("ProgVersion", "V34.2");
    EXPECT_NE(refusal().find("\"V12.0\""), std::string::npos);
    s.WIZARDDEFS.set("codeid", "");
    // A station file that kept the template's ProgVersion (quotes are dropped on reading).
    EXPECT_EQ(rg::chooseProfileVersion(s, std::nullopt), "V34.2");
    s.PROFILERDEFS.set("ProgVersion", "V12.0");
    EXPECT_NE(refusal().find("\"V12.0\""), std::string::npos);
    // Not even a library of one version is taken in its place.
    fs::remove_all(lib() / "Profiler" / "V34.2");
    EXPECT_NE(refusal().find("(versions: V35.0)"), std::string::npos) << refusal();
    EXPECT_EQ(rg::chooseProfileVersion(s, std::string("V35.0")), "V35.0");
    // A station that records no version still takes the library's only one.
    s.PROFILERDEFS.set("ProgVersion", " ");
    EXPECT_EQ(rg::chooseProfileVersion(s, std::nullopt), "V35.0");
}

TEST(RegenerateTime, OnlyTheCreationTimeMayDiffer)
{
    const std::string m = "@T@";
    struct Case {
        std::string composed, disk;
        bool same;
    };
    for (const Case& c :
         std::vector<Case>{{"a\n'Time Created = @T@\nb\n", "a\n'Time Created = 2026/12/15 06:10:05\nb\n", true},
                           {"a\n", "a\n", true},
                           {"a\n", "a\r\n", false},
                           {"x@T@", "x2026/12/15 06:10:0", false},
                           {"x@T@", "x2026-12-15 06:10:05", false},
                           {"x@T@y", "x2026/12/15 06:10:05", false},
                           {"x@T@", "x2026/12/15 06:10:05y", false},
                           {"", "", true}})
        EXPECT_EQ(sameApartFromTime(c.composed, c.disk, m), c.same) << c.composed << " | " << c.disk;
}

TEST_F(Regenerate, PassRestoresWhatTheStationFileDoesNotKeep)
{
    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(modbusStation, dir).finished());
    WizState s;
    s.workdir = root;
    ASSERT_EQ(loadfile(s, dir / "lake.hvd").msg, "");
    // The reader drops the quotes; the sonde page writes them again, and the
    // communications page copies COM_Mode into the met dictionary.
    EXPECT_EQ(s.MODBUSDEFS.at("MB_PFL_PARAM"), "1,4,22");
    EXPECT_EQ(s.METDEFS.at("COM_Mode"), "0");
    pagepass::passPages(s, {(dir / "lake.hvd").string(), "V35.0", false}, {});
    EXPECT_EQ(s.MODBUSDEFS.at("MB_PFL_PARAM"), "\"1,4,22\"");
    EXPECT_EQ(s.METDEFS.at("COM_Mode"), "1");
    EXPECT_EQ(s.vars.ParamNames, "Temp_C,Cond_mScm,Depth_m");
    EXPECT_TRUE(s.vars.hasModbus);
    EXPECT_FALSE(s.vars.CreateSCADAMap);  // "Create Register Map" starts unticked
    EXPECT_EQ(s.vars.path, dir / "lake");
    EXPECT_EQ(s.vars.StepType, 1);
    EXPECT_GT(s.vars.ProfDur, 0);
    EXPECT_LT(s.vars.ProfDur, 999);
}

TEST_F(Regenerate, StationNamedRelativeToTheWorkingFolderIsCheckedAsTheWizardWroteIt)
{
    const fs::path dir = root / "site";
    ASSERT_TRUE(finishNew(plainStation, dir).finished());
    const fs::path was = fs::current_path();
    fs::current_path(root);
    rg::StationResult r = rg::regenerateStation(fs::path("site") / "." / "lake.hvd", options(true), fakePdf());
    fs::current_path(was);
    EXPECT_EQ(r.status, rg::StationResult::Status::Current)
        << r.error << (r.differences.empty() ? "" : r.differences.front());
}

}  // namespace
