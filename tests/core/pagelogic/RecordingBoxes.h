#pragma once

#include "pagelogic/PageBoxes.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace halverd::testing {

// The boxes of a press without a window: every box is recorded as "title:
// message", and questions take their answers from queues. A question nobody
// queued an answer for is answered "Cancel"/"No" (or closed), listed in
// `unanswered` and marked in `shown`, so that a box nobody expected fails the
// test's comparison instead of passing silently; `pending()` tells answers
// nobody used. The entries a box names for the focus are kept in `faults`.
class RecordingBoxes final : public pagelogic::Boxes {
public:
    RecordingBoxes() = default;
    explicit RecordingBoxes(std::vector<bool> queued) : answers(queued.begin(), queued.end()) {}

    // "OK"/"Yes" (true) or "Cancel"/"No" for the next question; a button's
    // index, or nothing (closed), for the next question with buttons.
    void answer(bool yes) { answers.push_back(yes); }
    void answerChoice(std::optional<int> button) { choices.push_back(button); }
    std::size_t pending() const { return answers.size() + choices.size(); }

    // The boxes shown so far; they are forgotten.
    std::vector<std::string> take()
    {
        auto out = std::move(shown);
        shown.clear();
        return out;
    }

    void error(const std::string& title, const std::string& message) override { record(title, message); }
    void warning(const std::string& title, const std::string& message) override { record(title, message); }
    bool askOkCancel(const std::string& title, const std::string& message) override { return ask(title, message); }
    bool askYesNo(const std::string& title, const std::string& message) override { return ask(title, message); }
    void fault(pagelogic::FieldId field) override { faults.push_back(field); }
    std::optional<int> askChoice(const std::string& title, const std::string& message,
                                 const std::vector<std::string>&) override
    {
        record(title, message);
        if (choices.empty())
            return unexpected(title), std::nullopt;
        auto button = choices.front();
        choices.pop_front();
        return button;
    }

    std::vector<std::string> shown;          // every box, in order
    std::vector<std::string> unanswered;     // questions that found no answer
    std::vector<pagelogic::FieldId> faults;  // the entries named for the focus, in order
    std::deque<bool> answers;
    std::deque<std::optional<int>> choices;

private:
    void record(const std::string& title, const std::string& message) { shown.push_back(title + ": " + message); }
    void unexpected(const std::string& title)
    {
        unanswered.push_back(title);
        shown.back() += " (no answer scripted)";
    }
    bool ask(const std::string& title, const std::string& message)
    {
        record(title, message);
        if (answers.empty())
            return unexpected(title), false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
};

}  // namespace halverd::testing
