#include "ScriptedPrompter.h"

QStringList ScriptedPrompter::messages() const
{
    QStringList out;
    for (const auto& b : boxes)
        if (b.kind == Kind::Error || b.kind == Kind::Warning || b.kind == Kind::OkCancel || b.kind == Kind::YesNo
            || b.kind == Kind::Choice)
            out << b.title + QStringLiteral(": ") + b.message;
    return out;
}

QStringList ScriptedPrompter::take()
{
    QStringList out = messages();
    boxes.clear();
    return out;
}

QStringList ScriptedPrompter::problems() const
{
    QStringList out;
    for (const auto& b : boxes)
        if (b.kind == Kind::Error || b.kind == Kind::Warning)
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

bool ScriptedPrompter::askOkCancel(QWidget*, const QString& title, const QString& message)
{
    Box box{Kind::OkCancel, title, message, {}, {}};
    boxes.append(box);
    return nextBool(box);
}

bool ScriptedPrompter::askYesNo(QWidget*, const QString& title, const QString& message)
{
    Box box{Kind::YesNo, title, message, {}, {}};
    boxes.append(box);
    return nextBool(box);
}

std::optional<int> ScriptedPrompter::askChoice(QWidget*, const QString& title, const QString& message,
                                              const QStringList& buttons)
{
    Box box{Kind::Choice, title, message, buttons, {}};
    boxes.append(box);
    if (answers_.empty() || !std::holds_alternative<ChoiceAnswer>(answers_.front())) {
        unexpected << title + QStringLiteral(": ") + message;
        return std::nullopt;
    }
    auto button = std::get<ChoiceAnswer>(answers_.front()).button;
    answers_.pop_front();
    return button;
}

std::optional<QString> ScriptedPrompter::askSaveFile(QWidget*, const QString& title, const QString& folder,
                                                     const QStringList& filters, const QString& defaultSuffix)
{
    Box box{Kind::SaveFile, title, folder, filters, defaultSuffix};
    boxes.append(box);
    return nextFile(box);
}

std::optional<QString> ScriptedPrompter::askOpenFile(QWidget*, const QString& title, const QString& folder,
                                                     const QStringList& filters)
{
    Box box{Kind::OpenFile, title, folder, filters, {}};
    boxes.append(box);
    return nextFile(box);
}

std::optional<QString> ScriptedPrompter::askFolder(QWidget*, const QString& title, const QString& folder)
{
    Box box{Kind::Folder, title, folder, {}, {}};
    boxes.append(box);
    return nextFile(box);
}

bool ScriptedPrompter::nextBool(const Box& box)
{
    if (answers_.empty() || !std::holds_alternative<bool>(answers_.front())) {
        unexpected << box.title + QStringLiteral(": ") + box.message;
        return false;
    }
    bool yes = std::get<bool>(answers_.front());
    answers_.pop_front();
    return yes;
}

std::optional<QString> ScriptedPrompter::nextFile(const Box& box)
{
    if (answers_.empty() || !std::holds_alternative<std::optional<QString>>(answers_.front())) {
        unexpected << box.title;
        return std::nullopt;
    }
    const auto& front = std::get<std::optional<QString>>(answers_.front());
    QString file = front.value_or(QString());
    const bool cancelled = !front;
    answers_.pop_front();
    if (cancelled)
        return std::nullopt;
    return file;
}
