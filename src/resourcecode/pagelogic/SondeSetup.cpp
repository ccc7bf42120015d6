/*
 * Converts between the stored report order, a comma-separated list of IDs, and the label columns
 * of the sonde page. Reading goes through buildColumns and importparams, writing through
 * makeparamstring and storeParamLists. Both directions depend on the catalogue in SONDEPARAMS,
 * which chooseCatalogue has to fill beforehand.
 */
#include "pagelogic/SondeSetup.h"

#include <algorithm>

namespace halverd::sondesetup {

namespace {

// The pointer returned by this and by byId points into the catalogue and is valid only while that
// vector is unchanged.
const wizdefs::SondeParam* byLabel(const Catalogue& catalogue, std::string_view label)
{
    for (const auto& row : catalogue)
        if (row.label == label)
            return &row;
    return nullptr;
}

const wizdefs::SondeParam* byId(const Catalogue& catalogue, std::string_view id)
{
    for (const auto& row : catalogue)
        if (row.id == id)
            return &row;
    return nullptr;
}

std::string join(const std::vector<std::string>& pieces)
{
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i)
            out += ',';
        out += pieces[i];
    }
    return out;
}

}  // namespace

void chooseCatalogue(WizState& state)
{
    state.SONDEPARAMS.assign(wizdefs::TAVROPARAMS.begin(), wizdefs::TAVROPARAMS.end());
}

std::string unknownEntry(std::string_view id)
{
    return "UNKNOWN ID: " + std::string(id);
}

Columns buildColumns(const Catalogue& catalogue, const std::string& profileOrder)
{
    Columns columns;
    for (const auto& row : catalogue)
        columns.left.emplace_back(row.label);
    if (const auto* row = byId(catalogue, kDefaultId))
        columns.right.emplace_back(row->label);
    // The import clears the right column, so the default stays only when no order is stored. The
    // test also matters because an empty text would import as one empty piece and show an unknown
    // entry.
    if (!profileOrder.empty())
        importparams(catalogue, profileOrder, columns);
    return columns;
}

void importparams(const Catalogue& catalogue, std::string_view profileOrder, Columns& columns)
{
    columns.right.clear();
    // Every comma ends a piece, so "1,,2" and "1," hold an empty piece.
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = profileOrder.find(',', start);
        const std::string_view piece =
            profileOrder.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (const auto* row = byId(catalogue, piece)) {
            auto it = std::find(columns.left.begin(), columns.left.end(), row->label);
            // A label missing from the left column has already been imported, so the left column
            // must start out complete. The order "240,,240" gives the label of 240 and one unknown
            // entry for the empty piece; the second 240 is passed over.
            if (it != columns.left.end()) {
                columns.right.emplace_back(row->label);
                columns.left.erase(it);
            }
        } else {
            columns.right.push_back(unknownEntry(piece));
        }
        // Tested after the piece is handled, so the text behind the last comma is imported as
        // well.
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
}

std::size_t addPosition(std::size_t rightSize)
{
    // The empty case is split off because 0 - 1 would wrap round to a huge unsigned position. A
    // column of 3 gives position 2.
    return rightSize == 0 ? 0 : rightSize - 1;
}

std::optional<std::size_t> returnPosition(const Catalogue& catalogue, std::string_view label, std::size_t leftSize)
{
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].label == label)
            return std::min(i, leftSize);
    return std::nullopt;
}

std::optional<ParamLists> makeparamstring(const Catalogue& catalogue, const std::vector<std::string>& right)
{
    std::vector<std::string> ids;
    std::vector<std::string> names;
    for (const auto& entry : right) {
        const auto* row = byLabel(catalogue, entry);
        // One unmatched entry gives up the whole result, so no partial list can reach the store.
        if (!row)
            return std::nullopt;
        ids.emplace_back(row->id);
        names.emplace_back(row->name);
    }
    ParamLists lists;
    lists.count = std::to_string(right.size());
    lists.ids = join(ids);
    lists.modbusIds = '"' + lists.ids + '"';
    lists.names = join(names);
    return lists;
}

void storeParamLists(WizState& state, const ParamLists& lists)
{
    state.set(keys::profiler::SDI_Output_Num, lists.count);
    state.set(keys::modbus::MB_PFL_PARAM, lists.modbusIds);
    // Stored without the quotes of modbusIds, since importparams splits this text at the commas
    // and compares each piece with the catalogue IDs as it stands.
    state.set(keys::labview::ProfileOrder, lists.ids);
    state.vars.ParamNames = lists.names;
}

}  // namespace halverd::sondesetup
