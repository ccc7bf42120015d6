#pragma once

#include "PageBoxes.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace halverd::testing {

// The boxes of a press without a window: records each box as "title: message"
// and answers the questions from a queue. A question nobody queued an answer
// for is recorded in `unexpected` and answered "Cancel" / "No" / closed.
class RecordingBoxes final : public pagelogic::Boxes {
public:
    void error(const std::string& title, const std::string& message) override { record(title, message); }
    void warning(const std::string& title, const std::string& message) override { record(title, message); }
    bool askOkCancel(const std::string& title, const std::string& message) override
    {
        record(title, message);
        return take().value_or(0) != 0;
    }
    bool askYesNo(const std::string& title, const std::string& message) override
    {
        record(title, message);
        return take().value_or(0) != 0;
    }
    std::optional<int> askChoice(const std::string& title, const std::string& message,
                                 const std::vector<std::string>&) override
    {
        record(title, message);
        return take();
    }

    // Queues the answer of the next question: 1 for "OK" / "Yes", 0 for
    // "Cancel" / "No", or a button's index.
    void answer(int a) { answers.push_back(a); }

    std::vector<std::string> shown;
    std::vector<std::string> unexpected;
    std::deque<int> answers;

private:
    void record(const std::string& title, const std::string& message) { shown.push_back(title + ": " + message); }
    std::optional<int> take()
    {
        if (answers.empty()) {
            unexpected.push_back(shown.back());
            return std::nullopt;
        }
        int a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace halverd::testing
