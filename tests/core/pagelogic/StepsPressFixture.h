#pragma once

#include "core/pagelogic/RecordingBoxes.h"
#include "pagelogic/Steps.h"
#include "store/WizDefs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halverd::testing {

// The store and the boxes of one press of a steps page, written as the
// pages' tables write them: "key=value;..." for the store (a key of
// PROFILERDEFS, else of WIZARDDEFS; "M" is ProfDur_NoStabDly of Vars), and an
// expected box ending in "*" is a prefix of the box shown.

inline std::vector<std::pair<std::string, std::string>> keyValues(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start < text.size()) {
        auto semi = text.find(';', start);
        const std::string pair = text.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            out.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
        }
        if (semi == std::string::npos)
            break;
        start = semi + 1;
    }
    return out;
}

// A steps page's station: its type, datum and direction, then `store`; the
// direction as the page takes it when it is shown.
inline void stepsStation(WizState& state, int type, int datum, int dir, const std::string& store)
{
    state.PROFILERDEFS.set("PFL_BottomDepthType", std::to_string(type));
    state.PROFILERDEFS.set("PFL_DatumRefType", std::to_string(datum));
    state.PROFILERDEFS.set("PFL_Direction", std::to_string(dir));
    state.vars.BotDepthType = type;
    state.vars.hasDatum = datum;
    for (const auto& [key, value] : keyValues(store))
        (state.PROFILERDEFS.contains(key) ? state.PROFILERDEFS : state.WIZARDDEFS).set(key, value);
    steps::takeStoredDirection(state);
}

inline std::string storedValue(const WizState& state, const std::string& key)
{
    if (key == "M")
        return std::to_string(state.vars.ProfDur_NoStabDly);
    if (auto v = state.PROFILERDEFS.find(key))
        return *v;
    return state.WIZARDDEFS.at(key);
}

inline void expectStore(const WizState& state, const std::string& after)
{
    for (const auto& [key, value] : keyValues(after))
        EXPECT_EQ(storedValue(state, key), value) << key;
}

inline void expectBoxes(const RecordingBoxes& boxes, const std::vector<std::string>& expected)
{
    ASSERT_EQ(boxes.shown.size(), expected.size()) << (boxes.shown.empty() ? "" : boxes.shown.front());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& e = expected[i];
        if (!e.empty() && e.back() == '*')
            EXPECT_EQ(boxes.shown[i].substr(0, e.size() - 1), e.substr(0, e.size() - 1)) << boxes.shown[i];
        else
            EXPECT_EQ(boxes.shown[i], e);
    }
    EXPECT_TRUE(boxes.unanswered.empty()) << boxes.unanswered.front();
    EXPECT_EQ(boxes.pending(), 0u) << "answers left unused";
}

// What one press left, against a row of a steps page's table (its `boxes`,
// `after` and `movesOn`): the boxes shown, the store, and whether "Next >"
// went on to the Sonde parameters page or stayed.
template <class Case>
void expectPress(const Case& c, const WizState& state, const RecordingBoxes& boxes, const std::optional<int>& next)
{
    expectBoxes(boxes, c.boxes);
    expectStore(state, c.after);
    if (c.movesOn)
        EXPECT_EQ(next, std::optional<int>(Pages::SondeParams));
    else
        EXPECT_EQ(next, std::nullopt);
}

}  // namespace halverd::testing
