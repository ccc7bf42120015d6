/*
 * Checks the ordered dictionary behind the settings, what a new WizState contains, and samples of
 * the built-in catalogue tables. Order is the main concern: replacing a value must leave its key
 * in place and new keys must go to the end, otherwise the default key lists checked here would
 * shift. The tests share no state; each makes its own dictionary or WizState, or reads the wizdefs
 * tables.
 */
#include "store/WizDefs.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace halverd;

namespace {

TEST(OrderedDict, SettingAPresentKeyKeepsItsPlaceAndNewKeysAppend)
{
    OrderedDict d{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    d.set("b", "20");
    d.set("z", "26");
    // setAll follows the same rule as set: c and a are replaced where they stand and y is appended
    // after z, whatever order the new entries come in.
    d.setAll({{"c", "30"}, {"y", "25"}, {"a", "10"}});
    std::vector<OrderedDict::Entry> expected{{"a", "10"}, {"b", "20"}, {"c", "30"}, {"z", "26"}, {"y", "25"}};
    EXPECT_EQ(std::vector<OrderedDict::Entry>(d.begin(), d.end()), expected);
    EXPECT_EQ(d.find("missing"), std::nullopt);
}

TEST(OrderedDict, ReadingAnAbsentKeyFailsLoudlyNamingIt)
{
    OrderedDict d{{"a", ""}};
    EXPECT_EQ(d.at("a"), "");  // present with an empty value is not absent
    try {
        (void)d.at("PFL_Missing");
        // This records the failure without leaving the test, so the check that the lookup added
        // nothing still runs.
        ADD_FAILURE() << "an absent key was read";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("PFL_Missing"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(d.contains("PFL_Missing"));  // and asking did not add it
}

TEST(WizState, MetSuiteSetAndResetStaysInItsDefaultPosition)
{
    WizState s;
    // A reset that removed the key and added it again would move it to the end, and the comparison
    // with this list would fail.
    auto before = s.WIZARDDEFS.keys();
    s.WIZARDDEFS.set("metsuitetype", "3");
    s.WIZARDDEFS.set("metsuitetype", "0");
    EXPECT_EQ(s.WIZARDDEFS.keys(), before);
    EXPECT_EQ(s.WIZARDDEFS.at("metsuitetype"), "0");
}

TEST(WizState, DefaultsInFileOrder)
{
    WizState s;
    std::vector<std::string> wizard{
        "codeid",        "pflType",      "unitType",      "reelType",         "cableType",      "cableLen",
        "waterCol",      "stepNum",      "stepDist",      "profileNum",       "solarResistor",  "solarConstMult",
        "solarAskInit",  "baroAskInit",  "templateType",  "ParkIntervalType", "showSondeIntro", "loggertype",
        "metloggertype", "metsuitetype", "CustomMetSuite"};
    EXPECT_EQ(s.WIZARDDEFS.keys(), wizard);
    auto prof = s.PROFILERDEFS.keys();
    // This must be an ASSERT, because the checks below index into the list; position 16 counts
    // from zero.
    ASSERT_EQ(prof.size(), 37u);
    EXPECT_EQ(prof.front(), "PFL_Direction");
    EXPECT_EQ(prof[16], "PFL_PercentCheckDepth");
    EXPECT_EQ(prof.back(), "file");
    EXPECT_EQ(s.PROFILERDEFS.at("PFL_End_Depth_X"), "1.000000");
    EXPECT_EQ(s.PROFILERDEFS.at("RADAR_Multiplyer"), "0.3048");
    EXPECT_EQ(s.MODBUSDEFS.at("MB_Use_Map"), "true");
    EXPECT_EQ(s.MODBUSDEFS.keys().size(), 8u);
    EXPECT_EQ(s.GOESDEFS.keys().size(), 10u);
    EXPECT_EQ(s.METDEFS.keys(),
              (std::vector<std::string>{"COM_Mode", "MET_Mode", "MET_INTVL_Time", "MET_INTVL_Offset", "MET_Duration"}));
    EXPECT_EQ(s.LABVIEWDEFS.keys(), (std::vector<std::string>{"FileType", "N_Entries", "Date", "MetOrder",
                                                              "ProfileOrder", "hasMet", "file"}));
    EXPECT_TRUE(s.SONDEPARAMS.empty());
}

TEST(WizState, RecordsStartAsAtStartUp)
{
    WizState s;
    EXPECT_EQ(s.pages.nextpage, 1);
    EXPECT_EQ(s.pages.currpage, 0);
    EXPECT_TRUE(s.pages.prevpage.empty());
    EXPECT_EQ(s.vars.ProfDur, 999);
    EXPECT_EQ(s.consts.Custom, 5);
    // Custom serves as an index into SUITES, so the number 5 and the sixth row of that table have
    // to change together.
    EXPECT_EQ(wizdefs::SUITES[static_cast<std::size_t>(s.consts.Custom)].name, "Custom");
}

TEST(Catalogues, TavroRowsAreUniqueAndCarryTheirLabels)
{
    // Sets drop repeats, so an id, name or label that occurs twice among the 59 rows leaves its
    // set one short.
    std::set<std::string_view> ids, names, labels;
    for (const auto& row : wizdefs::TAVROPARAMS) {
        ids.insert(row.id);
        names.insert(row.name);
        labels.insert(row.label);
    }
    EXPECT_EQ(ids.size(), 59u);
    EXPECT_EQ(names.size(), 59u);
    EXPECT_EQ(labels.size(), 59u);
    // The escapes stand for the degree sign and, below, the dot and superscripts, which the labels
    // must contain exactly.
    EXPECT_EQ(wizdefs::TAVROPARAMS[0].label, "Temp (\u00b0C)");
    EXPECT_EQ(wizdefs::TAVROPARAMS[31].label, "PAR Channel 1 (umol\u22c5s\u207b\u00b9\u22c5m\u207b\u00b2)");
    EXPECT_EQ(wizdefs::TAVROPARAMS[54].id, "240");
    EXPECT_EQ(wizdefs::TAVROPARAMS[54].name, "Vert_Pos_m");
    EXPECT_EQ(wizdefs::TAVROPARAMS[58].multiplier, "0.01");
}

TEST(Catalogues, LabelTablesFollowTypeDatumAndDirection)
{
    // Rows are picked by position, so inserting or moving one shifts what these indices mean.
    EXPECT_EQ(wizdefs::siteinfolbl[5].img_path, "images/fixedrefdiag_wdatum.png");
    EXPECT_EQ(wizdefs::siteinfolbl[6].clabel, "Radar Height:");
    EXPECT_EQ(wizdefs::siteinfolbl[3].btitle, wizdefs::siteinfolbl[1].btitle);
    EXPECT_EQ(wizdefs::studyinfolbl[1].blabel, "User Defined End Depth:");
    EXPECT_EQ(wizdefs::studyinfolbl[15].alabel, "Start Depth:");
    EXPECT_EQ(wizdefs::studyinfolbl[12].img_path, "images/constdpthdiag.png");
}

}  // namespace
