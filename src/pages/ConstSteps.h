#pragma once

#include "app/PageFrm.h"
#include "app/PageKit.h"

class PictureLabel;
class ProfileIntervalGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

// The constant-distance steps page: the two end depths of a profile whose
// steps lie an equal distance apart, that distance, the number of profiles
// per day with the offset of the profiling interval and, when the station
// detects the bottom, after what share of the profile the bottom depth is
// tracked. "Next >" hands what the entries show to the core
// (ConstStepsLogic.h), which checks the depths against the water, the cable
// and the winch, estimates how long a profile takes and stores the profile.
//
// The (a) row holds the end depth bottom to top and the start depth top to
// bottom; the (b) row the other one. For the bottom-detecting types the (b)
// depth counts up from the bottom, and `wDir` (direction XOR datum) picks the
// depth the checks measure from the bottom.
class ConstSteps : public PageFrm {
    Q_OBJECT
public:
    ConstSteps(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;
    QWidget* fieldWidget(halverd::pagelogic::FieldId field) const override;

private:
    // Titles, captions and picture of the type, datum and direction.
    void setlabels();

    // The entries of s and e, by the profiling direction.
    QLineEdit* startEntry() const;
    QLineEdit* endEntry() const;

    QLineEdit* aEntry = nullptr;
    QLineEdit* bEntry = nullptr;
    QLineEdit* stepEntry = nullptr;
    QLineEdit* profsEntry = nullptr;
    QLineEdit* offsetEntry = nullptr;
    QLineEdit* percentEntry = nullptr;
    QGroupBox* distanceGroup = nullptr;
    ProfileIntervalGroup* intervalGroup = nullptr;
    QGroupBox* trackingGroup = nullptr;
    PictureLabel* diagram = nullptr;

    int wDir = 0;

    void movedata();
    void lineUpEntries();
    void numprofs();
    void depthchk();
    void fillDistanceData();
    void refresh();
    void settaborder();
    int type() const;

    QLabel* aTitle_ = nullptr;
    QLabel* aCaption_ = nullptr;
    QLabel* bTitle_ = nullptr;
    QLabel* bCaption_ = nullptr;
};
