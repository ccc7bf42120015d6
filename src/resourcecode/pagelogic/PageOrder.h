#pragma once

#include "store/WizDefs.h"

#include <array>
#include <string_view>

// The wizard's pages in their order, and which page follows which: the one
// table the window, `halverd regenerate` and the tests go by.
namespace halverd::pageorder {

struct PageRow {
    int number;              // the page's number in Pages
    std::string_view name;   // the page's name in the code and the tests
    std::string_view title;  // the title the engineer sees on the page; messages name the page by it
};

inline constexpr std::array<PageRow, 11> PAGES{{
    {Pages::Start, "Start", "Welcome to the Vantrel Halverd"},
    {Pages::Depth, "General Information", "Profiler General Information"},
    {Pages::Movement, "Movement", "Profiling Movement Setup"},
    {Pages::ConstSteps, "Constant-distance steps", "Study Information"},
    {Pages::UserSteps, "User-defined steps", "Study Information"},
    {Pages::SondeParams, "Sonde Parameters", "Sonde Parameters"},
    {Pages::Times, "Sampling Times", "Additional Information"},
    {Pages::MET, "Meteorological", "Met Sensors"},
    {Pages::SpComms, "Specialized Communications", "Specialized Output Communications"},
    {Pages::GOES, "GOES", "GOES Information"},
    {Pages::Review, "Review", "Review"},
}};

// The name of page `number`, or "" for a number that is no page.
std::string_view pageName(int number);

// The title page `number` shows, or "" for a number that is no page.
std::string_view pageTitle(int number);

// The page that "Next >" of page `number` leads to once its checks passed and
// its writes are made, from the run state they left: the steps page of the
// step type after Movement, GOES after the communications page when GOES is
// chosen, Review after the last page. 0 after Review and for no page.
int pageAfter(const WizState& state, int number);

} // namespace halverd::pageorder
