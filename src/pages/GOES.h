#pragma once

#include "app/PageFrm.h"
#include "app/PageKit.h"
#include "pagelogic/GOESLogic.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class PictureLabel;

// The GOES page: the settings of the station's GOES satellite transmitter for
// self-timed transmissions: platform ID, transmission window, channel, baud
// rate, interval and offset of the transmissions, and the data format.
class GOES : public PageFrm {
    Q_OBJECT
public:
    GOES(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;
    QWidget* fieldWidget(halverd::pagelogic::FieldId field) const override;

private:
    QLineEdit* wGOESID = nullptr;
    QLineEdit* wGOESWindow = nullptr;
    QLineEdit* wGOESCH = nullptr;
    QComboBox* wGOESBaud = nullptr;
    QLineEdit* wGOESIntvl = nullptr;
    QLineEdit* wGOESOffset = nullptr;
    QComboBox* wGOESTXType = nullptr;
    PictureLabel* diagram = nullptr;

    void platformID(QGridLayout* grid, const halverd::pagelogic::GOESShown& shown);
    void selftimed(QGridLayout* grid, const halverd::pagelogic::GOESShown& shown);
};
