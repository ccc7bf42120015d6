/*
 * Wraps one combo box whose entries are converted from the store's encoding on the way in and back
 * on the way out. The box itself holds the state: the selection is read from its current text.
 * After an import the list is built anew from the wizard state and passed through the same filling
 * step as before.
 */
#include "app/CustomProgramGroup.h"

#include "app/PageKit.h"
#include "app/PickMenu.h"
#include "app/UiText.h"
#include "app/VersionImport.h"
#include "pagelogic/CustomProgramLogic.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace halverd;

CustomProgramGroup::CustomProgramGroup(QWidget* parent) : QGroupBox(QStringLiteral("Custom Program Selection"), parent)
{
    setObjectName(QStringLiteral("customProgramSelection"));
    auto* row = new QHBoxLayout(this);
    menu_ = new PickMenu(this);
    menu_->setObjectName(QStringLiteral("wMetVer"));
    menu_->setMinimumContentsLength(10);
    menu_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    row->addWidget(pagekit::caption(this, QStringLiteral("Program:"), menu_));
    row->addWidget(menu_, 1);
}

void CustomProgramGroup::fill(const std::vector<std::string>& entries, const std::string& selected)
{
    menu_->clear();
    for (const auto& e : entries)
        menu_->addItem(uitext::fromLocal(e));
    const int at = menu_->findText(uitext::fromLocal(selected));
    // findText returns -1 for a program that is no longer listed; the first entry is then
    // selected.
    menu_->setCurrentIndex(at < 0 ? 0 : at);
}

std::string CustomProgramGroup::selection() const
{
    return uitext::toLocal(menu_->currentText());
}

void CustomProgramGroup::picked(QWidget* page, Prompter& prompter, const WizState& state, int index)
{
    if (menu_->itemText(index) != QStringLiteral("Import"))
        return;
    if (importnewversion(page, prompter, state, "MET") == ImportResult::Cancelled)
        return;
    fill(pagelogic::customProgramMenu(pagelogic::customProgramList(state)), {});
    // Replaces the selection that `fill` has just made.
    menu_->setCurrentIndex(menu_->count() - 1);
}
