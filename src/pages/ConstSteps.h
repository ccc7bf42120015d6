#pragma once

#include "PageFrm.h"
#include "PageKit.h"

#include <optional>

class PictureLabel;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

// The constant-distance steps page: the two end depths of a profile whose
// steps lie an equal distance apart, that distance, the number of profiles
// per day with the offset of the profiling interval and, when the station
// detects the bottom, after what share of the profile the bottom depth is
// tracked. "Next >" checks the depths against the water, the cable and the
// winch, estimates how long a profile takes and stores the number of steps.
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

    // Titles, captions and picture of the type, datum and direction.
    void setlabels();

    // Stage 1.
    Check checknumprofs();
    Check checkprofoffset();
    Check checkend();
    Check checkstart();
    Check checkstep();
    // Stage 2, "User Defined Depth".
    Check checkmaxcabledepth_usr();
    Check checkendmax_usr();
    Check checkstartend_usr();
    Check checkstepdist_usr();
    Check checkprofdur_usr();
    // Stage 2, bottom detection.
    Check checkmaxcabledepth();
    Check checkendmax();
    Check checkstartend();
    Check checkstepdist();
    Check checkbtmdpth();
    Check checkprofdur();
    void setfixedrefdelta();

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
    QGroupBox* intervalGroup = nullptr;
    QGroupBox* trackingGroup = nullptr;
    PictureLabel* diagram = nullptr;

    int wDir = 0;
    double wMaxDepth = 0.0;  // W of the last press
    long long NumSteps = 0;  // N of the last estimate

private:
    void movedata();
    void numprofs();
    void depthchk();
    void fillDistanceData();
    void refresh();
    void settaborder();
    int type() const;

    std::optional<double> number(const QLineEdit* entry) const;
    Check validDepth(const QLineEdit* entry, const QString& what);
    std::optional<double> stored(const char* key, const QString& what);
    // The duration estimate of either form.
    Check estimateDuration(bool userDefined);
    void box(const QString& title, const QString& message);

    QLabel* aTitle_ = nullptr;
    QLabel* aCaption_ = nullptr;
    QLabel* bTitle_ = nullptr;
    QLabel* bCaption_ = nullptr;
};
