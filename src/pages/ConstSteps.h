#pragma once

#include "PageFrm.h"

// PLACEHOLDER: the constant distance steps page (steps a constant distance apart). Its content comes
// later; for now it only shows its title, so that the Movement page has a
// page to move on to. "Next >" stays disabled.
class ConstSteps : public PageFrm {
    Q_OBJECT
public:
    ConstSteps(QWidget* parent, HalverdApp& controller);

    void nav() override;
    void updatevars() override;
};
