#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// A read-only view of what "Finish" changes in one text file of the station:
// only the changed lines, each with a few unchanged lines around it, marked
// "-" for a line of the file as it is and "+" for a line Finish writes in its
// place, so that the marks read without colour. Escape or "Close" closes it.
class ChangesDialog : public QDialog {
    Q_OBJECT
public:
    // `fileName` names the file in the title; `lines` are the diff's lines
    // as text (linediff::diffText), in the system's encoding; `note`, when
    // given, follows the legend (what a further mark on the lines means).
    ChangesDialog(QWidget* parent, const QString& fileName, const QStringList& lines, const QString& note = {});

    QLabel* legend = nullptr;
    QPlainTextEdit* changes = nullptr;
};
