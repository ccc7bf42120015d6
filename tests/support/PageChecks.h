#pragma once

#include "app/PageFrm.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

// Checks every page test can use: what a screen reader announces, the
// keyboard, and the desktop font.

// A caption or button text as shown: a single "&" marks a mnemonic and is not
// shown, "&&" shows as "&".
inline QString withoutMnemonic(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        shown += text[i];
    }
    return shown;
}

// The text a label shows: with a buddy, its mnemonic is not shown.
inline QString shownText(const QLabel* label)
{
    return label->buddy() ? withoutMnemonic(label->text()) : label->text();
}

// Every visible input of the page (entry, menu, list, text box) has a name a
// screen reader announces, and when a caption label names it (its buddy),
// the name is the caption's exact text.
inline void checkInputsNamed(PageFrm* page)
{
    QApplication::processEvents();
    const auto widgets = page->pg_frm->findChildren<QWidget*>();
    for (auto* w : widgets) {
        const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                           || qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSpinBox*>(w)
                           || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
        if (!input || !w->isVisibleTo(page))
            continue;
        // The line edit inside an editable menu or spin box is named by it.
        if (qobject_cast<QLineEdit*>(w)
            && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
            continue;
        // A menu's popup list is not one of the page's inputs.
        if (qobject_cast<QAbstractItemView*>(w) && w->window() != page->window())
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(iface, qPrintable(w->objectName()));
        const QString name = iface->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("no accessible name: ") + w->objectName()));
        for (auto* label : widgets) {
            auto* l = qobject_cast<QLabel*>(label);
            if (l && l->buddy() == w) {
                // On Linux a menu is announced by its entry and labelled by its
                // caption through the "labelled by" relation.
                bool labelled = false;
                for (const auto& rel : iface->relations(QAccessible::Labelled))
                    labelled = labelled || rel.first->object() == l;
                QVERIFY2(name == l->text() || labelled || w->accessibleName() == l->text() || name == shownText(l),
                         qPrintable(w->objectName() + QStringLiteral(": \"") + name + QStringLiteral("\" vs \"")
                                    + l->text() + u'"'));
            }
        }
    }
}

// A key pressed on whatever has the keyboard focus, as a user does.
inline void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the keyboard focus");
    QTest::keyClick(focus, key, modifiers);
}

// Types into whatever has the keyboard focus, replacing its text.
inline void typeIntoFocus(const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(edit, "the focus is not on an entry");
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The desktop fonts the layout checks run at. The family is set, never left
// to the machine, so that every machine measures the same faces: DejaVu Sans,
// Debian's default, and Liberation Sans, which has Arial's metrics and so
// stands for what most Windows desktops show.
struct DesktopFontRow {
    QString family;
    int points;
    QByteArray name() const { return family.toUtf8() + ' ' + QByteArray::number(points) + " pt"; }
};
inline QList<DesktopFontRow> desktopFonts()
{
    QList<DesktopFontRow> rows;
    for (const char* family : {"DejaVu Sans", "Liberation Sans"})
        for (int points : {9, 10, 11, 12})
            rows.append({QString::fromLatin1(family), points});
    return rows;
}

// The data of a test run at every desktop font: the columns "family" and
// "points", a row a font.
inline void addDesktopFontRows()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    for (const auto& f : desktopFonts())
        QTest::newRow(f.name()) << f.family << f.points;
}

// The same with the columns "type" (bottom detection, 0 to 3) and "datum"
// (0 or 1), a row a font, type and datum: the steps pages differ by both.
inline void addDesktopFontRowsByTypeAndDatum()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("datum");
    for (const auto& f : desktopFonts())
        for (int type = 0; type < 4; ++type)
            for (int datum : {0, 1})
                QTest::addRow("%s, type %d, datum %d", f.name().constData(), type, datum)
                    << f.family << f.points << type << datum;
}

// The desktop font, a family at a point size, for the life of a scope.
class DesktopFont {
public:
    DesktopFont(const QString& family, int points) : saved_(QApplication::font())
    {
        QFont f(family);
        f.setPointSize(points);
        QApplication::setFont(f);
    }
    ~DesktopFont() { QApplication::setFont(saved_); }
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;

private:
    QFont saved_;
};

// Keeps a picture of a window for the documentation when HALVERD_SCREENSHOTS
// names a folder (scripts/screenshots.sh): "{name}-{points}pt-{scale}x.png",
// taken in DejaVu Sans at 9 and 11 pt only.
inline void saveScreenshot(QWidget* window, const QString& name, const QString& family, int points)
{
    const QString shots = qEnvironmentVariable("HALVERD_SCREENSHOTS");
    if (shots.isEmpty() || family != QStringLiteral("DejaVu Sans") || (points != 9 && points != 11))
        return;
    QDir().mkpath(shots);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    window->grab().save(QDir(shots).filePath(QStringLiteral("%1-%2pt-%3x.png").arg(name).arg(points).arg(scale)));
}

// Where a widget stands in its window, for comparing widgets of different
// groups and layouts.
inline QRect rectInWindow(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// `follower` stands right after `w` on its line: its left edge no more than
// `slack` pixels beyond `w`'s right edge, and not overlapping it.
inline bool standsRightAfter(const QWidget* w, const QWidget* follower, int slack = 12)
{
    const int gap = rectInWindow(follower).left() - (rectInWindow(w).right() + 1);
    return gap >= 0 && gap <= slack;
}
