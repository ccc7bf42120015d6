#pragma once

#include "Prompter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <variant>

// A Prompter for tests: every box and dialog is recorded, questions and
// dialogs are answered from a queue, and a question or dialog that finds the
// queue empty is recorded as unexpected (answered "Cancel") instead of
// blocking the test.
class ScriptedPrompter final : public Prompter {
public:
    enum class Kind { Error, Warning, OkCancel, YesNo, SaveFile, OpenFile, Folder };

    struct Box {
        Kind kind;
        QString title;
        QString message;  // for dialogs: the folder they opened in
        QStringList filters;
        QString suffix;
    };

    // Answers, taken in order by the next question or dialog.
    void answer(bool yes) { answers_.push_back(yes); }
    void answerFile(const QString& path) { answers_.push_back(std::optional<QString>(path)); }
    void answerCancel() { answers_.push_back(std::optional<QString>()); }

    QList<Box> boxes;
    QStringList unexpected;  // questions or dialogs nobody scripted an answer for

    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    // "title: message" of each message box, in order, for compact asserts.
    QStringList messages() const;
    void clear()
    {
        boxes.clear();
        unexpected.clear();
        answers_.clear();
    }

    void error(QWidget*, const QString& title, const QString& message) override;
    void warning(QWidget*, const QString& title, const QString& message) override;
    bool askOkCancel(QWidget*, const QString& title, const QString& message) override;
    bool askYesNo(QWidget*, const QString& title, const QString& message) override;

protected:
    std::optional<QString> askSaveFile(QWidget*, const QString& title, const QString& folder,
                                       const QStringList& filters, const QString& defaultSuffix) override;
    std::optional<QString> askOpenFile(QWidget*, const QString& title, const QString& folder,
                                       const QStringList& filters) override;
    std::optional<QString> askFolder(QWidget*, const QString& title, const QString& folder) override;

private:
    bool nextBool(const Box& box);
    std::optional<QString> nextFile(const Box& box);

    std::deque<std::variant<bool, std::optional<QString>>> answers_;
};
