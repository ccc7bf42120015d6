/*
 * Records the boxes and dialogs the program shows and answers its questions from a queue the test
 * fills beforehand. Each ask method appends its Box to `boxes` first and then calls next(), which
 * uses up the front answer and hands a misfit to refuse(). take() empties the record of boxes,
 * while problems() reports what is left, so a test has to take the message boxes it expects before
 * problems() is read.
 */
#include "support/ScriptedPrompter.h"

#include <QTest>

// File and folder dialogs are left out: their `message` holds a folder, not a text shown to the
// user.
QStringList ScriptedPrompter::messages() const
{
    QStringList out;
    for (const auto& b : boxes)
        if (b.kind == Kind::Error || b.kind == Kind::Warning || b.kind == Kind::Information || b.kind == Kind::OkCancel
            || b.kind == Kind::YesNo || b.kind == Kind::Choice)
            out << b.title + QStringLiteral(": ") + b.message;
    return out;
}

QStringList ScriptedPrompter::take()
{
    QStringList out = messages();
    // Drops the recorded dialogs too, though they were not in the returned list; `unexpected` and
    // the queued answers stay, so taking boxes cannot hide an unanswered question.
    boxes.clear();
    return out;
}

QStringList ScriptedPrompter::problems() const
{
    QStringList out;
    // Questions are not reported from `boxes`, since one that found no fitting answer is already
    // in `unexpected`.
    for (const auto& b : boxes)
        if (b.kind == Kind::Error || b.kind == Kind::Warning || b.kind == Kind::Information)
            out << QStringLiteral("box nobody expected: ") + b.title + QStringLiteral(": ") + b.message;
    for (const auto& u : unexpected)
        out << QStringLiteral("question nobody answered: ") + u;
    if (!answers_.empty())
        out << QStringLiteral("%1 scripted answer(s) never asked for").arg(answers_.size());
    return out;
}

void ScriptedPrompter::error(QWidget*, const QString& title, const QString& message)
{
    boxes.append({Kind::Error, title, message, {}, {}});
}

void ScriptedPrompter::warning(QWidget*, const QString& title, const QString& message)
{
    boxes.append({Kind::Warning, title, message, {}, {}});
}

void ScriptedPrompter::information(QWidget*, const QString& title, const QString& message)
{
    boxes.append({Kind::Information, title, message, {}, {}});
}

bool ScriptedPrompter::askOkCancel(QWidget*, const QString& title, const QString& message, Default defaultButton)
{
    // The default button is only recorded for the test to look at; it has no influence on the
    // answer.
    Box box{Kind::OkCancel, title, message, {}, {}, defaultButton == Default::Cancel};
    boxes.append(box);
    return next<bool>(box).value_or(false);
}

bool ScriptedPrompter::askYesNo(QWidget*, const QString& title, const QString& message)
{
    Box box{Kind::YesNo, title, message, {}, {}};
    boxes.append(box);
    return next<bool>(box).value_or(false);
}

std::optional<int> ScriptedPrompter::askChoice(QWidget*, const QString& title, const QString& message,
                                               const QStringList& buttons)
{
    Box box{Kind::Choice, title, message, buttons, {}};
    boxes.append(box);
    const auto answer = next<ChoiceAnswer>(box);
    // An empty result means either that no answer fitted or that the test scripted a choice
    // without a button.
    return answer ? answer->button : std::nullopt;
}

std::optional<QString> ScriptedPrompter::askSaveFile(QWidget*, const QString& title, const QString& folder,
                                                     const QStringList& filters, const QString& defaultSuffix)
{
    Box box{Kind::SaveFile, title, folder, filters, defaultSuffix};
    boxes.append(box);
    // The outer optional is empty when no answer fitted, the inner one when answerCancel() was
    // scripted; both reach the caller as a closed dialog.
    return next<std::optional<QString>>(box).value_or(std::nullopt);
}

std::optional<QString> ScriptedPrompter::askOpenFile(QWidget*, const QString& title, const QString& folder,
                                                     const QStringList& filters)
{
    Box box{Kind::OpenFile, title, folder, filters, {}};
    boxes.append(box);
    return next<std::optional<QString>>(box).value_or(std::nullopt);
}

std::optional<QString> ScriptedPrompter::askFolder(QWidget*, const QString& title, const QString& folder)
{
    Box box{Kind::Folder, title, folder, {}, {}};
    boxes.append(box);
    return next<std::optional<QString>>(box).value_or(std::nullopt);
}

// The next answer, when it was scripted for this box and is of its kind.
// Any answer the box finds is used up, fitting or not, so that one slip in a
// script is reported once and not again for every box after it.
template <class T>
std::optional<T> ScriptedPrompter::next(const Box& box)
{
    const bool dialog = box.kind == Kind::SaveFile || box.kind == Kind::OpenFile || box.kind == Kind::Folder;
    const QString asked = dialog ? box.title : box.title + QStringLiteral(": ") + box.message;
    if (answers_.empty()) {
        refuse(asked, {});
        return std::nullopt;
    }
    // A copy, because pop_front() destroys the queued element and the title and value are still
    // read below.
    const Answer answer = answers_.front();
    answers_.pop_front();
    if (answer.title != box.title) {
        refuse(asked, QStringLiteral("the next answer was scripted for \"%1\"").arg(answer.title));
        return std::nullopt;
    }
    // For example, answer("Folder", true) queues a bool, so askFolder() titled "Folder" passes the
    // title check but is refused here.
    if (!std::holds_alternative<T>(answer.value)) {
        refuse(asked, QStringLiteral("the next answer, for \"%1\", is not one this box takes").arg(answer.title));
        return std::nullopt;
    }
    return std::get<T>(answer.value);
}

// The box is listed with why no answer fitted it, and the test fails here,
// while its stack still shows which press asked.
void ScriptedPrompter::refuse(const QString& asked, const QString& why)
{
    // Appended before the check of `failAtOnce`, so problems() lists the question even when the
    // immediate failure is off.
    unexpected << (why.isEmpty() ? asked : asked + QStringLiteral(" (") + why + u')');
    if (failAtOnce)
        QTest::qFail(qPrintable(QStringLiteral("question nobody answered: ") + unexpected.last()), __FILE__, __LINE__);
}
