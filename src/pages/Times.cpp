#include "Times.h"

#include "NumText.h"
#include "PageOrder.h"
#include "Prompter.h"
#include "SampleTimes.h"
#include "UiText.h"
#include "WizDefs.h"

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
constexpr int kEntryChars = 6;
}

Times::Times(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::Times;
    layout_ = new QVBoxLayout(pg_frm);
    layout_->setContentsMargins(8, 6, 8, 6);
    layout_->setSpacing(6);
    auto* title = new QLabel(QStringLiteral("Additional Information"), pg_frm);
    title->setFont(DfltFont());
    layout_->addWidget(title);

    parksampling();
    profinfo();
    profsampling();
    setparkwipe();
    telemetry();
    layout_->addStretch(1);

    setFieldOrder({wSampleIntvl, wSampleOffset, wParkwipe, wParkStabilize, wStepwipe, wStepStabilize, wStabilzeDly,
                   wResetIntvl, wResetOffset});
    nav();
}

// ---- building -------------------------------------------------------------

QLineEdit* Times::intEntry(QWidget* parent, const char* name, const char* key)
{
    // A stored value that is no whole number is shown as it is, for the
    // engineer to correct.
    return pagekit::entry(parent, name, uitext::fromLocal(sampletimes::entryText(state().PROFILERDEFS.at(key))),
                          kEntryChars);
}

void Times::parksampling()
{
    auto* box = new QGroupBox(QStringLiteral("Park Sample Information"), pg_frm);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(4);
    wSampleIntvl = intEntry(box, "wSampleIntvl", "SDI_HR_INTVL_Time");
    wSampleOffset = intEntry(box, "wSampleOffset", "SDI_HR_INTVL_Offset");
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

void Times::profsampling()
{
    auto* box = new QGroupBox(QStringLiteral("Stabilization"), pg_frm);
    auto* grid = new QGridLayout(box);
    wStabilzeDly = intEntry(box, "wStabilzeDly", "PFL_StabDelay");
    pagekit::addRow(grid, 0, QStringLiteral("Stabilization Delay:"), wStabilzeDly, QStringLiteral("Seconds"));
    grid->setColumnStretch(3, 1);
    layout_->addWidget(box);
}

void Times::setparkwipe()
{
    const auto wipe = sampletimes::readFlags(state().PROFILERDEFS.at("PFL_WipeSonde"));
    const auto stab = sampletimes::readFlags(state().PROFILERDEFS.at("PFL_StabilizeSonde"));
    wParkwipe->setChecked(wipe.park);
    wStepwipe->setChecked(wipe.step);
    wParkStabilize->setChecked(stab.park);
    wStepStabilize->setChecked(stab.step);
}

void Times::telemetry()
{
    auto* box = new QGroupBox(QStringLiteral("Telemetry Power"), pg_frm);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(4);
    wResetIntvl = intEntry(box, "wResetIntvl", "MODEM_ResetInterval");
    wResetOffset = intEntry(box, "wResetOffset", "MODEM_ResetOffset");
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
    grid->addWidget(telemetryText, 1, 0, 1, 7);
    layout_->addWidget(box);
    wResetIntvl->installEventFilter(this);
    wResetOffset->installEventFilter(this);
    descadj();
}

bool Times::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == wResetIntvl || watched == wResetOffset))
        descadj();
    return PageFrm::eventFilter(watched, event);
}

void Times::descadj()
{
    const auto interval = whole(wResetIntvl);
    const auto offset = whole(wResetOffset);
    std::optional<std::string> sentence;
    if (interval && offset)
        sentence = sampletimes::telemetrySentence(*interval, *offset);
    // Values the checks refuse describe no window the logger will keep:
    // the sentence stays empty until they are corrected.
    if (!sentence) {
        telemetryText->clear();
        return;
    }
    telemetryText->setText(uitext::fromLocal(*sentence));
    state().vars.telemetrytimes = *sentence;
}

// ---- checks ---------------------------------------------------------------

std::optional<long long> Times::whole(const QLineEdit* entry)
{
    return numtext::readWhole(uitext::toLocal(entry->text()));
}

Check Times::valueCheck(const QLineEdit* entry, const char* key, const QString& what)
{
    const auto v = whole(entry);
    if (v && *v >= 0) {
        state().PROFILERDEFS.set(key, numtext::whole(*v));
        return Check::Passed;
    }
    errorwindow(QStringLiteral("Invalid Entry"), QStringLiteral("Entered Value for %1 is not a valid Number").arg(what));
    return Check::Failed;
}

Check Times::checksampleintvl()
{
    return valueCheck(wSampleIntvl, "SDI_HR_INTVL_Time", QStringLiteral("Sample Interval"));
}

Check Times::checksampleoffset()
{
    return valueCheck(wSampleOffset, "SDI_HR_INTVL_Offset", QStringLiteral("Sample Offset"));
}

Check Times::checkstabdly()
{
    return valueCheck(wStabilzeDly, "PFL_StabDelay", QStringLiteral("Stabilization Delay"));
}

Check Times::checkresetintvl()
{
    return valueCheck(wResetIntvl, "MODEM_ResetInterval", QStringLiteral("Telemetry Reset Interval"));
}

Check Times::checkresetoffset()
{
    return valueCheck(wResetOffset, "MODEM_ResetOffset", QStringLiteral("Telemetry Reset Offset"));
}

Check Times::checkprofdur()
{
    const auto interval = numtext::readWhole(state().PROFILERDEFS.at("PFL_INTVL_Time"));
    const auto steps = numtext::readWhole(state().WIZARDDEFS.at("stepNum"));
    if (!interval || *interval <= 0 || !steps) {
        // Both come from the steps page; a damaged station file can still
        // bring something else, and no estimate can be made from it.
        errorwindow(QStringLiteral("Invalid Entry"),
                    QStringLiteral("The profiling interval or the number of steps is not a valid Number; "
                                   "go back to the steps page and enter them again"));
        return Check::Failed;
    }
    long long stabSeconds = 0;
    if (wStepStabilize->isChecked()) {
        const auto delay = whole(wStabilzeDly);
        // The delay's own check has already shown its box.
        if (!delay || *delay < 0)
            return Check::Failed;
        stabSeconds = *delay;
    }
    const int duration = sampletimes::profileDuration(*steps, stabSeconds, state().vars.ProfDur_NoStabDly,
                                                      state().consts.MeasureTime);
    state().vars.ProfDur = duration;
    if (duration < *interval)
        return Check::Passed;
    const bool proceed = prompter().askOkCancel(this, QStringLiteral("Profile Duration Conflict"),
                                                uitext::fromLocal(sampletimes::durationQuestion(*interval, duration)));
    return proceed ? Check::Passed : Check::Failed;
}

Check Times::periodCheck(const QLineEdit* offset, const QLineEdit* interval, const QString& message)
{
    const auto o = whole(offset);
    const auto i = whole(interval);
    if (!o || !i)
        return Check::Ended;
    if (*o < *i)
        return Check::Passed;
    errorwindow(QStringLiteral("Invalid Entry"), message);
    return Check::Failed;
}

Check Times::checksampleperiod()
{
    return periodCheck(wSampleOffset, wSampleIntvl,
                       QStringLiteral("Entered Value for Sample Offset should be less than Sample Interval"));
}

Check Times::checktelemetryperiod()
{
    return periodCheck(wResetOffset, wResetIntvl,
                       QStringLiteral("Entered Value for Telemetry Reset Offset should be less than Telemetry Reset "
                                      "Interval"));
}

// ---- protocol -------------------------------------------------------------

void Times::updatevars()
{
    // The fields keep what was typed: coming back shows it, not the store.
    state().pages.currpage = Pages::Times;
}

void Times::NextPage()
{
    CheckRunner values;
    values.run([this] { return checksampleintvl(); })
        .run([this] { return checksampleoffset(); })
        .run([this] { return checkstabdly(); })
        .run([this] { return checkprofdur(); })
        .run([this] { return checkresetintvl(); })
        .run([this] { return checkresetoffset(); });
    if (!values.ok())
        return;
    CheckRunner periods;
    periods.run([this] { return checksampleperiod(); }).run([this] { return checktelemetryperiod(); });
    if (!periods.ok())
        return;

    // The sentence always describes the values stored now, whether or not
    // the entry last changed has lost the focus.
    descadj();
    sampletimes::storeFlags(state(), {wParkwipe->isChecked(), wStepwipe->isChecked()},
                            {wParkStabilize->isChecked(), wStepStabilize->isChecked()});
    moveTo(pageorder::pageAfter(state(), Pages::Times));
}
