/*
 * Builds the menu of custom met programs from the code library's listing, picks the entry to show
 * for a stored name, and stores an accepted choice.
 */
#include "pagelogic/CustomProgramLogic.h"

#include "library/CodeLibrary.h"

#include <algorithm>

namespace halverd::pagelogic {

std::optional<std::vector<std::string>> customProgramList(const WizState& state)
{
    return codelibrary::showcustmetversion(state);
}

std::vector<std::string> customProgramMenu(const std::optional<std::vector<std::string>>& listed)
{
    // A listing with fewer than two entries cannot hold both the blank entry and "Import", so the
    // fixed pair replaces it.
    if (!listed || listed->size() < 2)
        return {"", "Import"};
    return *listed;
}

std::string customProgramShown(const std::vector<std::string>& menu, const std::string& stored)
{
    return std::find(menu.begin(), menu.end(), stored) != menu.end() ? stored : std::string();
}

bool isCustomProgram(const std::string& selection)
{
    return !selection.empty() && selection != "Import";
}

Check checkCustomProgram(WizState& state, const std::string& selection, Boxes& boxes)
{
    if (!isCustomProgram(selection)) {
        boxes.error("Invalid Entry", "Invalid Choice for Custom Met Suite");
        return Check::Failed;
    }
    // Reached only past the refusal, so a blank or "Import" selection leaves the stored name
    // unchanged.
    state.set(keys::wizard::CustomMetSuite, selection);
    return Check::Passed;
}

}  // namespace halverd::pagelogic
