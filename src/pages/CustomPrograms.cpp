/*
 * Fills a menu of custom programs, reacts to a pick and stores the accepted choice. The blank
 * entry and "Import" are told from programs by their text alone, so that literal has to be the
 * same wherever it is compared or added.
 */
#include "CustomPrograms.h"

#include "CodeLibrary.h"
#include "PageFrm.h"
#include "PickMenu.h"
#include "UiText.h"
#include "VersionImport.h"
#include "WizDefs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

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
    // A shorter list, such as the empty one picked passes when listing fails, is replaced, so that
    // "Import" can still be chosen.
    if (items.size() < 2)
        items = QStringList{QString(), QStringLiteral("Import")};
    menu->clear();
    menu->addItems(items);
    // A name that isn't listed gives -1 and falls back to the blank entry at 0.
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
    // Overrides the blank selection fill has just made: with blank, "Import" and two programs,
    // index 3 is selected.
    menu->setCurrentIndex(menu->count() - 1);
}

bool isProgram(const QString& selection)
{
    return !selection.isEmpty() && selection != QStringLiteral("Import");
}

QGroupBox* makeGroup(QWidget* parent, PickMenu** menu)
{
    auto* group = new QGroupBox(QStringLiteral("Custom Program Selection"), parent);
    group->setObjectName(QStringLiteral("customProgramSelection"));
    auto* row = new QHBoxLayout(group);
    auto* m = new PickMenu(group);
    m->setObjectName(QStringLiteral("wMetVer"));
    // Together with the policy below, this keeps a long program name from widening the page.
    m->setMinimumContentsLength(10);
    m->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    row->addWidget(pagekit::caption(group, QStringLiteral("Program:"), m));
    row->addWidget(m, 1);
    *menu = m;
    return group;
}

// On failure the stored CustomMetSuite is left as it was.
Check checkcust(PageFrm& page, halverd::WizState& state, const PickMenu* menu)
{
    const QString selection = menu->currentText();
    if (!isProgram(selection)) {
        page.errorwindow(QStringLiteral("Invalid Entry"), QStringLiteral("Invalid Choice for Custom Met Suite"));
        return Check::Failed;
    }
    state.WIZARDDEFS.set("CustomMetSuite", uitext::toLocal(selection));
    return Check::Passed;
}

} // namespace customprograms
