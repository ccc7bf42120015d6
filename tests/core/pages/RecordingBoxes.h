#pragma once

#include "PageBoxes.h"

#include <deque>
#include <string>
#include <vector>

namespace halverd::testing {

// The boxes of a press without a window: each box is recorded as "title:
// message", and each question takes the next answer of the queue. A question
// with no answer left is recorded as such and answered "Cancel"/"No", so that
// a question nobody expected fails the test instead of passing silently.
class RecordingBoxes final : public pagelogic::Boxes {
public:
    std::vector<std::string> shown;
    std::deque<bool> answers;

    void error(const std::string& title, const std::string& message) override { record(title, message); }
    void warning(const std::string& title, const std::string& message) override { record(title, message); }
    bool askOkCancel(const std::string& title, const std::string& message) override { return ask(title, message); }
    bool askYesNo(const std::string& title, const std::string& message) override { return ask(title, message); }
    std::optional<int> askChoice(const std::string& title, const std::string& message,
                                 const std::vector<std::string>&) override
    {
        record(title, message);
        shown.back() += " (no choice scripted)";
        return std::nullopt;
    }

    // The boxes shown so far, forgotten.
    std::vector<std::string> take()
    {
        auto out = std::move(shown);
        shown.clear();
        return out;
    }

private:
    void record(const std::string& title, const std::string& message) { shown.push_back(title + ": " + message); }
    bool ask(const std::string& title, const std::string& message)
    {
        record(title, message);
        if (answers.empty()) {
            shown.back() += " (no answer scripted)";
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace halverd::testing
