#include "CoreFixture.h"
#include "Errors.h"
#include "FileWriter.h"
#include "Finish.h"
#include "FinishPlan.h"
#include "FinishStation.h"
#include "Overview.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace fs = std::filesystem;
using namespace halverd;
using halverd::testing::LibraryFixture;
using halverd::testing::stationReadyToFinish;
using halverd::testing::withModbusMap;
using Kind = PlannedChange::Kind;

namespace {

// The Review page's station in the fixture's "out" folder, before and after
// a Finish; the plan must tell what the next Finish does to each file.
class FinishPlan : public LibraryFixture {
protected:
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
        WizState copy = state;
        FinishRequest r;
        r.saveOverview = true;
        r.now = [] { return std::string("2024/05/01 07:30:00"); };
        r.overviewText = createoverview(copy, copy.vars, r.now);
        r.askDuration = [](const std::string&, const std::string&) { return true; };
        r.writeRegisterMap = [](const SCADAMap&, const fs::path& file) {
            writeFileAtomically(file, "%PDF-fake");
            return MapWriteOutcome{};
        };
        FinishResult done = finishStation(copy, r);
        ASSERT_TRUE(done.finished()) << done.report();
        written = done.written;
    }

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

    fs::path out;
    std::vector<fs::path> written;
};

TEST_F(FinishPlan, NewStationEveryFileIsNewAndNothingIsWrittenOrStored)
{
    withModbusMap(state);
    state.WIZARDDEFS.set("showSondeIntro", "1");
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
    EXPECT_EQ(planFinish(state, false).size(), plan.size() - 1);
}

TEST_F(FinishPlan, ReopenedStationIsUnchangedApartFromTheCreationTimes)
{
    withModbusMap(state);
    finishOnDisk();
    const auto plan = planFinish(state, true);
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

struct AnswerChange {
    const char* name;
    std::function<void(WizState&)> change;
    std::vector<std::string> changed;  // the files that change; every other is as before
};

class FinishPlanAnswer : public FinishPlan, public ::testing::WithParamInterface<AnswerChange> {};

TEST_P(FinishPlanAnswer, ExactlyTheFilesItAffectsAreChanged)
{
    withModbusMap(state);
    finishOnDisk();
    GetParam().change(state);
    for (const auto& c : planFinish(state, true)) {
        const std::string name = c.target.filename().string();
        const bool changed = std::find(GetParam().changed.begin(), GetParam().changed.end(), name)
                             != GetParam().changed.end();
        EXPECT_EQ(c.kind == Kind::Changed, changed) << name << ": " << changeMark(c.kind);
        EXPECT_NE(c.kind, Kind::New) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FinishPlanAnswer,
    ::testing::Values(
        AnswerChange{"ProfilingInterval", [](WizState& s) { s.PROFILERDEFS.set("PFL_INTVL_Time", "120"); },
                     {"lake1.cr6", "lake1.hvd", "lake1_MET.cr6", "lake1_Overview.txt"}},
        // The map's rows stay; its document, drawn again anyway, shows the address.
        AnswerChange{"ModbusSlave", [](WizState& s) { s.MODBUSDEFS.set("MB_SlaveID", "9"); },
                     {"lake1.hvd", "lake1_MET.cr6", "lake1_Overview.txt"}}),
    halverd::testing::CaseName{});

TEST_F(FinishPlan, UnreadableTemplateRefusesEveryFileWithTheComposingError)
{
    withModbusMap(state);
    const auto composed = targets(planFinish(state, true));
    const fs::path tpl = lib() / "Profiler" / "V35.0" / "Flt1000.dlt";
    fs::remove(tpl);
    WizState copy = state;
    applyFinishWrites(copy);
    FinishRequest r;
    r.saveOverview = true;
    r.writeRegisterMap = [](const SCADAMap&, const fs::path&) { return MapWriteOutcome{}; };
    std::string error;
    try {
        composeOutputs(copy, r);
    } catch (const WizardError& e) {
        error = e.what();
    }
    ASSERT_NE(error.find("Flt1000.dlt"), std::string::npos) << error;

    const auto plan = planFinish(state, true);
    // Named as Finish would name them, each refused for the same reason.
    EXPECT_EQ(targets(plan), composed);
    for (const auto& c : plan) {
        EXPECT_EQ(c.kind, Kind::Refused) << c.target;
        EXPECT_EQ(c.reason, error);
    }
    EXPECT_TRUE(plan.back().overview);
}

TEST_F(FinishPlan, StationWithoutALocationIsOneRefusal)
{
    state.vars.path.clear();
    const auto plan = planFinish(state, false);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].kind, Kind::Refused);
    EXPECT_TRUE(plan[0].target.empty());
    EXPECT_NE(plan[0].reason.find("No station file location"), std::string::npos) << plan[0].reason;
}

TEST_F(FinishPlan, ChangedLinesShowTheChangeWithContextAndNotTheCreationTime)
{
    finishOnDisk();
    state.PROFILERDEFS.set("PFL_INTVL_Time", "120");
    const auto plan = planFinish(state, false);
    ASSERT_EQ(plan[0].target, out / "lake1.cr6");
    ASSERT_TRUE(plan[0].showsLines());
    const auto text = linediff::diffText(changedLines(plan[0]));
    std::vector<std::string> removed, added;
    for (const auto& line : text) {
        if (line.rfind("- ", 0) == 0)
            removed.push_back(line);
        if (line.rfind("+ ", 0) == 0)
            added.push_back(line);
        EXPECT_EQ(line.find("Time Created"), std::string::npos) << "the creation time is not a change: " << line;
    }
    ASSERT_EQ(removed.size(), 1u);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(removed[0].find("60"), std::string::npos) << removed[0];
    EXPECT_NE(added[0].find("120"), std::string::npos) << added[0];
    // Three unchanged lines on each side, the rest left out.
    ASSERT_EQ(text.size(), 1u + 3 + 2 + 3 + 1) << text.size();
    EXPECT_EQ(text.front().rfind("... ", 0), 0u);
    EXPECT_EQ(text.back().rfind("... ", 0), 0u);
    // Files that did not change have no lines to show.
    EXPECT_FALSE(plan[2].showsLines());
    EXPECT_TRUE(changedLines(plan[2]).empty());
}

TEST_F(FinishPlan, ExactlyIdenticalTextIsUnchangedAndATimeOnlyDifferenceIsNamedSo)
{
    PlannedOutput o;
    o.target = out / "f.txt";
    o.bytes = "a\nTime = " + creationTimeMarker() + "\n";
    writeFileAtomically(o.target, "a\nTime = 2026/01/02 03:04:05\n");
    EXPECT_EQ(classifyOutput(o, creationTimeMarker()).kind, Kind::SameApartFromTime);
    writeFileAtomically(o.target, "a\nTime = yesterday\n");
    PlannedChange c = classifyOutput(o, creationTimeMarker());
    EXPECT_EQ(c.kind, Kind::Changed);
    EXPECT_TRUE(c.showsLines());
    o.bytes = "a\n";
    writeFileAtomically(o.target, "a\n");
    EXPECT_EQ(classifyOutput(o, creationTimeMarker()).kind, Kind::Unchanged);
    fs::remove(o.target);
    EXPECT_EQ(classifyOutput(o, creationTimeMarker()).kind, Kind::New);
}

} // namespace
