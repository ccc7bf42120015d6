#include "Review.h"

#include "Errors.h"
#include "FileManager.h"
#include "Finish.h"
#include "FinishTask.h"
#include "Overview.h"
#include "Progress.h"
#include "Prompter.h"
#include "ScadaMapPdf.h"
#include "UiText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <exception>
#include <memory>

using namespace halverd;

namespace {

// The summary's font: Calibri 9 where the system has it, else the desktop's
// own font at the same size, named by the family the font engine really
// uses, so that the box never shows some substitute for a missing family.
QFont summaryFont()
{
    const QString calibri = QStringLiteral("Calibri");
    QFont font = QApplication::font();
    font.setFamily(QFontDatabase::hasFamily(calibri) ? calibri : QFontInfo(font).family());
    font.setPointSize(9);
    return font;
}

// The read-only summary box: 24 lines of 75 characters, no wrapping (the
// overview aligns its columns with tabs), both scroll bars always there, tab
// stops every eight characters as a word processor sets them.
class SummaryBox final : public QPlainTextEdit {
public:
    explicit SummaryBox(QWidget* parent) : QPlainTextEdit(parent)
    {
        setObjectName(QStringLiteral("summary"));
        setFont(summaryFont());
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setTabStopDistance(8 * QFontMetricsF(font()).averageCharWidth());
        // Tab moves on to the check box; the text stays readable and
        // selectable from the keyboard.
        setTabChangesFocus(true);
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // The box asks for its 24 by 75 characters but, having scroll bars,
    // gives way to a smaller page area without losing any of the text.
    QSize sizeHint() const override
    {
        const QFontMetricsF m(font());
        const int frame = 2 * frameWidth();
        return {int(75 * m.averageCharWidth()) + frame + verticalScrollBar()->sizeHint().width(),
                int(24 * m.lineSpacing()) + frame + horizontalScrollBar()->sizeHint().height()};
    }
};

} // namespace

Review::Review(QWidget* parent, HalverdApp& controller_) : PageFrm(parent, controller_)
{
    state().pages.currpage = Pages::Review;

    auto* layout = new QVBoxLayout(pg_frm);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);

    intro = new QLabel(
        QStringLiteral("Please review the settings below. If you need to make changes, press the back button\n"
                       "to navigate to the section requiring changes. When you are satisfied with the profile "
                       "setup,\npress the Finish button to finalize the settings and create the appropriate "
                       "files."),
        pg_frm);
    intro->setObjectName(QStringLiteral("intro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    summaryBox = new QGroupBox(pg_frm);
    summaryBox->setObjectName(QStringLiteral("summaryBox"));
    auto* boxLayout = new QVBoxLayout(summaryBox);
    boxLayout->setContentsMargins(4, 4, 4, 4);
    summary = new SummaryBox(summaryBox);
    boxLayout->addWidget(summary);
    layout->addWidget(summaryBox, 1);
    // The text above the box is its caption: a screen reader names the box
    // by it.
    intro->setBuddy(summary);
    summary->setAccessibleName(intro->text());
    summary->setAccessibleDescription(QStringLiteral("Overview of the station"));

    viewsummary();
    setfileoptions();
    layout->addWidget(saveOverview);

    setFieldOrder({summary, saveOverview});
    nav();
}

void Review::viewsummary()
{
    // The overview is taken once, with the run's clock: the text on screen is
    // the text "Finish" saves.
    try {
        overview_ = createoverview(state(), state().vars, controller.clock());
        summary->setPlainText(uitext::fromLocal(overview_));
    } catch (const std::exception& e) {
        // A store the report cannot read: say so in the box instead of showing
        // half a report. "Finish" refuses the same store with its own message.
        overview_.clear();
        overviewError_ = uitext::fromLocal(e.what());
        summary->setPlainText(QStringLiteral("The overview cannot be shown:\n") + overviewError_);
    }
    summary->moveCursor(QTextCursor::Start);
}

void Review::setfileoptions()
{
    saveOverview = new QCheckBox(QStringLiteral("Save Overview file?"), pg_frm);
    saveOverview->setObjectName(QStringLiteral("saveOverview"));
    saveOverview->setChecked(false);
}

void Review::nav()
{
    btn_back->setEnabled(true);
    btn_next->setEnabled(true);
    btn_next->setText(QStringLiteral("Finish"));
}

void Review::updatevars() {}

Review::~Review() = default;  // a Finish still running is stopped and waited for

void Review::NextPage()
{
    // One sequence at a time: "Finish" is disabled while one runs, and a
    // press that still comes through (Return from a field) is ignored.
    if (task_)
        return;

    FinishRequest request;
    request.saveOverview = saveOverview->isChecked();
    request.overviewText = overview_;
    request.askDuration = [this](const std::string& title, const std::string& message) {
        return prompter().askOkCancel(this, uitext::fromLocal(title), uitext::fromLocal(message));
    };
    request.now = controller.clock();

    // The question and the store writes here, on the GUI thread; the files
    // on a thread of their own, from a copy of the store as it now stands.
    if (auto ended = confirmFinish(state(), request)) {
        showFinishResult(*ended);
        return;
    }
    Progress* progress = controller.progress();
    if (!progress) {
        if (!ownProgress_)
            ownProgress_ = std::make_unique<DialogProgress>(this);
        progress = ownProgress_.get();
    }
    task_ = std::make_unique<FinishTask>(state(), std::move(request), *progress);
    connect(task_.get(), &FinishTask::done, this, &Review::finishDone);
    setFinishing(true);
    task_->start();
}

bool Review::finishing() const
{
    return task_ != nullptr;
}

void Review::cancelPressed()
{
    // While the files are written, "Cancel" stops the writing; the box that
    // follows lists what was written. Otherwise it ends the run.
    if (task_)
        task_->cancel();
    else
        PageFrm::cancelPressed();
}

void Review::setFinishing(bool on)
{
    btn_back->setEnabled(!on);
    btn_next->setEnabled(!on);
    saveOverview->setEnabled(!on);
    if (on) {
        // The window going away stops the work (its end waits for it).
        controller.installEventFilter(this);
    } else {
        controller.removeEventFilter(this);
    }
}

bool Review::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &controller && event->type() == QEvent::Close && task_)
        task_->cancel();
    return PageFrm::eventFilter(watched, event);
}

void Review::finishDone()
{
    const FinishResult result = task_->result();
    // The task emitted the signal being handled: it goes once this returns.
    task_.release()->deleteLater();
    setFinishing(false);
    nav();
    if (!controller.isVisible() && !result.finished())
        return;  // the window was closed while the files were written
    showFinishResult(result);
}

void Review::showFinishResult(const FinishResult& result)
{
    switch (result.outcome) {
    case FinishResult::Outcome::Finished:
        controller.fileManager().showFile(toQString(result.stationFile));
        controller.cancel();
        return;
    case FinishResult::Outcome::Declined:
        // "Cancel" to the duration question: back to the settings.
        return;
    case FinishResult::Outcome::MapCancelled:
        prompter().warning(this, QStringLiteral("Register Map Cancelled"), uitext::fromLocal(result.report()));
        return;
    case FinishResult::Outcome::Cancelled:
        prompter().warning(this, QStringLiteral("Finish Cancelled"), uitext::fromLocal(result.report()));
        return;
    case FinishResult::Outcome::NotComposed:
    case FinishResult::Outcome::WriteFailed:
        errorwindow(QStringLiteral("Finish Failed"), uitext::fromLocal(result.report()));
        return;
    }
}
