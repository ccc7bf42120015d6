#include "pagelogic/ListOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using halverd::ListOrder;
using Texts = std::vector<std::string>;

namespace {

ListOrder abcd()
{
    ListOrder list;
    list.setEntries({"A", "B", "C", "D"});
    return list;
}

std::vector<bool> selection(const ListOrder& list)
{
    std::vector<bool> out;
    for (const auto& e : list.entries())
        out.push_back(e.selected);
    return out;
}

}  // namespace

TEST(ListOrderDrag, PressedEntryTravelsOneRowAtATime)
{
    struct Case {
        const char* name;
        std::size_t press;
        std::vector<std::size_t> motions;
        Texts order;
        std::size_t anchor;  // the pressed entry, wherever it went
    };
    const Case cases[] = {
        {"third up one row", 2, {1}, {"A", "C", "B", "D"}, 1},
        {"third down one row", 2, {3}, {"A", "B", "D", "C"}, 3},
        {"first to the bottom", 0, {1, 2, 3}, {"B", "C", "D", "A"}, 3},
        {"last to the top", 3, {2, 1, 0}, {"D", "A", "B", "C"}, 0},
        {"down and back", 1, {2, 1}, {"A", "B", "C", "D"}, 1},
        {"no move", 1, {1, 1}, {"A", "B", "C", "D"}, 1},
        {"pointer below the list", 2, {99}, {"A", "B", "D", "C"}, 3},
        // One motion that jumps rows moves only the entry under the pointer,
        // one place towards the pressed entry; the drag goes on from there.
        {"jump of three rows", 0, {3}, {"A", "B", "D", "C"}, 0},
        {"jump, then one more row", 0, {3, 2}, {"A", "B", "C", "D"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = abcd();
        list.press(c.press);
        for (auto m : c.motions)
            list.drag(m);
        EXPECT_EQ(list.texts(), c.order);
        EXPECT_EQ(list.anchor(), c.anchor);
    }
}

TEST(ListOrderDrag, SelectionFollowsTheStateBeforeThePress)
{
    // An entry that was not selected loses the press's selection as soon as
    // it is dragged.
    auto list = abcd();
    list.press(2);
    EXPECT_EQ(list.curState(), false);
    EXPECT_EQ(list.curIndex(), 2u);
    EXPECT_EQ(selection(list), (std::vector<bool>{false, false, true, false}));
    list.drag(1);
    EXPECT_EQ(selection(list), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(list.curIndex(), 1u);

    // Pressed again while selected: it keeps its selection along the way.
    list.select(1);
    list.press(1);
    EXPECT_EQ(list.curState(), true);
    list.drag(0);
    EXPECT_EQ(list.texts(), (Texts{"C", "A", "B", "D"}));
    EXPECT_EQ(selection(list), (std::vector<bool>{true, false, false, false}));

    // A crossed neighbour keeps its own selection in its new place.
    list.setEntries({"A", "B", "C"});
    list.select(0);
    list.press(2);  // single selection: the press clears A
    list.drag(1);
    EXPECT_EQ(list.texts(), (Texts{"A", "C", "B"}));
    EXPECT_EQ(selection(list), (std::vector<bool>{false, false, false}));
}

TEST(ListOrderDrag, NothingBeforeTheFirstPress)
{
    auto list = abcd();
    EXPECT_FALSE(list.curIndex());
    EXPECT_FALSE(list.curState());
    list.drag(0);
    EXPECT_EQ(list.texts(), (Texts{"A", "B", "C", "D"}));
    ListOrder empty;
    empty.press(0);
    empty.drag(0);
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_FALSE(empty.anchor());
}

TEST(ListOrderAnchor, InsertRemoveAndKeyboardMoves)
{
    auto list = abcd();
    EXPECT_FALSE(list.anchorEntry());  // no press yet
    EXPECT_FALSE(list.removeAnchor());
    list.press(1);
    list.insert(0, {"X", "Y"});  // before the anchor: it follows B
    EXPECT_EQ(list.anchorEntry(), "B");
    list.insert(99, {"Z"});  // after it, at the end
    EXPECT_EQ(list.texts(), (Texts{"X", "Y", "A", "B", "C", "D", "Z"}));
    EXPECT_EQ(list.anchorEntry(), "B");

    // Removing the anchor entry leaves the anchor on the entry that moves up.
    EXPECT_EQ(list.removeAnchor(), "B");
    EXPECT_EQ(list.anchorEntry(), "C");
    list.remove(0);  // above the anchor: it follows C
    EXPECT_EQ(list.anchorEntry(), "C");

    // Alt+Up / Alt+Down: the anchor entry moves and the anchor with it.
    list.select(1);  // A
    EXPECT_TRUE(list.moveAnchor(+1));
    EXPECT_EQ(list.texts(), (Texts{"Y", "C", "A", "D", "Z"}));
    EXPECT_EQ(list.anchorEntry(), "A");
    EXPECT_TRUE(list.entries()[2].selected);
    EXPECT_TRUE(list.moveAnchor(-1));
    EXPECT_TRUE(list.moveAnchor(-1));
    EXPECT_FALSE(list.moveAnchor(-1));  // already at the top
    EXPECT_EQ(list.texts(), (Texts{"A", "Y", "C", "D", "Z"}));

    // The last entry removed: no anchor entry, and nothing to remove.
    list.select(4);
    EXPECT_EQ(list.removeAnchor(), "Z");
    EXPECT_FALSE(list.anchorEntry());
    EXPECT_FALSE(list.moveAnchor(+1));
    EXPECT_FALSE(list.removeAnchor());
    EXPECT_EQ(list.size(), 4u);
}
