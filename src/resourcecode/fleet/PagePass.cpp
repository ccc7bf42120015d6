#include "fleet/PagePass.h"

#include "pagelogic/ConstStepsLogic.h"
#include "pagelogic/CustomProgramLogic.h"
#include "pagelogic/DepthLogic.h"
#include "pagelogic/GOESLogic.h"
#include "pagelogic/METLogic.h"
#include "pagelogic/MovementLogic.h"
#include "pagelogic/PageOrder.h"
#include "fleet/PassBoxes.h"
#include "pagelogic/SondeParamsLogic.h"
#include "pagelogic/SondeSetup.h"
#include "pagelogic/SpCommsLogic.h"
#include "pagelogic/StartLogic.h"
#include "pagelogic/Steps.h"
#include "pagelogic/TimesLogic.h"
#include "pagelogic/UserStepsLogic.h"

namespace halverd::pagepass {

namespace {

// "Next >" of page `page` with what it shows for the stored values, after
// what the page does to the store as it is built: the page it leads to, or
// nothing when the press ends on it.
pagelogic::NextPage pressNext(WizState& state, int page, const PassOptions& options, PassBoxes& boxes)
{
    switch (page) {
    case Pages::Start: {
        pagelogic::storeLocation(state, options.location);
        auto shown = pagelogic::startShown(state, options.version);
        return pagelogic::startNext(state, shown, boxes);
    }
    case Pages::Depth: {
        const auto shown = pagelogic::depthShown(state);
        pagelogic::storeCableRow(state, shown.cableRow);
        return pagelogic::depthNext(state, shown, boxes);
    }
    case Pages::Movement:
        pagelogic::buildMovement(state);
        return pagelogic::movementNext(state, pagelogic::movementShown(state), boxes);
    case Pages::ConstSteps:
        steps::takeStoredDirection(state);
        return pagelogic::constStepsNext(state, pagelogic::constStepsShown(state), boxes);
    case Pages::UserSteps: {
        steps::takeStoredDirection(state);
        auto shown = pagelogic::userStepsShown(state);
        return pagelogic::userStepsNext(state, shown, boxes);
    }
    case Pages::SondeParams:
        sondesetup::chooseCatalogue(state);
        return pagelogic::sondeParamsNext(state, pagelogic::sondeParamsShown(state), boxes);
    case Pages::Times:
        return pagelogic::timesNext(state, pagelogic::timesShown(state), boxes);
    case Pages::MET: {
        const auto shown = pagelogic::metShown(state, pagelogic::customProgramMenu(pagelogic::customProgramList(state)));
        pagelogic::buildMet(state, shown);
        return pagelogic::metNext(state, shown, boxes);
    }
    case Pages::SpComms: {
        auto shown = pagelogic::spCommsShown(state, pagelogic::customProgramMenu(pagelogic::customProgramList(state)));
        shown.createMap = options.createMap;
        return pagelogic::spCommsNext(state, shown, boxes);
    }
    case Pages::GOES:
        return pagelogic::goesNext(state, pagelogic::goesShown(state), boxes);
    default:
        return std::nullopt;
    }
}

} // namespace

void passPages(WizState& state, const PassOptions& options, const NoticeSink& notice)
{
    for (int page = Pages::Start; page != Pages::Review;) {
        // Named as the engineer sees the page: by the title it shows.
        PassBoxes boxes(std::string(pageorder::pageTitle(page)), notice);
        const auto next = pressNext(state, page, options, boxes);
        if (!next || *next == 0)
            boxes.refuseEndedPress();
        page = *next;
    }
}

} // namespace halverd::pagepass
