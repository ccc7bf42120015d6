#pragma once

#include "PageFrm.h"

// PLACEHOLDER: the user defined steps page (steps at depths the user lists). Its content comes
// later; for now it only shows its title, so that the Movement page has a
// page to move on to. "Next >" stays disabled.
class UserSteps : public PageFrm {
    Q_OBJECT
public:
    UserSteps(QWidget* parent, HalverdApp& controller);

    void nav() override;
    void updatevars() override;
};
