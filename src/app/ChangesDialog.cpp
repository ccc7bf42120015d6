/*
 * Builds a dialog around a finished diff, entirely in the constructor: a wrapped legend, the
 * joined lines in a text box that takes the spare height, and a button row. The legend's text
 * doubles as the box's accessible name, so it is put together before the box is set up. The box's
 * font also decides the window's initial size.
 */
#include "app/ChangesDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ChangesDialog::ChangesDialog(QWidget* parent, const QString& fileName, const QStringList& lines, const QString& note)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("changesDialog"));
    setWindowTitle(QStringLiteral("Changes to %1").arg(fileName));
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    legend = new QLabel(QStringLiteral("Lines marked \"-\" are in the file now; lines marked \"+\" are what Finish "
                                       "writes in their place. Unchanged lines around each change are indented.")
                            + (note.isEmpty() ? QString() : QStringLiteral(" ") + note),
                        this);
    legend->setObjectName(QStringLiteral("legend"));
    legend->setWordWrap(true);
    layout->addWidget(legend);

    changes = new QPlainTextEdit(this);
    changes->setObjectName(QStringLiteral("changes"));
    // Fixed pitch, so that the marks stand in one column and the program's
    // own indentation reads as in an editor.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo gives a size in points even where the widget's font was set in pixels, for which
    // QFont::pointSize returns -1.
    font.setPointSize(QFontInfo(this->font()).pointSize());
    changes->setFont(font);
    changes->setLineWrapMode(QPlainTextEdit::NoWrap);
    changes->setReadOnly(true);
    // Comes after setReadOnly, which sets these flags itself; the keyboard flag lets text be
    // selected without a mouse.
    changes->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    changes->setTabChangesFocus(true);
    changes->setPlainText(lines.join(u'\n'));
    changes->moveCursor(QTextCursor::Start);
    // The legend is the box's caption: a screen reader names the box by it.
    changes->setAccessibleName(legend->text());
    changes->setAccessibleDescription(windowTitle());
    legend->setBuddy(changes);
    layout->addWidget(changes, 1);
    changes->setFocus(Qt::OtherFocusReason);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const QFontMetrics m(font);
    // A character 8 pixels wide gives 90 * 8 = 720; one of 6 gives 540, so the minimum of 560
    // applies.
    resize(std::max(560, 90 * m.horizontalAdvance(u' ')), std::max(400, 28 * m.lineSpacing()));
}
