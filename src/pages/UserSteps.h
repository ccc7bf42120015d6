#pragma once

#include "PageFrm.h"
#include "PageKit.h"
#include "Steps.h"

#include <QList>

#include <optional>
#include <vector>

class PictureLabel;
class QGroupBox;
class QLineEdit;
class QScrollArea;

// The user-defined steps page: up to 50 depths at which the sonde stops, in
// the order the profile visits them, with the number of profiles per day and
// the interval offset, the bottom tracking percentage when the station
// detects the bottom and, for a fixed reference sonde, its delta. "Next >"
// walks the list; a list that runs against the profiling direction opens a
// dialog that sorts it or turns the direction round.
class UserSteps : public PageFrm {
    Q_OBJECT
public:
    UserSteps(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;

    Check checknumprofs();
    Check checkprofoffset();
    Check checkbtmdpth();
    // The list walk; an out-of-order list opens the mismatch dialog.
    Check checksteps();
    Check checkendmax();
    Check checkdelta();
    Check checkprofdur();

    // Walks the step entries and stores what the walk allows.
    halverd::steps::Walk verifysteps();
    // The direction mismatch dialog and its answer: 0 "Reorder",
    // 1 "Direction Change", 2 "Cancel".
    void confirmdir();
    void setdirchange(int choice);
    void sortascend();
    void sortdescend();
    void createdepthlist(const std::vector<double>& values);

    // The picture for the type.
    void pagediag();

    QList<QLineEdit*> wStepPos;
    QScrollArea* stepArea = nullptr;
    QLineEdit* profsEntry = nullptr;
    QLineEdit* offsetEntry = nullptr;
    QLineEdit* percentEntry = nullptr;
    QLineEdit* deltaEntry = nullptr;
    QGroupBox* stepsGroup = nullptr;
    QGroupBox* intervalGroup = nullptr;
    QGroupBox* deltaGroup = nullptr;
    QGroupBox* trackingGroup = nullptr;
    PictureLabel* diagram = nullptr;

    int wDir = 0;
    double wMaxDepth = 0.0;
    double wStartDepth = 0.0;
    double wEndDepth = 0.0;
    long long NumSteps = 0;

private:
    void steps();
    void numprofs();
    void depthchk();
    void refsondedelta();
    void fromStore();
    int type() const;
    void box(const QString& title, const QString& message);

    std::vector<double> held_;  // the out-of-order list the dialog sorts
};
