/*
 * Keeps a list of entries and corrects the remembered positions as the entries shift. insert,
 * remove and move each adjust the anchor themselves, while the drag position is only brought back
 * into range by the next drag. A drag needs an earlier press, which records the selection that
 * drag gives back to the pressed entry.
 */
#include "pagelogic/ListOrder.h"

#include <algorithm>

namespace halverd {

void ListOrder::setEntries(const std::vector<std::string>& texts)
{
    entries_.clear();
    for (const auto& t : texts)
        entries_.push_back({t, false});
    anchor_.reset();
    curIndex_.reset();
    curState_.reset();
}

std::vector<std::string> ListOrder::texts() const
{
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_)
        out.push_back(e.text);
    return out;
}

void ListOrder::insert(std::size_t before, const std::vector<std::string>& texts)
{
    before = std::min(before, entries_.size());
    std::vector<Entry> block;
    for (const auto& t : texts)
        block.push_back({t, false});
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(before), block.begin(), block.end());
    // An anchor at the insertion point shifts too, as its entry is pushed down: anchor 2 with
    // three texts inserted before 2 becomes 5.
    if (anchor_ && *anchor_ >= before)
        *anchor_ += texts.size();
}

void ListOrder::remove(std::size_t index)
{
    if (index >= entries_.size())
        return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // An anchor below the removed entry moves up with its entry; the anchor
    // of the removed entry itself stays where it is.
    if (anchor_ && *anchor_ > index)
        --*anchor_;
}

std::optional<std::size_t> ListOrder::anchor() const
{
    // Removing the last entry while it is the anchor leaves anchor_ equal to the size, which
    // counts as no anchor.
    if (anchor_ && *anchor_ < entries_.size())
        return anchor_;
    return std::nullopt;
}

std::optional<std::string> ListOrder::anchorEntry() const
{
    auto a = anchor();
    if (!a)
        return std::nullopt;
    return entries_[*a].text;
}

std::optional<std::string> ListOrder::removeAnchor()
{
    auto a = anchor();
    if (!a)
        return std::nullopt;
    // Copied before the entry is erased. Repeated calls take the following entries in turn: A B C
    // with the anchor at 1 gives B, then C, then nothing.
    std::string text = entries_[*a].text;
    remove(*a);
    return text;
}

void ListOrder::clearSelection()
{
    for (auto& e : entries_)
        e.selected = false;
}

void ListOrder::select(std::size_t index)
{
    if (index >= entries_.size())
        return;
    clearSelection();
    entries_[index].selected = true;
    anchor_ = index;
}

void ListOrder::press(std::size_t index)
{
    if (index >= entries_.size())
        return;
    // Read before select, which would set it to true.
    curState_ = entries_[index].selected;
    curIndex_ = index;
    select(index);
}

void ListOrder::drag(std::size_t i)
{
    if (!curIndex_ || !curState_ || entries_.empty())
        return;
    i = std::min(i, entries_.size() - 1);
    const std::size_t cur = std::min(*curIndex_, entries_.size() - 1);
    // The pressed entry keeps the selection it had before the press: an
    // entry that was not selected loses what the press gave it.
    entries_[cur].selected = *curState_;
    if (i == cur) {
        curIndex_ = cur;
        return;
    }
    // The entry under the pointer takes one place towards the pressed one.
    move(i, i < cur ? i + 1 : i - 1);
    // After a step to a neighbour this is the pressed entry's new place: in A B C pressed at 1,
    // the pointer over 2 calls move(2, 1), giving A C B with B at 2.
    curIndex_ = i;
}

bool ListOrder::moveAnchor(int step)
{
    auto a = anchor();
    if (!a || (step < 0 && *a == 0) || (step > 0 && *a + 1 >= entries_.size()) || step == 0)
        return false;
    move(*a, step < 0 ? *a - 1 : *a + 1);
    return true;
}

void ListOrder::move(std::size_t from, std::size_t to)
{
    if (from == to || from >= entries_.size() || to >= entries_.size())
        return;
    // `to` is the place in the finished list, so it needs no correction after the erase: move(0,
    // 2) on A B C D leaves B C D, then B C A D. An anchor on C goes from 2 to 1.
    Entry e = entries_[from];
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(from));
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(to), e);
    if (!anchor_ || *anchor_ >= entries_.size())
        return;
    std::size_t& a = *anchor_;
    if (a == from)
        a = to;
    else if (from < a && a <= to)
        --a;
    else if (to <= a && a < from)
        ++a;
}

}  // namespace halverd
