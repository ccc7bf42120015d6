#include "UserSteps.h"

#include "Duration.h"
#include "NumText.h"
#include "PageOrder.h"
#include "Picture.h"
#include "ProfileInterval.h"
#include "Prompter.h"
#include "UiText.h"
#include "WizDefs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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

} // namespace

UserSteps::UserSteps(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::UserSteps;
    state().vars.ProfDir = stepcore::storedDirection(state());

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

    QList<QWidget*> fields;
    for (auto* e : wStepPos)
        fields << e;
    fields << profsEntry << offsetEntry << deltaEntry << percentEntry;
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
    const auto texts = stepcore::stepEntryTexts(state().PROFILERDEFS.at("depthList"));
    for (int i = 0; i < stepcore::kStepEntries; ++i) {
        const QByteArray name = "step" + QByteArray::number(i + 1);
        auto* e = pagekit::entry(lines, name.constData(), uitext::fromLocal(texts[static_cast<std::size_t>(i)]),
                                 kEntryChars);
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
    intervalGroup = new QGroupBox(QStringLiteral("Profile Interval"), pg_frm);
    intervalGroup->setObjectName(QStringLiteral("profileInterval"));
    auto* g = compactGrid(intervalGroup);
    const std::string stored = state().WIZARDDEFS.at("profileNum");
    auto n = numtext::readWhole(stored);
    profsEntry = pagekit::entry(intervalGroup, "profilesPerDay", uitext::fromLocal(n ? numtext::whole(*n) : stored),
                                kEntryChars);
    offsetEntry = pagekit::entry(intervalGroup, "intervalOffset",
                                 uitext::fromLocal(state().PROFILERDEFS.at("PFL_INTVL_Offset")), kEntryChars);
    pagekit::addRow(g, 0, QStringLiteral("Profiles per Day (1-24)"), profsEntry);
    pagekit::addRow(g, 1, QStringLiteral("Interval Offset"), offsetEntry, QStringLiteral("mins"));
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
    g->addWidget(heading(trackingGroup, QStringLiteral("Total water traveled before updating bottom depth")), 0, 0,
                 1, 4);
    // The caption stands above its entry: beside the diagram there is no
    // room for caption, entry and unit on one line.
    g->addWidget(pagekit::caption(trackingGroup, QStringLiteral("Start updating bottom depth at:"), percentEntry), 1,
                 0, 1, 4);
    g->addWidget(percentEntry, 2, 0, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("% of Profile"), trackingGroup), 2, 1);
}

// The bottom tracking and delta groups as the store holds them, shown for
// the types that have them.
void UserSteps::fromStore()
{
    percentEntry->setText(uitext::fromLocal(state().PROFILERDEFS.at("PFL_PercentCheckDepth")));
    deltaEntry->setText(uitext::decimalEntry(state().PROFILERDEFS.at("PFL_FixedRefSonde_Delta")));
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
        state().vars.ProfDir = stepcore::storedDirection(state());
        fromStore();
        pagediag();
        pages.updateparams = false;
    }
}

void UserSteps::box(const QString& title, const QString& message)
{
    errorwindow(title, message);
}

// ---- checks ---------------------------------------------------------------

Check UserSteps::checknumprofs()
{
    auto n = numtext::readWhole(uitext::toLocal(profsEntry->text()));
    if (!n || *n <= 0) {
        box(QStringLiteral("Invalid Entry"),
            QStringLiteral("Please Enter a Number Between 1 and 24 for Profiles per day"));
        return Check::Failed;
    }
    if (!stepcore::profilesPerDayAccepted(*n)) {
        box(QStringLiteral("Invalid Number of Profiles"), QStringLiteral("Please Enter a Number Between 1 and 24"));
        return Check::Failed;
    }
    stepcore::storeProfilesPerDay(state(), *n);
    return Check::Passed;
}

Check UserSteps::checkprofoffset()
{
    return profileinterval::checkprofoffset(*this, state(), offsetEntry);
}

Check UserSteps::checkbtmdpth()
{
    auto v = numtext::readWhole(uitext::toLocal(percentEntry->text()));
    if (!v || *v < 1 || *v > 99) {
        box(QStringLiteral("Invalid Percent Value Entered"), QStringLiteral("Please Enter a Number Between 1 and 99"));
        return Check::Failed;
    }
    state().PROFILERDEFS.set("PFL_PercentCheckDepth", numtext::whole(*v));
    return Check::Passed;
}

stepcore::Walk UserSteps::verifysteps()
{
    std::vector<std::string> entries;
    for (auto* e : wStepPos)
        entries.push_back(uitext::toLocal(e->text()));
    auto walk = stepcore::verifysteps(state(), entries, wDir);
    switch (walk.outcome) {
    case stepcore::WalkOutcome::TooShort:
        box(QStringLiteral("Invalid Depth List"), QStringLiteral("Profile must have at least two positions"));
        break;
    case stepcore::WalkOutcome::BadDepth:
        box(QStringLiteral("Invalid Depth Entry"), walk.fault == stepcore::DepthFault::NotANumber
                                                       ? QStringLiteral("Depths must be greater than 0.4")
                                                       : QStringLiteral("Depth must be greater than 0.4"));
        break;
    case stepcore::WalkOutcome::OutOfOrder:
    case stepcore::WalkOutcome::Accepted:
        NumSteps = walk.count;
        wStartDepth = walk.values.front();
        wEndDepth = walk.values.back();
        break;
    }
    return walk;
}

Check UserSteps::checksteps()
{
    auto walk = verifysteps();
    if (walk.outcome == stepcore::WalkOutcome::OutOfOrder) {
        held_ = walk.values;
        confirmdir();
        return Check::Failed;
    }
    return walk.outcome == stepcore::WalkOutcome::Accepted ? Check::Passed : Check::Failed;
}

Check UserSteps::checkendmax()
{
    const double W = wMaxDepth;
    if (wDir == 0 && wStartDepth > W) {
        box(QStringLiteral("Invalid Depth(s)"),
            QStringLiteral("Start Depth must be less than water available %1 meter(s) to profile")
                .arg(uitext::number(W)));
        return Check::Failed;
    }
    if (wDir != 0 && wEndDepth > W) {
        box(QStringLiteral("Invalid Depth(s)"),
            QStringLiteral("End Depth must be less than water available %1 meter(s) to profile")
                .arg(uitext::number(W)));
        return Check::Failed;
    }
    return Check::Passed;
}

Check UserSteps::checkdelta()
{
    const QString text = deltaEntry->text();
    auto delta = numtext::readDecimal(uitext::toLocal(text));
    // Not-a-number would pass both comparisons below and reach the program.
    if (!delta || !std::isfinite(*delta)) {
        box(QStringLiteral("Invalid Delta Value"), QStringLiteral("Sonde Reference Delta %1 is not valid").arg(text));
        return Check::Failed;
    }
    auto F = stepcore::storedLength(state(), "PFL_FixedRefDistFromBottom");
    if (!F) {
        box(QStringLiteral("Invalid Stored Value"),
            QStringLiteral("The stored reference sonde distance is not a valid Number; enter it again on the "
                           "Movement page"));
        return Check::Failed;
    }
    const double W = wMaxDepth;
    if (*delta > W) {
        box(QStringLiteral("Invalid Delta Value"),
            QStringLiteral("Sonde Reference Delta %1 meters. Exceeds max\n depth. Please change Delta or increase max "
                           "water height.")
                .arg(uitext::number(*delta)));
        return Check::Failed;
    }
    if (*delta > *F) {
        box(QStringLiteral("Invalid Depth"),
            QStringLiteral("Unable to reach %1 meters when reference sonde is\nat %2 meters from bottom. This makes "
                           "profiling column %2 meters.Please change step range or decrease reference sonde delta.")
                .arg(uitext::number(W), uitext::number(*F)));
        return Check::Failed;
    }
    state().PROFILERDEFS.set("PFL_FixedRefSonde_Delta", numtext::shortest(*delta));
    return Check::Passed;
}

Check UserSteps::checkprofdur()
{
    auto park = stepcore::storedLength(state(), "PFL_Park_Depth_X");
    auto interval = stepcore::storedInterval(state());
    if (!park || !interval) {
        box(QStringLiteral("Invalid Stored Value"),
            QStringLiteral("The stored park depth is not a valid Number; enter it again on the Movement page"));
        return Check::Failed;
    }
    const auto est = duration::estimate(duration::listSteps(wStartDepth, wEndDepth, NumSteps), wStartDepth,
                                        wEndDepth, *park, wDir, duration::rates(state().consts));
    state().vars.ProfDur_NoStabDly = duration::storedMinutes(est.minutes);
    if (duration::fitsInterval(est.minutes, *interval))
        return Check::Passed;
    const bool proceed = prompter().askOkCancel(
        this, uitext::fromLocal(duration::conflictTitle()),
        uitext::fromLocal(duration::conflictMessage(duration::Caller::UserSteps, *interval, est.minutes)));
    return proceed ? Check::Passed : Check::Failed;
}

// ---- the direction mismatch dialog ----------------------------------------

void UserSteps::confirmdir()
{
    const auto choice = prompter().askChoice(
        this, QStringLiteral("Profile Direction Setup Mismatch"),
        QStringLiteral("Entered direction and step order do not align or steps are not in sequential order.\n\n"
                       "Select \"Reorder\" to automatically reorder the depths to match the\nprofile direction in "
                       "sequential order\n\nSelect \"Direction Change\" to automatically change profile direction\n"
                       "and set step in sequential order\n\nSelect \"Cancel\" to manually adjust settings\n"),
        {QStringLiteral("Reorder"), QStringLiteral("Direction Change"), QStringLiteral("Cancel")});
    // Closing the dialog from its frame is "Cancel".
    setdirchange(choice.value_or(2));
}

void UserSteps::setdirchange(int choice)
{
    if (choice != 0 && choice != 1)
        return;
    const bool largestFirst = stepcore::sortsLargestFirst(choice == 1, wDir);
    if (largestFirst)
        sortascend();
    else
        sortdescend();
    if (choice == 1)
        stepcore::turnDirection(state());
}

void UserSteps::sortascend()
{
    createdepthlist(stepcore::sortDepths(held_, true));
}

void UserSteps::sortdescend()
{
    createdepthlist(stepcore::sortDepths(held_, false));
}

void UserSteps::createdepthlist(const std::vector<double>& values)
{
    const auto texts = stepcore::createdepthlist(state(), values);
    for (std::size_t i = 0; i < texts.size() && i < static_cast<std::size_t>(wStepPos.size()); ++i)
        wStepPos[static_cast<qsizetype>(i)]->setText(uitext::fromLocal(texts[i]));
    if (!values.empty()) {
        wStartDepth = values.front();
        wEndDepth = values.back();
    }
}

// ---- "Next >" -------------------------------------------------------------

void UserSteps::NextPage()
{
    wDir = stepcore::wDir(state().vars.ProfDir, state().vars.hasDatum);
    auto W = stepcore::availableWater(state(), type());
    if (!W) {
        box(QStringLiteral("Invalid Stored Value"),
            QStringLiteral("The stored water depth or safety distance is not a valid Number; enter them again on "
                           "the Movement page"));
        return;
    }
    wMaxDepth = *W;

    CheckRunner run;
    run.run([this] { return checknumprofs(); }).run([this] { return checkprofoffset(); });
    if (type() >= 1)
        run.run([this] { return checkbtmdpth(); });
    const Check list = checksteps();
    run.record(list);
    if (list == Check::Passed)
        run.run([this] { return checkendmax(); });
    if (type() == 2)
        run.run([this] { return checkdelta(); });
    if (!run.ok())
        return;
    if (checkprofdur() != Check::Passed)
        return;

    stepcore::storeUserSteps(state());
    moveTo(pageorder::pageAfter(state(), Pages::UserSteps));
}
