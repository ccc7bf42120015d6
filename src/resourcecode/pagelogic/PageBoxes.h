#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What every page's "Next >" shares, without a window: the three-way result
// of a check, the runner that applies the rules of a press, and the boxes a
// press shows. The window shows the boxes through its Prompter; `halverd
// regenerate` answers them as an unchanged "Next >" is answered, so that the
// two run the very same checks.
namespace halverd::pagelogic {

// A page's name for one of its inputs. Each page's logic numbers its own
// fields (an enum of its own, turned into a FieldId by fieldId); the page maps
// each number to its widget in one place. The core never knows a widget.
struct FieldId {
    int value = -1;
    bool operator==(const FieldId&) const = default;
};
template <class E>
constexpr FieldId fieldId(E field)
{
    return FieldId{static_cast<int>(field)};
}

// The result of one check of a page.
enum class Check {
    Passed,  // the value holds
    Failed,  // the value does not hold; the check has shown its box
    Ended,   // a value the comparison needs is no number: the press ends here
};

// Runs the checks of one "Next >" press in order. Every check runs even when
// an earlier one failed, so that each failing check shows its own box; once a
// check ends the press, no later check runs. Stages are written as
//
//     CheckRunner run;
//     run.run([&] { return checkmax(); }) ... ;
//     if (!run.ok()) return;         // the next stage only when all passed
class CheckRunner {
public:
    // Runs `check` (a callable returning Check) unless the press has ended.
    template <class F>
    CheckRunner& run(F&& check)
    {
        if (!ended_)
            record(std::forward<F>(check)());
        return *this;
    }

    // Records the result of a check that was called by the caller itself.
    // Callers must not call the check once `ended()` is true.
    CheckRunner& record(Check result)
    {
        if (result == Check::Failed)
            failed_ = true;
        else if (result == Check::Ended)
            ended_ = true;
        return *this;
    }

    // Every check so far passed and the press goes on.
    bool ok() const { return !failed_ && !ended_; }
    bool ended() const { return ended_; }
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
    bool ended_ = false;
};

// The boxes of a press. Titles and messages are the system's own texts, in
// the store's encoding (they quote stored and typed values).
class Boxes {
public:
    virtual ~Boxes() = default;
    // An error box: the value is refused.
    virtual void error(const std::string& title, const std::string& message) = 0;
    // A warning that does not stop the press.
    virtual void warning(const std::string& title, const std::string& message) = 0;
    // Questions; true for "OK" / "Yes".
    virtual bool askOkCancel(const std::string& title, const std::string& message) = 0;
    virtual bool askYesNo(const std::string& title, const std::string& message) = 0;
    // An OK/Cancel question whose default button (the one Return presses) is
    // "Cancel": for a question that suspects a typing slip, where a Return
    // pressed out of habit must not accept the slip. Where boxes have no
    // default button, it is an OK/Cancel question like any other.
    virtual bool askOkCancelDefaultCancel(const std::string& title, const std::string& message)
    {
        return askOkCancel(title, message);
    }
    // A question with buttons of its own: the index of the button pressed, or
    // nothing when the box was closed without one.
    virtual std::optional<int> askChoice(const std::string& title, const std::string& message,
                                         const std::vector<std::string>& buttons) = 0;
    // The error box just shown refused the value of one entry, named by
    // the page's logic: the window gives that entry the keyboard focus with
    // its text selected (the first such entry of a press). Without a window
    // there is nothing to focus.
    virtual void fault(FieldId field) { (void)field; }
};

// An error box about the value of one entry, which then takes the focus.
inline void entryError(Boxes& boxes, FieldId field, const std::string& title, const std::string& message)
{
    boxes.error(title, message);
    boxes.fault(field);
}

// Where a press goes: the number of the page to show next, or nothing when
// the press ends on the page (a box refused a value, or a question was
// answered "Cancel").
using NextPage = std::optional<int>;

}  // namespace halverd::pagelogic
