#pragma once

#include "PageBoxes.h"

#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace halverd::testing {

// The boxes of a press for core tests: every box is recorded as "title:
// message", and questions are answered from a queue. Strict as the scripted
// Prompter of the page tests: a question nobody scripted an answer for is
// recorded in `unanswered` (and answered "Cancel", or closed), and a test
// checks that every answer was used (`pending()`).
class RecordingBoxes final : public pagelogic::Boxes {
public:
    // Answers, taken in order: "OK"/"Yes" or "Cancel"/"No" for a question,
    // a button's index (or nothing: closed) for a question with buttons.
    void answer(bool yes) { answers_.push_back(yes); }
    void answerChoice(std::optional<int> button) { answers_.push_back(Choice{button}); }

    std::vector<std::string> shown;       // every box, in order
    std::vector<std::string> unanswered;  // questions that found no answer of their kind
    std::size_t pending() const { return answers_.size(); }

    void error(const std::string& title, const std::string& message) override { record(title, message); }
    void warning(const std::string& title, const std::string& message) override { record(title, message); }
    bool askOkCancel(const std::string& title, const std::string& message) override { return ask(title, message); }
    bool askYesNo(const std::string& title, const std::string& message) override { return ask(title, message); }
    std::optional<int> askChoice(const std::string& title, const std::string& message,
                                 const std::vector<std::string>&) override
    {
        record(title, message);
        if (answers_.empty() || !std::holds_alternative<Choice>(answers_.front())) {
            unanswered.push_back(title);
            return std::nullopt;
        }
        auto button = std::get<Choice>(answers_.front()).button;
        answers_.pop_front();
        return button;
    }

private:
    struct Choice {
        std::optional<int> button;
    };
    void record(const std::string& title, const std::string& message) { shown.push_back(title + ": " + message); }
    bool ask(const std::string& title, const std::string& message)
    {
        record(title, message);
        if (answers_.empty() || !std::holds_alternative<bool>(answers_.front())) {
            unanswered.push_back(title);
            return false;
        }
        const bool yes = std::get<bool>(answers_.front());
        answers_.pop_front();
        return yes;
    }

    std::deque<std::variant<bool, Choice>> answers_;
};

} // namespace halverd::testing
