#pragma once

#include "PageFrm.h"
#include "PageKit.h"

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

    Check checkid();
    Check checkstwindow();
    Check checkstchannel();
    Check checkstintvl();
    Check checkstoffset();
    Check checkbaudch();

    QLineEdit* wGOESID = nullptr;
    QLineEdit* wGOESWindow = nullptr;
    QLineEdit* wGOESCH = nullptr;
    QComboBox* wGOESBaud = nullptr;
    QLineEdit* wGOESIntvl = nullptr;
    QLineEdit* wGOESOffset = nullptr;
    QComboBox* wGOESTXType = nullptr;
    PictureLabel* diagram = nullptr;

private:
    void platformID(QGridLayout* grid);
    void selftimed(QGridLayout* grid);
    void invalid(const QString& message);
};
