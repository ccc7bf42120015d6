#pragma once

#include "store/WizDefs.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halverd::sondesetup {

// The sonde parameter columns and what the sonde page derives from them: the
// stored report order read back into labels, and the ID, name and count
// values written when the engineer moves on. Labels are the catalogue's
// UTF-8 texts; only IDs and the ASCII names reach the store.

using Catalogue = std::vector<wizdefs::SondeParam>;

// The ID of the parameter every report column starts with ("Vert Pos (m)").
inline constexpr std::string_view kDefaultId = "240";

// Puts a fresh copy of the sonde family's catalogue (by PFL_SondeType) into
// SONDEPARAMS. Tavro is the only family this wizard configures, so every
// type reads the Tavro catalogue.
void chooseCatalogue(WizState& state);

// The entry shown for a stored ID that the catalogue lacks.
std::string unknownEntry(std::string_view id);

// Both columns as text, top to bottom.
struct Columns {
    std::vector<std::string> left;   // the catalogue labels not chosen
    std::vector<std::string> right;  // the sonde's report order
};

// The columns for a stored report order: every label on the left, the
// default parameter on the right, then the stored order imported when there
// is one.
Columns buildColumns(const Catalogue& catalogue, const std::string& profileOrder);

// Replaces the right column by the stored report order (IDs joined by
// commas). An ID the catalogue lacks shows as unknownEntry(piece), an empty
// piece included; an ID whose label has already left the left column (a
// repeated ID) shows once. Each label found leaves the left column.
void importparams(const Catalogue& catalogue, std::string_view profileOrder, Columns& columns);

// Where the add button inserts its block into a right column of `rightSize`
// entries: before the last entry, or at the top of an empty column.
std::size_t addPosition(std::size_t rightSize);

// Where a label taken out of the right column goes back into a left column of
// `leftSize` entries: its catalogue index, or the end when the column is
// shorter. Nothing for a text that is no catalogue label (it is dropped).
std::optional<std::size_t> returnPosition(const Catalogue& catalogue, std::string_view label, std::size_t leftSize);

// The four values that a report column gives.
struct ParamLists {
    std::string count;      // SDI_Output_Num
    std::string ids;        // ProfileOrder
    std::string modbusIds;  // MB_PFL_PARAM: the IDs between two double quotes
    std::string names;      // ParamNames of Vars
    bool operator==(const ParamLists&) const = default;
};

// The values for a report column, or nothing when an entry matches no
// catalogue label (the page's checks refuse such a column first).
std::optional<ParamLists> makeparamstring(const Catalogue& catalogue, const std::vector<std::string>& right);

// Writes the four values into the store and Vars.
void storeParamLists(WizState& state, const ParamLists& lists);

}  // namespace halverd::sondesetup
