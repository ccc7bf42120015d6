/*
 * Builds a wizard page from store values and reads its entries back when the user moves on. The
 * constructor creates three groups, fills them and sets the Tab order; NextPage gathers the texts
 * and passes them to constStepsNext, whose result goes to moveOn. The profiling direction decides
 * which of the two depth rows is the start and which the end, so labels, texts and object names
 * have to change together. When the page is shown again, updatevars reloads the distances and the
 * percentage only if the direction or the updateparams flag calls for it.
 */
#include "pages/ConstSteps.h"

#include "app/HalverdApp.h"
#include "app/Picture.h"
#include "app/ProfileIntervalGroup.h"
#include "app/UiText.h"
#include "pagelogic/ConstStepsLogic.h"
#include "pagelogic/ProfileInterval.h"
#include "pagelogic/Steps.h"
#include "store/WizDefs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace halverd;

namespace {

constexpr int kEntryChars = 7;

QLabel* heading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

ConstSteps::ConstSteps(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::ConstSteps;
    // Comes before the first read of ProfDir, on which the labels, wDir and the choice of start
    // and end entry depend.
    steps::takeStoredDirection(state());

    // Title across the top; the groups on the left, the diagram on the right.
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
    left->setSpacing(6);
    grid->addLayout(left, 1, 0);
    diagram = new PictureLabel(pg_frm);
    diagram->setObjectName(QStringLiteral("stepDiagram"));
    diagram->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(diagram, 1, 1, Qt::AlignTop);

    wDir = steps::wDir(state().vars.ProfDir, state().vars.hasDatum);
    // These three builders create the entries and labels that the later steps dereference, so they
    // run first. setlabels needs intervalGroup as well, because it ends in lineUpEntries.
    movedata();
    numprofs();
    depthchk();
    left->addWidget(distanceGroup);
    left->addWidget(intervalGroup);
    left->addWidget(trackingGroup);
    left->addStretch(1);
    setlabels();
    fillDistanceData();
    // Types 1 to 3 show the group. Type 0 hides it, but percentEntry still exists and NextPage
    // still reads its text.
    trackingGroup->setVisible(type() >= 1);
    settaborder();
    nav();
}

// ---- building -------------------------------------------------------------

void ConstSteps::movedata()
{
    distanceGroup = new QGroupBox(QStringLiteral("Distance Data"), pg_frm);
    distanceGroup->setObjectName(QStringLiteral("distanceData"));
    auto* g = new QGridLayout(distanceGroup);
    g->setVerticalSpacing(3);
    g->setColumnStretch(3, 1);
    // The (a) and (b) entries get no object name here: which of them is the start depth depends on
    // the direction, so fillDistanceData names them.
    aEntry = pagekit::entry(distanceGroup, "", QString(), kEntryChars);
    bEntry = pagekit::entry(distanceGroup, "", QString(), kEntryChars);
    stepEntry = pagekit::entry(distanceGroup, "stepDistance", QString(), kEntryChars);
    // These titles and the two captions below start empty; setlabels supplies their texts.
    aTitle_ = heading(distanceGroup, QString());
    bTitle_ = heading(distanceGroup, QString());
    g->addWidget(aTitle_, 0, 0, 1, 4);
    // Captions stand in column 0 of rows 1, 3 and 5. lineUpEntries looks them up by these numbers,
    // so moving a row means changing its list too.
    aCaption_ = pagekit::addRow(g, 1, QString(), aEntry, QStringLiteral("meter(s)")).caption;
    g->addWidget(bTitle_, 2, 0, 1, 4);
    bCaption_ = pagekit::addRow(g, 3, QString(), bEntry, QStringLiteral("meter(s)")).caption;
    g->addWidget(heading(distanceGroup, QStringLiteral("Desired Distance for Each Step (c)")), 4, 0, 1, 4);
    pagekit::addRow(g, 5, QStringLiteral("Step Distance:"), stepEntry, QStringLiteral("meter(s)"));
}

// Built once: what the user types here stays for the whole run.
void ConstSteps::numprofs()
{
    const auto shown = pagelogic::constStepsShown(state());
    intervalGroup =
        new ProfileIntervalGroup(pg_frm, uitext::fromLocal(shown.profilesPerDay), uitext::fromLocal(shown.offset));
    profsEntry = intervalGroup->profilesEntry();
    offsetEntry = intervalGroup->offsetEntry();
}

// The group is built for every bottom type and only shown or hidden later, so the other methods
// can use percentEntry without a null test.
void ConstSteps::depthchk()
{
    trackingGroup = new QGroupBox(pg_frm);
    trackingGroup->setObjectName(QStringLiteral("bottomTracking"));
    auto* g = new QGridLayout(trackingGroup);
    g->setVerticalSpacing(3);
    g->setColumnStretch(3, 1);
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

// s, e, c and the percentage as the store holds them; unsaved edits go.
void ConstSteps::fillDistanceData()
{
    const auto shown = pagelogic::constStepsShown(state());
    startEntry()->setText(uitext::fromLocal(shown.start));
    endEntry()->setText(uitext::fromLocal(shown.end));
    // The names follow the roles, not the rows: with ProfDir 0 bEntry becomes startDepth and
    // aEntry endDepth, otherwise the reverse. fieldWidget searches by name, so without this
    // renaming it would return the wrong row after a change of direction.
    startEntry()->setObjectName(QStringLiteral("startDepth"));
    endEntry()->setObjectName(QStringLiteral("endDepth"));
    stepEntry->setText(uitext::fromLocal(shown.step));
    percentEntry->setText(uitext::fromLocal(shown.percent));
}

// One table row, chosen by type, datum and direction, supplies both titles, both captions and the
// picture. The entries are lined up last because new captions can have another width.
void ConstSteps::setlabels()
{
    const auto& row = steps::studyLabels(type(), state().vars.hasDatum, state().vars.ProfDir);
    aTitle_->setText(uitext::fromTable(row.atitle));
    aCaption_->setText(uitext::fromTable(row.alabel));
    bTitle_->setText(uitext::fromTable(row.btitle));
    bCaption_->setText(uitext::fromTable(row.blabel));
    // The caption is the entry's name for a screen reader.
    aEntry->setAccessibleName(aCaption_->text());
    bEntry->setAccessibleName(bCaption_->text());
    diagram->setPicture(uitext::fromTable(row.img_path));
    lineUpEntries();
}

// The Distance Data and Profile Interval groups share one caption width, so
// that their entries stand in one column down the page.
void ConstSteps::lineUpEntries()
{
    // The cast holds because movedata installs a QGridLayout on this group.
    auto* g = static_cast<QGridLayout*>(distanceGroup->layout());
    // The widest caption of both groups wins: if the interval group needs 90 pixels and the
    // longest caption here 120, both columns get 120.
    int width = intervalGroup->captionsWidth();
    for (int row : {1, 3, 5})  // the captions; the other rows are headings across the group
        if (QLayoutItem* item = g->itemAtPosition(row, 0); item && item->widget())
            width = std::max(width, item->widget()->sizeHint().width());
    g->setColumnMinimumWidth(0, width);
    intervalGroup->setCaptionColumnWidth(width);
}

// The chain follows the rows down the page rather than start and end, so a change of direction
// needs no new order.
void ConstSteps::settaborder()
{
    setFieldOrder({aEntry, bEntry, stepEntry, profsEntry, offsetEntry, percentEntry});
}

// Bounds the stored type for the label lookup and the visibility test: -1 counts as 0, and 7 as 3.
int ConstSteps::type() const
{
    return std::clamp(controller.state().vars.BotDepthType, 0, 3);
}

// ProfDir 0 puts the start in row (b), any other value in row (a). endEntry makes the same test
// with the results swapped, so the two never return the same entry.
QLineEdit* ConstSteps::startEntry() const
{
    return controller.state().vars.ProfDir == 0 ? bEntry : aEntry;
}

QLineEdit* ConstSteps::endEntry() const
{
    return controller.state().vars.ProfDir == 0 ? aEntry : bEntry;
}

// Shown again: after a visit to the Movement page, or with another direction,
// the distance data and the bottom tracking come from the store once more.
// The profile interval keeps what was typed.
void ConstSteps::updatevars()
{
    auto& pages = state().pages;
    pages.currpage = Pages::ConstSteps;
    // ProfDir still holds the direction the page was last filled for, so a difference means the
    // rows have changed roles. If neither condition holds, unsaved edits stay in the entries.
    if (state().vars.ProfDir != steps::storedDirection(state()) || pages.updateparams)
        refresh();
}

// The direction is taken first, since wDir, the labels and the start and end entries all derive
// from ProfDir.
void ConstSteps::refresh()
{
    steps::takeStoredDirection(state());
    wDir = steps::wDir(state().vars.ProfDir, state().vars.hasDatum);
    setlabels();
    fillDistanceData();
    trackingGroup->setVisible(type() >= 1);
    // Cleared once the entries are filled, so that the next visit doesn't overwrite new edits for
    // the same reason.
    state().pages.updateparams = false;
}

// ---- "Next >" -------------------------------------------------------------

void ConstSteps::NextPage()
{
    // Start and end are read through the direction-dependent accessors, so each text reaches its
    // proper field whichever row it was typed in.
    pagelogic::ConstStepsShown shown;
    shown.start = uitext::toLocal(startEntry()->text());
    shown.end = uitext::toLocal(endEntry()->text());
    shown.step = uitext::toLocal(stepEntry->text());
    shown.profilesPerDay = uitext::toLocal(profsEntry->text());
    shown.offset = uitext::toLocal(offsetEntry->text());
    shown.percent = uitext::toLocal(percentEntry->text());
    auto b = boxes();
    moveOn(pagelogic::constStepsNext(state(), shown, b));
}

// Finds the entry by object name, so the strings must match the names set in this class and, for
// the two interval fields, those of the entries in ProfileIntervalGroup.
QWidget* ConstSteps::fieldWidget(halverd::pagelogic::FieldId field) const
{
    return fieldByName(
        field,
        {
            {halverd::pagelogic::fieldId(halverd::pagelogic::ConstStepsField::StartDepth), "startDepth"},
            {halverd::pagelogic::fieldId(halverd::pagelogic::ConstStepsField::EndDepth), "endDepth"},
            {halverd::pagelogic::fieldId(halverd::pagelogic::ConstStepsField::StepDistance), "stepDistance"},
            {halverd::pagelogic::fieldId(halverd::profileinterval::IntervalField::ProfilesPerDay), "profilesPerDay"},
            {halverd::pagelogic::fieldId(halverd::profileinterval::IntervalField::Offset), "intervalOffset"},
            {halverd::pagelogic::fieldId(halverd::steps::StepsField::PercentCheckDepth), "percentCheckDepth"},
        });
}
