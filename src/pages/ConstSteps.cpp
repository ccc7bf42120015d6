#include "ConstSteps.h"

#include "Duration.h"
#include "NumText.h"
#include "PageOrder.h"
#include "Picture.h"
#include "ProfileInterval.h"
#include "Prompter.h"
#include "Steps.h"
#include "UiText.h"
#include "WizDefs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace halverd;

namespace {

constexpr int kEntryChars = 7;
// Beyond this many steps a profile is most likely a slip of the finger in
// the step distance (0.001 for 0.1): it is asked about before going on.
constexpr long long kManySteps = 10000;

QString num(double v)
{
    return uitext::number(v);
}

QLabel* heading(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

ConstSteps::ConstSteps(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::ConstSteps;
    state().vars.ProfDir = steps::storedDirection(state());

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
    movedata();
    numprofs();
    depthchk();
    left->addWidget(distanceGroup);
    left->addWidget(intervalGroup);
    left->addWidget(trackingGroup);
    left->addStretch(1);
    setlabels();
    fillDistanceData();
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
    aEntry = pagekit::entry(distanceGroup, "", QString(), kEntryChars);
    bEntry = pagekit::entry(distanceGroup, "", QString(), kEntryChars);
    stepEntry = pagekit::entry(distanceGroup, "stepDistance", QString(), kEntryChars);
    aTitle_ = heading(distanceGroup, QString());
    bTitle_ = heading(distanceGroup, QString());
    g->addWidget(aTitle_, 0, 0, 1, 4);
    aCaption_ = pagekit::addRow(g, 1, QString(), aEntry, QStringLiteral("meter(s)")).caption;
    g->addWidget(bTitle_, 2, 0, 1, 4);
    bCaption_ = pagekit::addRow(g, 3, QString(), bEntry, QStringLiteral("meter(s)")).caption;
    g->addWidget(heading(distanceGroup, QStringLiteral("Desired Distance for Each Step (c)")), 4, 0, 1, 4);
    pagekit::addRow(g, 5, QStringLiteral("Step Distance:"), stepEntry, QStringLiteral("meter(s)"));
}

// Built once: what the user types here stays for the whole run.
void ConstSteps::numprofs()
{
    intervalGroup = new QGroupBox(QStringLiteral("Profile Interval"), pg_frm);
    intervalGroup->setObjectName(QStringLiteral("profileInterval"));
    auto* g = new QGridLayout(intervalGroup);
    g->setVerticalSpacing(3);
    g->setColumnStretch(3, 1);
    profsEntry = pagekit::entry(intervalGroup, "profilesPerDay",
                                uitext::fromLocal(steps::profilesPerDayShown(state())), kEntryChars);
    offsetEntry = pagekit::entry(intervalGroup, "intervalOffset",
                                 uitext::fromLocal(state().PROFILERDEFS.at("PFL_INTVL_Offset")), kEntryChars);
    pagekit::addRow(g, 0, QStringLiteral("Profiles per Day (1-24)"), profsEntry);
    pagekit::addRow(g, 1, QStringLiteral("Interval Offset"), offsetEntry, QStringLiteral("mins"));
}

void ConstSteps::depthchk()
{
    trackingGroup = new QGroupBox(pg_frm);
    trackingGroup->setObjectName(QStringLiteral("bottomTracking"));
    auto* g = new QGridLayout(trackingGroup);
    g->setVerticalSpacing(3);
    g->setColumnStretch(3, 1);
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

// s, e, c and the percentage as the store holds them; unsaved edits go.
void ConstSteps::fillDistanceData()
{
    const auto& p = state().PROFILERDEFS;
    startEntry()->setText(uitext::decimalEntry(p.at("PFL_Start_Depth_X")));
    endEntry()->setText(uitext::decimalEntry(p.at("PFL_End_Depth_X")));
    startEntry()->setObjectName(QStringLiteral("startDepth"));
    endEntry()->setObjectName(QStringLiteral("endDepth"));
    stepEntry->setText(uitext::decimalEntry(p.at("PFL_Step_Distance")));
    percentEntry->setText(uitext::fromLocal(p.at("PFL_PercentCheckDepth")));
}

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
}

void ConstSteps::settaborder()
{
    setFieldOrder({aEntry, bEntry, stepEntry, profsEntry, offsetEntry, percentEntry});
}

int ConstSteps::type() const
{
    return std::clamp(controller.state().vars.BotDepthType, 0, 3);
}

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
    if (state().vars.ProfDir != steps::storedDirection(state()) || pages.updateparams)
        refresh();
}

void ConstSteps::refresh()
{
    state().vars.ProfDir = steps::storedDirection(state());
    wDir = steps::wDir(state().vars.ProfDir, state().vars.hasDatum);
    setlabels();
    fillDistanceData();
    trackingGroup->setVisible(type() >= 1);
    state().pages.updateparams = false;
}

// ---- reading values -------------------------------------------------------

std::optional<double> ConstSteps::number(const QLineEdit* entry) const
{
    auto v = numtext::readDecimal(uitext::toLocal(entry->text()));
    // Infinity and not-a-number are no depth: they would slip through every
    // comparison and reach the logger program.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

Check ConstSteps::validDepth(const QLineEdit* entry, const QString& what)
{
    auto v = number(entry);
    if (v && *v >= 0.0)
        return Check::Passed;
    box(QStringLiteral("Invalid Entry"), QStringLiteral("Entered Value for %1 is not a valid Number").arg(what));
    return Check::Failed;
}

// A value an earlier page stored; it is a number unless a station file was
// damaged, and then the engineer is sent back to the page that sets it.
std::optional<double> ConstSteps::stored(const char* key, const QString& what)
{
    auto v = steps::storedLength(state(), key);
    if (!v)
        box(QStringLiteral("Invalid Stored Value"),
            QStringLiteral("The stored %1 is not a valid Number; enter it again on the page before").arg(what));
    return v;
}

void ConstSteps::box(const QString& title, const QString& message)
{
    errorwindow(title, message);
}

// ---- stage 1 --------------------------------------------------------------

Check ConstSteps::checknumprofs()
{
    auto n = numtext::readWhole(uitext::toLocal(profsEntry->text()));
    if (!n || !steps::profilesPerDayAccepted(*n)) {
        box(QStringLiteral("Invalid Entry"),
            QStringLiteral("Please Enter a Number Between 1 and 24 for Profiles per day"));
        return Check::Failed;
    }
    steps::storeProfilesPerDay(state(), *n);
    return Check::Passed;
}

Check ConstSteps::checkprofoffset()
{
    return profileinterval::checkprofoffset(*this, state(), offsetEntry);
}

Check ConstSteps::checkend()
{
    return validDepth(endEntry(), QStringLiteral("End Depth"));
}

Check ConstSteps::checkstart()
{
    return validDepth(startEntry(), QStringLiteral("Start Depth"));
}

Check ConstSteps::checkstep()
{
    return validDepth(stepEntry, QStringLiteral("Step Distance"));
}

// ---- stage 2, "User Defined Depth" ----------------------------------------

Check ConstSteps::checkmaxcabledepth_usr()
{
    auto C = stored("PFL_Cable_length", QStringLiteral("cable length"));
    if (!C)
        return Check::Failed;
    const double W = wMaxDepth, s = *number(startEntry()), e = *number(endEntry());
    if (!(W > *C))
        return Check::Passed;
    const bool datum = state().vars.hasDatum != 0;
    // With the datum the depth counts up from the bottom: the cable has to
    // reach W - depth below the surface.
    if (wDir == 0 && (datum ? W - s > *C : s > *C)) {
        box(QStringLiteral("Invalid Depth(s)"),
            QStringLiteral("Cable length (%1 m) is not long enough to reach Start Depth (b) of %2 meters")
                .arg(num(*C), num(s)));
        return Check::Failed;
    }
    if (wDir == 1 && (datum ? W - e > *C : e > *C)) {
        box(QStringLiteral("Invalid Depth(s)"),
            QStringLiteral("Cable length (%1 m) is not long enough to reach End Depth (b) of %2 meters")
                .arg(num(*C), num(e)));
        return Check::Failed;
    }
    return Check::Passed;
}

Check ConstSteps::checkendmax_usr()
{
    return checkendmax();
}

Check ConstSteps::checkstartend_usr()
{
    const double s = *number(startEntry()), e = *number(endEntry());
    if (wDir == 0 && s <= e) {
        box(QStringLiteral("Invalid Depth(s)"),
            QStringLiteral("Distance from surface (b): %1, must be more than distance (a):%2").arg(num(s), num(e)));
        return Check::Failed;
    }
    if (wDir == 1 && s >= e) {
        box(QStringLiteral("Invalid Depth(s)"),
            QStringLiteral("Distance from surface (b): %1, must be more than distance (a):%2").arg(num(e), num(s)));
        return Check::Failed;
    }
    return Check::Passed;
}

Check ConstSteps::checkstepdist_usr()
{
    const double c = *number(stepEntry);
    const double depth = *number(wDir == 0 ? startEntry() : endEntry());
    if (c > wMaxDepth) {
        box(QStringLiteral("Invalid Depth(s)"), QStringLiteral("Step distance exceeds Max Available water"));
        return Check::Failed;
    }
    if (c > depth) {
        box(QStringLiteral("Invalid Depth(s)"),
            wDir == 0 ? QStringLiteral("Step distance exceeds available water with entered Start Depth")
                      : QStringLiteral("Step distance exceeds available water with entered End Depth"));
        return Check::Failed;
    }
    return Check::Passed;
}

Check ConstSteps::checkprofdur_usr()
{
    return estimateDuration(true);
}

// ---- stage 2, bottom detection --------------------------------------------

Check ConstSteps::checkmaxcabledepth()
{
    auto C = stored("PFL_Cable_length", QStringLiteral("cable length"));
    if (!C)
        return Check::Failed;
    double U = *C;
    if (type() >= 2) {
        // The winch stands H above the bottom: H - W of cable hangs above
        // the available water before the sonde reaches it.
        auto H = stored("PFL_WinchHeight", QStringLiteral("winch height"));
        if (!H)
            return Check::Failed;
        U = *C - (*H - wMaxDepth);
    }
    if (!(wMaxDepth > U))
        return Check::Passed;
    const double W = wMaxDepth;
    if (wDir == 0) {
        const double depth = W - *number(startEntry());
        if (depth > U) {
            box(QStringLiteral("Invalid Depth(s)"),
                QStringLiteral("Usable cable length (%1 m) is not long enough to reach Start Depth (b) of %2 meters")
                    .arg(num(U), num(depth)));
            return Check::Failed;
        }
    } else {
        const double depth = W - *number(endEntry());
        if (depth > U) {
            box(QStringLiteral("Invalid Depth(s)"),
                QStringLiteral("Useable cable length (%1 m) is not long enough to reach End Depth (b) of %2 meters")
                    .arg(num(U), num(depth)));
            return Check::Failed;
        }
    }
    return Check::Passed;
}

Check ConstSteps::checkendmax()
{
    const double W = wMaxDepth;
    if (wDir == 0 && *number(startEntry()) > W) {
        box(QStringLiteral("Invalid Depth(s)"),
            QStringLiteral("Start Depth (b) must be less than water available %1 meter(s) to profile").arg(num(W)));
        return Check::Failed;
    }
    if (wDir == 1 && *number(endEntry()) > W) {
        box(QStringLiteral("Invalid Depth(s)"),
            QStringLiteral("End Depth (b) must be less than water available %1 meter(s) to profile").arg(num(W)));
        return Check::Failed;
    }
    return Check::Passed;
}

Check ConstSteps::checkstartend()
{
    const double W = wMaxDepth, s = *number(startEntry()), e = *number(endEntry());
    // One depth counts down from the surface, the other up from the bottom:
    // they must not pass each other. Meeting is a profile of length 0.
    const bool overlap = wDir == 0 ? W - s < e : W - e < s;
    if (overlap) {
        box(QStringLiteral("Invalid Depth(s)"),
            QStringLiteral("Distance (a) or (b) was entered incorrectly as they are overlapping. Max availble water "
                           "is %1 meters.")
                .arg(num(W)));
        return Check::Failed;
    }
    return Check::Passed;
}

Check ConstSteps::checkstepdist()
{
    const double c = *number(stepEntry);
    const double room = wMaxDepth - *number(wDir == 0 ? startEntry() : endEntry());
    if (c > wMaxDepth) {
        box(QStringLiteral("Invalid Depth(s)"), QStringLiteral("Step distance exceeds Max Available water"));
        return Check::Failed;
    }
    if (c > room) {
        box(QStringLiteral("Invalid Depth(s)"),
            wDir == 0 ? QStringLiteral("Step distance exceeds available water with entered Start Depth")
                      : QStringLiteral("Step distance exceeds available water with entered End Depth"));
        return Check::Failed;
    }
    return Check::Passed;
}

Check ConstSteps::checkbtmdpth()
{
    auto v = numtext::readWhole(uitext::toLocal(percentEntry->text()));
    if (!v) {
        box(QStringLiteral("Invalid Entry"), QStringLiteral("Please Enter a Number Between 1 and 99 for Percent Value "
                                                            "Check"));
        return Check::Failed;
    }
    if (*v > 99 || *v < 1) {
        box(QStringLiteral("Invalid Percent Value Entered"), QStringLiteral("Please Enter a Number Between 1 and 99"));
        return Check::Failed;
    }
    state().PROFILERDEFS.set("PFL_PercentCheckDepth", numtext::whole(*v));
    return Check::Passed;
}

Check ConstSteps::checkprofdur()
{
    return estimateDuration(false);
}

void ConstSteps::setfixedrefdelta()
{
    auto F = stored("PFL_FixedRefDistFromBottom", QStringLiteral("reference sonde distance"));
    if (!F)
        return;
    state().PROFILERDEFS.set("PFL_FixedRefSonde_Delta",
                             steps::fixedRefDelta(*F, *number(startEntry()), *number(endEntry()),
                                                  state().vars.ProfDir));
}

// ---- the duration estimate ------------------------------------------------

Check ConstSteps::estimateDuration(bool userDefined)
{
    const double s = *number(startEntry()), e = *number(endEntry()), c = *number(stepEntry);
    if (c == 0.0) {
        box(QStringLiteral("Invalid Step Distance"),
            QStringLiteral("Step Distance must be greater than 0 meters: a profile cannot be divided into steps of "
                           "0 meters"));
        return Check::Failed;
    }
    const auto caller = userDefined ? duration::Caller::ConstStepsUser : duration::Caller::ConstSteps;
    auto found = duration::constantSteps(caller, wMaxDepth, s, e, c);
    if (!found) {
        box(QStringLiteral("Invalid Step Distance"),
            QStringLiteral("A Step Distance of %1 meters is too small to divide the profile into steps").arg(num(c)));
        return Check::Failed;
    }
    auto park = stored("PFL_Park_Depth_X", QStringLiteral("park depth"));
    auto interval = steps::storedInterval(state());
    if (!park || !interval)
        return Check::Failed;
    const auto est = duration::estimate(*found, s, e, *park, wDir, duration::rates(state().consts));
    NumSteps = est.steps;
    state().vars.ProfDur_NoStabDly = duration::storedMinutes(est.minutes);

    if (NumSteps > kManySteps) {
        const QString n = uitext::fromLocal(numtext::whole(NumSteps));
        const bool keep = prompter().askOkCancel(
            this, QStringLiteral("Large Number of Steps"),
            QStringLiteral("A Step Distance of %1 meters gives %2 steps in each profile. A step distance this small "
                           "is most likely a typing slip, and every file written for this station grows with the "
                           "number of steps.\n\nPress \"OK\" to keep %2 steps\n\nPress \"Cancel\" to go back and "
                           "change the step distance")
                .arg(num(c), n));
        if (!keep)
            return Check::Failed;
    }
    if (duration::fitsInterval(est.minutes, *interval))
        return Check::Passed;
    const bool proceed = prompter().askOkCancel(
        this, uitext::fromLocal(duration::conflictTitle()),
        uitext::fromLocal(duration::conflictMessage(caller, *interval, est.minutes)));
    return proceed ? Check::Passed : Check::Failed;
}

// ---- "Next >" -------------------------------------------------------------

void ConstSteps::NextPage()
{
    auto W = steps::availableWater(state(), type());
    if (!W) {
        box(QStringLiteral("Invalid Stored Value"),
            QStringLiteral("The stored water depth or safety distance is not a valid Number; enter them again on "
                           "the Movement page"));
        return;
    }
    wMaxDepth = *W;

    CheckRunner stage1;
    stage1.run([this] { return checknumprofs(); })
        .run([this] { return checkprofoffset(); })
        .run([this] { return checkend(); })
        .run([this] { return checkstart(); })
        .run([this] { return checkstep(); });
    if (!stage1.ok())
        return;

    CheckRunner stage2;
    if (type() == 0) {
        stage2.run([this] { return checkmaxcabledepth_usr(); })
            .run([this] { return checkendmax_usr(); })
            .run([this] { return checkstartend_usr(); })
            .run([this] { return checkstepdist_usr(); })
            .run([this] { return checkprofdur_usr(); });
        // Kept whatever the checks found: the depth the program uses when
        // there is no depth finder.
        state().PROFILERDEFS.set("PFL_NO_DFinder_Depth", numtext::shortest(*number(endEntry())));
    } else {
        stage2.run([this] { return checkmaxcabledepth(); })
            .run([this] { return checkendmax(); })
            .run([this] { return checkstartend(); })
            .run([this] { return checkstepdist(); })
            .run([this] { return checkbtmdpth(); })
            .run([this] { return checkprofdur(); });
        if (type() == 2)
            setfixedrefdelta();
    }
    if (!stage2.ok())
        return;

    steps::storeConstSteps(state(), *number(startEntry()), *number(endEntry()), *number(stepEntry), NumSteps);
    moveTo(pageorder::pageAfter(state(), Pages::ConstSteps));
}
