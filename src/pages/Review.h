#pragma once

#include "PageFrm.h"

#include <QString>

#include <memory>
#include <string>

class DialogProgress;
class FinishTask;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
namespace halverd {
struct FinishResult;
}

// The Review page, the last page of the wizard: the overview of the whole
// station in a read-only box, the offer to keep that overview as a text file,
// and "Finish", which writes every output file of the station. The shell
// builds it afresh each time it is shown, so the overview is always the
// store's current state; the text shown is the text saved.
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

    // The overview taken when the page was built, as the store's text (empty
    // when it could not be made; `overviewError` then says why).
    const std::string& overview() const { return overview_; }
    const QString& overviewError() const { return overviewError_; }

    QLabel* intro = nullptr;
    QGroupBox* summaryBox = nullptr;
    QPlainTextEdit* summary = nullptr;
    QCheckBox* saveOverview = nullptr;

protected:
    void cancelPressed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewsummary();
    void setfileoptions();
    void setFinishing(bool on);
    void finishDone();
    void showFinishResult(const halverd::FinishResult& result);

    std::string overview_;
    QString overviewError_;
    // The dialog outlives the task that reports to it.
    std::unique_ptr<DialogProgress> ownProgress_;
    std::unique_ptr<FinishTask> task_;
};
