#pragma once

#include "PageFrm.h"

#include <QString>

#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;

// The Review page, the last page of the wizard: the overview of the whole
// station in a read-only box, the offer to keep that overview as a text file,
// and "Finish", which writes every output file of the station. The shell
// builds it afresh each time it is shown, so the overview is always the
// store's current state; the text shown is the text saved.
class Review : public PageFrm {
    Q_OBJECT
public:
    Review(QWidget* parent, HalverdApp& controller);

    void nav() override;
    void updatevars() override;
    // "Finish".
    void NextPage() override;

    // The overview taken when the page was built, as the store's text (empty
    // when it could not be made; `overviewError` then says why).
    const std::string& overview() const { return overview_; }
    const QString& overviewError() const { return overviewError_; }

    QLabel* intro = nullptr;
    QGroupBox* summaryBox = nullptr;
    QPlainTextEdit* summary = nullptr;
    QCheckBox* saveOverview = nullptr;

private:
    void viewsummary();
    void setfileoptions();

    std::string overview_;
    QString overviewError_;
    bool finishing_ = false;
};
