#include "pagelogic/PageOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace halverd;

namespace {

// The run states that decide a route: the step type and whether GOES follows
// the communications page.
std::vector<WizState> routeStates()
{
    std::vector<WizState> states;
    for (int stepType : {0, 1})
        for (bool goes : {false, true}) {
            WizState state;
            state.vars.StepType = stepType;
            state.vars.hasGOES = goes;
            states.push_back(state);
        }
    return states;
}

// Where the table puts page `number`: its index, or -1.
int indexOf(int number)
{
    const auto rows = pageorder::pages();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].number == number)
            return int(i);
    return -1;
}

// Each row is complete: a number, a name and a title of its own, a next-page
// rule that lands on a later page of the table (the end after the last page
// only) for every route, and a press for every page but the last, where
// "Finish" is pressed.
TEST(PageOrder, EveryRowIsCompleteAndLeadsOnwardInTheTablesOrder)
{
    const auto rows = pageorder::pages();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(pageorder::firstPage(), rows.front().number);
    std::set<int> numbers;
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(std::string(row.name));
        EXPECT_GT(row.number, 0);
        EXPECT_TRUE(numbers.insert(row.number).second) << "number taken twice";
        EXPECT_FALSE(row.name.empty());
        EXPECT_TRUE(names.insert(row.name).second) << "name taken twice";
        EXPECT_FALSE(row.title.empty());
        ASSERT_NE(row.after, nullptr);
        const bool last = i + 1 == rows.size();
        EXPECT_EQ(row.pass == nullptr, last);
        for (const auto& state : routeStates()) {
            const int next = row.after(state);
            if (last)
                EXPECT_EQ(next, 0);
            else
                EXPECT_GT(indexOf(next), int(i)) << "leads to " << next;
            EXPECT_EQ(pageorder::pageAfter(state, row.number), next);
        }
        EXPECT_EQ(pageorder::pageName(row.number), row.name);
        EXPECT_EQ(pageorder::pageTitle(row.number), row.title);
    }
}

TEST(PageOrder, ANumberThatIsNoPageHasNoRow)
{
    const WizState state;
    for (int number : {0, -1, 2, 99}) {
        EXPECT_EQ(pageorder::findPage(number), nullptr);
        EXPECT_EQ(pageorder::pageName(number), "");
        EXPECT_EQ(pageorder::pageTitle(number), "");
        EXPECT_EQ(pageorder::pageAfter(state, number), 0);
    }
}

// The routes "Next >" takes from the first page, by step type and GOES; every
// page of the table is on one of them.
TEST(PageOrder, RoutesFollowTheStepTypeAndGOES)
{
    struct Route {
        int stepType;
        bool goes;
        std::vector<int> pages;
    };
    const std::vector<Route> routes{
        {0,
         false,
         {Pages::Start, Pages::Depth, Pages::Movement, Pages::ConstSteps, Pages::SondeParams, Pages::Times, Pages::MET,
          Pages::SpComms, Pages::Review}},
        {1,
         false,
         {Pages::Start, Pages::Depth, Pages::Movement, Pages::UserSteps, Pages::SondeParams, Pages::Times, Pages::MET,
          Pages::SpComms, Pages::Review}},
        {0,
         true,
         {Pages::Start, Pages::Depth, Pages::Movement, Pages::ConstSteps, Pages::SondeParams, Pages::Times, Pages::MET,
          Pages::SpComms, Pages::GOES, Pages::Review}},
        {1,
         true,
         {Pages::Start, Pages::Depth, Pages::Movement, Pages::UserSteps, Pages::SondeParams, Pages::Times, Pages::MET,
          Pages::SpComms, Pages::GOES, Pages::Review}},
    };
    std::set<int> reached;
    for (const auto& route : routes) {
        WizState state;
        state.vars.StepType = route.stepType;
        state.vars.hasGOES = route.goes;
        std::vector<int> walked;
        for (int page = pageorder::firstPage(); page != 0 && walked.size() <= pageorder::pages().size();
             page = pageorder::pageAfter(state, page))
            walked.push_back(page);
        EXPECT_EQ(walked, route.pages) << "step type " << route.stepType << ", GOES " << route.goes;
        reached.insert(walked.begin(), walked.end());
    }
    for (const auto& row : pageorder::pages())
        EXPECT_TRUE(reached.count(row.number)) << row.name << " is on no route";
}

}  // namespace
