#pragma once

#include "app/PageFrm.h"
#include "app/PageKit.h"

#include <QList>

class PictureLabel;
class ProfileIntervalGroup;
class QGroupBox;
class QLineEdit;
class QScrollArea;

// The user-defined steps page: up to 50 depths at which the sonde stops, in
// the order the profile visits them, with the number of profiles per day and
// the interval offset, the bottom tracking percentage when the station
// detects the bottom and, for a fixed reference sonde, its delta. "Next >"
// hands what the entries show to the core (UserStepsLogic.h), which walks the
// list; a list that runs against the profiling direction asks a question
// whose answer sorts it or turns the direction round, and the page shows the
// sorted depths.
class UserSteps : public PageFrm {
    Q_OBJECT
public:
    UserSteps(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;
    QWidget* fieldWidget(halverd::pagelogic::FieldId field) const override;

private:
    // The picture for the type.
    void pagediag();

    QList<QLineEdit*> wStepPos;
    QScrollArea* stepArea = nullptr;
    QLineEdit* profsEntry = nullptr;
    QLineEdit* offsetEntry = nullptr;
    QLineEdit* percentEntry = nullptr;
    QLineEdit* deltaEntry = nullptr;
    QGroupBox* stepsGroup = nullptr;
    ProfileIntervalGroup* intervalGroup = nullptr;
    QGroupBox* deltaGroup = nullptr;
    QGroupBox* trackingGroup = nullptr;
    PictureLabel* diagram = nullptr;

    void steps();
    void numprofs();
    void depthchk();
    void refsondedelta();
    void fromStore();
    int type() const;
};
