#pragma once

#include "PageFrm.h"
#include "PageKit.h"

#include <optional>

class PickMenu;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QVBoxLayout;

namespace halverd::metsetup {
struct MetShown;
}

// The Meteorological page: whether a met sensor suite is installed and which
// one, the further sensors (compass, solar radiation, barometer, rain gauge),
// the logger that runs the met program, the met sampling schedule, the
// calibration of the pyranometer and the barometer, the RM Young wind speed
// unit, the Gill GMX model and, for the Custom suite, the custom program.
class MET : public PageFrm {
    Q_OBJECT
public:
    MET(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;

    // Showing and hiding groups, with their side effects on the store.
    void setSolar();
    void setBaro();
    void setRain();
    void setGMX();
    void setRMYoung();
    void setMETsuite();
    // The groups the suite shown brings, without writing to the store.
    void showsuite();
    void showlogger();
    void showcustom();
    // The custom program menu's pick action.
    void makelist(int index);

    Check checksampleintvl();
    Check checksampleoffset();
    Check checksampleduration();
    Check checksampleperiod();
    Check checkcal();
    Check checkresis();
    Check checkslrcoeff();
    Check checkbarocoeff();
    Check checkbarooffset();
    Check checkcust();

    int suite() const;

    QButtonGroup* wMetSuitetype = nullptr;
    QButtonGroup* wMetLogtype = nullptr;
    QLineEdit* wMetIntvl = nullptr;
    QLineEdit* wMetOffset = nullptr;
    QLineEdit* wMetDur = nullptr;
    QCheckBox* hasCompass = nullptr;
    QCheckBox* hasSolarRad = nullptr;
    QCheckBox* hasBaro = nullptr;
    QCheckBox* hasRain = nullptr;
    QLineEdit* wSolarConst = nullptr;
    QLineEdit* wSolarResisval = nullptr;
    QLineEdit* wBaroCoeff = nullptr;
    QLineEdit* wBaroOffset = nullptr;
    QComboBox* wWindSpdUnits = nullptr;
    double wWindSpdCnv = 0.098;
    QComboBox* wGMXModel = nullptr;
    QLineEdit* wGMXDataType = nullptr;
    QCheckBox* wGMXhasSolar = nullptr;
    PickMenu* wMetVer = nullptr;

    QGroupBox* suiteGroup = nullptr;
    QGroupBox* loggerGroup = nullptr;
    QGroupBox* scheduleGroup = nullptr;
    QGroupBox* solarGroup = nullptr;
    QGroupBox* baroGroup = nullptr;
    QGroupBox* windGroup = nullptr;
    QGroupBox* gmxGroup = nullptr;
    QGroupBox* customGroup = nullptr;

private:
    // Builders, in the order the page is put together.
    void customsuite();
    void setsuite(const halverd::metsetup::MetShown& shown);
    void setlogger(const halverd::metsetup::MetShown& shown);
    void setschedule();
    void solarparams();
    void baroparams(const halverd::metsetup::MetShown& shown);
    void windparams(const halverd::metsetup::MetShown& shown);
    void GMXparams(const halverd::metsetup::MetShown& shown);
    void setMETsnsrs(const halverd::metsetup::MetShown& shown);

    std::optional<long long> whole(const QLineEdit* entry) const;
    std::optional<double> decimal(const QLineEdit* entry) const;
    void invalid(const QString& message);

    QVBoxLayout* left_ = nullptr;
    QVBoxLayout* right_ = nullptr;
};
