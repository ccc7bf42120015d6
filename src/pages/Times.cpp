/*
 * Builds the page of sampling times and keeps a sentence about the telemetry power reset in step
 * with its entries. The constructor reads the store once into a TimesShown, from which the
 * builders fill the widgets; shown() makes the same structure back out of the widgets. That
 * structure is what pagelogic works on, both for the sentence in descadj and for the checks in
 * NextPage. Because shown() reads the widgets of every group, descadj may not run before the other
 * groups are built.
 */
#include "pages/Times.h"

#include "app/UiText.h"
#include "pagelogic/TimesLogic.h"
#include "store/WizDefs.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace halverd;

namespace {
// One value for the integer entries, which intEntry passes on so that they look alike.
constexpr int kEntryChars = 6;
}

Times::Times(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::Times;
    // Kept as a member because the builders append their groups to it.
    layout_ = new QVBoxLayout(pg_frm);
    layout_->setContentsMargins(8, 6, 8, 6);
    layout_->setSpacing(6);
    auto* title = new QLabel(QStringLiteral("Additional Information"), pg_frm);
    title->setFont(DfltFont());
    layout_->addWidget(title);

    // Read once, so that the groups show one and the same state of the store.
    const auto shown = pagelogic::timesShown(state());
    // The order is the order on the page, and two steps depend on it. setparkwipe needs the check
    // boxes of parksampling and profinfo, and telemetry ends in descadj, which reads every entry
    // and check box; called earlier, it would follow null pointers.
    parksampling(shown);
    profinfo();
    profsampling(shown);
    setparkwipe(shown);
    telemetry(shown);
    layout_->addStretch(1);

    setFieldOrder({wSampleIntvl, wSampleOffset, wParkwipe, wParkStabilize, wStepwipe, wStepStabilize, wStabilzeDly,
                   wResetIntvl, wResetOffset});
    nav();
}

// ---- building -------------------------------------------------------------

QLineEdit* Times::intEntry(QWidget* parent, const char* name, const std::string& shown)
{
    // The value stays text the whole way, so nothing is lost or changed by a conversion to a
    // number and back.
    return pagekit::entry(parent, name, uitext::fromLocal(shown), kEntryChars);
}

void Times::parksampling(const pagelogic::TimesShown& shown)
{
    auto* box = new QGroupBox(QStringLiteral("Park Sample Information"), pg_frm);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(4);
    wSampleIntvl = intEntry(box, "wSampleIntvl", shown.sampleIntvl);
    wSampleOffset = intEntry(box, "wSampleOffset", shown.sampleOffset);
    pagekit::addRow(grid, 0, QStringLiteral("Sample Interval:"), wSampleIntvl, QStringLiteral("Min"));
    pagekit::addRow(grid, 1, QStringLiteral("Sample Offset:"), wSampleOffset, QStringLiteral("Min"));
    wParkwipe = new QCheckBox(QStringLiteral("Wipe sonde before each parked reading?"), box);
    wParkwipe->setObjectName(QStringLiteral("wParkwipe"));
    wParkStabilize = new QCheckBox(QStringLiteral("Stabilize sonde before parked reading?"), box);
    wParkStabilize->setObjectName(QStringLiteral("wParkStabilize"));
    grid->addWidget(wParkwipe, 2, 0, 1, 4);
    grid->addWidget(wParkStabilize, 3, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    layout_->addWidget(box);
}

// Takes no values, unlike its neighbours: setparkwipe checks these boxes later, together with
// those of the park group.
void Times::profinfo()
{
    auto* box = new QGroupBox(QStringLiteral("Profile Step Information"), pg_frm);
    auto* col = new QVBoxLayout(box);
    col->setSpacing(4);
    wStepwipe = new QCheckBox(QStringLiteral("Wipe sonde on every profile step?"), box);
    wStepwipe->setObjectName(QStringLiteral("wStepwipe"));
    wStepStabilize = new QCheckBox(QStringLiteral("Stabilize sonde before each step reading?"), box);
    wStepStabilize->setObjectName(QStringLiteral("wStepStabilize"));
    col->addWidget(wStepwipe);
    col->addWidget(wStepStabilize);
    layout_->addWidget(box);
}

void Times::profsampling(const pagelogic::TimesShown& shown)
{
    auto* box = new QGroupBox(QStringLiteral("Stabilization"), pg_frm);
    auto* grid = new QGridLayout(box);
    wStabilzeDly = intEntry(box, "wStabilzeDly", shown.stabDelay);
    pagekit::addRow(grid, 0, QStringLiteral("Stabilization Delay:"), wStabilzeDly, QStringLiteral("Seconds"));
    grid->setColumnStretch(3, 1);
    layout_->addWidget(box);
}

// Adds no group of its own. It sets the check boxes of two groups in one place, so it can run as
// soon as both exist.
void Times::setparkwipe(const pagelogic::TimesShown& shown)
{
    wParkwipe->setChecked(shown.wipe.park);
    wStepwipe->setChecked(shown.wipe.step);
    wParkStabilize->setChecked(shown.stabilize.park);
    wStepStabilize->setChecked(shown.stabilize.step);
}

void Times::telemetry(const pagelogic::TimesShown& shown)
{
    auto* box = new QGroupBox(QStringLiteral("Telemetry Power"), pg_frm);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(4);
    wResetIntvl = intEntry(box, "wResetIntvl", shown.resetIntvl);
    wResetOffset = intEntry(box, "wResetOffset", shown.resetOffset);
    grid->addWidget(pagekit::caption(box, QStringLiteral("Reset Interval:"), wResetIntvl), 0, 0);
    grid->addWidget(wResetIntvl, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Min"), box), 0, 2);
    grid->addWidget(pagekit::caption(box, QStringLiteral("Reset Offset:"), wResetOffset), 0, 3);
    grid->addWidget(wResetOffset, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Min"), box), 0, 5);
    grid->setColumnStretch(6, 1);
    telemetryText = new QLabel(box);
    telemetryText->setObjectName(QStringLiteral("telemetrytimes"));
    telemetryText->setWordWrap(true);
    // Spans the six columns of the row above and the stretching seventh, so the sentence can use
    // the full width before it wraps.
    grid->addWidget(telemetryText, 1, 0, 1, 7);
    layout_->addWidget(box);
    // The two entries the sentence depends on report their focus changes to eventFilter, so the
    // text is renewed when an entry is left and not at each key.
    wResetIntvl->installEventFilter(this);
    wResetOffset->installEventFilter(this);
    // Gives the sentence for the stored values straight away, before the user has touched an
    // entry.
    descadj();
}

// Reacts to the loss of focus but does not consume it: the event goes on to the base class, whose
// answer is returned, so the entry still handles it itself.
bool Times::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == wResetIntvl || watched == wResetOffset))
        descadj();
    return PageFrm::eventFilter(watched, event);
}

// Works from the texts in the entries, not from the stored values. A sentence that can be built is
// both shown and stored; otherwise the label is cleared and the stored sentence is left alone.
void Times::descadj()
{
    // Values the checks refuse describe no window the logger will keep:
    // the sentence stays empty until they are corrected.
    const auto sentence = pagelogic::timesTelemetry(shown());
    if (!sentence) {
        telemetryText->clear();
        return;
    }
    telemetryText->setText(uitext::fromLocal(*sentence));
    state().vars.telemetrytimes = *sentence;
}

// Hands the texts over as typed, without converting or checking them; that is left to the
// pagelogic functions that receive them.
pagelogic::TimesShown Times::shown() const
{
    pagelogic::TimesShown shown;
    shown.sampleIntvl = uitext::toLocal(wSampleIntvl->text());
    shown.sampleOffset = uitext::toLocal(wSampleOffset->text());
    shown.stabDelay = uitext::toLocal(wStabilzeDly->text());
    shown.resetIntvl = uitext::toLocal(wResetIntvl->text());
    shown.resetOffset = uitext::toLocal(wResetOffset->text());
    // The order within the braces matters: the park value comes first and the step value second,
    // here and on the next line. Swapping them would still compile.
    shown.wipe = {wParkwipe->isChecked(), wStepwipe->isChecked()};
    shown.stabilize = {wParkStabilize->isChecked(), wStepStabilize->isChecked()};
    return shown;
}

// ---- protocol -------------------------------------------------------------

void Times::updatevars()
{
    // The fields keep what was typed: coming back shows it, not the store.
    state().pages.currpage = Pages::Times;
}

void Times::NextPage()
{
    auto press = boxes();
    // The widgets are read afresh at each press. An empty result means that the page is not left,
    // and the sentence then stays as it is.
    const auto next = pagelogic::timesNext(state(), shown(), press);
    // The sentence shown is that of the values stored now, whether or not
    // the entry last changed has lost the focus.
    if (next)
        descadj();
    moveOn(next);
}

// Leads from a field of the logic to its widget. The strings must match the names given to
// intEntry, so a renamed entry has to be changed in both places. The check boxes are not listed
// here.
QWidget* Times::fieldWidget(halverd::pagelogic::FieldId field) const
{
    return fieldByName(
        field, {
                   {halverd::pagelogic::fieldId(halverd::pagelogic::TimesField::SampleInterval), "wSampleIntvl"},
                   {halverd::pagelogic::fieldId(halverd::pagelogic::TimesField::SampleOffset), "wSampleOffset"},
                   {halverd::pagelogic::fieldId(halverd::pagelogic::TimesField::StabilizeDelay), "wStabilzeDly"},
                   {halverd::pagelogic::fieldId(halverd::pagelogic::TimesField::ResetInterval), "wResetIntvl"},
                   {halverd::pagelogic::fieldId(halverd::pagelogic::TimesField::ResetOffset), "wResetOffset"},
               });
}
