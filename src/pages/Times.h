#pragma once

#include "PageFrm.h"
#include "PageKit.h"

#include <optional>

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

    // Builds the telemetry-off sentence from the two telemetry entries.
    void descadj();

    Check checksampleintvl();
    Check checksampleoffset();
    Check checkstabdly();
    Check checkprofdur();
    Check checkresetintvl();
    Check checkresetoffset();
    Check checksampleperiod();
    Check checktelemetryperiod();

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Builders, top to bottom.
    void parksampling();
    void profinfo();
    void profsampling();
    void setparkwipe();
    void telemetry();

    QLineEdit* intEntry(QWidget* parent, const char* name, const char* key);
    // An integer entry read as the logger will hold it ("2.9" is 2).
    static std::optional<long long> whole(const QLineEdit* entry);
    Check valueCheck(const QLineEdit* entry, const char* key, const QString& what);
    Check periodCheck(const QLineEdit* offset, const QLineEdit* interval, const QString& message);

    class QVBoxLayout* layout_ = nullptr;
};
