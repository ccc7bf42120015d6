#pragma once

#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// The wizard's pages in their order: the one table the window, `halverd
// regenerate` and the tests go by. A page is one row: its number, its names,
// the page its "Next >" leads to and what that press does without the window.
// The widgets of each page are made by the page catalogue of the window,
// which follows this table row for row.
namespace halverd::pageorder {

// What the pages take from elsewhere than the store when "Next >" is pressed
// without the window.
struct PassOptions {
    std::filesystem::path location;  // the station file
    std::string version;             // the profile code version
    bool createMap = false;          // "Create Register Map" of the communications page
};

struct PageRow {
    int number;              // the page's number in Pages, which drafts store: never reused
    std::string_view name;   // the page's name in the code and the tests
    std::string_view title;  // the title the engineer sees on the page; messages name the page by it
    // The page "Next >" leads to once the page's checks passed and its
    // writes are made, from the run state they left; 0 for none (the press
    // on the last page is "Finish").
    int (*after)(const WizState& state);
    // "Next >" of the page with what it shows for the stored values, after
    // what the page does to the store as it is built: where the press leads,
    // or nothing when it ends on the page. Null on the last page, whose
    // press is "Finish" and no page logic.
    pagelogic::NextPage (*pass)(WizState& state, const PassOptions& options, pagelogic::Boxes& boxes);
};

// Every page, the first shown first.
std::span<const PageRow> pages();

// The row of page `number`, or null for a number that is no page.
const PageRow* findPage(int number);

// The page the wizard opens on.
int firstPage();

// The name of page `number`, or "" for a number that is no page.
std::string_view pageName(int number);

// The title page `number` shows, or "" for a number that is no page.
std::string_view pageTitle(int number);

// The page that "Next >" of page `number` leads to once its checks passed and
// its writes are made, from the run state they left: the steps page of the
// step type after Movement, GOES after the communications page when GOES is
// chosen, Review after the last page. 0 after Review and for no page.
int pageAfter(const WizState& state, int number);

}  // namespace halverd::pageorder
