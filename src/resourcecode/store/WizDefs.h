#pragma once

#include "store/OrderedDict.h"
#include "store/StoreKeys.h"
#include "text/NumText.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halverd {

// The constant lookup tables of the configuration store. Pages show them and
// writers translate codes with them; nothing ever changes them at run time.
namespace wizdefs {

struct LoggerRow {
    std::string_view name;
    std::string_view ext;  // program file extension, also the value of loggertype
    int index;
};
inline constexpr std::array<LoggerRow, 3> LOGGERS{{
    {"CR1000", ".cr1", 0},
    {"CR1000X", ".cr1x", 1},
    {"CR6", ".cr6", 2},
}};
// Rows of LOGGERS.
inline constexpr int LOGGER_CR1000 = 0;
inline constexpr int LOGGER_CR1000X = 1;
inline constexpr int LOGGER_CR6 = 2;
static_assert(LOGGERS[LOGGER_CR1000].name == "CR1000" && LOGGERS[LOGGER_CR1000X].name == "CR1000X"
              && LOGGERS[LOGGER_CR6].name == "CR6");
// The logger of a new station, and of the communications program without a
// met suite.
inline constexpr int DEFAULT_LOGGER = LOGGER_CR6;

// The row of LOGGERS whose program extension is `ext` (".cr1", ".cr1x",
// ".cr6"), or nothing when no logger has it. The pages that show a stored
// logger fall back to a row of their own.
constexpr std::optional<int> loggerRowOfExt(std::string_view ext)
{
    for (const auto& row : LOGGERS)
        if (row.ext == ext)
            return row.index;
    return std::nullopt;
}

struct LengthRow {
    std::string_view label;
    std::string_view meters;  // cable length text stored in PFL_Cable_length
    int index;
    bool disabled;  // offered but greyed out
};
inline constexpr std::array<LengthRow, 5> LENGTHS{{
    {"15 meters", "15.00", 0, true},
    {"30 meters", "30.00", 1, true},
    {"50 meters", "50.00", 2, false},
    {"100 meters", "100.00", 3, false},
    {"Other", "999.99", 4, false},
}};

struct DepthRow {
    std::string_view label;
    int value;  // value of PFL_BottomDepthType
};
inline constexpr std::array<DepthRow, 4> DEPTHS{{
    {"User Defined Depth", 0},
    {"Depth Sounder", 1},
    {"Fixed Reference Sonde", 2},
    {"Radar", 3},
}};

inline constexpr std::array<std::string_view, 2> DIRS{"Bottom to Top", "Top to Bottom"};
inline constexpr std::array<std::string_view, 3> REFDESC{"Surface", "Bottom", "Datum"};

struct UnitRow {
    std::string_view label;
    double multiplier;
    int index;
};
inline constexpr std::array<UnitRow, 2> UNITS{{{"Meters", 1.0, 0}, {"Feet", 0.3048, 1}}};
inline constexpr std::array<UnitRow, 3> WINDMULTI{{
    {"m/s", 0.098, 0},
    {"m/h", 0.2192, 1},
    {"knots", 0.1904, 2},
}};

inline constexpr std::array<std::string_view, 2> SONDETYPE{"Norvane", "Tavro"};
inline constexpr std::array<std::string_view, 2> MODPROT{"RTU", "TCP/IP"};
inline constexpr std::array<std::string_view, 2> MODDT{"32 bit", "16 bit"};
inline constexpr std::array<std::string_view, 5> MB_BAUD{"9600", "19200", "38400", "57600", "115200"};
inline constexpr std::array<std::string_view, 2> MBMAP{"Step Specific", "Steps Shared"};

struct SuiteRow {
    std::string_view name;  // also the met program's folder name in the code library
    int index;
};
inline constexpr std::array<SuiteRow, 6> SUITES{{
    {"None", 0},
    {"Gill", 1},
    {"RM Young", 2},
    {"Vaisala", 3},
    {"ClimaVue", 4},
    {"Custom", 5},
}};
// Rows of SUITES the pages name.
inline constexpr int SUITE_NONE = 0;
inline constexpr int SUITE_GILL = 1;
inline constexpr int SUITE_RM_YOUNG = 2;
static_assert(SUITES[SUITE_NONE].name == "None" && SUITES[SUITE_GILL].name == "Gill"
              && SUITES[SUITE_RM_YOUNG].name == "RM Young");

// The Start page's wizard operations: a new station, an existing station
// opened to modify it, and an opened station to be saved under another name.
enum class WizOp { New = 0, Modify = 1, SaveAs = 2 };
// Captions of the Start page's file button, by WizOp.
inline constexpr std::array<std::string_view, 3> WIZOPS{" New ", " Open ", " Save As "};
constexpr std::string_view wizOpCaption(WizOp op)
{
    return WIZOPS[static_cast<std::size_t>(op)];
}

// How a profile steps through the water column (Vars::StepType; stored as
// PFL_StepType, "0" or "1"): steps of a constant size, or the depths the
// user lists.
struct StepType {
    static constexpr int Constant = 0;
    static constexpr int UserDefined = 1;
};

// One row of a sonde parameter catalogue. Labels may hold non-ASCII text
// (UTF-8); they are shown and compared, never written to a file.
struct SondeParam {
    std::string_view id;
    std::string_view name;
    std::string_view label;
    std::string_view multiplier;
    bool operator==(const SondeParam&) const = default;
};
extern const std::array<SondeParam, 59> TAVROPARAMS;

inline constexpr std::array<std::string_view, 6> GMXMODELS{"200", "500", "501", "550", "551", "600"};

struct GoesDataType {
    std::string_view label;
    int code;
};
inline constexpr std::array<GoesDataType, 5> GOESDATATYPE{{
    {"Pseudo Binary 3 Byte", 0},
    {"CS 7byte", 1},
    {"ASCII space", 2},
    {"ASCII comma", 3},
    {"Pseudo Binary", 4},
}};

struct MetDesc {
    std::string_view description;
    std::string_view multiplier;
};
inline constexpr std::array<MetDesc, 7> METDESCS{{
    {"AirTemp_C", "0.1"},
    {"RelativeHumid", "0.1"},
    {"BaroPress_kPa", "0.1"},
    {"RainFall_mm", "0.001"},
    {"SolarRad_Wm2", "0.1"},
    {"WindSpd", "0.1"},
    {"WindDir", "0.1"},
}};

// Titles and captions of the Movement page, by bottom detection type * 2 + datum flag.
struct SiteInfoLabels {
    std::string_view btitle, blabel, ctitle, clabel, dtitle, dlabel, img_path;
};
extern const std::array<SiteInfoLabels, 8> siteinfolbl;

// Titles and captions of the steps pages, by type * 4 + datum * 2 + direction.
struct StudyInfoLabels {
    std::string_view atitle, alabel, btitle, blabel, img_path;
};
extern const std::array<StudyInfoLabels, 16> studyinfolbl;

// The six dictionaries with their defaults, in file order.
OrderedDict defaultWizardDefs();
OrderedDict defaultProfilerDefs();
OrderedDict defaultLabviewDefs();
OrderedDict defaultMetDefs();
OrderedDict defaultModbusDefs();
OrderedDict defaultGoesDefs();

}  // namespace wizdefs

// Run state derived from the answers; one instance for the whole run.
struct Vars {
    // The station file, and its location without ".hvd": the base of every
    // output's name ("{path}.cr6", "{path}_MET.cr6", ...). Paths, never text:
    // a folder name outside the code page must reach the files unchanged.
    std::filesystem::path fileloc;
    std::filesystem::path path;
    std::string PFLVer;
    int BotDepthType = 0;
    int StepType = 0;
    int ProfDir = 0;
    int hasDatum = 0;
    int ProfDur_NoStabDly = 999;
    int ProfDur = 999;
    bool hasMet = false;
    bool hasModbus = false;
    bool CreateSCADAMap = false;
    bool hasGOES = false;
    bool Parkwipe = false;
    bool Stepwipe = false;
    bool ParkStabilize = false;
    bool StepStabilize = false;
    std::string ParamNames;
    std::string telemetrytimes;
    // The reason for the change typed on the Review page, recorded in the
    // station's history by Finish; kept in the draft, never in the station file.
    std::string changeReason;
};

// Page numbers and the navigation history.
struct Pages {
    static constexpr int Start = 1;
    static constexpr int Depth = 3;
    static constexpr int Movement = 10;
    static constexpr int ConstSteps = 11;
    static constexpr int UserSteps = 13;
    static constexpr int SondeParams = 21;
    static constexpr int Times = 25;
    static constexpr int MET = 30;
    static constexpr int SpComms = 31;
    static constexpr int GOES = 32;
    static constexpr int Review = 40;

    std::vector<int> prevpage;
    int currpage = 0;
    int nextpage = 1;
    bool updateparams = false;
};

// Fixed timing constants of a profile and the index of the custom met suite.
struct Consts {
    int Custom = static_cast<int>(wizdefs::SUITES.size()) - 1;
    double AvgUpSp = 5.555555555555555;  // seconds per metre upwards
    double AvgDnSp = 5.0;                // seconds per metre downwards
    int WakeTime = 15;                   // seconds per step to wake the sonde
    int MeasureTime = 4;                 // seconds of measurement per step
};

// Result of the last station file load: whether it carried legacy flags, and
// the message of a refused location ("" when the file was accepted).
struct Status {
    bool legacy = false;
    std::string msg;
};

// Everything the wizard knows during one run. Owned by the main window and
// handed by reference to every page and writer; a test builds a fresh one in
// one line.
struct WizState {
    OrderedDict WIZARDDEFS = wizdefs::defaultWizardDefs();
    OrderedDict PROFILERDEFS = wizdefs::defaultProfilerDefs();
    OrderedDict LABVIEWDEFS = wizdefs::defaultLabviewDefs();
    OrderedDict METDEFS = wizdefs::defaultMetDefs();
    OrderedDict MODBUSDEFS = wizdefs::defaultModbusDefs();
    OrderedDict GOESDEFS = wizdefs::defaultGoesDefs();
    std::vector<wizdefs::SondeParam> SONDEPARAMS;  // catalogue in use, empty until the sonde page

    Vars vars;
    Pages pages;
    Consts consts;
    Status status;

    // The folder that holds the code library "roredidezovo": the working
    // folder of the program unless a caller (a test) points elsewhere.
    std::filesystem::path workdir = std::filesystem::current_path();
    // The code library chosen when the program starts or named on the
    // command line; empty: the working folder's.
    std::filesystem::path library;

    std::filesystem::path codeLibrary() const { return library.empty() ? workdir / "roredidezovo" : library; }

    OrderedDict& dict(Dict d);
    const OrderedDict& dict(Dict d) const;

    // The text of a key that must be present (a key of the defaults, or one
    // a page has written): std::out_of_range names a key that is absent.
    template <class K>
    const std::string& text(const Key<K>& key) const
    {
        return dict(key.dict).at(key.str());
    }
    // The text of a key, or nothing when it is absent.
    template <class K>
    std::optional<std::string> find(const Key<K>& key) const
    {
        return dict(key.dict).find(key.str());
    }
    template <class K>
    bool contains(const Key<K>& key) const
    {
        return dict(key.dict).contains(key.str());
    }
    // Stores a text as it stands: a value the page already holds in its
    // written form (an entry's text, a list, a mode).
    template <class K>
    void set(const Key<K>& key, const std::string& value)
    {
        dict(key.dict).set(key.str(), value);
    }
    // The value read as its kind (a decimal for metres, a whole number for
    // minutes, the text for a text); nothing when the key is absent or its
    // text is not of that kind.
    template <class K>
    std::optional<typename K::Value> read(const Key<K>& key) const
    {
        auto t = find(key);
        if (!t)
            return std::nullopt;
        return readValue(K{}, *t);
    }
    // Stores a value in the one form its kind is written in.
    template <class K>
    void write(const Key<K>& key, const typename K::Value& value)
    {
        set(key, writeValue(K{}, value));
    }

private:
    static std::optional<double> readValue(kind::Metres, const std::string& t) { return numtext::readDecimal(t); }
    static std::optional<double> readValue(kind::Decimal, const std::string& t) { return numtext::readDecimal(t); }
    static std::optional<long long> readValue(kind::Minutes, const std::string& t) { return numtext::readInteger(t); }
    static std::optional<long long> readValue(kind::Seconds, const std::string& t) { return numtext::readInteger(t); }
    static std::optional<long long> readValue(kind::Whole, const std::string& t) { return numtext::readInteger(t); }
    static std::optional<std::string> readValue(kind::Text, const std::string& t) { return t; }
    static std::optional<std::string> readValue(kind::List, const std::string& t) { return t; }
    static std::string writeValue(kind::Metres, double v) { return numtext::shortest(v); }
    static std::string writeValue(kind::Decimal, double v) { return numtext::shortest(v); }
    static std::string writeValue(kind::Minutes, long long v) { return numtext::whole(v); }
    static std::string writeValue(kind::Seconds, long long v) { return numtext::whole(v); }
    static std::string writeValue(kind::Whole, long long v) { return numtext::whole(v); }
    static std::string writeValue(kind::Text, const std::string& v) { return v; }
    static std::string writeValue(kind::List, const std::string& v) { return v; }
};

}  // namespace halverd
