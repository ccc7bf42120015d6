/*
 * Checks the logic behind the start page: how a station's location becomes the base path of its
 * output files, which logger row is shown, and what a press of "Next >" stores, refuses or loads.
 * The tests share one flow: storeLocation puts the paths into a WizState, a StartShown holds what
 * the page displays, and startNext takes both and returns the next page or nothing. Messages go to
 * a RecordingBoxes, so a test can compare the boxes a press raised. storeLocation runs before
 * startNext in each test that presses, because the program file name is built from the stored
 * path.
 */
#include "pagelogic/StartLogic.h"
#include "core/CoreFixture.h"
#include "core/pagelogic/RecordingBoxes.h"

#include <gtest/gtest.h>

using namespace halverd;
using halverd::testing::RecordingBoxes;

namespace {

// ---- the base path of every output file ------------------------------------

struct BasePathCase {
    const char* name;
    const char* location;
    const char* base;
};

class BasePath : public ::testing::TestWithParam<BasePathCase> {};

TEST_P(BasePath, CutBeforeTheFirstHvdOfTheFileName)
{
    EXPECT_EQ(pagelogic::basePath(GetParam().location), GetParam().base);
}

// The search for ".hvd" covers the file name alone and is case-sensitive. "D:/data.hvd/lake1.hvd"
// keeps its folder and loses only the last four characters, while "/s/site.hvd.hvd" is cut at the
// first match in the name, giving "/s/site". A name without a match comes back whole.
INSTANTIATE_TEST_SUITE_P(Cases, BasePath,
                         ::testing::Values(BasePathCase{"Plain", "D:/x/site.hvd", "D:/x/site"},
                                           BasePathCase{"NoExtension", "D:/x/site", "D:/x/site"},
                                           BasePathCase{"FolderNamedHvd", "D:/data.hvd/lake1.hvd", "D:/data.hvd/lake1"},
                                           BasePathCase{"WindowsSeparators", "C:\\a.hvd\\b.hvd", "C:\\a.hvd\\b"},
                                           BasePathCase{"FirstHvdOfTheName", "/s/site.hvd.hvd", "/s/site"},
                                           BasePathCase{"HvdInsideTheName", "C:\\sites\\a.hvd.bak", "C:\\sites\\a"},
                                           BasePathCase{"UpperCaseIsNoMatch", "/s/Site.HVD", "/s/Site.HVD"},
                                           BasePathCase{"NameOnly", "lake.hvd", "lake"}),
                         halverd::testing::CaseName{});

TEST(StartLogic, LoggerRowIsTheStoredExtensionsRowElseCr1000)
{
    EXPECT_EQ(pagelogic::loggerRowOf(".cr1"), 0);
    EXPECT_EQ(pagelogic::loggerRowOf(".cr1x"), 1);
    EXPECT_EQ(pagelogic::loggerRowOf(".cr6"), 2);
    // The match is case-sensitive, so ".CR6" falls back to row 0 and not to row 2. Row 0 therefore
    // stands both for a stored ".cr1" and for anything unknown or empty.
    EXPECT_EQ(pagelogic::loggerRowOf(".CR6"), 0);
    EXPECT_EQ(pagelogic::loggerRowOf(".cr9"), 0);
    EXPECT_EQ(pagelogic::loggerRowOf(""), 0);
}

TEST(StartLogic, OpenedStationShowsItsLoggerAndIsSavedAs)
{
    WizState state;
    state.WIZARDDEFS.set("loggertype", ".cr1x");
    pagelogic::storeLocation(state, "/sites/lake1.hvd");
    EXPECT_EQ(state.vars.fileloc, std::filesystem::path("/sites/lake1.hvd"));
    EXPECT_EQ(state.vars.path, std::filesystem::path("/sites/lake1"));
    const auto shown = pagelogic::startShown(state, "V35.0");
    EXPECT_EQ(shown.wizop, wizdefs::WizOp::SaveAs);
    EXPECT_EQ(shown.logger, 1);
    EXPECT_EQ(shown.version, "V35.0");
    EXPECT_FALSE(shown.loadDefaults);
}

// ---- "Next >" -------------------------------------------------------------

struct NextCase {
    const char* name;
    const char* location;
    // Row number as loggerRowOf returns it: 0 gives ".cr1", 1 gives ".cr1x" and 2 gives ".cr6".
    int logger;
    const char* version;
    const char* metBefore;  // metloggertype before the press
    const char* box;        // "" when the press moves on
    const char* loggertype;
    const char* metloggertype;
    const char* file;
};

class StartNext : public ::testing::TestWithParam<NextCase> {};

// The logger, met logger, program file and sonde type are stored before the
// version is checked; the version only once it is a real one.
TEST_P(StartNext, StoresTheLoggerThenChecksTheVersion)
{
    const auto& c = GetParam();
    WizState state;
    state.WIZARDDEFS.set("metloggertype", c.metBefore);
    // Starts at "0" so that the "1" expected below can only come from the press.
    state.PROFILERDEFS.set("PFL_SondeType", "0");
    pagelogic::storeLocation(state, c.location);
    // Both trailing flags are false: no defaults are asked for and none are loaded yet, so these
    // cases need no template library.
    pagelogic::StartShown shown{wizdefs::WizOp::New, c.logger, c.version, false, false};
    RecordingBoxes boxes;

    const auto next = pagelogic::startNext(state, shown, boxes);

    const bool refused = *c.box != '\0';
    EXPECT_EQ(boxes.shown, refused ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    EXPECT_EQ(next, refused ? std::nullopt : std::optional<int>(Pages::Depth));
    EXPECT_EQ(state.WIZARDDEFS.at("loggertype"), c.loggertype);
    EXPECT_EQ(state.WIZARDDEFS.at("metloggertype"), c.metloggertype);
    EXPECT_EQ(state.PROFILERDEFS.at("file"), c.file);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_SondeType"), "1");
    EXPECT_EQ(state.vars.PFLVer, refused ? "" : c.version);
    // The station file records the version it is finished with.
    EXPECT_EQ(state.WIZARDDEFS.at("codeid"), refused ? "" : c.version);
    EXPECT_EQ(pagelogic::storedVersion(state), refused ? "" : c.version);
}

const char* const kBadVersion = "Invalid Entry: Invalid Choice for Profile Version";

// An empty met logger takes the chosen logger, and one already set stays. In MetLoggerKept, row 2
// stores ".cr6" and makes "D:/x/site.cr6", yet the met logger remains ".cr1". "Import" and an
// empty version are both refused, with the logger and file already stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartNext,
    ::testing::Values(
        NextCase{"Cr1000x", "D:/x/site.hvd", 1, "V35.0", "", "", ".cr1x", ".cr1x", "D:/x/site.cr1x"},
        NextCase{"MetLoggerKept", "D:/x/site.hvd", 2, "V35.0", ".cr1", "", ".cr6", ".cr1", "D:/x/site.cr6"},
        NextCase{"LocationWithoutHvd", "/data/lake1", 2, "V34.2", "", "", ".cr6", ".cr6", "/data/lake1.cr6"},
        NextCase{"ImportStillStoresTheLogger", "/data/site.hvd", 0, "Import", "", kBadVersion, ".cr1", ".cr1",
                 "/data/site.cr1"},
        NextCase{"NoVersion", "/data/site.hvd", 2, "", ".cr1x", kBadVersion, ".cr6", ".cr1x", "/data/site.cr6"}),
    halverd::testing::CaseName{});

// The template defaults of the chosen version, loaded once for a new station.
class StartDefaults : public halverd::testing::LibraryFixture {
protected:
    // Takes the page by reference because startNext records in it that the defaults were loaded,
    // and the next press reads that. The boxes are cleared first, so a test sees those of the
    // latest press only.
    pagelogic::NextPage press(pagelogic::StartShown& shown)
    {
        boxes.shown.clear();
        return pagelogic::startNext(state, shown, boxes);
    }
    RecordingBoxes boxes;
};

TEST_F(StartDefaults, LoadedOnceForANewStation)
{
    pagelogic::storeLocation(state, "/data/site.hvd");
    pagelogic::StartShown shown{wizdefs::WizOp::New, wizdefs::LOGGER_CR6, "V34.2", true, false};
    EXPECT_EQ(press(shown), Pages::Depth);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(shown.defaultsLoaded);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_PercentCheckDepth"), "75");

    // "< Back" and "Next >" again: not a second time.
    state.PROFILERDEFS.set("PFL_PercentCheckDepth", "60");
    EXPECT_EQ(press(shown), Pages::Depth);
    EXPECT_EQ(state.PROFILERDEFS.at("PFL_PercentCheckDepth"), "60");
}

TEST_F(StartDefaults, NotLoadedUnlessTickedForANewStation)
{
    pagelogic::storeLocation(state, "/data/site.hvd");
    state.PROFILERDEFS.set("PFL_PercentCheckDepth", "60");
    // Each page is copied out of the list, whose elements are const, because press needs one it
    // can change. The first is a new station without the tick, the second has the tick but is not
    // new.
    for (auto shown : {pagelogic::StartShown{wizdefs::WizOp::New, wizdefs::LOGGER_CR6, "V34.2", false, false},
                       pagelogic::StartShown{wizdefs::WizOp::SaveAs, wizdefs::LOGGER_CR6, "V34.2", true, false}}) {
        EXPECT_EQ(press(shown), Pages::Depth);
        EXPECT_FALSE(shown.defaultsLoaded);
        EXPECT_EQ(state.PROFILERDEFS.at("PFL_PercentCheckDepth"), "60");
    }
}

// A template line that cannot be read: the press ends with the box and the
// defaults count as not loaded, so the next press tries again.
TEST_F(StartDefaults, FailedLoadEndsThePressAndCanBeTriedAgain)
{
    const auto dlt = lib() / "Profiler/V34.2/Flt1000.dlt";
    // Kept so that the template can be put back for the second press.
    const std::string good = read(dlt);
    write(dlt, good + "Const PFL_Broken '#PFL_Broken#\n");
    pagelogic::storeLocation(state, "/data/site.hvd");
    pagelogic::StartShown shown{wizdefs::WizOp::New, wizdefs::LOGGER_CR6, "V34.2", true, false};
    EXPECT_FALSE(press(shown));
    // Stops the test here if no box was shown, as the next checks index the first one.
    ASSERT_EQ(boxes.shown.size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix test; the rest of the
    // text may vary as long as it names the broken constant.
    EXPECT_EQ(boxes.shown[0].rfind("Load Defaults Failed: The defaults of version V34.2 could not be loaded:\n", 0), 0u)
        << boxes.shown[0];
    EXPECT_NE(boxes.shown[0].find("PFL_Broken"), std::string::npos);
    EXPECT_FALSE(shown.defaultsLoaded);

    write(dlt, good);
    EXPECT_EQ(press(shown), Pages::Depth);
    EXPECT_TRUE(shown.defaultsLoaded);
}

}  // namespace
