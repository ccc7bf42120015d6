/*
 * Checks the settings store from three sides that must agree: default tables written out by hand,
 * the key catalogue, and the typed key objects. The first test holds the hand-written tables
 * against the default builders, a fresh WizState and the catalogue; the second holds the key
 * objects against the catalogue row by row. The others go through key objects on a fresh WizState,
 * checking the stored text, the typed value, absent keys and error messages. The hand-written
 * tables are the reference, so a default that changes on purpose has to be changed here as well.
 */
#include "store/StoreKeys.h"
#include "store/StoreValues.h"
#include "store/WizDefs.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

using namespace halverd;

namespace {

using Entries = std::vector<OrderedDict::Entry>;

// The six default tables as the store had them written out by hand before
// the catalogue held them: names, order and values. The station file's line
// order and every value a new station starts with come from these.
const std::map<Dict, Entries>& handWrittenDefaults()
{
    // Built once, on the first call, and handed out by reference. The values are compared as text,
    // so "1.00" and "1.000000" are different defaults, and the order of the entries counts as much
    // as their contents.
    static const std::map<Dict, Entries> tables{
        {Dict::WIZARDDEFS,
         {
             {"codeid", ""},
             {"pflType", "0"},
             {"unitType", "0"},
             {"reelType", "0"},
             {"cableType", "0"},
             {"cableLen", "2"},
             {"waterCol", "1.00"},
             {"stepNum", "39"},
             {"stepDist", "1.000000"},
             {"profileNum", "1"},
             {"solarResistor", "147.000000"},
             {"solarConstMult", "0.000000"},
             {"solarAskInit", "-1"},
             {"baroAskInit", "-1"},
             {"templateType", "1"},
             {"ParkIntervalType", "1"},
             {"showSondeIntro", "0"},
             {"loggertype", ""},
             {"metloggertype", ""},
             {"metsuitetype", "0"},
             {"CustomMetSuite", ""},
         }},
        {Dict::PROFILERDEFS,
         {
             {"PFL_Direction", "1"},
             {"PFL_End_Depth_X", "1.000000"},
             {"PFL_Start_Depth_X", "1.000000"},
             {"PFL_Park_Depth_X", "2.000000"},
             {"PFL_Step_Distance", "1.000000"},
             {"PFL_MaxStepNum", "1"},
             {"SDI_Output_Num", "1"},
             {"PFL_INTVL_Offset", "0"},
             {"PFL_INTVL_Time", "1440"},
             {"PFL_Cable_length", "50.00"},
             {"PFL_WinchHeight", "2.00"},
             {"PFL_NO_DFinder_Depth", "0.000000"},
             {"PFL_FixedRefDistFromBottom", "1.00"},
             {"PFL_FixedRefSonde_Delta", "0.00"},
             {"PFL_Safety_Distance", "0.5"},
             {"DF_MaxWaterDepth", "1.000000"},
             {"PFL_PercentCheckDepth", "80"},
             {"COM_Mode", "0"},
             {"depthList", ""},
             {"PFL_StabilizeSonde", "3"},
             {"PFL_WipeSonde", "2"},
             {"SDI_HR_INTVL_Time", "60"},
             {"SDI_HR_INTVL_Offset", "55"},
             {"PFL_StabDelay", "60"},
             {"RADAR_Height", "0.000000"},
             {"RADAR_Multiplyer", "0.3048"},
             {"PFL_DatumRefType", "0"},
             {"PFL_DatumDistance", "0.000000"},
             {"MODEM_ResetInterval", "1440"},
             {"MODEM_ResetOffset", "1432"},
             {"PFL_SondeType", "1"},
             {"PFL_DFPower", "1"},
             {"TAVRO_WakeTime", "-1"},
             {"TAVRO_DepthMode", "2"},
             {"PFL_BottomDepthType", "0"},
             {"PFL_StepType", "0"},
             {"file", ""},
         }},
        {Dict::LABVIEWDEFS,
         {
             {"FileType", "0"},
             {"N_Entries", "0"},
             {"Date", ""},
             {"MetOrder", ""},
             {"ProfileOrder", ""},
             {"hasMet", "0"},
             {"file", ""},
         }},
        {Dict::METDEFS,
         {
             {"COM_Mode", "0"},
             {"MET_Mode", "-1"},
             {"MET_INTVL_Time", "15"},
             {"MET_INTVL_Offset", "0"},
             {"MET_Duration", "2"},
         }},
        {Dict::MODBUSDEFS,
         {
             {"MB_PFL_Addr", "10"},
             {"MB_SlaveID", "100"},
             {"MB_DataType", "1"},
             {"MB_Baud", "115200"},
             {"MB_Parity", "0"},
             {"MB_Type", "1"},
             {"MB_Use_Map", "true"},
             {"MB_PFL_PARAM", ""},
         }},
        {Dict::GOESDEFS,
         {
             {"GOES_ID", ""},
             {"GOES_TxTime", "10"},
             {"GOES_ST_Channel", "0"},
             {"GOES_ST_Baud", "300"},
             {"GOES_ST_Intvl", ""},
             {"GOES_ST_Offset", ""},
             {"GOES_R_Channel", "0"},
             {"GOES_R_Baud", "300"},
             {"GOES_R_Intvl", ""},
             {"GOES_TX_Type", "2"},
         }},
    };
    return tables;
}

// The first test loops over this list, so a dictionary added to the store also needs an entry
// here, in handWrittenDefaults and in that test's `made` map, or its defaults go unchecked.
constexpr Dict kDicts[] = {Dict::WIZARDDEFS, Dict::PROFILERDEFS, Dict::LABVIEWDEFS,
                           Dict::METDEFS,    Dict::MODBUSDEFS,   Dict::GOESDEFS};

Entries entriesOf(const OrderedDict& d)
{
    // Copying into a vector makes the comparisons depend on order: the same keys in another order
    // are a failure.
    return Entries(d.begin(), d.end());
}

TEST(StoreKeys, TheStoreStartsWithTheHandWrittenDefaults)
{
    const WizState fresh;
    // These tables come straight from the builder functions, while `fresh` shows what a new
    // WizState really holds. Both are compared, so a state that filled a dictionary in some other
    // way would be noticed.
    const std::map<Dict, OrderedDict> made{
        {Dict::WIZARDDEFS, wizdefs::defaultWizardDefs()},   {Dict::PROFILERDEFS, wizdefs::defaultProfilerDefs()},
        {Dict::LABVIEWDEFS, wizdefs::defaultLabviewDefs()}, {Dict::METDEFS, wizdefs::defaultMetDefs()},
        {Dict::MODBUSDEFS, wizdefs::defaultModbusDefs()},   {Dict::GOESDEFS, wizdefs::defaultGoesDefs()},
    };
    for (Dict d : kDicts) {
        SCOPED_TRACE(std::string(dictName(d)));
        const Entries& expected = handWrittenDefaults().at(d);
        EXPECT_EQ(entriesOf(made.at(d)), expected);
        EXPECT_EQ(entriesOf(fresh.dict(d)), expected);
        // The catalogue's rows with a default, in its order, are that table.
        Entries rows;
        // Rows of other dictionaries may stand in between; only the relative order of this
        // dictionary's rows has to match.
        for (const KeyInfo& key : keyCatalogue())
            if (key.dict == d && key.hasDefault)
                rows.emplace_back(std::string(key.name), std::string(key.fallback));
        EXPECT_EQ(rows, expected);
    }
    // A key without a default is in no table: the page that asks for it adds it.
    for (const KeyInfo& key : keyCatalogue())
        if (!key.hasDefault) {
            EXPECT_FALSE(fresh.dict(key.dict).contains(std::string(key.name))) << key.name;
            // The fallback has to be empty too, so that a row cannot carry a default which
            // hasDefault denies.
            EXPECT_EQ(key.fallback, "") << key.name;
        }
}

// The key objects (what the code reaches the store through) against the
// catalogue's rows (what the defaults are built from): the same name,
// dictionary, kind and default, row by row.
template <class K>
KeyInfo rowOfObject(const Key<K>& key)
{
    // Text is the starting value and stays for a kind that has no branch below, so a new kind
    // needs its own branch or its keys are reported as Text. The variable does not get in the way
    // of kind::Metres, because a name before :: is looked up only among namespaces, types and
    // templates.
    KindId kind = KindId::Text;
    if constexpr (std::is_same_v<K, kind::Metres>)
        kind = KindId::Metres;
    else if constexpr (std::is_same_v<K, kind::Decimal>)
        kind = KindId::Decimal;
    else if constexpr (std::is_same_v<K, kind::Minutes>)
        kind = KindId::Minutes;
    else if constexpr (std::is_same_v<K, kind::Seconds>)
        kind = KindId::Seconds;
    else if constexpr (std::is_same_v<K, kind::Whole>)
        kind = KindId::Whole;
    else if constexpr (std::is_same_v<K, kind::List>)
        kind = KindId::List;
    // The braces fill KeyInfo by position, so this order has to follow the order of its members.
    return {key.name, key.dict, kind, key.fallback, key.hasDefault};
}

TEST(StoreKeys, EveryKeyObjectIsItsCatalogueRowAndNoNameComesTwiceInADictionary)
{
    // The key list is included in the middle of the initialiser: for this include both macros turn
    // an entry into a rowOfObject call and a comma, so the vector follows the order of the list.
    // They are undefined straight afterwards, so that the names can be defined anew elsewhere.
    const std::vector<KeyInfo> objects{
#define HALVERD_KEY(dictionary, keyName, keyKind, def) rowOfObject(keys::dictionary::keyName),
#define HALVERD_EXTRA_KEY(dictionary, keyName, keyKind) rowOfObject(keys::dictionary::keyName),
#include "store/StoreKeyList.h"
#undef HALVERD_KEY
#undef HALVERD_EXTRA_KEY
    };
    // This must be an ASSERT, since the loop uses the same index for both sequences.
    ASSERT_EQ(objects.size(), keyCatalogue().size());
    std::map<Dict, std::set<std::string_view>> names;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const KeyInfo& row = keyCatalogue()[i];
        SCOPED_TRACE(std::string(row.name) + " of " + std::string(dictName(row.dict)));
        EXPECT_EQ(objects[i].name, row.name);
        EXPECT_EQ(objects[i].dict, row.dict);
        EXPECT_EQ(objects[i].kind, row.kind);
        EXPECT_EQ(objects[i].fallback, row.fallback);
        EXPECT_EQ(objects[i].hasDefault, row.hasDefault);
        // insert reports false in `second` when the name is already in the set. There is one set
        // per dictionary, so COM_Mode may stand in both PROFILERDEFS and METDEFS but not twice in
        // either.
        EXPECT_TRUE(names[row.dict].insert(row.name).second) << "named twice in its dictionary";
    }
    // The same name in two dictionaries is two keys.
    EXPECT_NE(keys::profiler::COM_Mode.dict, keys::met::COM_Mode.dict);
    EXPECT_NE(keys::profiler::file.dict, keys::labview::file.dict);
}

// One case of a kind: a text as a file or an entry holds it and what reading
// it as the key's kind gives.
template <class V>
struct ReadCase {
    // An empty `value` means that the text can be stored but does not read as the key's kind.
    std::string text;
    std::optional<V> value;
};

template <class K>
void expectReads(const Key<K>& key, const std::vector<ReadCase<typename K::Value>>& cases)
{
    // One state serves all the cases, each set replacing the text of the one before. K is deduced
    // from the key alone, which lets callers pass the cases as plain braces.
    WizState s;
    for (const auto& c : cases) {
        SCOPED_TRACE(key.str() + " = \"" + c.text + "\"");
        // set takes the text without checking it against the kind: "deep" is accepted for a metres
        // key and only read gives nothing.
        s.set(key, c.text);
        EXPECT_EQ(s.text(key), c.text);  // stored as it stands
        EXPECT_EQ(s.read(key), c.value);
    }
}

template <class K>
void expectRoundTrips(const Key<K>& key, const std::vector<std::pair<typename K::Value, std::string>>& cases)
{
    // The opposite direction to expectReads: a typed value is written, its text compared, then
    // read back. Decimals are compared exactly, so the text must keep enough digits, as 0.1 + 0.2
    // shows with 0.30000000000000004.
    WizState s;
    for (const auto& [value, written] : cases) {
        SCOPED_TRACE(key.str() + " = \"" + written + "\"");
        s.write(key, value);
        EXPECT_EQ(s.text(key), written);
        EXPECT_EQ(s.read(key), value);
    }
}

TEST(StoreKeys, EachKindReadsAndWritesItsOneForm)
{
    // Decimals (metres and others): the shortest text that reads back exactly.
    expectRoundTrips(keys::profiler::PFL_Cable_length,
                     {{50.0, "50.0"}, {2.5, "2.5"}, {0.1 + 0.2, "0.30000000000000004"}, {-1.0, "-1.0"}});
    // A whole-valued decimal such as 50 keeps its ".0", but a number as large as 1e16 is written
    // with an exponent.
    expectRoundTrips(keys::profiler::RADAR_Multiplyer, {{0.3048, "0.3048"}, {1e16, "1e+16"}});
    // Blanks around the number and an exponent are accepted; a decimal comma, an empty text and a
    // word give nothing.
    expectReads(keys::wizard::waterCol, {{"1.00", 1.0},
                                         {" 12.5 ", 12.5},
                                         {"2e1", 20.0},
                                         {"0,5", std::nullopt},
                                         {"", std::nullopt},
                                         {"deep", std::nullopt}});
    expectReads(keys::wizard::solarResistor, {{"147.000000", 147.0}, {"-3", -3.0}, {"x", std::nullopt}});
    // Whole numbers (minutes, seconds, counts): plain digits, never a point.
    expectRoundTrips(keys::profiler::PFL_INTVL_Time, {{1440, "1440"}, {0, "0"}});
    expectRoundTrips(keys::goes::GOES_TxTime, {{10, "10"}, {-5, "-5"}});
    // The largest 64 bit value has to survive, so these keys cannot be read through a 32 bit
    // integer.
    expectRoundTrips(keys::profiler::TAVRO_WakeTime,
                     {{-1, "-1"}, {std::numeric_limits<long long>::max(), "9223372036854775807"}});
    // The form decides, not the value: 1e3 is a whole number but is not written in plain digits,
    // so it reads as nothing, as does "39.0" below.
    expectReads(keys::profiler::PFL_StabDelay,
                {{"60", 60}, {" -3 ", -3}, {"2.5", std::nullopt}, {"1e3", std::nullopt}, {"", std::nullopt}});
    expectReads(keys::wizard::stepNum, {{"39", 39}, {"39.0", std::nullopt}, {"many", std::nullopt}});
    // Texts and lists: kept exactly as they stand, blanks and all.
    expectRoundTrips(keys::profiler::COM_Mode, {{"&H1F", "&H1F"}, {" 1 ", " 1 "}, {"", ""}});
    // A list is not split or tidied on its way through the store, so the blank and the empty item
    // in "1.5, 3,,6" must come back.
    expectRoundTrips(keys::profiler::depthList, {{"1.5,3,6", "1.5,3,6"}, {"1.5, 3,,6", "1.5, 3,,6"}});
    expectReads(keys::labview::ProfileOrder, {{"1,18,212", std::string("1,18,212")}});
}

TEST(StoreKeys, AKeyReachesItsOwnDictionaryAndAnAbsentKeyReadsAsNothing)
{
    WizState s;
    // Both dictionaries have a COM_Mode, so writing the one in METDEFS must leave the "0" in
    // PROFILERDEFS alone.
    s.write(keys::met::COM_Mode, "2");
    EXPECT_EQ(s.METDEFS.at("COM_Mode"), "2");
    EXPECT_EQ(s.PROFILERDEFS.at("COM_Mode"), "0");
    s.write(keys::labview::file, "a.hvd");
    EXPECT_EQ(s.LABVIEWDEFS.at("file"), "a.hvd");
    EXPECT_EQ(s.PROFILERDEFS.at("file"), "");

    // A key without a default is absent until written, then joins the end
    // of its dictionary; the defaults keep their places.
    EXPECT_FALSE(s.contains(keys::met::MET_WindSpdMulti));
    // An absent key can be asked for in two ways: find and read return nothing, while text throws.
    EXPECT_EQ(s.find(keys::met::MET_WindSpdMulti), std::nullopt);
    EXPECT_EQ(s.read(keys::met::MET_WindSpdMulti), std::nullopt);
    EXPECT_THROW((void)s.text(keys::met::MET_WindSpdMulti), std::out_of_range);
    s.write(keys::met::MET_WindSpdMulti, 0.098);
    // The first entry is COM_Mode, which this test has already set to "2"; the new key must come
    // after the five defaults.
    Entries expected = handWrittenDefaults().at(Dict::METDEFS);
    expected.front().second = "2";
    expected.emplace_back("MET_WindSpdMulti", "0.098");
    EXPECT_EQ(entriesOf(s.METDEFS), expected);
}

TEST(StoreKeys, StoreValuesNameTheKeyAndItsDictionary)
{
    WizState s;
    s.set(keys::profiler::PFL_INTVL_Time, "2.5");
    // The text "2.5" has three outcomes: wholeNumber gives 2, decimal gives 2.5, and integer,
    // further down, throws.
    EXPECT_EQ(storevalues::wholeNumber(s, keys::profiler::PFL_INTVL_Time), 2);
    EXPECT_DOUBLE_EQ(storevalues::decimal(s, keys::profiler::PFL_INTVL_Time), 2.5);
    EXPECT_EQ(storevalues::text(s, keys::labview::hasMet), "0");
    EXPECT_EQ(storevalues::where(keys::profiler::depthList), "depthList of PROFILERDEFS");

    // Returns the text of the WizardError, or "(no error)" if nothing was thrown, so a missing
    // error shows up as a wrong text in the comparison. Exceptions of other types pass through and
    // fail the test.
    auto message = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const WizardError& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    // The whole sentence is compared, so the key, its dictionary, the quoted value and the wording
    // are all fixed here.
    EXPECT_EQ(message([&] { (void)storevalues::integer(s, keys::profiler::PFL_INTVL_Time); }),
              "The setting PFL_INTVL_Time of PROFILERDEFS holds \"2.5\", which is not a whole number.");
    // MET_HasBaro is not among the defaults. Unlike WizState::text, which throws std::out_of_range
    // for an absent key, storevalues::text reports a WizardError with a readable sentence.
    EXPECT_EQ(message([&] { (void)storevalues::text(s, keys::met::MET_HasBaro); }),
              "The setting MET_HasBaro of METDEFS is missing.");
    s.set(keys::goes::GOES_TX_Type, "two");
    EXPECT_EQ(message([&] { (void)storevalues::decimal(s, keys::goes::GOES_TX_Type); }),
              "The setting GOES_TX_Type of GOESDEFS holds \"two\", which is not a number.");
}

}  // namespace
