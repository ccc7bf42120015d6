#pragma once

#include "app/PageFrm.h"
#include "app/PageKit.h"
#include "pagelogic/TimesLogic.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// The Sampling times page ("Additional Information"): the schedule of the
// parked readings between profiles, whether the sonde is wiped and
// stabilised before parked and step readings, the stabilisation delay at
// each step and the daily telemetry power reset. "Next >" also makes the
// final estimate of one profile's duration and asks when it does not fit
// into the profiling interval. Values typed stay on the page when the
// engineer goes back and forth; each passes into the store as its check
// passes, the wipe and stabilise flags only when the page is left forward.
class Times : public PageFrm {
    Q_OBJECT
public:
    Times(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;
    QWidget* fieldWidget(halverd::pagelogic::FieldId field) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builds the telemetry-off sentence from the two telemetry entries.
    void descadj();
    // The fields as the page's "Next >" reads them.
    halverd::pagelogic::TimesShown shown() const;

    QLineEdit* wSampleIntvl = nullptr;
    QLineEdit* wSampleOffset = nullptr;
    QCheckBox* wParkwipe = nullptr;
    QCheckBox* wParkStabilize = nullptr;
    QCheckBox* wStepwipe = nullptr;
    QCheckBox* wStepStabilize = nullptr;
    QLineEdit* wStabilzeDly = nullptr;
    QLineEdit* wResetIntvl = nullptr;
    QLineEdit* wResetOffset = nullptr;
    QLabel* telemetryText = nullptr;

    // Builders, top to bottom.
    void parksampling(const halverd::pagelogic::TimesShown& shown);
    void profinfo();
    void profsampling(const halverd::pagelogic::TimesShown& shown);
    void setparkwipe(const halverd::pagelogic::TimesShown& shown);
    void telemetry(const halverd::pagelogic::TimesShown& shown);

    // An integer entry showing `shown`, a stored value that is no whole
    // number as it is, for the engineer to correct.
    QLineEdit* intEntry(QWidget* parent, const char* name, const std::string& shown);

    class QVBoxLayout* layout_ = nullptr;
};
