/*
 * Defines the sonde catalogue and the page label tables, builds the default dictionaries, and maps
 * a Dict value to the matching member of WizState. The defaults start in keyCatalogue(): they are
 * filtered by dictionary, WizState takes the results as its initial members, and its keyed
 * accessors then reach them through dict(). The label tables are addressed by computed row
 * numbers, so the order of their rows is part of their meaning.
 */
#include "store/WizDefs.h"

#include <utility>

namespace halverd::wizdefs {

// Sonde catalogue of the Tavro family, in the order of the parameter list.
const std::array<SondeParam, 59> TAVROPARAMS{{
    {"1", "Temp_C", "Temp (°C)", "0.01"},
    {"2", "Temp_F", "Temp (°F)", "0.01"},
    {"3", "Temp_K", "Temp (K)", "1"},
    {"4", "Cond_mScm", "Cond (mScm)", "0.01"},
    {"5", "Cond_uScm", "Cond (uScm)", "0.1"},
    {"6", "Sp_Cond_mScm", "Sp Cond (mScm)", "0.001"},
    {"7", "Sp_Cond_uScm", "Sp Cond (uScm)", "0.1"},
    {"110", "TDS_mgL", "TDS (mgL)", "0.01"},
    {"10", "TDS_gL", "TDS (gL)", "0.01"},
    {"95", "TDS_KgL", "TDS (KgL)", "0.01"},
    {"12", "Sal_psu", "Sal (psu)", "0.01"},
    {"17", "pH_mV", "pH (mV)", "0.1"},
    {"18", "pH", "pH (pH)", "0.01"},
    {"19", "ORP_mV", "ORP (mV)", "0.1"},
    {"20", "Press_psi_a", "Pressure (psi a)", "0.01"},
    {"21", "Press_psi_g", "Pressure (psi g)", "0.01"},
    {"37", "Turb_NTU", "Turbidity (NTU)", "0.1"},
    {"223", "Turb_FNU", "Turbidity (FNU)", "0.01"},
    {"47", "NH3_mgL", "NH3 (mgL)", "0.01"},
    {"48", "NH4_mgL", "NH4+ -N (mgL)", "0.01"},
    {"101", "NO3_mV", "NO3 -N (mV)", "0.01"},
    {"106", "NO3_mgL", "NO3 -N (mgL)", "0.01"},
    {"108", "NH4_mV", "NH4+ -N (mV)", "0.01"},
    {"112", "Cl-_mgL", "Cl- (mgL)", "0.01"},
    {"145", "Cl-_mV", "Cl- (mV)", "0.01"},
    {"190", "TSS_mgL", "TSS (mgL)", "0.01"},
    {"191", "TSS_gL", "TSS (gL)", "0.1"},
    {"193", "Chl_ugL", "Chlorophyll (ugL)", "0.1"},
    {"194", "Chl_RFU", "Chlorophyll (RFU)", "0.1"},
    {"234", "Chl_raw_mV", "Chlorophyll (raw mV)", "0.01"},
    {"242", "Chl_cellsmL", "Chlorophyll (cellsmL)", "0.01"},
    {"201", "PAR_Ch1_umol_s^1m^2", "PAR Channel 1 (umol⋅s⁻¹⋅m⁻²)", "1"},
    {"202", "PAR_Ch2_umol_s^1m^2", "PAR Channel 2 (umol⋅s⁻¹⋅m⁻²)", "1"},
    {"204", "Rhod_WT_ugL", "Rhodamine WT (ugL)", "0.01"},
    {"211", "ODO_prcnt_Sat", "ODO (% Sat)", "0.1"},
    {"212", "ODO_mgL", "ODO (mgL)", "0.01"},
    {"214", "ODO_prcnt_local", "ODO (% local)", "0.01"},
    {"215", "Phycocyanin_cellsmL", "Phycocyanin (cellsmL)", "1"},
    {"216", "Phycocyanin_RFU", "Phycocyanin (RFU)", "0.01"},
    {"217", "Phycoerythrin_cellsmL", "Phycoerythrin (cellsmL)", "1"},
    {"218", "Phycoerythrin_RFU", "Phycoerythrin (RFU)", "1"},
    {"225", "Phycocyanin_ugL", "Phycocyanin (ugL)", "0.01"},
    {"226", "Phycoerythrin_ugL", "Phycoerythrin (ugL)", "0.1"},
    {"231", "Phycocyanin_raw", "Phycocyanin (raw)", "0.01"},
    {"232", "Phycoerythrin_raw", "Phycoerythrin (raw)", "0.01"},
    {"227", "fDOM_RFU", "fDOM (RFU)", "0.01"},
    {"228", "fDOM_QSU", "fDOM (QSU)", "0.01"},
    {"233", "fDOM_raw", "fDOM (raw)", "0.01"},
    {"229", "Wipr_Pos_V", "Wipr Pos (V)", "0.01"},
    {"239", "Wiper_Peak_mA", "Wiper Peak (mA)", "0.01"},
    {"28", "Batt_V", "Battery (V)", "0.01"},
    {"230", "Cable_Pwr_V", "Cable Pwr (V)", "0.01"},
    {"237", "nLFCond_mScm", "nLFCond (mScm)", "0.01"},
    {"238", "nLFCond_uscm", "nLFCond (uscm)", "0.01"},
    {"240", "Vert_Pos_m", "Vert Pos (m)", "0.01"},
    {"241", "Vert_Pos_ft", "Vert Pos (ft)", "0.01"},
    {"22", "Depth_m", "Depth (m)", "0.01"},
    {"23", "Depth_ft", "Depth (ft)", "0.01"},
    {"243", "UV_Nitrate_mgL", "UV Nitrate (mgL)", "0.01"},
}};

namespace {
// These views point at string literals, which last for the whole run, so the rows below can share
// one caption without owning its text.
constexpr std::string_view kParkSurface = "Distance from surface where sonde parks between profiles (b)";
constexpr std::string_view kParkBottom = "Distance from bottom where sonde parks between profiles (b)";
constexpr std::string_view kPark = "Park depth:";
constexpr std::string_view kRefTitle = "Distance from bottom where reference sonde will be positioned (c)";
constexpr std::string_view kRefLabel = "Reference sonde distance:";
constexpr std::string_view kRadarTitle = "Distance from bottom to Radar Location (c)";
constexpr std::string_view kRadarLabel = "Radar Height:";
constexpr std::string_view kWinchTitle = "Distance from Winch to site bottom (d)";
constexpr std::string_view kWinchLabel = "Winch Height:";

// Here the end depth is measured from the surface and the start depth from the bottom, so the
// captions describe a profile that runs upwards. The second set swaps only the two depth labels;
// its titles and picture are the same.
constexpr StudyInfoLabels kStudyConstDown{"Distance from Surface (a)", "End Depth:", "Distance from Bottom (b)",
                                          "Start Depth:", "images/constdpthdiag.png"};
constexpr StudyInfoLabels kStudyConstUp{"Distance from Surface (a)", "Start Depth:", "Distance from Bottom (b)",
                                        "End Depth:", "images/constdpthdiag.png"};
}  // namespace

// The datum flag picks the odd rows, which measure the park depth from the bottom and show the
// _wdatum picture. Detection type 2 with a datum gives 2 * 2 + 1 = 5, the fixed reference row with
// its datum picture. Types 0 and 1 have no third or fourth field, so those texts are empty in rows
// 0 to 3. A new row anywhere but at the end would shift the captions of the types after it.
const std::array<SiteInfoLabels, 8> siteinfolbl{{
    {kParkSurface, kPark, "", "", "", "", "images/usrdpthdiag.png"},
    {kParkBottom, kPark, "", "", "", "", "images/usrdpthdiag_wdatum.png"},
    {kParkSurface, kPark, "", "", "", "", "images/usrdpthdiag.png"},
    {kParkBottom, kPark, "", "", "", "", "images/usrdpthdiag_wdatum.png"},
    {kParkSurface, kPark, kRefTitle, kRefLabel, kWinchTitle, kWinchLabel, "images/fixedrefdiag.png"},
    {kParkBottom, kPark, kRefTitle, kRefLabel, kWinchTitle, kWinchLabel, "images/fixedrefdiag_wdatum.png"},
    {kParkSurface, kPark, kRadarTitle, kRadarLabel, kWinchTitle, kWinchLabel, "images/radardiag.png"},
    {kParkBottom, kPark, kRadarTitle, kRadarLabel, kWinchTitle, kWinchLabel, "images/radardiag_wdatum.png"},
}};

// Only type 0 has captions that depend on the datum: rows 0 and 1 measure from the surface, rows 2
// and 3 from the bottom. From row 4 on the same two sets alternate, so only the direction matters
// there: type 2 with a datum and direction 0 gives 2 * 4 + 1 * 2 + 0 = 10, the first constant set.
// The repeated rows are still needed to keep the index formula valid for the other types.
const std::array<StudyInfoLabels, 16> studyinfolbl{{
    {"Distance from Surface (a)", "End Depth:", "Max depth from water surface (b)",
     "User Defined Start Depth:", "images/stepdepthdiag.png"},
    {"Distance from Surface (a)", "Start Depth:", "Max depth from water surface (b)",
     "User Defined End Depth:", "images/stepdepthdiag.png"},
    {"Distance from Bottom (a)", "End Depth:", "Distance from Bottom (b)",
     "Start Depth:", "images/stepdepthdiag_wdatum.png"},
    {"Distance from Bottom (a)", "Start Depth:", "Distance from Bottom (b)",
     "End Depth:", "images/stepdepthdiag_wdatum.png"},
    kStudyConstDown,
    kStudyConstUp,
    kStudyConstDown,
    kStudyConstUp,
    kStudyConstDown,
    kStudyConstUp,
    kStudyConstDown,
    kStudyConstUp,
    kStudyConstDown,
    kStudyConstUp,
    kStudyConstDown,
    kStudyConstUp,
}};

namespace {

// The defaults of one dictionary, in the catalogue's order.
OrderedDict defaultsOf(Dict dict)
{
    OrderedDict out;
    // A key without a default is skipped rather than stored as an empty text, so it stays absent
    // until something sets it. That lets WizState::find and contains tell "never given" from
    // "given but empty".
    for (const KeyInfo& key : keyCatalogue())
        if (key.dict == dict && key.hasDefault)
            out.set(std::string(key.name), std::string(key.fallback));
    return out;
}

}  // namespace

// This and the five functions after it are the member initialisers of WizState. Each call builds a
// new dictionary and returns it by value, so two states never share their answers.
OrderedDict defaultWizardDefs()
{
    return defaultsOf(Dict::WIZARDDEFS);
}

OrderedDict defaultProfilerDefs()
{
    return defaultsOf(Dict::PROFILERDEFS);
}

OrderedDict defaultLabviewDefs()
{
    return defaultsOf(Dict::LABVIEWDEFS);
}

OrderedDict defaultMetDefs()
{
    return defaultsOf(Dict::METDEFS);
}

OrderedDict defaultModbusDefs()
{
    return defaultsOf(Dict::MODBUSDEFS);
}

// A new dictionary needs a function like this one, a Dict value, a WizState member with this as
// its initialiser, and a case in dict() below.
OrderedDict defaultGoesDefs()
{
    return defaultsOf(Dict::GOESDEFS);
}

}  // namespace halverd::wizdefs

namespace halverd {

OrderedDict& WizState::dict(Dict d)
{
    // Without as_const this call would pick the same overload again and recurse without end.
    // Casting the const away is allowed because this overload runs only on a state that is not
    // const, so the choice of member stays in one switch.
    return const_cast<OrderedDict&>(std::as_const(*this).dict(d));
}

// The reference is to a member of this state, so it must not outlive the state.
const OrderedDict& WizState::dict(Dict d) const
{
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point here when Dict grows.
    switch (d) {
    case Dict::WIZARDDEFS:
        return WIZARDDEFS;
    case Dict::PROFILERDEFS:
        return PROFILERDEFS;
    case Dict::LABVIEWDEFS:
        return LABVIEWDEFS;
    case Dict::METDEFS:
        return METDEFS;
    case Dict::MODBUSDEFS:
        return MODBUSDEFS;
    case Dict::GOESDEFS:
        return GOESDEFS;
    }
    // Reached only when d holds a number that is none of the six enumerators, such as one made by
    // a cast.
    return PROFILERDEFS;
}

}  // namespace halverd
