#include "pages/UserSteps.h"

#include "app/HalverdApp.h"
#include "app/Picture.h"
#include "app/ProfileIntervalGroup.h"
#include "app/UiText.h"
#include "pagelogic/ProfileInterval.h"
#include "pagelogic/Steps.h"
#include "pagelogic/UserStepsLogic.h"
#include "store/WizDefs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace halverd;
// The core of the steps pages; `steps` alone is the builder of the step list.
namespace stepcore = halverd::steps;

namespace {

constexpr int kEntryChars = 7;
constexpr int kListHeight = 150;

QLabel* heading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

QGridLayout* compactGrid(QGroupBox* box)
{
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    g->setColumnStretch(3, 1);
    return g;
}

}  // namespace

UserSteps::UserSteps(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::UserSteps;
    stepcore::takeStoredDirection(state());

    auto* grid = new QGridLayout(pg_frm);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    auto* title = new QLabel(QStringLiteral("Study Information"), pg_frm);
    title->setFont(DfltFont());
    grid->addWidget(title, 0, 0, 1, 2);
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    grid->addLayout(left, 1, 0);

    steps();
    numprofs();
    diagram = new PictureLabel(pg_frm);
    diagram->setObjectName(QStringLiteral("stepDiagram"));
    diagram->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(diagram, 1, 1, Qt::AlignTop);
    pagediag();
    depthchk();
    refsondedelta();
    left->addWidget(stepsGroup);
    left->addWidget(intervalGroup);
    left->addWidget(deltaGroup);
    left->addWidget(trackingGroup);
    left->addStretch(1);
    fromStore();

    // The few settings first, then the fifty step entries: a keyboard user
    // reaches "Profiles per Day", the offset, the delta and the percentage
    // without tabbing through every step, and the steps follow in order.
    QList<QWidget*> fields{profsEntry, offsetEntry, deltaEntry, percentEntry};
    for (auto* e : wStepPos)
        fields << e;
    setFieldOrder(fields);
    nav();
}

// ---- building -------------------------------------------------------------

// The 50 step entries in a scrolling list, filled from depthList once: they
// keep what the user typed, or what a sort wrote, for the whole run.
void UserSteps::steps()
{
    stepsGroup = new QGroupBox(QStringLiteral("Input sonde measurement depths"), pg_frm);
    stepsGroup->setObjectName(QStringLiteral("stepDepths"));
    auto* outer = new QVBoxLayout(stepsGroup);
    outer->setContentsMargins(6, 4, 6, 4);
    stepArea = new QScrollArea(stepsGroup);
    stepArea->setObjectName(QStringLiteral("stepList"));
    stepArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stepArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll region follows the space the lines take (scrollfn).
    stepArea->setWidgetResizable(true);
    auto* lines = new QWidget(stepArea);
    lines->setObjectName(QStringLiteral("stepLines"));
    auto* g = new QGridLayout(lines);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(2);
    const auto texts = pagelogic::userStepsShown(state()).steps;
    for (int i = 0; i < stepcore::kStepEntries; ++i) {
        const QByteArray name = "step" + QByteArray::number(i + 1);
        auto* e =
            pagekit::entry(lines, name.constData(), uitext::fromLocal(texts[static_cast<std::size_t>(i)]), kEntryChars);
        pagekit::addRow(g, i, QStringLiteral("Step %1").arg(i + 1), e, QStringLiteral(" meters"));
        wStepPos << e;
    }
    stepArea->setWidget(lines);
    // As wide as the lines and the scroll bar, so that nothing is cut off.
    stepArea->setMinimumWidth(lines->sizeHint().width() + stepArea->verticalScrollBar()->sizeHint().width()
                              + 2 * stepArea->frameWidth());
    stepArea->setFixedHeight(kListHeight);
    outer->addWidget(stepArea);
}

// Built once: what the user types here stays for the whole run.
void UserSteps::numprofs()
{
    const auto shown = pagelogic::userStepsShown(state());
    intervalGroup = new ProfileIntervalGroup(pg_frm, uitext::fromLocal(shown.profilesPerDay),
                                             uitext::fromLocal(shown.offset), ProfileIntervalGroup::Spacing::Compact);
    profsEntry = intervalGroup->profilesEntry();
    offsetEntry = intervalGroup->offsetEntry();
}

void UserSteps::refsondedelta()
{
    deltaGroup = new QGroupBox(pg_frm);
    deltaGroup->setObjectName(QStringLiteral("referenceDelta"));
    auto* g = compactGrid(deltaGroup);
    deltaEntry = pagekit::entry(deltaGroup, "refSondeDelta", QString(), kEntryChars);
    g->addWidget(heading(deltaGroup, QStringLiteral("Distance below (+) or above (-) reference sondeposition. (a)")), 0,
                 0, 1, 4);
    pagekit::addRow(g, 1, QStringLiteral("Reference sonde delta:"), deltaEntry, QStringLiteral("meter(s)"));
}

void UserSteps::depthchk()
{
    trackingGroup = new QGroupBox(pg_frm);
    trackingGroup->setObjectName(QStringLiteral("bottomTracking"));
    auto* g = compactGrid(trackingGroup);
    percentEntry = pagekit::entry(trackingGroup, "percentCheckDepth", QString(), kEntryChars);
    g->addWidget(heading(trackingGroup, QStringLiteral("Total water traveled before updating bottom depth")), 0, 0, 1,
                 4);
    // The caption stands above its entry: beside the diagram there is no
    // room for caption, entry and unit on one line.
    g->addWidget(pagekit::caption(trackingGroup, QStringLiteral("Start updating bottom depth at:"), percentEntry), 1, 0,
                 1, 4);
    g->addWidget(percentEntry, 2, 0, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("% of Profile"), trackingGroup), 2, 1);
}

// The bottom tracking and delta groups as the store holds them, shown for
// the types that have them.
void UserSteps::fromStore()
{
    const auto shown = pagelogic::userStepsShown(state());
    percentEntry->setText(uitext::fromLocal(shown.percent));
    deltaEntry->setText(uitext::fromLocal(shown.delta));
    trackingGroup->setVisible(type() >= 1);
    deltaGroup->setVisible(type() == 2);
}

void UserSteps::pagediag()
{
    diagram->setPicture(type() == 2 ? QStringLiteral("images/fixedref_usrdef.png")
                                    : QStringLiteral("images/usrdefdepth.png"));
}

int UserSteps::type() const
{
    return std::clamp(controller.state().vars.BotDepthType, 0, 3);
}

void UserSteps::updatevars()
{
    auto& pages = state().pages;
    pages.currpage = Pages::UserSteps;
    if (state().vars.ProfDir != stepcore::storedDirection(state()) || pages.updateparams) {
        stepcore::takeStoredDirection(state());
        fromStore();
        pagediag();
        pages.updateparams = false;
    }
}

// ---- "Next >" -------------------------------------------------------------

void UserSteps::NextPage()
{
    pagelogic::UserStepsShown shown;
    for (auto* e : wStepPos)
        shown.steps.push_back(uitext::toLocal(e->text()));
    shown.profilesPerDay = uitext::toLocal(profsEntry->text());
    shown.offset = uitext::toLocal(offsetEntry->text());
    shown.percent = uitext::toLocal(percentEntry->text());
    shown.delta = uitext::toLocal(deltaEntry->text());
    auto b = boxes();
    const auto next = pagelogic::userStepsNext(state(), shown, b);
    // A sort of the direction mismatch question rewrote the depths.
    for (qsizetype i = 0; i < wStepPos.size(); ++i) {
        const QString text = uitext::fromLocal(shown.steps.at(static_cast<std::size_t>(i)));
        if (wStepPos[i]->text() != text)
            wStepPos[i]->setText(text);
    }
    moveOn(next);
}

QWidget* UserSteps::fieldWidget(halverd::pagelogic::FieldId field) const
{
    return fieldByName(
        field,
        {
            {halverd::pagelogic::fieldId(halverd::profileinterval::IntervalField::ProfilesPerDay), "profilesPerDay"},
            {halverd::pagelogic::fieldId(halverd::profileinterval::IntervalField::Offset), "intervalOffset"},
            {halverd::pagelogic::fieldId(halverd::steps::StepsField::PercentCheckDepth), "percentCheckDepth"},
            {halverd::pagelogic::fieldId(halverd::steps::StepsField::RefSondeDelta), "refSondeDelta"},
        });
}
