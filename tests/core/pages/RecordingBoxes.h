#pragma once

#include "PageBoxes.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace halverd::testing {

// The boxes of a press without a window: each box is recorded as
// "title: message", questions are answered from a queue. A question nobody
// queued an answer for fails the test (and is answered No), so an unexpected
// box cannot pass unseen.
class RecordingBoxes final : public pagelogic::Boxes {
public:
    RecordingBoxes() = default;
    explicit RecordingBoxes(std::vector<bool> queued) : answers(queued.begin(), queued.end()) {}

    void error(const std::string& title, const std::string& message) override { record(title, message); }
    void warning(const std::string& title, const std::string& message) override { record(title, message); }
    bool askOkCancel(const std::string& title, const std::string& message) override
    {
        record(title, message);
        return answer();
    }
    bool askYesNo(const std::string& title, const std::string& message) override
    {
        record(title, message);
        return answer();
    }
    std::optional<int> askChoice(const std::string& title, const std::string& message,
                                 const std::vector<std::string>&) override
    {
        record(title, message);
        if (choices.empty()) {
            ADD_FAILURE() << "unexpected question: " << title;
            return std::nullopt;
        }
        auto c = choices.front();
        choices.pop_front();
        return c;
    }

    std::vector<std::string> shown;
    std::deque<bool> answers;
    std::deque<std::optional<int>> choices;

private:
    void record(const std::string& title, const std::string& message) { shown.push_back(title + ": " + message); }
    bool answer()
    {
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << shown.back();
            return false;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace halverd::testing
