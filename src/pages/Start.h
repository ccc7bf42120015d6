#pragma once
#include "PageFrm.h"
class Start : public PageFrm {
    Q_OBJECT
public:
    Start(QWidget* parent, HalverdApp& controller);
};
