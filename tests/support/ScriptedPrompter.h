#pragma once

#include "app/Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <variant>

// A Prompter for tests: every box and dialog is recorded, and questions and
// dialogs are answered from a queue. It is strict: a test must take every
// error and warning box it caused (take()), script an answer for every
// question and dialog, and use every answer it scripted; `problems()` lists
// what was not so, and the page fixture fails the test on it.
//
// Each answer names the title of the box or dialog it is for. A question or
// dialog that finds no answer left, or the next answer scripted for another
// title or of another kind, fails the test at that moment (the test would
// otherwise go on down a path nobody meant) and is answered "Cancel"/"No" or
// closed; it is listed in `unexpected` as well.
class ScriptedPrompter final : public Prompter {
public:
    enum class Kind { Error, Warning, Information, OkCancel, YesNo, Choice, SaveFile, OpenFile, Folder };

    struct Box {
        Kind kind;
        QString title;
        QString message;      // for dialogs: the folder they opened in
        QStringList filters;  // for a choice: its buttons
        QString suffix;
        // An OK/Cancel question whose Return presses "Cancel".
        bool cancelIsDefault = false;
    };

    // Answers, taken in order by the next question or dialog, each for the
    // box or dialog of that title.
    void answer(const QString& title, bool yes) { answers_.push_back({title, yes}); }
    void answerFile(const QString& title, const QString& path)
    {
        answers_.push_back({title, std::optional<QString>(path)});
    }
    void answerCancel(const QString& title) { answers_.push_back({title, std::optional<QString>()}); }
    // The index of the button a choice is answered with; nothing closes the box.
    void answerChoice(const QString& title, std::optional<int> button)
    {
        answers_.push_back({title, ChoiceAnswer{button}});
    }

    QList<Box> boxes;
    QStringList unexpected;  // questions or dialogs nobody scripted an answer for
    // Off only where a test looks at what the prompter recorded of a fault
    // it caused on purpose; the fault is then in `unexpected` alone.
    bool failAtOnce = true;

    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    // "title: message" of each message box so far, in order (not consumed).
    QStringList messages() const;
    // The same, and the boxes count as seen: they are forgotten.
    QStringList take();
    // What makes the script fail: boxes nobody took, questions nobody
    // answered, answers nobody used. Empty when all is as scripted.
    QStringList problems() const;
    void clear()
    {
        boxes.clear();
        unexpected.clear();
        answers_.clear();
    }

    void error(QWidget*, const QString& title, const QString& message) override;
    void warning(QWidget*, const QString& title, const QString& message) override;
    void information(QWidget*, const QString& title, const QString& message) override;
    using Prompter::askOkCancel;
    bool askOkCancel(QWidget*, const QString& title, const QString& message, Default defaultButton) override;
    bool askYesNo(QWidget*, const QString& title, const QString& message) override;
    std::optional<int> askChoice(QWidget*, const QString& title, const QString& message,
                                 const QStringList& buttons) override;

protected:
    std::optional<QString> askSaveFile(QWidget*, const QString& title, const QString& folder,
                                       const QStringList& filters, const QString& defaultSuffix) override;
    std::optional<QString> askOpenFile(QWidget*, const QString& title, const QString& folder,
                                       const QStringList& filters) override;
    std::optional<QString> askFolder(QWidget*, const QString& title, const QString& folder) override;

private:
    struct ChoiceAnswer {
        std::optional<int> button;
    };
    using Value = std::variant<bool, std::optional<QString>, ChoiceAnswer>;
    struct Answer {
        QString title;
        Value value;
    };
    template <class T>
    std::optional<T> next(const Box& box);
    void refuse(const QString& asked, const QString& why);

    std::deque<Answer> answers_;
};
