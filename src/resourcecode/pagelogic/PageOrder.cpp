#include "pagelogic/PageOrder.h"

namespace halverd::pageorder {

std::string_view pageName(int number)
{
    for (const auto& row : PAGES)
        if (row.number == number)
            return row.name;
    return {};
}

std::string_view pageTitle(int number)
{
    for (const auto& row : PAGES)
        if (row.number == number)
            return row.title;
    return {};
}

int pageAfter(const WizState& state, int number)
{
    switch (number) {
    case Pages::Start:
        return Pages::Depth;
    case Pages::Depth:
        return Pages::Movement;
    case Pages::Movement:
        return state.vars.StepType == wizdefs::StepType::UserDefined ? Pages::UserSteps : Pages::ConstSteps;
    case Pages::ConstSteps:
    case Pages::UserSteps:
        return Pages::SondeParams;
    case Pages::SondeParams:
        return Pages::Times;
    case Pages::Times:
        return Pages::MET;
    case Pages::MET:
        return Pages::SpComms;
    case Pages::SpComms:
        return state.vars.hasGOES ? Pages::GOES : Pages::Review;
    case Pages::GOES:
        return Pages::Review;
    default:
        return 0;
    }
}

} // namespace halverd::pageorder
