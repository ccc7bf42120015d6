#include "UserSteps.h"

#include "WizDefs.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UserSteps::UserSteps(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = halverd::Pages::UserSteps;
    auto* layout = new QVBoxLayout(pg_frm);
    auto* title = new QLabel(QStringLiteral("User Defined Steps"), pg_frm);
    title->setFont(DfltFont());
    layout->addWidget(title);
    // The page's content (its steps, the profiling interval and the
    // duration estimate) comes later.
    layout->addStretch(1);
    nav();
}

void UserSteps::nav()
{
    // Nothing to move on to yet.
    btn_next->setEnabled(false);
}

void UserSteps::updatevars()
{
    state().pages.currpage = halverd::Pages::UserSteps;
}
