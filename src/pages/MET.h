#pragma once

#include "app/CustomProgramGroup.h"
#include "app/PageFrm.h"
#include "app/PageKit.h"

#include <string>
#include <vector>

class PickMenu;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QVBoxLayout;

namespace halverd::pagelogic {
struct METShown;
}

// The Meteorological page: whether a met sensor suite is installed and which
// one, the further sensors (compass, solar radiation, barometer, rain gauge),
// the logger that runs the met program, the met sampling schedule, the
// calibration of the pyranometer and the barometer, the RM Young wind speed
// unit, the Gill GMX model and, for the Custom suite, the custom program.
// What it shows, writes and checks is core code (METLogic.h); the page turns
// its widgets into that and back.
class MET : public PageFrm {
    Q_OBJECT
public:
    MET(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;
    QWidget* fieldWidget(halverd::pagelogic::FieldId field) const override;

private:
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

    // The fields as they stand, for "Next >".
    halverd::pagelogic::METShown shownNow() const;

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
    CustomProgramGroup* customGroup = nullptr;

    // Builders, in the order the page is put together.
    // The custom program group; returns the entries of its menu.
    std::vector<std::string> customsuite();
    void askCustomFolder();
    void setsuite(const halverd::pagelogic::METShown& shown);
    void setlogger(const halverd::pagelogic::METShown& shown);
    void setschedule(const halverd::pagelogic::METShown& shown);
    void solarparams(const halverd::pagelogic::METShown& shown);
    void baroparams(const halverd::pagelogic::METShown& shown);
    void windparams(const halverd::pagelogic::METShown& shown);
    void GMXparams(const halverd::pagelogic::METShown& shown);
    void setMETsnsrs(const halverd::pagelogic::METShown& shown);

    QVBoxLayout* left_ = nullptr;
    QVBoxLayout* right_ = nullptr;
};
