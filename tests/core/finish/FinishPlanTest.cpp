/*
 * Checks that the plan of a Finish, composed before anything is written, agrees with what Finish
 * then does to the files on disk. The tests prepare a station in a library fixture, finish a copy
 * of it where files must already exist, then alter an answer, a file or the code library and
 * compare the rows of a new plan. planFinish gives just the rows; prepareFinish also keeps the
 * composed bytes, the warnings and the refusal, which carryOutPlan then acts on, while
 * finishStation starts from the station itself. Order matters throughout, because a plan describes
 * the disk as it stood when the plan was made. The closing tests read the composed programs line
 * by line, over several stations, loggers and profile versions.
 */
#include "finish/FinishPlan.h"
#include "core/CoreFixture.h"
#include "core/finish/FinishStation.h"
#include "finish/Finish.h"
#include "fleet/PagePass.h"
#include "programs/StationFile.h"
#include "reports/Overview.h"
#include "support/AccessRefused.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/PathText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using namespace halverd;
using halverd::testing::LibraryFixture;
using halverd::testing::splitLines;
using halverd::testing::stationReadyToFinish;
using halverd::testing::withModbusMap;
using Kind = PlannedChange::Kind;

namespace {

// The Review page's station in the fixture's "out" folder, before and after
// a Finish; the plan must tell what the next Finish does to each file.
class PlanOfFinish : public LibraryFixture {
protected:
    // The base set-up has to run first, because root and state, used here, are inherited from it.
    // The station is filled into state itself, so a test can change single answers afterwards and
    // plan again.
    void SetUp() override
    {
        LibraryFixture::SetUp();
        out = root / "out";
        stationReadyToFinish(state, out);
    }

    // Finishes a copy of the store as the Review page does, with the
    // overview, at a fixed time: the station as it stands on disk.
    void finishOnDisk()
    {
        // Finish stores values of its own in the station it is given. Working on a copy leaves
        // state as the tests set it, so a later plan starts from the same answers and not from a
        // station that Finish has touched.
        WizState copy = state;
        FinishRequest r;
        r.saveOverview = true;
        // The fixed time gives the files on disk a known creation-time text. The OtherTimeText
        // case of KeptOverview searches for exactly these 19 characters, so the two places must be
        // changed together.
        r.now = [] { return std::string("2024/05/01 07:30:00"); };
        r.overviewText = createoverview(copy, copy.vars, r.now);
        // Nobody is there to answer, so a question about the duration gets a yes and cannot hold
        // up the run.
        r.askDuration = [](const std::string&, const std::string&) { return true; };
        // A few fixed bytes take the place of a drawn document. They are enough for the tests
        // here, which look at whether the PDF exists and whether its bytes stay the same, never at
        // what it shows.
        r.writeRegisterMap = [](const SCADAMap&, const fs::path& file) {
            writeFileAtomically(file, "%PDF-fake");
            return MapWriteOutcome{};
        };
        FinishResult done = finishStation(copy, r);
        // A fatal assertion leaves only this helper, not the test that called it. After a failed
        // Finish the test therefore runs on, with written not filled in, and may report further
        // failures that follow from this one.
        ASSERT_TRUE(done.finished()) << done.report();
        written = done.written;
    }

    // Keyed by the bare file name, so the order of the rows is lost and a repeated name would keep
    // just its last kind. Use targets where order or the full path matters.
    static std::map<std::string, Kind> kinds(const std::vector<PlannedChange>& plan)
    {
        std::map<std::string, Kind> out;
        for (const auto& c : plan)
            out[c.target.filename().string()] = c.kind;
        return out;
    }
    static std::vector<fs::path> targets(const std::vector<PlannedChange>& plan)
    {
        std::vector<fs::path> out;
        for (const auto& c : plan)
            out.push_back(c.target);
        return out;
    }

    // Lies under root, so that namesUnder(root) sees the station's files as well as the code
    // library.
    fs::path out;
    // The paths in the order in which the last finishOnDisk wrote them; empty until it has run.
    std::vector<fs::path> written;
};

TEST_F(PlanOfFinish, NewStationEveryFileIsNewAndNothingIsWrittenOrStored)
{
    // Brings the register map's files into the plan, so that the comparison with Finish covers
    // them too.
    withModbusMap(state);
    // A value to watch: it must still be "1" at the end, which holds only if neither the plan nor
    // the Finish stored anything in state.
    state.WIZARDDEFS.set("showSondeIntro", "1");
    // Made while the station has no files on disk. Planning after finishOnDisk would compare with
    // the finished files, and the rows would not be New.
    const auto plan = planFinish(state, true);
    finishOnDisk();
    // In Finish's writing order, every file Finish then wrote.
    EXPECT_EQ(targets(plan), written);
    fs::remove_all(out);  // the plan above was made before any file was there
    for (const auto& c : plan)
        EXPECT_EQ(c.kind, Kind::New) << c.target;
    EXPECT_TRUE(plan.back().overview);
    EXPECT_EQ(std::count_if(plan.begin(), plan.end(), [](const PlannedChange& c) { return c.overview; }), 1);
    // The finish store writes were made on a copy.
    EXPECT_EQ(state.WIZARDDEFS.at("showSondeIntro"), "1");
    // The folder has been removed by now, so no overview file is left to be listed as kept and the
    // count falls by exactly one. Were the file still there, its kept row would take the place of
    // the written one and both plans would have the same size.
    EXPECT_EQ(planFinish(state, false).size(), plan.size() - 1);
}

TEST_F(PlanOfFinish, ReopenedStationIsUnchangedApartFromTheCreationTimes)
{
    withModbusMap(state);
    finishOnDisk();
    // The files on disk carry the fixed time of finishOnDisk, which the plan does not repeat. Rows
    // with a creation time therefore come out as SameApartFromTime, and those without one as
    // Unchanged.
    const auto plan = planFinish(state, true);
    // Comparing whole maps also catches a row too many or too few. The PDF has a kind of its own
    // because Finish draws it again each time, whereas the text of the .csv can be compared.
    EXPECT_EQ(kinds(plan), (std::map<std::string, Kind>{
                               {"lake1.cr6", Kind::SameApartFromTime},
                               {"lake1.hvd", Kind::Unchanged},
                               {"Vantrel_Quarn_V35.0.dld", Kind::Unchanged},
                               {"lake1_MET.cr6", Kind::Unchanged},  // it holds no creation time
                               {"Vantrel_MET_SpComms_2.3.dld", Kind::Unchanged},
                               {"lake1_SCADAMap.pdf", Kind::Redrawn},
                               {"lake1_SCADAMap.csv", Kind::Unchanged},
                               {"lake1_Overview.txt", Kind::SameApartFromTime},
                           }));
}

// One answer changed after a Finish, with the files whose text depends on it. The list has to be
// complete, since the test also fails for a file that changes without being named here.
struct AnswerChange {
    const char* name;
    std::function<void(WizState&)> change;
    std::vector<std::string> changed;  // the files that change; every other is as before
};

class FinishPlanAnswer : public PlanOfFinish, public ::testing::WithParamInterface<AnswerChange> {};

TEST_P(FinishPlanAnswer, ExactlyTheFilesItAffectsAreChanged)
{
    withModbusMap(state);
    finishOnDisk();
    // The change goes into state, while the files on disk came from a copy finished before it. The
    // next plan thus compares new answers with old files.
    GetParam().change(state);
    for (const auto& c : planFinish(state, true)) {
        const std::string name = c.target.filename().string();
        const bool changed =
            std::find(GetParam().changed.begin(), GetParam().changed.end(), name) != GetParam().changed.end();
        // Comparing two booleans checks both directions: a listed file must be Changed, and an
        // unlisted one must be something else. The redrawn PDF passes as unlisted, because Redrawn
        // is not Changed.
        EXPECT_EQ(c.kind == Kind::Changed, changed) << name << ": " << changeMark(c.kind);
        // New would mean that the answer had moved a file to another name, so that it no longer
        // met its earlier version on disk.
        EXPECT_NE(c.kind, Kind::New) << name;
    }
}

// The interval reaches both programs, the station file and the overview, four files in all, and
// leaves the library copies and the map's rows alone. The slave address does not appear in the
// profile program, so lake1.cr6 is missing from the second list.
INSTANTIATE_TEST_SUITE_P(
    Answers, FinishPlanAnswer,
    ::testing::Values(AnswerChange{"ProfilingInterval",
                                   [](WizState& s) { s.PROFILERDEFS.set("PFL_INTVL_Time", "120"); },
                                   {"lake1.cr6", "lake1.hvd", "lake1_MET.cr6", "lake1_Overview.txt"}},
                      // The map's rows stay; its document, drawn again anyway, shows the address.
                      AnswerChange{"ModbusSlave",
                                   [](WizState& s) { s.MODBUSDEFS.set("MB_SlaveID", "9"); },
                                   {"lake1.hvd", "lake1_MET.cr6", "lake1_Overview.txt"}}),
    halverd::testing::CaseName{});

// A changed program names the data tables it erases on the logger, from the
// texts the plan compared; a new station and an unchanged program name none.
// The change view marks the changed lines of those tables.
TEST_F(PlanOfFinish, ChangedProgramNamesTheTablesItErasesAndMarksTheirLines)
{
    // The same request serves all three plans of this test, so they differ only through the disk
    // and the answers: nothing written yet, just finished, then finished with other answers.
    PlanRequest request;
    for (const auto& f : prepareFinish(state, request).files)
        EXPECT_TRUE(f.change.erasedTables.empty()) << f.change.target;
    finishOnDisk();
    for (const auto& f : prepareFinish(state, request).files)
        EXPECT_TRUE(f.change.erasedTables.empty()) << f.change.target;

    // Three answers move together so that the station stays consistent: the number of outputs goes
    // from 3 to 4, the order list has four entries, and the names gain one. Changing the number
    // alone would describe a station whose lists do not match it.
    state.PROFILERDEFS.set("SDI_Output_Num", "4");
    state.LABVIEWDEFS.set("ProfileOrder", "1,18,22,4");
    state.vars.ParamNames += ",Turb_FNU";
    const FinishPlan plan = prepareFinish(state, request);
    // The profile program is the first row. This is a reference into plan, so plan must stay alive
    // for as long as program is used.
    const PlannedChange& program = plan.files.front().change;
    ASSERT_EQ(program.target.filename(), "lake1.cr6");
    ASSERT_EQ(program.kind, Kind::Changed) << program.reason;
    ASSERT_EQ(program.erasedTables.size(), 2u);
    EXPECT_EQ(program.erasedTables[0].table, "Profile");
    EXPECT_EQ(program.erasedTables[1].table, "Parked");
    EXPECT_EQ(erasedTablesLine(program), "erases tables: lake1.cr6: Profile, Parked");
    // With a start position of 0, rfind can match only at the very beginning. This pins the
    // opening words of the notice and leaves the rest of its wording free; the other rfind calls
    // here test a prefix in the same way.
    EXPECT_EQ(erasureNotice(program).rfind("Sending lake1.cr6 to the logger erases the data stored in its tables "
                                           "Profile and Parked",
                                           0),
              0u);
    // Collects only the lines whose mark names both tables in this order. Other changed lines of
    // the program, marked otherwise or not at all, do not enter the comparison.
    std::vector<std::string> marked;
    for (const auto& line : changedLinesText(program))
        if (line.find(erasedTableMark({"Profile", "Parked"})) != std::string::npos)
            marked.push_back(line);
    EXPECT_EQ(marked, (std::vector<std::string>{"- Const SDI_Output_Num = 3   [erases tables Profile and Parked]",
                                                "+ Const SDI_Output_Num = 4   [erases tables Profile and Parked]"}));
    // Every other file names none.
    for (std::size_t k = 1; k < plan.files.size(); ++k)
        EXPECT_EQ(erasedTablesLine(plan.files[k].change), "") << plan.files[k].change.target;
}

TEST_F(PlanOfFinish, MissingTemplateRefusesTheFilesMadeFromItAndFinishWritesNothing)
{
    withModbusMap(state);
    // Taken while the template is still there, as the reference for the names and order that the
    // refused plan must keep.
    const auto composed = targets(planFinish(state, true));
    const fs::path tpl = lib() / "Profiler" / "V35.0" / "Flt1000.dlt";
    fs::remove(tpl);

    // The leading true asks for the overview, as the second argument of planFinish does above;
    // without it the two lists of targets would differ by one row.
    const halverd::FinishPlan plan = prepareFinish(state, PlanRequest{true, {}, {}, {}});
    // Every file is still listed under the name Finish would give it.
    EXPECT_EQ(targets(plan.changes()), composed);
    // Ends up holding the reason of the last refused row. The plan's own refusal is that of the
    // first refused row, so the comparison after the loop also requires the program and the
    // station file to give the same reason.
    std::string reason;
    for (const auto& f : plan.files) {
        // The program and the station file are made from the template.
        const std::string name = f.change.target.filename().string();
        if (name == "lake1.cr6" || name == "lake1.hvd") {
            EXPECT_EQ(f.change.kind, Kind::Refused) << name;
            EXPECT_NE(f.change.reason.find("Flt1000.dlt"), std::string::npos) << f.change.reason;
            EXPECT_NE(f.change.reason.find("is missing from the code library"), std::string::npos) << f.change.reason;
            reason = f.change.reason;
        } else {
            // Nothing was finished in this test, so a file that does not need the template is
            // simply New, even though Finish will not write it.
            EXPECT_EQ(f.change.kind, Kind::New) << name;
        }
    }
    EXPECT_EQ(plan.refusal(true), reason);
    // The Review page says so first, and no row reads as a write.
    EXPECT_EQ(nothingWrittenNotice(plan.refusal(true)), "Finish will write nothing: " + reason);
    // The second argument tells rowMark that the plan refuses. A New row must then read "not
    // written" and must not promise a file that Finish will not make.
    for (const auto& f : plan.files)
        EXPECT_EQ(std::string(rowMark(f.change, true)),
                  f.change.kind == Kind::Refused ? "will be refused" : "not written")
            << f.change.target;

    // Finish gives the same reason and writes nothing.
    FinishRequest r;
    r.saveOverview = true;
    r.writeRegisterMap = [](const SCADAMap&, const fs::path&) { return MapWriteOutcome{}; };
    // Carries out the very plan checked above, so the message must repeat its reason word for word
    // after the fixed opening sentence.
    const FinishResult done = carryOutPlan(plan, r);
    EXPECT_EQ(done.outcome, FinishResult::Outcome::NotComposed);
    EXPECT_EQ(done.message, "No file was written. " + reason);
    // One file that was refused and one that was not: a refusal anywhere in the plan must hold
    // back both.
    EXPECT_FALSE(fs::exists(out / "lake1.cr6"));
    EXPECT_FALSE(fs::exists(out / "Vantrel_Quarn_V35.0.dld"));
}

TEST_F(PlanOfFinish, StationWithoutALocationIsOneRefusal)
{
    // Without a path there is neither a folder nor a base name to build targets from. The plan is
    // then a single refused row with an empty target, and not an empty list that could pass for
    // nothing to do.
    state.vars.path.clear();
    const auto plan = planFinish(state, false);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].kind, Kind::Refused);
    EXPECT_TRUE(plan[0].target.empty());
    EXPECT_NE(plan[0].reason.find("No station file location"), std::string::npos) << plan[0].reason;
}

TEST_F(PlanOfFinish, ChangedLinesShowTheChangeWithContextAndNotTheCreationTime)
{
    finishOnDisk();
    // The only answer that differs from the finished files: the interval was 60 on disk and
    // becomes 120.
    state.PROFILERDEFS.set("PFL_INTVL_Time", "120");
    const auto plan = planFinish(state, false);
    // Rows are picked by position in this test, so the first one is checked to be the program
    // before its lines are read.
    ASSERT_EQ(plan[0].target, out / "lake1.cr6");
    ASSERT_TRUE(plan[0].showsLines());
    const auto text = linediff::diffText(changedLines(plan[0]));
    std::vector<std::string> removed, added;
    // Sorts the lines by their two-character prefix. The creation time is looked for in every
    // line, context included, because it does differ between disk and plan and yet must not be
    // shown.
    for (const auto& line : text) {
        if (line.rfind("- ", 0) == 0)
            removed.push_back(line);
        if (line.rfind("+ ", 0) == 0)
            added.push_back(line);
        EXPECT_EQ(line.find("Time Created"), std::string::npos) << "the creation time is not a change: " << line;
    }
    // Exactly one pair is expected, since the interval stands in a single line of the program: the
    // old line with 60 and the new one with 120.
    ASSERT_EQ(removed.size(), 1u);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(removed[0].find("60"), std::string::npos) << removed[0];
    EXPECT_NE(added[0].find("120"), std::string::npos) << added[0];
    // Three unchanged lines on each side, the rest left out.
    ASSERT_EQ(text.size(), 1u + 3 + 2 + 3 + 1) << text.size();
    // The ten lines are one gap line, three of context, the removed and the added line, three of
    // context and another gap line. A gap at both ends holds only while the changed line lies more
    // than three lines from the start and the end of the program.
    EXPECT_EQ(text.front().rfind("... ", 0), 0u);
    EXPECT_EQ(text.back().rfind("... ", 0), 0u);
    // Files that did not change have no lines to show.
    EXPECT_FALSE(plan[2].showsLines());
    // The third row must be one that the interval does not reach; the program and the station file
    // ahead of it both change. A row added in front of it would shift this index.
    EXPECT_TRUE(changedLines(plan[2]).empty());
}

TEST_F(PlanOfFinish, ExactlyIdenticalTextIsUnchangedAndATimeOnlyDifferenceIsNamedSo)
{
    // An output built by hand lets classifyOutput be tested on a two-line text, without composing
    // a station.
    PlannedOutput o;
    o.target = out / "f.txt";
    // The marker stands in the composed text where the creation time belongs. Against the file
    // written next, the marker meets "2026/01/02 03:04:05", and everything else is equal.
    o.bytes = "a\nTime = " + creationTimeMarker() + "\n";
    writeFileAtomically(o.target, "a\nTime = 2026/01/02 03:04:05\n");
    EXPECT_EQ(classifyOutput(o, creationTimeMarker()).kind, Kind::SameApartFromTime);
    // "yesterday" stands in the same place but does not have the form of a time. The marker must
    // not match just anything, or an edit by hand on that line would go unnoticed.
    writeFileAtomically(o.target, "a\nTime = yesterday\n");
    PlannedChange c = classifyOutput(o, creationTimeMarker());
    EXPECT_EQ(c.kind, Kind::Changed);
    EXPECT_TRUE(c.showsLines());
    // Without a marker in the text only equal bytes count, which gives Unchanged and not
    // SameApartFromTime.
    o.bytes = "a\n";
    writeFileAtomically(o.target, "a\n");
    EXPECT_EQ(classifyOutput(o, creationTimeMarker()).kind, Kind::Unchanged);
    fs::remove(o.target);
    EXPECT_EQ(classifyOutput(o, creationTimeMarker()).kind, Kind::New);
}

// Everything that makes Finish refuse is found by the plan, on the row of the
// file it concerns, in the words Finish then uses; and Finish writes nothing.
struct Refusal {
    const char* name;
    // Makes the fault; returns the name of the file refused first.
    std::function<std::string(WizState&, const fs::path& lib, const fs::path& out)> make;
    // Compared as a substring, so a case can leave out the leading part of a path that depends on
    // where the fixture lies.
    std::string reason;  // part of the reason, the system's own words where it has them
    // Set for cases made with permission bits alone. They are skipped where the bits do not bind
    // the running account, as with a POSIX superuser, since the file would then open normally and
    // nothing would be refused.
    bool needsAccessControl = false;
    bool windowsOnly = false;
    bool posixOnly = false;
};

class FinishRefusal : public PlanOfFinish, public ::testing::WithParamInterface<Refusal> {};

// Lists files and folders at every depth by their path relative to dir. Comparing two such sets
// shows anything added or removed, but not a file whose contents changed. Links to folders are not
// followed, which is the iterator's default.
std::set<std::string> namesUnder(const fs::path& dir)
{
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        out.insert(e.path().lexically_relative(dir).generic_string());
    return out;
}

#ifdef _WIN32
// A constant instead of an #ifdef inside the test keeps both sides of the condition compiled on
// either system.
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

TEST_P(FinishRefusal, PlanShowsTheReasonFinishGivesAndNothingIsWritten)
{
    const Refusal& c = GetParam();
    // Both skips come before the case makes its fault, because making it can itself need what the
    // system lacks, such as symbolic links.
    if ((c.windowsOnly && !kWindows) || (c.posixOnly && kWindows))
        GTEST_SKIP() << "a refusal of another system";
    if (c.needsAccessControl && !halverd::testing::AccessRefused::works(root))
        GTEST_SKIP() << "this system cannot refuse access by permission bits here";
    withModbusMap(state);
    // Runs on a station that is otherwise ready, and may alter the code library, the out folder or
    // the station's own location. The returned name is the first row expected to be refused, not
    // necessarily the only one.
    const std::string file = c.make(state, lib(), out);
    // Taken after the fault is made, so the files and folders belonging to the fault are in both
    // sets and only what the plan or Finish adds would show.
    const auto before = namesUnder(root);

    // Stays in scope for the rest of the test, so that the plan and the Finish meet the same
    // access to files.
    halverd::testing::AccessRefused refuse;
    const halverd::FinishPlan plan = prepareFinish(state, PlanRequest{true, {}, {}, {}});
    // Keeps the first refused row only. One cause can refuse several rows, as a template does for
    // both the program and the station file, and Finish reports the first.
    const PlannedChange* row = nullptr;
    for (const auto& f : plan.files)
        if (f.change.kind == Kind::Refused && !row)
            row = &f.change;
    ASSERT_NE(row, nullptr) << "no file refused";
    EXPECT_EQ(row->target.filename().string(), file);
    EXPECT_NE(row->reason.find(c.reason), std::string::npos) << row->reason;
    EXPECT_EQ(plan.refusal(true), row->reason);
    EXPECT_EQ(std::string(changeMark(row->kind)), "will be refused");

    FinishRequest r;
    r.saveOverview = true;
    r.askDuration = [](const std::string&, const std::string&) { return true; };
    // Unlike a writer that does nothing, this one leaves a real file behind. If Finish drew the
    // map despite the refusal, the comparison of names below would show it.
    r.writeRegisterMap = [](const SCADAMap&, const fs::path& f) {
        writeFileAtomically(f, "%PDF-fake");
        return MapWriteOutcome{};
    };
    // Given the station and not the plan, Finish has to find the refusal again by itself. Equal
    // wording here means that both ways in reach the same reason.
    const FinishResult done = finishStation(state, r);
    EXPECT_EQ(done.outcome, FinishResult::Outcome::NotComposed);
    EXPECT_EQ(done.message, "No file was written. " + row->reason);
    EXPECT_TRUE(done.written.empty());
    EXPECT_EQ(namesUnder(root), before);

    // Everything made writable and readable again, so that the fixture can
    // remove it on every system.
    std::error_code ec;
    // The folder comes first, as the walk below must be able to enter it and change what it holds.
    fs::permissions(root / "out", fs::perms::owner_all, fs::perm_options::add, ec);
    // Errors go to ec, so a failing step ends the walk instead of throwing out of the test. Links
    // are passed over because fs::permissions acts on what a link points to, and the link to
    // itself points to nothing that can be opened.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
}

// Sets the two places that must agree on a station's location. For the folder out/lake-a and the
// name lake-a, fileloc becomes out/lake-a/lake-a.hvd and path becomes out/lake-a/lake-a without an
// extension, from which the plan names the program lake-a.cr6.
void stationIn(WizState& s, const fs::path& folder, const std::string& name)
{
    s.vars.fileloc = folder / (name + ".hvd");
    s.vars.path = folder / name;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FinishRefusal,
    ::testing::Values(Refusal{"FolderThatDoesNotExist",
                              [](WizState& s, const fs::path&, const fs::path& out) {
                                  // The folder is named but never created. Finish must refuse it,
                                  // not make it, which the comparison of names in the test
                                  // confirms.
                                  stationIn(s, out / "lake-a", "lake-a");
                                  return std::string("lake-a.cr6");
                              },
                              "does not exist or is not a folder"},
                      Refusal{"FolderThatIsAFile",
                              [](WizState& s, const fs::path&, const fs::path& out) {
                                  // The unnamed stream is closed at the end of this statement, so
                                  // the file is complete on disk before the plan looks at it.
                                  std::ofstream(out / "lake-a") << "a file";
                                  stationIn(s, out / "lake-a", "lake-a");
                                  return std::string("lake-a.cr6");
                              },
                              "does not exist or is not a folder"},
                      Refusal{"FolderNotWritable",
                              [](WizState&, const fs::path&, const fs::path& out) {
                                  // Read and search permission stay, so the folder can still be
                                  // listed, by namesUnder as well. Only the making of a file in it
                                  // is refused, which concerns the program first.
                                  fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
                                  return std::string("lake1.cr6");
                              },
                              "does not let a file be made in it (Permission denied)", true},
                      Refusal{"FolderInPlaceOfAFile",
                              [](WizState&, const fs::path&, const fs::path& out) {
                                  // The rows ahead of the met program are not affected, so this
                                  // case shows that the refusal sits on the row it concerns and
                                  // not merely on the first row.
                                  fs::create_directories(out / "lake1_MET.cr6");
                                  return std::string("lake1_MET.cr6");
                              },
                              "a folder of that name is in the way"},
                      Refusal{"ReadOnlyFile",
                              [](WizState&, const fs::path&, const fs::path& out) {
                                  std::ofstream(out / "lake1.hvd") << "[wizard]\n";
                                  // Run on Windows only, by the last flag of the case. Under POSIX
                                  // a read-only file can still be replaced by a rename, because
                                  // that depends on the permissions of its folder.
                                  fs::permissions(out / "lake1.hvd", fs::perms::owner_read);
                                  return std::string("lake1.hvd");
                              },
                              "read-only", false, true},
                      Refusal{"TemplateIsAFolder",
                              [](WizState&, const fs::path& lib, const fs::path&) {
                                  // The path still exists, so the reason must say that it cannot
                                  // be opened as a file, which is different from the wording for a
                                  // missing template.
                                  fs::remove(lib / "Profiler" / "V35.0" / "Flt1000.dlt");
                                  fs::create_directories(lib / "Profiler" / "V35.0" / "Flt1000.dlt");
                                  return std::string("lake1.cr6");
                              },
                              "Flt1000.dlt\" cannot be opened: it is a folder, not a file."},
                      Refusal{"TemplateWithoutReadPermission",
                              [](WizState&, const fs::path& lib, const fs::path&) {
                                  fs::permissions(lib / "Profiler" / "V35.0" / "Flt1000.dlt", fs::perms::none);
                                  return std::string("lake1.cr6");
                              },
                              "Flt1000.dlt\" cannot be opened: Permission denied.", true},
                      Refusal{"TemplateThatIsALinkToItself",
                              [](WizState&, const fs::path& lib, const fs::path&) {
                                  // Resolving the link leads back to the link without end, so
                                  // opening it fails with the system's own message. That wording
                                  // is the POSIX one, hence the last flag.
                                  const fs::path tpl = lib / "Profiler" / "V35.0" / "Flt1000.dlt";
                                  fs::remove(tpl);
                                  fs::create_symlink(tpl, tpl);
                                  return std::string("lake1.cr6");
                              },
                              "Flt1000.dlt\" cannot be opened: Too many levels of symbolic links.", false, false, true},
                      Refusal{"LibraryMissing",
                              [](WizState&, const fs::path& lib, const fs::path&) {
                                  // The code library's Fltbin.dld is what the station receives as
                                  // Vantrel_Quarn_V35.0.dld. The program does not need it to be
                                  // composed, so the first refused row is the library's and
                                  // carries the name of the copy.
                                  fs::remove(lib / "Profiler" / "V35.0" / "Fltbin.dld");
                                  return std::string("Vantrel_Quarn_V35.0.dld");
                              },
                              "Fltbin.dld\" is missing from the code library."},
                      Refusal{"LibraryIsAFolder",
                              [](WizState&, const fs::path& lib, const fs::path&) {
                                  fs::remove(lib / "Profiler" / "V35.0" / "Fltbin.dld");
                                  fs::create_directories(lib / "Profiler" / "V35.0" / "Fltbin.dld");
                                  return std::string("Vantrel_Quarn_V35.0.dld");
                              },
                              "Fltbin.dld\" cannot be opened: it is a folder, not a file."},
                      Refusal{"LibraryWithoutReadPermission",
                              [](WizState&, const fs::path& lib, const fs::path&) {
                                  // The library's counterpart to the unreadable template: the file
                                  // is there, but its bytes cannot be had, so the reason is the
                                  // system's and not "is missing".
                                  fs::permissions(lib / "Profiler" / "V35.0" / "Fltbin.dld", fs::perms::none);
                                  return std::string("Vantrel_Quarn_V35.0.dld");
                              },
                              "Fltbin.dld\" cannot be opened: Permission denied.", true}),
    halverd::testing::CaseName{});

// Finish writes only what the plan saw: a file changed, made or removed on
// disk since, or a library changed in the code library, stops it before it
// writes anything, naming the file.
struct DiskChange {
    // Something that happens between making a plan and carrying it out, with the opening part of
    // the message that Finish must then give.
    const char* name;
    std::function<void(const fs::path& lib, const fs::path& out)> change;
    // Left empty for the library case, where the test puts the message together itself: it holds
    // the full path of the library, which is known only while the test runs.
    std::string message;
};

class FinishAfterDiskChange : public PlanOfFinish, public ::testing::WithParamInterface<DiskChange> {};

TEST_P(FinishAfterDiskChange, WritesNothingAndNamesTheFile)
{
    finishOnDisk();
    // Has to come before the change. A plan made after it would take the changed files as the
    // starting point and would be carried out, as the end of this test shows.
    const halverd::FinishPlan plan = prepareFinish(state, PlanRequest{true, {}, {}, {}});
    GetParam().change(lib(), out);
    // Read after the change, so it includes the change itself. File contents are compared here,
    // not just names, because the plan would write to names that already exist.
    std::map<std::string, std::string> before;
    for (const auto& e : fs::directory_iterator(out))
        before[e.path().filename().string()] = read(e.path());

    FinishRequest r;
    r.saveOverview = true;
    const FinishResult done = carryOutPlan(plan, r);
    EXPECT_EQ(done.outcome, FinishResult::Outcome::ChangedOnDisk);
    const std::string expected = GetParam().message.empty()
                                     ? "The library \""
                                           + pathtext::forMessage(lib() / "Profiler" / "V35.0" / "Fltbin.dld")
                                           + "\" was changed in the code library after this list was made."
                                     : GetParam().message;
    EXPECT_EQ(done.message, expected + " No file was written.");
    EXPECT_TRUE(done.written.empty());
    std::map<std::string, std::string> after;
    for (const auto& e : fs::directory_iterator(out))
        after[e.path().filename().string()] = read(e.path());
    EXPECT_EQ(after, before);

    // A plan made again sees the files as they are now and is carried out.
    const FinishResult again = carryOutPlan(prepareFinish(state, PlanRequest{true, {}, {}, {}}), r);
    EXPECT_TRUE(again.finished()) << again.report();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FinishAfterDiskChange,
    ::testing::Values(DiskChange{"StationFileEdited",
                                 [](const fs::path&, const fs::path& out) {
                                     std::ofstream(out / "lake1.hvd", std::ios::app) << "; edited by a colleague\n";
                                 },
                                 "lake1.hvd was changed on disk after this list was made."},
                      DiskChange{"SameSizeOtherBytes",
                                 [](const fs::path&, const fs::path& out) {
                                     // The stream is closed before the file is opened again for
                                     // writing, since some systems do not allow a file to be
                                     // replaced while it is open.
                                     std::ifstream in(out / "lake1.cr6", std::ios::binary);
                                     std::string text((std::istreambuf_iterator<char>(in)),
                                                      std::istreambuf_iterator<char>());
                                     in.close();
                                     // Puts 'y' where there was an 'x' and 'x' where there was
                                     // anything else, so the middle byte differs whatever the
                                     // program holds.
                                     text[text.size() / 2] = text[text.size() / 2] == 'x' ? 'y' : 'x';
                                     // The old time is put back after writing. With size and time
                                     // both as before, only a comparison of the contents can
                                     // notice this change.
                                     const auto when = fs::last_write_time(out / "lake1.cr6");
                                     std::ofstream(out / "lake1.cr6", std::ios::binary | std::ios::trunc) << text;
                                     fs::last_write_time(out / "lake1.cr6", when);
                                 },
                                 "lake1.cr6 was changed on disk after this list was made."},
                      DiskChange{"OverviewRemoved",
                                 [](const fs::path&, const fs::path& out) { fs::remove(out / "lake1_Overview.txt"); },
                                 "lake1_Overview.txt was changed on disk after this list was made."},
                      DiskChange{"LibraryUpdatedInTheCodeLibrary",
                                 [](const fs::path& lib, const fs::path&) {
                                     // Changes the source in the code library and not the copy in
                                     // the out folder. The copy still matches what the plan saw,
                                     // so looking at the station's folder alone would miss this.
                                     std::ofstream(lib / "Profiler" / "V35.0" / "Fltbin.dld", std::ios::app)
                                         << "new build";
                                 },
                                 ""}),
    halverd::testing::CaseName{});

// A register map left in the folder while "Create Register Map" is clear is
// listed, current or out of date, and never touched.
TEST_F(PlanOfFinish, RegisterMapNotAskedForIsKeptAndToldCurrentOrOutOfDate)
{
    withModbusMap(state);
    finishOnDisk();
    // Kept to show at the end that Finish left the document alone byte for byte.
    const std::string pdf = read(out / "lake1_SCADAMap.pdf");
    state.vars.CreateSCADAMap = false;  // a reopened station: the box is clear

    // Plans anew at each call, because state is captured by reference. Finishing left an overview
    // behind as well, which is also listed as kept while it is not asked for, so it is filtered
    // out to leave the map's rows.
    auto keptRows = [&] {
        std::map<std::string, PlannedChange> rows;
        for (const auto& c : planFinish(state, false))
            if (!c.written() && !c.keptOverview)
                rows[c.target.filename().string()] = c;
        return rows;
    };
    auto rows = keptRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows["lake1_SCADAMap.pdf"].kind, Kind::KeptCurrent);
    EXPECT_EQ(rows["lake1_SCADAMap.csv"].kind, Kind::KeptCurrent);
    EXPECT_EQ(std::string(changeMark(Kind::KeptCurrent)), "kept, still current");

    // The steps changed: the registers of the program are others now.
    state.PROFILERDEFS.set("depthList", "1.5,3,6,9");
    // The number of steps is held in two stores and must match the depth list, which now has the
    // four entries 1.5, 3, 6 and 9.
    state.WIZARDDEFS.set("stepNum", "4");
    state.PROFILERDEFS.set("PFL_MaxStepNum", "4");
    rows = keptRows();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& [name, c] : rows) {
        EXPECT_EQ(c.kind, Kind::KeptOutOfDate) << name;
        EXPECT_NE(c.reason.find("Tick \"Create Register Map\""), std::string::npos) << c.reason;
    }
    EXPECT_EQ(std::string(changeMark(Kind::KeptOutOfDate)), "kept, out of date");

    // Finish leaves the map alone; it is no refusal.
    FinishRequest r;
    r.askDuration = [](const std::string&, const std::string&) { return true; };
    // No map writer is given in the request, because a map that is not asked for must not be
    // drawn.
    const FinishResult done = finishStation(state, r);
    ASSERT_TRUE(done.finished()) << done.report();
    EXPECT_EQ(read(out / "lake1_SCADAMap.pdf"), pdf);
    for (const auto& f : done.written)
        EXPECT_EQ(f.filename().string().find("SCADAMap"), std::string::npos) << f;
}

// The words of a row: a file Finish would write reads "not written" when the
// plan refuses; refused and kept rows keep their marks; without a refusal
// every row has its change's mark.
TEST(FinishPlanRowMark, NotWrittenOnlyWhenThePlanRefuses)
{
    // The kinds are listed by hand, so one added to Kind is tested only once it is entered here
    // and, if Finish does not write it, excluded in the condition for write below.
    for (Kind kind : {Kind::New, Kind::Changed, Kind::SameApartFromTime, Kind::Unchanged, Kind::Redrawn, Kind::Refused,
                      Kind::KeptCurrent, Kind::KeptOutOfDate}) {
        PlannedChange c;
        c.kind = kind;
        // Wrapping one side in std::string makes this a comparison of text and not of addresses.
        EXPECT_EQ(std::string(rowMark(c, false)), changeMark(kind));
        const bool write = kind != Kind::Refused && kind != Kind::KeptCurrent && kind != Kind::KeptOutOfDate;
        EXPECT_EQ(std::string(rowMark(c, true)), write ? "not written" : changeMark(kind)) << changeMark(kind);
    }
    EXPECT_EQ(nothingWrittenNotice(""), "");
}

// An overview file left in the folder with "Save Overview file?" clear is
// listed as the register map is: current while it is the overview of the
// station as it stands (apart from its creation time), else out of date with
// what to do; Finish leaves it as it is. Ticked, the overview's row is the
// file Finish writes, the kept row not listed.
struct KeptOverviewCase {
    const char* name;
    // May be left empty, meaning that the folder stays exactly as Finish left it; the test checks
    // for that before calling, since calling an empty std::function throws.
    std::function<void(WizState&, const fs::path& out)> change;
    bool ticked;
    std::optional<Kind> kind;  // of the overview's row; none: no row
};

class KeptOverview : public PlanOfFinish, public ::testing::WithParamInterface<KeptOverviewCase> {};

TEST_P(KeptOverview, ListedAsFinishLeavesIt)
{
    const KeptOverviewCase& c = GetParam();
    finishOnDisk();
    const fs::path file = out / "lake1_Overview.txt";
    if (c.change)
        c.change(state, out);
    // Collects all rows for the overview's path, so that the file being listed twice, once as kept
    // and once as written, would be found.
    std::vector<PlannedChange> rows;
    for (const auto& row : planFinish(state, c.ticked))
        if (row.target == file)
            rows.push_back(row);
    // A fatal check, because the first row is read below and must exist by then.
    ASSERT_EQ(rows.size(), c.kind ? 1u : 0u);
    if (!c.kind)
        return;
    const PlannedChange& row = rows.front();
    EXPECT_EQ(row.kind, *c.kind) << changeMark(row.kind);
    // The two flags exclude each other: a row is either the overview that Finish will write or the
    // one it leaves in place, depending on the tick box alone.
    EXPECT_EQ(row.keptOverview, !c.ticked);
    EXPECT_EQ(row.overview, c.ticked);
    if (row.kind == Kind::KeptOutOfDate) {
        EXPECT_NE(row.reason.find("Tick \"Save Overview file?\" to write it again."), std::string::npos) << row.reason;
    }
    if (c.ticked)
        return;
    // Finish leaves it alone; it is no refusal.
    const std::string before = read(file);
    FinishRequest r;
    r.askDuration = [](const std::string&, const std::string&) { return true; };
    const FinishResult done = finishStation(state, r);
    ASSERT_TRUE(done.finished()) << done.report();
    EXPECT_EQ(read(file), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptOverview,
    ::testing::Values(
        KeptOverviewCase{"AsFinishLeftIt", {}, false, Kind::KeptCurrent},
        KeptOverviewCase{"AnswerChangedSince",
                         [](WizState& s, const fs::path&) { s.PROFILERDEFS.set("PFL_INTVL_Time", "120"); }, false,
                         Kind::KeptOutOfDate},
        KeptOverviewCase{"EditedByHand",
                         [](WizState&, const fs::path& out) {
                             // One added line is enough for out of date, although no answer of the
                             // station changed: only the creation time may differ.
                             std::ofstream(out / "lake1_Overview.txt", std::ios::app) << "a note\n";
                         },
                         false, Kind::KeptOutOfDate},
        KeptOverviewCase{"OtherTimeText",
                         [](WizState&, const fs::path& out) {
                             const fs::path file = out / "lake1_Overview.txt";
                             std::ifstream in(file, std::ios::binary);
                             std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                             in.close();
                             // Replaces the 19 characters of the fixed time from finishOnDisk with
                             // a text that is not in the form of a creation time, so it is not
                             // passed over as a mere difference in time. If the time were not
                             // found, replace would throw and the case would fail.
                             text.replace(text.find("2024/05/01 07:30:00"), 19, "1 May 2024, 07:30");
                             std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
                         },
                         false, Kind::KeptOutOfDate},
        KeptOverviewCase{"Absent", [](WizState&, const fs::path& out) { fs::remove(out / "lake1_Overview.txt"); },
                         false, std::nullopt},
        KeptOverviewCase{"FolderInItsPlace",
                         [](WizState&, const fs::path& out) {
                             // A folder under this name is no overview file to be kept, so no row
                             // appears. It is no refusal either, because the overview is not to be
                             // written.
                             fs::remove(out / "lake1_Overview.txt");
                             fs::create_directories(out / "lake1_Overview.txt");
                         },
                         false, std::nullopt},
        KeptOverviewCase{"TickedAsFinishLeftIt", {}, true, Kind::SameApartFromTime},
        KeptOverviewCase{"TickedAnswerChangedSince",
                         [](WizState& s, const fs::path&) { s.PROFILERDEFS.set("PFL_INTVL_Time", "120"); }, true,
                         Kind::Changed}),
    halverd::testing::CaseName{});

TEST_F(PlanOfFinish, KeptOverviewOutOfDateSaysWhy)
{
    finishOnDisk();
    state.PROFILERDEFS.set("PFL_INTVL_Time", "120");
    const auto rows = planFinish(state, false);
    // The kept overview is the last row. This is checked before its text is read, as the program's
    // row would otherwise be easy to mistake for it in a shorter plan.
    ASSERT_TRUE(rows.back().keptOverview);
    EXPECT_EQ(rows.back().reason, "It describes the station as it was configured before. Tick \"Save Overview "
                                  "file?\" to write it again.");
    EXPECT_EQ(rows.back().what, "overview");
}

// Stations of one folder regenerated in one run share their library copy: the
// first writes it, and the others' plans, made before, still hold. The window,
// which has no such run, stops when the copy changed under it.
TEST_F(PlanOfFinish, LibraryCopySharedInOneRunIsNoChangeOnDisk)
{
    // Differs from the first station only in name and shares its folder and profile version, so
    // both plans have the same library copy as a target.
    WizState other = state;
    other.vars.fileloc = out / "lake2.hvd";
    other.vars.path = out / "lake2";
    // Both plans are made before either is carried out, so each has seen the folder without a
    // library copy.
    const halverd::FinishPlan first = prepareFinish(state, PlanRequest{});
    const halverd::FinishPlan second = prepareFinish(other, PlanRequest{});

    // The request holds only a pointer to this, so it must outlive both calls. Passing the same
    // object to both tells the second that the copy now on disk came from this run.
    SharedLibraryCopies copies;
    FinishRequest r;
    r.libraryCopies = &copies;
    ASSERT_TRUE(carryOutPlan(first, r).finished());
    const FinishResult shared = carryOutPlan(second, r);
    EXPECT_TRUE(shared.finished()) << shared.report();

    // The same plan once more, now without the shared record. It saw no files of lake2, and the
    // previous call has written them, so Finish stops at the first one, lake2.cr6, before it gets
    // to the library copy.
    const FinishResult alone = carryOutPlan(second, FinishRequest{});
    EXPECT_EQ(alone.outcome, FinishResult::Outcome::ChangedOnDisk);
    EXPECT_EQ(alone.message.rfind("lake2.cr6 was changed on disk", 0), 0u) << alone.message;
}

// A marked constant that the writer fills with unquoted text, or with
// nothing, is named in the plan's warnings with its program line and key;
// Finish still writes the program as composed.
TEST_F(PlanOfFinish, ProgramLineALoggerWouldRejectIsAWarningAndFinishStillWrites)
{
    withModbusMap(state);
    state.PROFILERDEFS.set("file", "C:/stations/lake1.cr6");
    state.MODBUSDEFS.set("MB_PFL_PARAM", "");
    const fs::path tpl = lib() / "Profiler/V35.0/Flt1000.dlt";
    // Adds a constant whose mark names the key file. The writer puts the stored value after the
    // equals sign without quotes, so the composed line reads Const PFL_SettingsFile =
    // C:/stations/lake1.cr6, as checked at the end.
    write(tpl, read(tpl) + "Const PFL_SettingsFile = \"\" '#file#\n");

    const halverd::FinishPlan plan = prepareFinish(state, PlanRequest{});
    const auto program = splitLines(plan.files.at(0).output.bytes);
    // Found by position; the check that follows makes sure that the fourth file really is the met
    // program.
    const auto met = splitLines(plan.files.at(3).output.bytes);
    ASSERT_EQ(plan.files.at(3).change.what, "met and communications program");
    // Gives the number, counted from 1, of the first line that begins with start. Looking it up in
    // the composed text spares the test fixed numbers that would move with each change of the
    // template. "none" cannot equal a real number, so a missing line fails the comparison.
    auto lineOf = [](const std::vector<std::string>& lines, const std::string& start) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0)
                return std::to_string(i + 1);
        return std::string("none");
    };
    EXPECT_EQ(plan.warnings,
              (std::vector<std::string>{"lake1.cr6 line " + lineOf(program, "Const PFL_SettingsFile")
                                            + " (PFL_SettingsFile, key file): a text value must be quoted",
                                        "lake1_MET.cr6 line " + lineOf(met, "Const MB_PFL_PARAM")
                                            + " (MB_PFL_PARAM, key MB_PFL_PARAM) has no value"}));
    // Warnings must not turn into a refusal, or the plan could not be carried out below.
    EXPECT_EQ(plan.refusal(false), "");

    FinishRequest r;
    r.askDuration = [](const std::string&, const std::string&) { return true; };
    r.writeRegisterMap = [](const SCADAMap&, const fs::path& file) {
        writeFileAtomically(file, "%PDF-fake");
        return MapWriteOutcome{};
    };
    const FinishResult done = carryOutPlan(plan, r);
    ASSERT_TRUE(done.finished()) << done.report();
    EXPECT_NE(read(out / "lake1.cr6").find("Const PFL_SettingsFile = C:/stations/lake1.cr6"), std::string::npos);
}

// Every station the tests keep, written with the sample library by either
// profile version, on its own loggers and on CR1000s: no marked constant is
// unquoted text or empty, and each program has one creation-time line (a
// CR1000 met program none: the met writer leaves out every comment there).
class SampleLibraryPrograms : public LibraryFixture {
protected:
    // The problems of the programs the plan composes for `s`, in words.
    std::vector<std::string> programProblems(const WizState& s) const
    {
        const halverd::FinishPlan plan = prepareFinish(s, PlanRequest{});
        // Starts from the plan's own warnings and adds what the scan below finds by itself, so an
        // unquoted or empty constant is reported even if the plan has no warning for it. An empty
        // result means no problem.
        std::vector<std::string> out = plan.warnings;
        int programs = 0;
        for (const auto& f : plan.files) {
            const bool met = f.change.what == "met and communications program";
            if (f.change.what != "profile program" && !met)
                continue;
            ++programs;
            const std::string name = f.change.target.filename().string();
            // A refused program has no composed text to read. It is reported and left, or the scan
            // would only add a second complaint about the missing creation time.
            if (f.change.kind == Kind::Refused) {
                out.push_back(name + " refused: " + f.change.reason);
                continue;
            }
            const std::string logger = s.WIZARDDEFS.at(met ? "metloggertype" : "loggertype");
            std::size_t times = 0;
            for (std::string line : splitLines(f.output.bytes)) {
                // Takes off the carriage return of a Windows line end, which would otherwise count
                // as part of the value and make an empty one look filled.
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                if (line.find("'Time Created = ") != std::string::npos)
                    ++times;
                if (line.rfind("Const ", 0) != 0 || line.find('=') == std::string::npos)
                    continue;
                std::string value = line.substr(line.find('=') + 1);
                value.erase(0, value.find_first_not_of(' '));
                // An unquoted value ends at the comment sign: 60 'minutes becomes 60. A quoted
                // value is left whole, because an apostrophe may stand inside the quotes and only
                // its first character is tested below.
                if (!value.empty() && value[0] != '"')
                    value = value.substr(0, value.find('\''));
                // For a value of blanks only, find_last_not_of gives npos, and npos + 1 wraps to
                // 0, so the whole text is erased and the value counts as empty.
                value.erase(value.find_last_not_of(' ') + 1);
                if (value.empty())
                    out.push_back(name + ": empty value: " + line);
                else if (value[0] != '"' && value.find_first_of("/\\:, ") != std::string::npos)
                    out.push_back(name + ": unquoted text: " + line);
            }
            const std::size_t expected = met && logger == ".cr1" ? 0 : 1;
            if (times != expected)
                out.push_back(name + ": " + std::to_string(times) + " creation-time lines");
        }
        // Without this, a plan that composed no program at all would come back with no problems
        // and look like a success.
        if (programs == 0)
            out.push_back("no program planned");
        return out;
    }

    // A station file of the tests, passed page by page as `regenerate` does.
    WizState passed(const fs::path& station, const std::string& version,
                    const std::function<void(WizState&)>& change) const
    {
        WizState s;
        s.workdir = root;
        Status status = loadfile(s, station);
        EXPECT_EQ(status.msg, "") << station;
        // Comes between loading and passing the pages, so that the pages work on the changed
        // loggers or suite as if the station file had held them.
        change(s);
        pagepass::PassOptions pass{(root / "out" / station.filename()).generic_string(), version, false};
        // Notices from the pages are dropped here; the tests judge only the programs that result.
        pagepass::passPages(s, pass, [](const pagepass::Notice&) {});
        return s;
    }
};

TEST_F(SampleLibraryPrograms, EveryTestStationGivesProgramsALoggerAccepts)
{
    // Both variants are named objects of one type, so that the loop below can go over their
    // addresses and tell by address which one is in use.
    const std::function<void(WizState&)> asSaved = [](WizState&) {};
    const std::function<void(WizState&)> onCr1000 = [](WizState& s) {
        s.WIZARDDEFS.set("loggertype", ".cr1");
        s.WIZARDDEFS.set("metloggertype", ".cr1");
    };
    int stations = 0;
    for (const auto& entry : fs::directory_iterator(HALVERD_TEST_STATIONS)) {
        // Only station files count, and broken.hvd is left out because loading must succeed for
        // the rest of the check to mean anything.
        if (entry.path().extension() != ".hvd" || entry.path().filename() == "broken.hvd")
            continue;
        ++stations;
        for (const std::string version : {"V35.0", "V34.2"}) {
            for (const auto* change : {&asSaved, &onCr1000}) {
                const std::string what =
                    entry.path().filename().string() + " " + version + (change == &onCr1000 ? " on CR1000s" : "");
                // An exception is turned into a failure of this one combination. The other
                // versions, loggers and stations are still tried, each named in its own message.
                try {
                    EXPECT_EQ(programProblems(passed(entry.path(), version, *change)), std::vector<std::string>{})
                        << what;
                } catch (const std::exception& e) {
                    ADD_FAILURE() << what << ": " << e.what();
                }
            }
        }
    }
    // Guards against a folder that is empty or not the intended one, in which case the loop would
    // check nothing and pass.
    EXPECT_GE(stations, 4);
}

TEST_F(SampleLibraryPrograms, EveryMetSuiteGivesProgramsALoggerAccepts)
{
    // The station with a Gill suite and GOES, with each suite in turn.
    for (const std::string suite : {"1", "2", "3", "4", "5"}) {
        for (const std::string logger : {".cr1x", ".cr1"}) {
            // Captures the loop variables by reference, which holds because passed calls it at
            // once, within the same round of the loop.
            const auto use = [&](WizState& s) {
                s.WIZARDDEFS.set("metsuitetype", suite);
                s.WIZARDDEFS.set("metloggertype", logger);
                // Suite 5 is the one that needs a further answer, the custom suite, before its
                // program can be composed.
                if (suite == "5")
                    s.WIZARDDEFS.set("CustomMetSuite", "4.1");
            };
            try {
                const WizState s = passed(fs::path(HALVERD_TEST_STATIONS) / "east.hvd", "V35.0", use);
                EXPECT_EQ(programProblems(s), std::vector<std::string>{}) << "suite " << suite << " " << logger;
            } catch (const std::exception& e) {
                ADD_FAILURE() << "suite " << suite << " " << logger << ": " << e.what();
            }
        }
    }
}

TEST_F(SampleLibraryPrograms, FinishStationsGiveProgramsALoggerAccepts)
{
    WizState s = state;
    stationReadyToFinish(s, root / "out");
    EXPECT_EQ(programProblems(s), std::vector<std::string>{});
    for (const char* logger : {".cr1", ".cr1x"}) {
        WizState m = s;
        // Applied to a fresh copy for each logger, so the station is tested first without a
        // register map and then with one.
        withModbusMap(m);
        m.WIZARDDEFS.set("loggertype", logger);
        m.WIZARDDEFS.set("metloggertype", logger);
        EXPECT_EQ(programProblems(m), std::vector<std::string>{}) << logger;
        // Set on the same station after its first plan, so each logger is tried with both profile
        // versions and otherwise equal answers.
        m.vars.PFLVer = "V34.2";
        EXPECT_EQ(programProblems(m), std::vector<std::string>{}) << logger << " V34.2";
    }
}

}  // namespace
