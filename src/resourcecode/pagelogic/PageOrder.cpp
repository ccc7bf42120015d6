/*
 * Holds the wizard's page sequence as one constant table and answers lookups in it by page number.
 * Where a row has a pass function, it makes any store changes the page needs, gathers the values
 * the page would show and hands them to that page's Next logic. sondeParamsNext and spCommsNext
 * come back here through pageAfter, which runs the row's after function on the state they have
 * just written. Preparation has to come before the shown values are gathered, because both work on
 * the same WizState.
 */
#include "pagelogic/PageOrder.h"

#include "pagelogic/ConstStepsLogic.h"
#include "pagelogic/CustomProgramLogic.h"
#include "pagelogic/DepthLogic.h"
#include "pagelogic/GOESLogic.h"
#include "pagelogic/METLogic.h"
#include "pagelogic/MovementLogic.h"
#include "pagelogic/SondeParamsLogic.h"
#include "pagelogic/SondeSetup.h"
#include "pagelogic/SpCommsLogic.h"
#include "pagelogic/StartLogic.h"
#include "pagelogic/Steps.h"
#include "pagelogic/TimesLogic.h"
#include "pagelogic/UserStepsLogic.h"

#include <array>

namespace halverd::pageorder {

namespace {

using pagelogic::Boxes;
using pagelogic::NextPage;

// The row count is part of the type. A twelfth row does not compile until the count is raised,
// while a removed row would leave a zeroed one at the end, with number 0 and a null after pointer.
// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// PageRow.
const std::array<PageRow, 11> PAGES{{
    {Pages::Start, "Start", "Welcome to the Vantrel Halverd", [](const WizState&) { return Pages::Depth; },
     [](WizState& state, const PassOptions& options, Boxes& boxes) -> NextPage {
         pagelogic::storeLocation(state, options.location);
         auto shown = pagelogic::startShown(state, options.version);
         return pagelogic::startNext(state, shown, boxes);
     }},
    {Pages::Depth, "General Information", "Profiler General Information",
     [](const WizState&) { return Pages::Movement; },
     [](WizState& state, const PassOptions&, Boxes& boxes) -> NextPage {
         const auto shown = pagelogic::depthShown(state);
         // The cable row is taken from the shown values, so this store write can only come after
         // depthShown.
         pagelogic::storeCableRow(state, shown.cableRow);
         return pagelogic::depthNext(state, shown, boxes);
     }},
    {Pages::Movement, "Movement", "Profiling Movement Setup",
     [](const WizState& state) {
         // Every step type other than UserDefined goes to the constant-distance page, so a new
         // StepType would land there too unless it gets its own case.
         return state.vars.StepType == wizdefs::StepType::UserDefined ? Pages::UserSteps : Pages::ConstSteps;
     },
     [](WizState& state, const PassOptions&, Boxes& boxes) -> NextPage {
         // Kept as a statement of its own so that the store is built before movementShown reads it
         // for the call below.
         pagelogic::buildMovement(state);
         return pagelogic::movementNext(state, pagelogic::movementShown(state), boxes);
     }},
    {Pages::ConstSteps, "Constant-distance steps", "Study Information",
     [](const WizState&) { return Pages::SondeParams; },
     [](WizState& state, const PassOptions&, Boxes& boxes) -> NextPage {
         steps::takeStoredDirection(state);
         return pagelogic::constStepsNext(state, pagelogic::constStepsShown(state), boxes);
     }},
    {Pages::UserSteps, "User-defined steps", "Study Information", [](const WizState&) { return Pages::SondeParams; },
     [](WizState& state, const PassOptions&, Boxes& boxes) -> NextPage {
         steps::takeStoredDirection(state);
         auto shown = pagelogic::userStepsShown(state);
         return pagelogic::userStepsNext(state, shown, boxes);
     }},
    {Pages::SondeParams, "Sonde Parameters", "Sonde Parameters", [](const WizState&) { return Pages::Times; },
     [](WizState& state, const PassOptions&, Boxes& boxes) -> NextPage {
         // Must run first: sondeParamsShown looks up the stored IDs in SONDEPARAMS, and with an
         // empty catalogue each of them would show as unknown and the press would be refused.
         sondesetup::chooseCatalogue(state);
         return pagelogic::sondeParamsNext(state, pagelogic::sondeParamsShown(state), boxes);
     }},
    {Pages::Times, "Sampling Times", "Additional Information", [](const WizState&) { return Pages::MET; },
     [](WizState& state, const PassOptions&, Boxes& boxes) -> NextPage {
         return pagelogic::timesNext(state, pagelogic::timesShown(state), boxes);
     }},
    {Pages::MET, "Meteorological", "Met Sensors", [](const WizState&) { return Pages::SpComms; },
     [](WizState& state, const PassOptions&, Boxes& boxes) -> NextPage {
         const auto shown =
             pagelogic::metShown(state, pagelogic::customProgramMenu(pagelogic::customProgramList(state)));
         // buildMet and metNext get the same shown values, so these are gathered once, before
         // buildMet changes the store.
         pagelogic::buildMet(state, shown);
         return pagelogic::metNext(state, shown, boxes);
     }},
    {Pages::SpComms, "Specialized Communications", "Specialized Output Communications",
     [](const WizState& state) { return state.vars.hasGOES ? Pages::GOES : Pages::Review; },
     [](WizState& state, const PassOptions& options, Boxes& boxes) -> NextPage {
         auto shown = pagelogic::spCommsShown(state, pagelogic::customProgramMenu(pagelogic::customProgramList(state)));
         // spCommsShown does not set createMap from the store, so the choice comes from the
         // options. The variable is not const because spCommsNext completes commMode in place.
         shown.createMap = options.createMap;
         return pagelogic::spCommsNext(state, shown, boxes);
     }},
    {Pages::GOES, "GOES", "GOES Information", [](const WizState&) { return Pages::Review; },
     [](WizState& state, const PassOptions&, Boxes& boxes) -> NextPage {
         return pagelogic::goesNext(state, pagelogic::goesShown(state), boxes);
     }},
    {Pages::Review, "Review", "Review", [](const WizState&) { return 0; }, nullptr},
}};

}  // namespace

std::span<const PageRow> pages()
{
    return PAGES;
}

const PageRow* findPage(int number)
{
    // The first match wins, so a second row with the same number would never be found.
    for (const auto& row : PAGES)
        if (row.number == number)
            return &row;
    return nullptr;
}

int firstPage()
{
    return PAGES.front().number;
}

std::string_view pageName(int number)
{
    const PageRow* row = findPage(number);
    return row ? row->name : std::string_view();
}

std::string_view pageTitle(int number)
{
    const PageRow* row = findPage(number);
    return row ? row->title : std::string_view();
}

int pageAfter(const WizState& state, int number)
{
    const PageRow* row = findPage(number);
    // 0 is the answer both for Review and for a number that is no page; a caller that must tell
    // them apart needs findPage.
    return row ? row->after(state) : 0;
}

}  // namespace halverd::pageorder
