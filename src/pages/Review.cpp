#include "pages/Review.h"

#include "app/ChangesDialog.h"
#include "app/FileManager.h"
#include "app/FinishTask.h"
#include "app/HalverdApp.h"
#include "app/HistoryDialog.h"
#include "app/PathQt.h"
#include "app/Progress.h"
#include "app/Prompter.h"
#include "app/StationHistory.h"
#include "app/UiText.h"
#include "finish/Finish.h"
#include "finish/FinishPlan.h"
#include "reports/Overview.h"
#include "text/Errors.h"
#include "text/LineDiff.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

using namespace halverd;

namespace {

// The summary's font: a fixed-pitch face at 9 points, so that the
// overview's tab-separated columns stand where a text editor shows them.
// The system's fixed font where it is fixed-pitch, else a common monospaced
// family, named by the family the font engine really uses, so that the box
// never shows some substitute for a missing family.
QFont summaryFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    if (!QFontInfo(font).fixedPitch()) {
        for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Consolas", "Courier New"}) {
            if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
                font.setFamily(QString::fromLatin1(family));
                break;
            }
        }
    }
    font.setFamily(QFontInfo(font).family());
    return font;
}

// The read-only summary box: 75 characters wide, no wrapping (the
// overview aligns its columns with tabs), both scroll bars always there, tab
// stops every eight characters as a text editor sets them.
class SummaryBox final : public QPlainTextEdit {
public:
    explicit SummaryBox(QWidget* parent) : QPlainTextEdit(parent)
    {
        setObjectName(QStringLiteral("summary"));
        setFont(summaryFont());
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(u' '));
        // Tab moves on to the list of files; the text stays readable and
        // selectable from the keyboard.
        setTabChangesFocus(true);
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // The box asks for 16 lines of 75 characters, which leaves the list of
    // files its room in the smallest window; it takes whatever room a larger
    // window gives and, having scroll bars, gives way to a smaller page area
    // without losing any of the text.
    QSize sizeHint() const override
    {
        const QFontMetricsF m(font());
        const int frame = 2 * frameWidth();
        return {int(75 * m.horizontalAdvance(u' ')) + frame + verticalScrollBar()->sizeHint().width(),
                int(16 * m.lineSpacing()) + frame + horizontalScrollBar()->sizeHint().height()};
    }
};

// Roles of a row of the list of files: the file's name and what Finish does.
constexpr int kPlanIndexRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;
constexpr int kMarkRole = Qt::UserRole + 2;

// Draws a row of the list of files in two columns, the name and what Finish
// does to it, so that the state stands in one place on every row. A name too
// long for its column is shortened in the middle (the whole path is in the
// row's tooltip and accessible description); the list never scrolls sideways.
class FileRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString name = index.data(kNameRole).toString();
        const QString mark = index.data(kMarkRole).toString();
        // The row's background and selection as the style draws them, no text.
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        const int gap = opt.fontMetrics.horizontalAdvance(u' ') * 2;
        // Measured in the font the row is drawn in, over every row (a few).
        int nameWidth = 0;
        int markWidth = 0;
        const QAbstractItemModel* model = index.model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex other = model->index(row, 0);
            // One pixel more than the whole-pixel advance: the text's own
            // width has a fraction, and the eliding counts it.
            nameWidth = std::max(nameWidth, opt.fontMetrics.horizontalAdvance(other.data(kNameRole).toString()) + 1);
            markWidth = std::max(markWidth, opt.fontMetrics.horizontalAdvance(other.data(kMarkRole).toString()));
        }
        // The name gets what the marks leave, and at least three fifths
        // when the marks are long.
        const int nameColumn = std::min(nameWidth, std::max(text.width() * 3 / 5, text.width() - markWidth - gap));
        QRect nameRect(text.left(), text.top(), nameColumn, text.height());
        QRect markRect(text.left() + nameColumn + gap, text.top(), std::max(0, text.width() - nameColumn - gap),
                       text.height());
        const QPalette::ColorRole role =
            (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setPen(
            opt.palette.color((opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled, role));
        painter->setFont(opt.font);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                          opt.fontMetrics.elidedText(name, Qt::ElideMiddle, nameRect.width()));
        painter->drawText(markRect, Qt::AlignLeft | Qt::AlignVCenter,
                          opt.fontMetrics.elidedText(mark, Qt::ElideRight, markRect.width()));
        painter->restore();
    }
};

// The list of the files Finish will write. Return on a row opens its changed
// lines and goes no further: from this list it must never press "Finish".
class FileList final : public QListWidget {
public:
    explicit FileList(QWidget* parent) : QListWidget(parent)
    {
        setObjectName(QStringLiteral("files"));
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setUniformItemSizes(true);
        setItemDelegate(new FileRowDelegate(this));
    }

    // Room for six rows, and for every file up to eight; more files scroll.
    QSize sizeHint() const override { return {QListWidget::sizeHint().width(), heightFor(std::clamp(count(), 6, 8))}; }
    QSize minimumSizeHint() const override { return {QListWidget::minimumSizeHint().width(), heightFor(6)}; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && !(event->modifiers() & ~Qt::KeypadModifier)) {
            if (QListWidgetItem* item = currentItem())
                emit itemActivated(item);
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    int heightFor(int rows) const
    {
        const int row = count() > 0 ? std::max(sizeHintForRow(0), fontMetrics().height()) : fontMetrics().height() + 4;
        return rows * row + 2 * frameWidth() + 2;
    }
};

QString fileName(const halverd::PlannedChange& change)
{
    return change.target.empty() ? QStringLiteral("The ") + QString::fromStdString(change.what)
                                 : pathqt::toQString(change.target.filename());
}

}  // namespace

Review::Review(QWidget* parent, HalverdApp& controller_) : PageFrm(parent, controller_)
{
    state().pages.currpage = Pages::Review;

    auto* layout = new QVBoxLayout(pg_frm);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);

    // Said first when Finish will refuse: no row below is then written.
    nothingWritten = new QLabel(pg_frm);
    nothingWritten->setObjectName(QStringLiteral("nothingWritten"));
    nothingWritten->setWordWrap(true);
    nothingWritten->setTextFormat(Qt::PlainText);
    nothingWritten->setTextInteractionFlags(Qt::TextSelectableByMouse);
    nothingWritten->setVisible(false);
    layout->addWidget(nothingWritten);

    // One paragraph, wrapped to the page's width.
    intro = new QLabel(
        QStringLiteral("Please review the settings below. If you need to make changes, press the back button "
                       "to navigate to the section requiring changes. When you are satisfied with the profile "
                       "setup, press the Finish button to finalize the settings and create the appropriate "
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

    filesCaption = new QLabel(QStringLiteral("Files that Finish will write:"), pg_frm);
    filesCaption->setObjectName(QStringLiteral("filesCaption"));
    layout->addWidget(filesCaption);
    auto* filesRow = new QHBoxLayout;
    files = new FileList(pg_frm);
    filesCaption->setBuddy(files);
    files->setAccessibleName(filesCaption->text());
    filesRow->addWidget(files, 1);
    showChanges = new QPushButton(QStringLiteral("Show &Changes..."), pg_frm);
    showChanges->setObjectName(QStringLiteral("showChanges"));
    showChanges->setAccessibleDescription(QStringLiteral("Shows the lines Finish changes in the selected file"));
    auto* filesButtons = new QVBoxLayout;
    filesButtons->addWidget(showChanges);
    filesRow->addLayout(filesButtons);
    layout->addLayout(filesRow);
    refusal = new QLabel(pg_frm);
    refusal->setObjectName(QStringLiteral("refusal"));
    refusal->setWordWrap(true);
    refusal->setTextFormat(Qt::PlainText);
    refusal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(refusal);
    erasures = new QLabel(pg_frm);
    erasures->setObjectName(QStringLiteral("erasures"));
    erasures->setWordWrap(true);
    erasures->setTextFormat(Qt::PlainText);
    erasures->setTextInteractionFlags(Qt::TextSelectableByMouse);
    erasures->setVisible(false);
    layout->addWidget(erasures);
    warnings = new QLabel(pg_frm);
    warnings->setObjectName(QStringLiteral("warnings"));
    warnings->setWordWrap(true);
    warnings->setTextFormat(Qt::PlainText);
    warnings->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(warnings);
    historyNotice = new QLabel(pg_frm);
    historyNotice->setObjectName(QStringLiteral("historyNotice"));
    historyNotice->setWordWrap(true);
    historyNotice->setTextFormat(Qt::PlainText);
    historyNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    historyNotice->setVisible(false);
    layout->addWidget(historyNotice);

    // The reason goes into the station's history with the entry Finish adds.
    auto* reasonRow = new QHBoxLayout;
    reasonCaption = new QLabel(QStringLiteral("&Reason for the change:"), pg_frm);
    reasonCaption->setObjectName(QStringLiteral("reasonCaption"));
    reason = new QLineEdit(pg_frm);
    reason->setObjectName(QStringLiteral("reason"));
    reasonCaption->setBuddy(reason);
    reason->setAccessibleName(QStringLiteral("Reason for the change:"));
    reason->setText(QString::fromStdString(state().vars.changeReason));
    connect(reason, &QLineEdit::textEdited, this,
            [this](const QString& text) { state().vars.changeReason = text.toStdString(); });
    historyButton = new QPushButton(QStringLiteral("&History..."), pg_frm);
    historyButton->setObjectName(QStringLiteral("historyButton"));
    historyButton->setAccessibleDescription(QStringLiteral("Shows the station's history, newest entry first"));
    connect(historyButton, &QPushButton::clicked, this, [this] { showHistory(); });
    filesButtons->addWidget(historyButton);
    filesButtons->addStretch(1);

    viewsummary();
    setfileoptions();
    // The tick and the reason share a line, so that the page is no taller.
    reasonRow->addWidget(saveOverview);
    reasonRow->addSpacing(12);
    reasonRow->addWidget(reasonCaption);
    reasonRow->addWidget(reason, 1);
    layout->addLayout(reasonRow);

    connect(files, &QListWidget::currentRowChanged, this, [this](int row) {
        const halverd::PlannedChange* change = changeAt(row);
        showChanges->setEnabled(change && change->showsLines());
        showReason();
    });
    connect(files, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showChangesOf(files->row(item)); });
    connect(showChanges, &QPushButton::clicked, this, [this] { showChangesOf(files->currentRow()); });
    connect(saveOverview, &QCheckBox::toggled, this, [this] { showOverviewRow(); });
    viewplan();

    setFieldOrder({summary, files, showChanges, historyButton, saveOverview, reason});
    nav();
}

void Review::viewsummary()
{
    // The overview is taken once, with the run's clock: the text on screen is
    // the text "Finish" saves.
    // It is composed with the plan's marker for the time, so that the plan
    // compares it with a saved overview as it compares the programs.
    try {
        overviewTime_ = controller.clock()();
        overviewMarked_ = createoverview(state(), state().vars, [] { return halverd::creationTimeMarker(); });
        overview_ = halverd::withCreationTime(overviewMarked_, halverd::creationTimeMarker(), overviewTime_);
        // Paths on screen in the system's form; the saved overview keeps the file's.
        summary->setPlainText(
            uitext::nativePathsIn(uitext::fromLocal(overview_), pathqt::toQString(state().vars.path.parent_path())));
    } catch (const std::exception& e) {
        // A store the report cannot read: say so in the box instead of showing
        // half a report. "Finish" refuses the same store with its own message.
        overview_.clear();
        overviewMarked_.clear();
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

void Review::viewplan()
{
    // Worked out as Finish composes, on a copy of the store: nothing is
    // written. The overview row is planned always and shown when ticked.
    // This is the plan "Finish" carries out.
    halverd::PlanRequest request;
    request.overview = true;
    request.overviewText = overviewMarked_;
    request.overviewTime = overviewTime_;
    request.history = stationhistory::context("Finish");
    plan_ = halverd::prepareFinish(state(), request);
    files->clear();
    for (std::size_t k = 0; k < plan_.files.size(); ++k) {
        const auto& change = plan_.files[k].change;
        const QString name = fileName(change);
        auto* item = new QListWidgetItem(files);
        item->setData(kPlanIndexRole, int(k));
        item->setData(kNameRole, name);
        const QString path = change.target.empty() ? QString() : pathqt::shown(change.target);
        const QString why = uitext::fromLocal(change.reason);
        item->setToolTip(path + (path.isEmpty() || why.isEmpty() ? QString() : QStringLiteral("\n")) + why);
        item->setData(Qt::AccessibleDescriptionRole, why.isEmpty() ? path : why);
    }
    showOverviewRow();
    files->setCurrentRow(0);
    showReason();
    showErasures();
    showWarnings();
    QString notice;
    for (const auto& why : plan_.history.unreadable)
        notice += uitext::fromLocal(why) + QStringLiteral(" ");
    for (const auto& f : plan_.files)
        if (f.change.history && !plan_.history.unreadable.empty())
            notice += QStringLiteral("It is kept as it is, and Finish starts a new history in \"%1\".")
                          .arg(fileName(f.change));
    historyNotice->setText(notice);
    historyNotice->setVisible(!notice.isEmpty());
}

void Review::showHistory()
{
    const halverd::history::Found found = halverd::history::findHistory(state().vars.path);
    QString notice;
    for (const auto& why : found.unreadable)
        notice += uitext::fromLocal(why) + QStringLiteral(" ");
    if (found.entries.empty())
        notice += QStringLiteral("The station has no history yet: Finish starts it.");
    auto* dialog = new HistoryDialog(this, found.entries, notice.trimmed());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    dialog->activateWindow();
}

void Review::showErasures()
{
    // The records a new program costs on the logger, before Finish is pressed.
    QStringList notices;
    for (const auto& f : plan_.files)
        if (const std::string notice = halverd::erasureNotice(f.change); !notice.empty())
            notices << uitext::fromLocal(notice);
    const QString text = notices.join(QStringLiteral("\n\n"));
    erasures->setText(text);
    erasures->setAccessibleName(text);
    erasures->setVisible(!text.isEmpty());
}

void Review::showWarnings()
{
    QString text;
    if (!plan_.warnings.empty()) {
        text = QStringLiteral("A logger may not accept these program lines (Finish still writes them; check the "
                              "values on the pages or the template):");
        for (const auto& w : plan_.warnings)
            text += QStringLiteral("\n") + uitext::fromLocal(w);
    }
    warnings->setText(text);
    warnings->setVisible(!text.isEmpty());
}

void Review::showMarks()
{
    // What each row says depends on whether Finish will refuse, and that on
    // the tick of "Save Overview file?" (the overview may be the file refused).
    const std::string why = plan_.refusal(saveOverview->isChecked());
    for (int row = 0; row < files->count(); ++row) {
        QListWidgetItem* item = files->item(row);
        const auto& change = plan_.files[std::size_t(item->data(kPlanIndexRole).toInt())].change;
        QString mark = QString::fromLatin1(halverd::rowMark(change, !why.empty()));
        if (const std::string edited = halverd::editedNotice(change); !edited.empty() && why.empty())
            mark += QStringLiteral("; ") + QString::fromStdString(edited);
        const QString reason = uitext::fromLocal(change.reason);
        item->setText(item->data(kNameRole).toString() + QStringLiteral(": ") + mark);
        item->setData(kMarkRole, mark);
        item->setData(Qt::AccessibleTextRole,
                      item->text() + (reason.isEmpty() ? QString() : QStringLiteral(". ") + reason));
    }
    nothingWritten->setText(uitext::fromLocal(halverd::nothingWrittenNotice(why)));
    nothingWritten->setVisible(!why.empty());
}

const halverd::PlannedChange* Review::changeAt(int row) const
{
    if (row < 0 || row >= files->count())
        return nullptr;
    return &plan_.files[std::size_t(files->item(row)->data(kPlanIndexRole).toInt())].change;
}

void Review::showReason()
{
    // The selected file's own reason; why Finish will write nothing at all
    // stands at the top of the page.
    QString text;
    const halverd::PlannedChange* change = changeAt(files->currentRow());
    if (change && !change->reason.empty() && change->kind != halverd::PlannedChange::Kind::Changed)
        text = fileName(*change) + QStringLiteral(" ") + QString::fromLatin1(halverd::changeMark(change->kind))
               + QStringLiteral(": ") + uitext::fromLocal(change->reason);
    refusal->setText(text);
    refusal->setVisible(!text.isEmpty());
}

void Review::showOverviewRow()
{
    // The overview's write row when ticked, the overview file kept when clear.
    for (int row = 0; row < files->count(); ++row) {
        QListWidgetItem* item = files->item(row);
        item->setHidden(
            !plan_.lists(plan_.files[std::size_t(item->data(kPlanIndexRole).toInt())], saveOverview->isChecked()));
    }
    showMarks();
    // The row that was current may have gone.
    if (files->currentItem() && files->currentItem()->isHidden())
        files->setCurrentRow(0);
    files->updateGeometry();
    showReason();
}

void Review::showChangesOf(int row)
{
    if (row < 0 || row >= files->count())
        return;
    const auto& change = *changeAt(row);
    if (!change.showsLines())
        return;
    QStringList lines;
    for (const auto& line : halverd::changedLinesText(change))
        lines << uitext::fromLocal(line);
    if (changesView)
        changesView->close();
    QString note;
    if (!change.erasedTables.empty())
        note = QStringLiteral("Lines marked \"[erases table %1]\" belong to a data table whose stored data the "
                              "logger erases when it is sent this program.")
                   .arg(QChar(0x2026));
    changesView = new ChangesDialog(this, fileName(change), lines, note);
    changesView->setAttribute(Qt::WA_DeleteOnClose);
    changesView->open();
    // Opened from the keyboard, the view takes it: Escape closes it at once.
    changesView->activateWindow();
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

    // A plan that refuses a file writes nothing: said before any question.
    if (const std::string why = plan_.refusal(saveOverview->isChecked()); !why.empty()) {
        errorwindow(QStringLiteral("Finish Failed"), uitext::fromLocal("No file was written. " + why));
        return;
    }

    // Edits made outside Halverd are replaced only when the engineer says so.
    if (const auto edited = plan_.edited(saveOverview->isChecked()); !edited.empty()) {
        QString list;
        for (const auto* f : edited)
            list += QStringLiteral("\n  ") + fileName(f->change) + QStringLiteral(" (")
                    + QString::fromStdString(halverd::editedNotice(f->change)) + QStringLiteral(")");
        if (!prompter().askOkCancel(this, QStringLiteral("Files Edited Outside Halverd"),
                                    QStringLiteral("These files were edited outside Halverd since it last wrote them; "
                                                   "Finish replaces those edits:")
                                        + list
                                        + QStringLiteral("\n\nPress \"OK\" to replace them, or \"Cancel\" to keep "
                                                         "them (use \"Show Changes...\" to see the edits).")))
            return;
    }

    FinishRequest request;
    request.saveOverview = saveOverview->isChecked();
    request.reason = state().vars.changeReason;
    request.overviewText = overview_;
    request.askDuration = [this](const std::string& title, const std::string& message) {
        return prompter().askOkCancel(this, uitext::fromLocal(title), uitext::fromLocal(message));
    };
    request.now = controller.clock();

    // The question and the store writes here, on the GUI thread; then the
    // plan this page shows is carried out on a thread of its own (it was
    // composed after the same store writes, on a copy of the store).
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
    // The worker calls nothing of this page or the window: the creation time
    // is read here, once, and the question is not handed over.
    const std::string time = controller.clock()();
    request.now = [time] { return time; };
    request.askDuration = {};
    task_ = std::make_unique<FinishTask>(plan_, std::move(request), *progress);
    // Queued, so that the task is not inside its own signal when it goes.
    connect(task_.get(), &FinishTask::done, this, &Review::finishDone, Qt::QueuedConnection);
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
    reason->setEnabled(!on);
    if (on) {
        // The window going away stops the work (its end waits for it).
        controller.installEventFilter(this);
    } else {
        controller.removeEventFilter(this);
    }
}

bool Review::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &controller && event->type() == QEvent::Close && task_) {
        // The window stays until the work has stopped: a file is never left
        // to a worker whose window is gone. It closes once the work ends.
        task_->cancel();
        closeWhenDone_ = true;
        event->ignore();
        return true;
    }
    return PageFrm::eventFilter(watched, event);
}

void Review::finishDone()
{
    if (!task_)
        return;
    const FinishResult result = task_->result();
    task_.reset();  // its thread has ended; the signal came queued
    setFinishing(false);
    nav();
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        if (!result.finished()) {
            controller.close();  // the window was closed while the files were written
            return;
        }
    }
    showFinishResult(result);
}

void Review::showFinishResult(const FinishResult& result)
{
    switch (result.outcome) {
    case FinishResult::Outcome::Finished:
        controller.stationFinished(result);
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
    case FinishResult::Outcome::ChangedOnDisk:
        // Nothing was written: the list is made again from the files as they
        // are now, so that the engineer sees what changed before pressing again.
        viewplan();
        errorwindow(QStringLiteral("Files Changed on Disk"),
                    uitext::fromLocal(result.report()) + QStringLiteral(" The list of files has been made again."));
        return;
    }
}
