/*
 * Computes a station's Modbus register map from the store and hands it out as rows, pages, column
 * texts and file path for whoever draws or exports it. createdatatable fills a map in one go, and
 * the other methods derive their answers from those inputs without changing them. Rows run in a
 * fixed order: status, step groups, parked position, met. The row count, row lookup and paging
 * depend on that order and must change together. The data size decides both the register spacing
 * and whether the multiplier column exists.
 */
#include "reports/ScadaMap.h"

#include "text/FileWriter.h"

#include "store/StoreValues.h"
#include "text/Errors.h"
#include "text/NumText.h"

#include <algorithm>
#include <limits>

namespace halverd {

namespace sv = storevalues;

// The position of an entry is its row, and so fixes its register: entry 27 is at 40028 with 16-bit
// data and at 40055 with 32-bit data. Inserting or reordering entries moves the registers that a
// Modbus master reads.
const std::array<std::string_view, 28> SCADAMap::desclist{
    "System Battery",
    "Profile Controller Status",
    "Modbus Controller Status",
    "Sonde Status",
    "Sonde Depth",
    "Profile State",
    "Profile Error Code",
    "Profiler Quantity Counter",
    "Profiler Step Counter",
    "Met Enabled",
    "Last Parked Month (mm)",
    "Last Parked Day (dd)",
    "Last Parked Year (yyyy)",
    "Last Parked Hour (hh)",
    "Last Parked Minute (mm)",
    "Last Parked Second (ss)",
    "Last Step Month (mm)",
    "Last Step Day (dd)",
    "Last Step Year (yyyy)",
    "Last Step Hour (hh)",
    "Last Step Minute (mm)",
    "Last Step Second (ss)",
    "Last Met Month (mm)",
    "Last Met Day (dd)",
    "Last Met Year (yyyy)",
    "Last Met Hour (hh)",
    "Last Met Minute (mm)",
    "Last Met Second (ss)",
};

namespace {

// Shared by row() and columnTexts(), so the texts measured for the font are the ones printed.
constexpr std::string_view kStatusType = "Status";
constexpr std::string_view kWaterType = "Water Quality";
constexpr std::string_view kMetType = "Meteorlogical";

// Even positions get the first colour, odd ones the second. Callers count from the start of a
// block, so each block opens with its first colour.
std::string_view alternate(std::size_t indexInBlock, std::string_view first, std::string_view second)
{
    return indexInBlock % 2 == 0 ? first : second;
}

}  // namespace

SCADAMap SCADAMap::createdatatable(const WizState& state, const Vars& vars)
{
    SCADAMap map;
    map.numparams = sv::integer(state, keys::profiler::SDI_Output_Num);
    if (map.numparams < 0)
        throw WizardError("The setting SDI_Output_Num of PROFILERDEFS is " + std::to_string(map.numparams)
                          + ": a station cannot report fewer than 0 sonde parameters.");
    // Without step-specific rows numsteps keeps its initial 1, so the sonde parameters get a
    // single group labelled "Step".
    map.stepSpecific = sv::text(state, keys::modbus::MB_Use_Map) == "True";
    if (map.stepSpecific) {
        map.numsteps = sv::integer(state, keys::profiler::PFL_MaxStepNum);
        if (map.numsteps < 0)
            throw WizardError("The setting PFL_MaxStepNum of PROFILERDEFS is " + std::to_string(map.numsteps)
                              + ": a profile cannot have fewer than 0 steps.");
        // Keeps the row count and every register number within range.
        const long long limit = std::numeric_limits<long long>::max() / 4;
        // Passing this test means numparams * (numsteps + 1) is at most a quarter of the long long
        // range, so doubling it for 32-bit registers still fits. Zero parameters skip the
        // division.
        if (map.numparams > 0 && map.numsteps >= limit / map.numparams)
            throw WizardError("The setting PFL_MaxStepNum of PROFILERDEFS (" + std::to_string(map.numsteps)
                              + ") gives more register map rows than can be numbered.");
    }
    long long dataType = sv::integer(state, keys::modbus::MB_DataType);
    map.DataType =
        static_cast<int>(sv::tableIndex(dataType, wizdefs::MODDT.size(), sv::where(keys::modbus::MB_DataType)));
    long long type = sv::integer(state, keys::modbus::MB_Type);
    map.protocol = wizdefs::MODPROT[sv::tableIndex(type, wizdefs::MODPROT.size(), sv::where(keys::modbus::MB_Type))];
    map.address = sv::text(state, keys::modbus::MB_SlaveID);
    map.hasMet = sv::integer(state, keys::met::MET_Mode) != 0;
    map.ParamList = sv::firstPieces(vars.ParamNames, map.numparams, "ParamNames (the sonde parameter names)",
                                    sv::where(keys::profiler::SDI_Output_Num));
    // DataType and ParamList must be set by now. The loop adds one multiplier per name, so both
    // lists share an index, which row() uses for its lookup. If the catalogue repeats a name, its
    // first entry counts.
    if (map.sixteenBit()) {
        for (const std::string& name : map.ParamList) {
            auto row = std::find_if(state.SONDEPARAMS.begin(), state.SONDEPARAMS.end(),
                                    [&](const wizdefs::SondeParam& p) { return p.name == name; });
            if (row == state.SONDEPARAMS.end())
                throw WizardError("The sonde parameter \"" + name
                                  + "\" is not in the sonde catalogue in use, so its Modbus multiplier is unknown.");
            map.multipliers.emplace_back(row->multiplier);
        }
    }
    map.filename = vars.path;
    return map;
}

std::filesystem::path SCADAMap::pdfPath() const
{
    return withSuffix(filename, "_SCADAMap.pdf");
}

std::vector<std::string_view> SCADAMap::columns() const
{
    std::vector<std::string_view> out{"Register", "Data Type", "Description", "Step Number"};
    if (sixteenBit())
        out.push_back("Multiplier");
    return out;
}

std::vector<double> SCADAMap::columnFractions() const
{
    // One share per entry of columns(), in the same order, and each set adds up to 1.
    if (sixteenBit())
        return {0.15, 0.2, 0.4, 0.15, 0.1};
    return {0.15, 0.25, 0.45, 0.15};
}

std::size_t SCADAMap::rowCount() const
{
    // The + 1 is the parked group. With 3 parameters and 2 steps this gives 28 + 3 * 3 = 37 rows,
    // or 44 with met.
    std::size_t n = static_cast<std::size_t>(numstatus)
                    + static_cast<std::size_t>(numparams) * (static_cast<std::size_t>(numsteps) + 1);
    return hasMet ? n + static_cast<std::size_t>(METnumparams) : n;
}

// Finds the block by subtracting the size of each earlier block from the index. The index must be
// below rowCount(); it is not checked here.
SCADAMap::Row SCADAMap::row(std::size_t index) const
{
    Row r;
    // A 32-bit value fills two registers, so its rows advance by 2: row 32 is at 40033 with 16-bit
    // data and at 40065 with 32-bit data.
    r.registerNumber = 40001 + (sixteenBit() ? 1LL : 2LL) * static_cast<long long>(index);
    const std::size_t params = static_cast<std::size_t>(numparams);
    const std::size_t stepRows = params * static_cast<std::size_t>(numsteps);
    if (index < static_cast<std::size_t>(numstatus)) {
        r.dataType = kStatusType;
        r.description = desclist[index];
        r.multiplier = "1";
        r.colour = alternate(index, "orange", "sandybrown");
        return r;
    }
    std::size_t j = index - static_cast<std::size_t>(numstatus);
    // With no parameters stepRows is 0 and this branch is not entered, so the division by params
    // is never by zero. With 3 parameters, row 32 gives j = 4, hence step 2 and k = 1, the second
    // parameter.
    if (j < stepRows) {
        std::size_t step = j / params + 1;
        std::size_t k = j % params;
        r.dataType = kWaterType;
        r.description = ParamList[k];
        r.step = stepSpecific ? std::to_string(step) : std::string("Step");
        if (sixteenBit())
            r.multiplier = multipliers[k];
        // Odd steps are grey and white, even steps blue, so neighbouring step groups stay
        // distinguishable.
        r.colour = step % 2 == 1 ? alternate(k, "lightgrey", "white") : alternate(k, "lightblue", "powderblue");
        return r;
    }
    j -= stepRows;
    if (j < params) {
        r.dataType = kWaterType;
        r.description = ParamList[j];
        r.step = "Parked";
        if (sixteenBit())
            r.multiplier = multipliers[j];
        r.colour = alternate(j, "orchid", "violet");
        return r;
    }
    j -= params;
    // The clamp keeps the lookup inside the table by repeating its last entry for a larger j.
    const auto& met = wizdefs::METDESCS[std::min<std::size_t>(j, wizdefs::METDESCS.size() - 1)];
    r.dataType = kMetType;
    r.description = met.description;
    r.step = "Met";
    r.multiplier = met.multiplier;
    r.colour = alternate(j, "lightgreen", "palegreen");
    return r;
}

std::vector<std::string> SCADAMap::cells(const Row& r) const
{
    std::vector<std::string> out{std::to_string(r.registerNumber), std::string(r.dataType), std::string(r.description),
                                 r.step};
    // Status and met rows carry a multiplier at either data size, so the data size decides here,
    // keeping the cells in line with columns().
    if (sixteenBit())
        out.emplace_back(r.multiplier);
    return out;
}

std::size_t SCADAMap::pageCount() const
{
    // Rounds up: 49 rows fill one page, 50 need two. The status rows alone guarantee at least one
    // page.
    return (rowCount() + rowsPerPage - 1) / rowsPerPage;
}

std::size_t SCADAMap::pageEndRow(std::size_t page) const
{
    // The last page may be short: with 50 rows, page 1 ends at 50, not 98.
    return std::min((page + 1) * rowsPerPage, rowCount());
}

std::string SCADAMap::footer() const
{
    return "Modbus Protocol: " + protocol + " \nModbuss Address: " + address
           + " \nData Size: " + std::string(wizdefs::MODDT[static_cast<std::size_t>(DataType)]);
}

std::string SCADAMap::pageNumberText(std::size_t page) const
{
    std::size_t total = pageCount();
    if (total <= 1)
        return {};
    return "Page-" + std::to_string(page + 1) + "/" + std::to_string(total);
}

std::vector<std::string> SCADAMap::stepTexts() const
{
    std::vector<std::string> out{"", "Parked"};
    // The highest step number has the most digits, so it stands for all of them. Without steps or
    // parameters there are no step rows to measure.
    if (numsteps > 0 && numparams > 0)
        out.push_back(stepSpecific ? std::to_string(numsteps) : std::string("Step"));
    if (hasMet)
        out.emplace_back("Met");
    return out;
}

// Columns are numbered as in columns(). Column 4 is drawn for 16-bit data only, and a number
// beyond it gives an empty list.
std::vector<std::string> SCADAMap::columnTexts(std::size_t column) const
{
    std::vector<std::string> out;
    switch (column) {
    case 0: {
        // Register numbers only grow, so the last one is the widest; the
        // first stands in for a table of status rows alone.
        out.push_back(std::to_string(row(0).registerNumber));
        out.push_back(std::to_string(row(rowCount() - 1).registerNumber));
        break;
    }
    case 1:
        out = {std::string(kStatusType), std::string(kWaterType)};
        if (hasMet)
            out.emplace_back(kMetType);
        break;
    case 2:
        for (auto d : desclist)
            out.emplace_back(d);
        out.insert(out.end(), ParamList.begin(), ParamList.end());
        if (hasMet)
            for (const auto& m : wizdefs::METDESCS)
                out.emplace_back(m.description);
        break;
    case 3:
        out = stepTexts();
        break;
    case 4:
        out = {"1"};
        out.insert(out.end(), multipliers.begin(), multipliers.end());
        if (hasMet)
            for (const auto& m : wizdefs::METDESCS)
                out.emplace_back(m.multiplier);
        break;
    default:
        break;
    }
    return out;
}

std::string SCADAMap::longestRowLabel() const
{
    // Labels count from 0, so 44 rows end at "43". The row count is at least 28, so the
    // subtraction cannot wrap.
    return std::to_string(rowCount() - 1);
}

}  // namespace halverd
