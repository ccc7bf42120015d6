/*
 * Turns a wizard state into draft text with draftLines, reads it back with readDraft and compares
 * the two. midRun builds the state that the round trip and the damage test both start from, and
 * joined puts a line end after each line so that the result reads like a file. Damaged variants of
 * that text must end in a WizardError that names the draft. The last test needs no state: it pins
 * how fileName derives a name from a draft's kind and location.
 */
#include "programs/StationDraft.h"

#include "programs/StationFile.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace halverd;

namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// A run in the middle of the wizard, with every kind of value the station
// file's sections alone would not bring back.
WizState midRun()
{
    WizState s;
    s.WIZARDDEFS.set("codeid", "V35.0");
    s.WIZARDDEFS.set("stepDist", "0.25");
    // The station reader drops quotes and turns backslashes into forward slashes, so a plain
    // [wizard] line could not bring this value back.
    s.WIZARDDEFS.set("CustomMetSuite", "C:\\met\\\"quoted\" suite");
    s.PROFILERDEFS.set("PFL_Step_Distance", "0.25");
    s.PROFILERDEFS.set("COM_Mode", "1");
    s.METDEFS.set("COM_Mode", "-1");  // the same key in two dictionaries
    s.METDEFS.set("MET_Mode", "1");
    // The station reader sorts [profiler] keys by their names, and this name gives it nothing to
    // go by, so the draft has to record which dictionary the key belongs to.
    s.METDEFS.set("solar", "no MET in this key");
    s.MODBUSDEFS.set("MB_PFL_PARAM", "1,18,240");
    s.GOESDEFS.set("GOES_ID", "ABC123");
    s.LABVIEWDEFS.set("ProfileOrder", "Temp_C,pH");
    // The u8 prefix fixes the bytes as UTF-8 whatever the platform's own encoding, so the é also
    // tests the path's way into text and back.
    s.vars.fileloc = fs::path(u8"/stations/lac-é/lac-é.hvd");
    s.vars.path = fs::path(u8"/stations/lac-é/lac-é");
    s.vars.PFLVer = "V35.0";
    s.vars.StepType = 1;
    s.vars.ProfDir = 1;
    s.vars.hasModbus = true;
    s.vars.ParamNames = "Temp_C,pH";
    s.vars.changeReason = "Second sonde, \"spare\" = 2, é";
    s.SONDEPARAMS.assign(wizdefs::TAVROPARAMS.begin(), wizdefs::TAVROPARAMS.end());
    s.pages.currpage = Pages::SondeParams;
    s.pages.prevpage = {Pages::Start, Pages::Depth, Pages::Movement, Pages::UserSteps};
    return s;
}

// Equal sizes plus every pair of a found in b mean equal contents, but the order of keys is not
// compared. A lost key shows up as "<missing>", which keeps it apart from a key that came back
// empty.
void expectSameDict(const OrderedDict& a, const OrderedDict& b, const char* name)
{
    EXPECT_EQ(a.size(), b.size()) << name;
    for (const auto& [key, value] : a)
        EXPECT_EQ(b.find(key).value_or("<missing>"), value) << name << "." << key;
}

}  // namespace

TEST(StationDraft, EveryAnswerPageAndHistoryComeBack)
{
    const WizState s = midRun();
    const std::string text = joined(draft::draftLines(s, draft::Kind::Reopened));
    // The state passed in is a fresh one, so the answers set in midRun can only come back through
    // the text.
    const draft::Draft d = draft::readDraft(text, "d", WizState{});

    EXPECT_EQ(d.kind, draft::Kind::Reopened);
    expectSameDict(s.WIZARDDEFS, d.state.WIZARDDEFS, "WIZARDDEFS");
    expectSameDict(s.PROFILERDEFS, d.state.PROFILERDEFS, "PROFILERDEFS");
    expectSameDict(s.METDEFS, d.state.METDEFS, "METDEFS");
    expectSameDict(s.MODBUSDEFS, d.state.MODBUSDEFS, "MODBUSDEFS");
    expectSameDict(s.GOESDEFS, d.state.GOESDEFS, "GOESDEFS");
    expectSameDict(s.LABVIEWDEFS, d.state.LABVIEWDEFS, "LABVIEWDEFS");
    EXPECT_EQ(d.state.vars.fileloc, s.vars.fileloc);
    EXPECT_EQ(d.state.vars.path, s.vars.path);
    EXPECT_EQ(d.state.vars.PFLVer, "V35.0");
    EXPECT_EQ(d.state.vars.StepType, 1);
    EXPECT_EQ(d.state.vars.ProfDir, 1);
    EXPECT_TRUE(d.state.vars.hasModbus);
    EXPECT_EQ(d.state.vars.ParamNames, "Temp_C,pH");
    EXPECT_EQ(d.state.vars.changeReason, s.vars.changeReason);  // the reason typed on Review
    EXPECT_EQ(d.state.SONDEPARAMS.size(), wizdefs::TAVROPARAMS.size());
    EXPECT_EQ(d.state.pages.currpage, Pages::SondeParams);
    EXPECT_EQ(d.state.pages.prevpage, s.pages.prevpage);

    // The answers are a station file the station file reader reads as such.
    const auto contents = parseStationText(text, "d");
    // The whole draft goes to the station parser here, so the lines a draft adds must not upset
    // it.
    EXPECT_FALSE(contents.wizard.empty());
}

TEST(StationDraft, DamagedDraftsAreRefusedWithTheirName)
{
    const std::string good = joined(draft::draftLines(midRun(), draft::Kind::New));
    // Changes the first match only. If draftLines no longer writes the text searched for, find
    // gives npos and replace throws std::out_of_range outside the try below, so a case cannot
    // quietly run on an undamaged draft.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c :
         {Case{"Empty", ""}, Case{"CutShort", good.substr(0, good.size() / 2)},
          Case{"CutInTheBlock", good.substr(0, 40)}, Case{"NoHeader", good.substr(8)},
          Case{"BadKind", replaced("kind=new", "kind=old")}, Case{"BadPage", replaced("page=21", "page=x")},
          Case{"BadHistory", replaced("history=1,3,10,13", "history=1,,3")},
          Case{"NoLocation", replaced("fileloc=", "filelocation=")},
          Case{"UnknownDictionary", replaced("store.", "store.NODEFS.")},
          Case{"BrokenStation", replaced("[profiler]", "[profile]")}}) {
        try {
            draft::readDraft(c.text, "lake.hvdraft", WizState{});
            // Does not end the test, so the remaining cases still run. An exception other than
            // WizardError is not caught and fails the test.
            ADD_FAILURE() << c.name << " was read";
        } catch (const WizardError& e) {
            EXPECT_NE(std::string(e.what()).find("lake.hvdraft"), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(StationDraft, OneFileNamePerLocationAndKind)
{
    const fs::path a = "/stations/a/a.hvd";
    EXPECT_EQ(draft::fileName(draft::Kind::New, a), draft::fileName(draft::Kind::New, "/stations/a/./a.hvd"));
    EXPECT_NE(draft::fileName(draft::Kind::New, a), draft::fileName(draft::Kind::Reopened, a));
    // Both files are called a.hvd, so the folder has to count in the name, or two stations would
    // share one draft. The "./" above must not count.
    EXPECT_NE(draft::fileName(draft::Kind::New, a), draft::fileName(draft::Kind::New, "/stations/b/a.hvd"));
    EXPECT_EQ(draft::fileName(draft::Kind::New, a).substr(0, 4), "new-");
    EXPECT_TRUE(draft::fileName(draft::Kind::Reopened, a).ends_with(".hvdraft"));
}
