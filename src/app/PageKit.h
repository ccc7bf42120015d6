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

// The form rows whose captions screen readers announce, shared by every page.
// The checks a page runs on "Next >" are core code (pagelogic/PageBoxes.h).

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

}  // namespace pagekit
