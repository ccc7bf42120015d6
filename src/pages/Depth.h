#pragma once

#include "app/PageFrm.h"
#include "pagelogic/DepthLogic.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The General information page: how the station finds the bottom depth, how
// the profile steps are given and how long the winch cable is. The two types
// go into the store the moment they are clicked; they decide which site
// fields the Movement page asks for and which steps page follows it. The
// cable length bounds the park depth and the profile depths.
class Depth : public PageFrm {
    Q_OBJECT
public:
    Depth(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;
    QWidget* fieldWidget(halverd::pagelogic::FieldId field) const override;

private:
    // Radio button actions: write the choice to the store at once.
    void setbotdepthtype(int type);
    void setsteptype(int type);
    void setcablelength();

    QButtonGroup* bottype = nullptr;
    QButtonGroup* steptype = nullptr;
    QButtonGroup* length = nullptr;
    QLineEdit* customLength = nullptr;

    QGroupBox* buildBottomGroup(const halverd::pagelogic::DepthShown& shown);
    QGroupBox* buildStepGroup(const halverd::pagelogic::DepthShown& shown);
    QGroupBox* buildLengthGroup(const halverd::pagelogic::DepthShown& shown);
    QRadioButton* addChoice(QButtonGroup* group, QWidget* parent, const QString& label, int id, const char* name);

    // The chosen row of the cable lengths. It may be a row without a visible
    // button (15 or 30 meters from an older station file), or -1 when the
    // store held no row at all and the user has not chosen yet.
    int cableChoice_ = -1;
};
