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
class QLabel;
class QLineEdit;
namespace halverd::pagelogic {
struct SpCommsShown;
}

// The Specialized communications page: how the station reports beyond the
// profile data (not at all, Modbus to a SCADA system, a GOES transmitter or a
// custom reporting scheme given as a CommMode), the Modbus settings, and,
// when no met suite runs a met program, the logger and the custom program of
// the communications program. What it shows, writes and checks is core code
// (SpCommsLogic.h); the page turns its widgets into that and back.
class SpComms : public PageFrm {
    Q_OBJECT
public:
    SpComms(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;
    QWidget* fieldWidget(halverd::pagelogic::FieldId field) const override;

private:
    // The groups shown for the mode, the Modbus type and the met suite.
    void setSpComms();
    void MB_Type();
    // The custom program menu's pick action.
    void makelist(int index);

    // The fields as they stand, for "Next >".
    halverd::pagelogic::SpCommsShown shownNow() const;

    // The mode chosen: 0 None, 1 Modbus, 2 GOES, 5 custom reporting.
    int mode() const;

    QButtonGroup* hasSpComms = nullptr;
    QButtonGroup* wMetLogtype = nullptr;
    PickMenu* wMetVer = nullptr;
    QLineEdit* wCommMode = nullptr;
    QLineEdit* wMBadrs = nullptr;
    QButtonGroup* wModbustype = nullptr;
    QButtonGroup* wModbusDatatype = nullptr;
    QComboBox* wMBBaud = nullptr;
    QButtonGroup* wMBUseMap = nullptr;
    QCheckBox* wCreateSCADAMap = nullptr;

    QGroupBox* modeGroup = nullptr;
    QGroupBox* loggerGroup = nullptr;
    CustomProgramGroup* customGroup = nullptr;
    QGroupBox* commModeGroup = nullptr;
    QGroupBox* modbusGroup = nullptr;
    QLabel* customNote = nullptr;

    void setlogger();
    void customsuite(const std::vector<std::string>& programs, const halverd::pagelogic::SpCommsShown& shown);
    void Modbus(const halverd::pagelogic::SpCommsShown& shown);
    void SpCommsGroup(const halverd::pagelogic::SpCommsShown& shown);
    void selectLogger();

    QWidget* baudCaption_ = nullptr;
};
