#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace halverd {

// A dictionary of text keys to text values that remembers the order in which
// keys were first inserted. That order is the line order of the station file,
// so it is part of the file format: setting a present key replaces its value in
// place, a new key goes to the end, and nothing is ever removed.
class OrderedDict {
public:
    using Entry = std::pair<std::string, std::string>;

    OrderedDict() = default;
    OrderedDict(std::initializer_list<Entry> entries)
    {
        for (const auto& e : entries)
            set(e.first, e.second);
    }

    void set(const std::string& key, const std::string& value)
    {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = value;
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, value);
    }

    // Sets the pairs one after the other, in the given order.
    void setAll(const std::vector<Entry>& pairs)
    {
        for (const auto& p : pairs)
            set(p.first, p.second);
    }

    bool contains(const std::string& key) const { return index_.count(key) != 0; }

    // The value of a key, or nothing when the key is absent.
    std::optional<std::string> find(const std::string& key) const
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return std::nullopt;
        return entries_[it->second].second;
    }

    // The value of a key that the caller knows is present (a default key).
    // Asking for an absent key is a programming error, not an empty answer:
    // it throws std::out_of_range naming the key. A key that may be absent
    // is read with find or contains.
    const std::string& at(const std::string& key) const
    {
        auto it = index_.find(key);
        if (it == index_.end())
            throw std::out_of_range("OrderedDict: no key \"" + key + "\"");
        return entries_[it->second].second;
    }

    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    std::vector<std::string> keys() const
    {
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const auto& e : entries_)
            out.push_back(e.first);
        return out;
    }

    bool operator==(const OrderedDict& other) const { return entries_ == other.entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace halverd
