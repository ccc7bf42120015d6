#include "PageCatalog.h"

#include "ConstSteps.h"
#include "Depth.h"
#include "GOES.h"
#include "MET.h"
#include "Movement.h"
#include "Review.h"
#include "SondeParams.h"
#include "SpComms.h"
#include "Start.h"
#include "Times.h"
#include "UserSteps.h"
#include "WizDefs.h"

PageFrm* makePage(int number, QWidget* parent, HalverdApp& controller)
{
    using halverd::Pages;
    switch (number) {
    case Pages::Start:
        return new Start(parent, controller);
    case Pages::Depth:
        return new Depth(parent, controller);
    case Pages::Movement:
        return new Movement(parent, controller);
    case Pages::ConstSteps:
        return new ConstSteps(parent, controller);
    case Pages::UserSteps:
        return new UserSteps(parent, controller);
    case Pages::SondeParams:
        return new SondeParams(parent, controller);
    case Pages::Times:
        return new Times(parent, controller);
    case Pages::MET:
        return new MET(parent, controller);
    case Pages::SpComms:
        return new SpComms(parent, controller);
    case Pages::GOES:
        return new GOES(parent, controller);
    case Pages::Review:
        return new Review(parent, controller);
    default:
        return nullptr;
    }
}
