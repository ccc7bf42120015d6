#pragma once

#include "app/PageFrm.h"

#include "finish/FinishPlan.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class ChangesDialog;
class DialogProgress;
class FinishTask;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
namespace halverd {
struct FinishResult;
}

// The Review page, the last page of the wizard: the overview of the whole
// station in a read-only box, the offer to keep that overview as a text file,
// and "Finish", which writes every output file of the station. Before that,
// it lists each file Finish will write and what writing it does (new,
// changed, unchanged, or refused and why), and shows a changed text file's
// changed lines. The shell builds it afresh each time it is shown, so the
// overview and the list are always the store's current state; the text shown
// is the text saved.
class Review : public PageFrm {
    Q_OBJECT
public:
    Review(QWidget* parent, HalverdApp& controller);
    ~Review() override;

    void nav() override;
    void updatevars() override;
    // "Finish": the duration question, then the files written on a thread
    // of their own while the window stays live.
    void NextPage() override;
    // True from "Finish" until its files are written, failed or cancelled.
    bool finishing() const;

    // The overview taken when the page was built, as the store's text and as
    // shown, with the time it was taken (empty when it could not be made;
    // `overviewError` then says why).
    const std::string& overview() const { return overview_; }
    const QString& overviewError() const { return overviewError_; }

    // What Finish will do to each file, overview file included whether or not
    // it is ticked (its row shows only when it is): what "Finish" carries out.
    const halverd::FinishPlan& plan() const { return plan_; }

protected:
    void cancelPressed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens the changed lines of the file in row `row` of the list, when it
    // has any.
    void showChangesOf(int row);

    void viewsummary();
    void setfileoptions();
    void viewplan();
    void showOverviewRow();
    void showMarks();
    void showReason();
    void showWarnings();
    void showHistory();
    const halverd::PlannedChange* changeAt(int row) const;

    void setFinishing(bool on);
    void finishDone();
    void showFinishResult(const halverd::FinishResult& result);
    void showErasures();

    // At the top of the page when Finish will refuse: that it will write
    // nothing, and why (hidden otherwise).
    QLabel* nothingWritten = nullptr;
    QLabel* intro = nullptr;
    QGroupBox* summaryBox = nullptr;
    QPlainTextEdit* summary = nullptr;
    QCheckBox* saveOverview = nullptr;
    // The files Finish will write, one row each, with what writing it does.
    QLabel* filesCaption = nullptr;
    QListWidget* files = nullptr;
    QPushButton* showChanges = nullptr;
    // Under the list: why the selected file is refused or kept out of date.
    QLabel* refusal = nullptr;
    // Below that: for each program sent to the logger, the data tables whose
    // records it erases, and what changed in each; hidden when none do.
    QLabel* erasures = nullptr;
    // Below that: the lines of the programs a logger would not accept, one
    // a line; hidden when there are none. Finish still writes the programs.
    QLabel* warnings = nullptr;
    // A history that cannot be read, kept while a new one is started.
    QLabel* historyNotice = nullptr;
    // The reason for the change, recorded in the station's history.
    QLabel* reasonCaption = nullptr;
    QLineEdit* reason = nullptr;
    QPushButton* historyButton = nullptr;
    // The view of the changed lines last opened (closed: null).
    QPointer<ChangesDialog> changesView;

    std::string overview_;
    std::string overviewMarked_;  // the overview with the creation time as the plan's marker
    std::string overviewTime_;    // the time the overview shows
    QString overviewError_;
    halverd::FinishPlan plan_;
    bool closeWhenDone_ = false;

    // The dialog outlives the task that reports to it.
    std::unique_ptr<DialogProgress> ownProgress_;
    std::unique_ptr<FinishTask> task_;
};
