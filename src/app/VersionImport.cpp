#include "VersionImport.h"

#include "CodeLibrary.h"
#include "Prompter.h"

#include <QString>

ImportResult importnewversion(QWidget* parent, Prompter& prompter, const halverd::WizState& state,
                              const std::string& kind)
{
    auto folder = prompter.chooseFolder(parent, QStringLiteral("Select Version Folder"));
    if (!folder)
        return ImportResult::Cancelled;
    auto outcome = halverd::codelibrary::importVersionFolder(state, kind,
                                                             std::filesystem::path(folder->toLocal8Bit().toStdString()));
    if (!outcome.ok)
        prompter.error(parent, QString::fromLocal8Bit(outcome.title.c_str()),
                       QString::fromLocal8Bit(outcome.message.c_str()));
    return ImportResult::Finished;
}
