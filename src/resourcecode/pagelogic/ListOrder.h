#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace halverd {

// The order logic of the sonde's report column: a list of entries in which
// at most one is selected by a press, an anchor entry that the remove button
// acts on, and the drag step that carries a pressed entry up or down the list
// one neighbour at a time. The list widget only draws what this class holds,
// so that the rules can be tested without a display.
//
// The anchor is a position. It follows its entry when entries are inserted
// before it and when entries move past it; when the anchor entry itself is
// removed the anchor stays where it was and so names the entry that moves up
// into its place, or none when there is none.
class ListOrder {
public:
    struct Entry {
        std::string text;
        bool selected = false;
        bool operator==(const Entry&) const = default;
    };

    // Replaces every entry; nothing is selected, there is no anchor and no drag.
    void setEntries(const std::vector<std::string>& texts);

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> texts() const;
    std::size_t size() const { return entries_.size(); }

    // Inserts `texts` as one block before position `before` (at the end when
    // `before` is past it), unselected.
    void insert(std::size_t before, const std::vector<std::string>& texts);
    // Removes the entry at `index`; an index past the end changes nothing.
    void remove(std::size_t index);

    // The position of the anchor entry, or nothing when there is none.
    std::optional<std::size_t> anchor() const;
    std::optional<std::string> anchorEntry() const;
    // Removes the anchor entry and returns its text; the anchor stays at its
    // position. Nothing happens without an anchor entry.
    std::optional<std::string> removeAnchor();

    void clearSelection();
    // Selects the entry at `index` alone and makes it the anchor, as the
    // keyboard does.
    void select(std::size_t index);

    // Button 1 pressed over the entry at `index`: remembers whether it was
    // selected and where the drag starts, then selects it alone and makes it
    // the anchor.
    void press(std::size_t index);
    // Pointer moved with button 1 held, over the entry at `index`: one drag
    // step. Without an earlier press nothing happens.
    void drag(std::size_t index);

    // Moves the anchor entry one place up (-1) or down (+1), keeping its
    // selection and the anchor on it. False when there is no anchor entry or
    // it is already at that end of the list.
    bool moveAnchor(int step);

    // The drag state: where the current drag stands, and whether the pressed
    // entry was selected before the press. Unset until the first press.
    std::optional<std::size_t> curIndex() const { return curIndex_; }
    std::optional<bool> curState() const { return curState_; }

private:
    // Moves the entry at `from` to `to`; the anchor follows its entry.
    void move(std::size_t from, std::size_t to);

    std::vector<Entry> entries_;
    std::optional<std::size_t> anchor_;
    std::optional<std::size_t> curIndex_;
    std::optional<bool> curState_;
};

}  // namespace halverd
