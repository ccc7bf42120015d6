#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <optional>
#include <string>
#include <vector>

// The custom met program that the Meteorological page (for the Custom suite)
// and the Specialized communications page (for custom reporting without a
// suite) choose from one menu: a blank entry, "Import", then the programs
// found in the code library's MET/Custom folder.
namespace halverd::pagelogic {

// The entries of the menu, or nothing when MET/Custom cannot be listed.
std::optional<std::vector<std::string>> customProgramList(const WizState& state);

// What the menu holds for a listing: the listing itself, or the blank entry
// and "Import" alone when there is none.
std::vector<std::string> customProgramMenu(const std::optional<std::vector<std::string>>& listed);

// The entry the menu selects for a stored program name: the name when the
// menu holds it, else the blank entry (a program that has gone from the
// folder is not chosen unseen).
std::string customProgramShown(const std::vector<std::string>& menu, const std::string& stored);

// True when a selection names a program: neither blank nor "Import".
bool isCustomProgram(const std::string& selection);

// The check both pages run on the menu: a program must be chosen, and it is
// stored as CustomMetSuite.
Check checkCustomProgram(WizState& state, const std::string& selection, Boxes& boxes);

}  // namespace halverd::pagelogic
