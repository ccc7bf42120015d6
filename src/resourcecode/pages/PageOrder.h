#pragma once

#include "WizDefs.h"

#include <array>
#include <string_view>

// The wizard's pages in their order, and which page follows which: the one
// table the window, `halverd regenerate` and the tests go by.
namespace halverd::pageorder {

struct PageRow {
    int number;             // the page's number in Pages
    std::string_view name;  // as refusals name the page
};

inline constexpr std::array<PageRow, 11> PAGES{{
    {Pages::Start, "Start"},
    {Pages::Depth, "General Information"},
    {Pages::Movement, "Movement"},
    {Pages::ConstSteps, "Constant-distance steps"},
    {Pages::UserSteps, "User-defined steps"},
    {Pages::SondeParams, "Sonde Parameters"},
    {Pages::Times, "Sampling Times"},
    {Pages::MET, "Meteorological"},
    {Pages::SpComms, "Specialized Communications"},
    {Pages::GOES, "GOES"},
    {Pages::Review, "Review"},
}};

// The name of page `number`, or "" for a number that is no page.
std::string_view pageName(int number);

// The page that "Next >" of page `number` leads to once its checks passed and
// its writes are made, from the run state they left: the steps page of the
// step type after Movement, GOES after the communications page when GOES is
// chosen, Review after the last page. 0 after Review and for no page.
int pageAfter(const WizState& state, int number);

} // namespace halverd::pageorder
