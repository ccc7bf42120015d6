/*
 * Asks for a folder, hands it to the code library's import and shows a failed outcome in an error
 * box.
 */
#include "app/VersionImport.h"

#include "app/PathQt.h"
#include "app/Prompter.h"
#include "app/UiText.h"
#include "library/CodeLibrary.h"

#include <QString>

ImportResult importnewversion(QWidget* parent, Prompter& prompter, const halverd::WizState& state,
                              const std::string& kind)
{
    auto folder = prompter.chooseFolder(parent, QStringLiteral("Select Version Folder"));
    // Returning before the import leaves the code library untouched when no folder was chosen.
    if (!folder)
        return ImportResult::Cancelled;
    auto outcome = halverd::codelibrary::importVersionFolder(state, kind, pathqt::toPath(*folder));
    if (!outcome.ok)
        prompter.error(parent, uitext::fromLocal(outcome.title), uitext::fromLocal(outcome.message));
    return ImportResult::Finished;
}
