#pragma once

#include <QList>
#include <QString>

#include <utility>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// What every page's checks share: the three-way result of a check, the
// runner that applies the rules of a "Next >" press, and the form rows whose
// captions screen readers announce.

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
//     run(checkmax()) ... ;          // or run.run([&] { return checkmax(); })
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

    // Records the result of a check that was called by the page itself.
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

namespace pagekit {

// A line entry named `objectName` (the system's value name), showing `text`,
// wide enough for `chars` characters of digits.
QLineEdit* entry(QWidget* parent, const char* objectName, const QString& text, int chars);

// The caption of an input: its buddy, so that a screen reader announces the
// caption's exact text as the input's name.
QLabel* caption(QWidget* parent, const QString& text, QWidget* input);

// One form row in `grid`: caption in column 0, the input in column 1 and the
// unit (when there is one) in column 2. Returns the caption.
struct Row {
    QLabel* caption = nullptr;
    QLabel* unit = nullptr;
};
Row addRow(QGridLayout* grid, int row, const QString& caption, QWidget* input, const QString& unit = {});

// Makes the buttons of a radio group one Tab stop: Tab lands on the checked
// button (the first when none is), the arrow keys move within the group.
void oneTabStop(QButtonGroup* group);

// Sets the Tab order of `widgets` in the given order.
void chainTabs(const QList<QWidget*>& widgets);

} // namespace pagekit
