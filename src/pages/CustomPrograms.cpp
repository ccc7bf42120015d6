#include "CustomPrograms.h"

#include "CodeLibrary.h"
#include "PickMenu.h"
#include "UiText.h"
#include "VersionImport.h"

namespace customprograms {

std::optional<QStringList> entries(const halverd::WizState& state)
{
    auto names = halverd::codelibrary::showcustmetversion(state);
    if (!names)
        return std::nullopt;
    QStringList items;
    for (const auto& n : *names)
        items << uitext::fromLocal(n);
    return items;
}

void fill(PickMenu* menu, QStringList items, const QString& selected)
{
    if (items.size() < 2)
        items = QStringList{QString(), QStringLiteral("Import")};
    menu->clear();
    menu->addItems(items);
    const int at = selected.isEmpty() ? 0 : items.indexOf(selected);
    menu->setCurrentIndex(at < 0 ? 0 : at);
}

void picked(QWidget* page, Prompter& prompter, const halverd::WizState& state, PickMenu* menu, int index)
{
    if (menu->itemText(index) != QStringLiteral("Import"))
        return;
    if (importnewversion(page, prompter, state, "MET") == ImportResult::Cancelled)
        return;
    QStringList items = entries(state).value_or(QStringList{});
    fill(menu, items, {});
    menu->setCurrentIndex(menu->count() - 1);
}

bool isProgram(const QString& selection)
{
    return !selection.isEmpty() && selection != QStringLiteral("Import");
}

} // namespace customprograms
