#include "Start.h"
Start::Start(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = 1;
}
