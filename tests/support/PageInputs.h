#pragma once

#include "support/PageChecks.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <source_location>
#include <type_traits>

// Finding a page's inputs as a user and a screen reader find them: by the
// caption that names them (the label whose buddy the input is, a button's or
// check box's own text, or the accessible name), or, where one page shows a
// caption twice (the same caption in two groups), by the input's object
// name. The pages keep their widgets to themselves; a test asks for what is
// on screen.
//
// An input that is not there, or not only once, fails the test at the line
// that asked for it, naming what was looked for; the test goes on with a
// hidden stand-in so that it ends instead of crashing.

namespace pageinputs {

inline QString describe(const QWidget* w)
{
    const QString type = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? type : type + u' ' + w->objectName();
}

inline QString where(const QWidget* scope)
{
    return QStringLiteral(" on ") + describe(scope);
}

// What stands in for an input that was not found: hidden and owned by the
// scope, so that the failed test ends without a crash or a stray window.
template <class W>
W* standIn(QWidget* scope)
{
    if constexpr (std::is_base_of_v<W, QPushButton>)
        return new QPushButton(scope);
    else if constexpr (!std::is_abstract_v<W> && std::is_constructible_v<W, QWidget*>)
        return new W(scope);
    else
        return nullptr;
}

template <class W>
W* failed(QWidget* scope, const QString& message, const std::source_location& at)
{
    QTest::qFail(qPrintable(message), at.file_name(), int(at.line()));
    return standIn<W>(scope);
}

// The widgets under `scope` that `caption` names, each once.
inline QList<QWidget*> captioned(QWidget* scope, const QString& caption)
{
    QList<QWidget*> found;
    auto add = [&found](QWidget* w) {
        if (w && !found.contains(w))
            found << w;
    };
    for (auto* w : scope->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w);
            label && label->buddy() && (shownText(label) == caption || label->text() == caption))
            add(label->buddy());
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && withoutMnemonic(b->text()) == caption)
            add(b);
        if (w->accessibleName() == caption)
            add(w);
    }
    return found;
}

inline QString names(const QList<QWidget*>& widgets)
{
    QStringList list;
    for (const auto* w : widgets)
        list << describe(w);
    return list.join(QStringLiteral(", "));
}

}  // namespace pageinputs

// The input of type W under `scope` (a page, a group, a dialog) that
// `caption` names: the label whose buddy it is shows exactly that text, or it
// is a button or check box with that text, or its accessible name is that.
template <class W = QWidget>
W* input(QWidget* scope, const QString& caption, std::source_location at = std::source_location::current())
{
    using namespace pageinputs;
    const QList<QWidget*> all = captioned(scope, caption);
    QList<QWidget*> typed;
    for (auto* w : all)
        if (qobject_cast<W*>(w))
            typed << w;
    const QString what =
        QStringLiteral("the %1 captioned \"%2\"").arg(QString::fromLatin1(W::staticMetaObject.className()), caption);
    if (typed.size() == 1)
        return qobject_cast<W*>(typed.front());
    if (typed.size() > 1)
        return failed<W>(scope, what + where(scope) + QStringLiteral(" is not the only one: ") + names(typed), at);
    if (!all.isEmpty())
        return failed<W>(scope, what + where(scope) + QStringLiteral(" is no such input but ") + names(all), at);
    return failed<W>(scope, QStringLiteral("no input: ") + what + where(scope), at);
}

// The entry (line edit) that a caption names.
inline QLineEdit* entry(QWidget* scope, const QString& caption,
                        std::source_location at = std::source_location::current())
{
    return input<QLineEdit>(scope, caption, at);
}

// The push button, radio button or check box showing `text`.
inline QAbstractButton* button(QWidget* scope, const QString& text,
                               std::source_location at = std::source_location::current())
{
    return input<QAbstractButton>(scope, text, at);
}

// The widget of type W under `scope` whose object name is `objectName`.
template <class W = QWidget>
W* named(QWidget* scope, const char* objectName, std::source_location at = std::source_location::current())
{
    using namespace pageinputs;
    const QString name = QString::fromLatin1(objectName);
    const QList<W*> found = scope->findChildren<W*>(name);
    const QString what =
        QStringLiteral("the %1 named \"%2\"").arg(QString::fromLatin1(W::staticMetaObject.className()), name);
    if (found.size() == 1)
        return found.front();
    if (found.size() > 1)
        return failed<W>(scope, what + where(scope) + QStringLiteral(" is not the only one"), at);
    return failed<W>(scope, QStringLiteral("no widget: ") + what + where(scope), at);
}

// The group box under `scope` titled `title`.
inline QGroupBox* group(QWidget* scope, const QString& title, std::source_location at = std::source_location::current())
{
    using namespace pageinputs;
    QList<QWidget*> found;
    for (auto* box : scope->findChildren<QGroupBox*>())
        if (withoutMnemonic(box->title()) == title)
            found << box;
    const QString what = QStringLiteral("the group titled \"%1\"").arg(title);
    if (found.size() == 1)
        return static_cast<QGroupBox*>(found.front());
    if (found.size() > 1)
        return failed<QGroupBox>(scope, what + where(scope) + QStringLiteral(" is not the only one: ") + names(found),
                                 at);
    return failed<QGroupBox>(scope, QStringLiteral("no group: ") + what + where(scope), at);
}

// The radio button checked under `scope` (a group of choices), or null when
// none is.
inline QAbstractButton* checkedChoice(QWidget* scope)
{
    QAbstractButton* checked = nullptr;
    for (auto* b : scope->findChildren<QRadioButton*>())
        if (b->isChecked())
            checked = b;
    return checked;
}

// The text of that choice, "" when none is checked.
inline QString checkedText(QWidget* scope)
{
    const QAbstractButton* b = checkedChoice(scope);
    return b ? ::withoutMnemonic(b->text()) : QString();
}
