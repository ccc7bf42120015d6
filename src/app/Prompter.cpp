/*
 * Picks the start folder for file and folder dialogs, remembers where the user last chose
 * something, and shows Qt's own boxes and dialogs. The public file calls run in one path: the
 * start folder goes to a virtual ask function, and its answer passes through remember() on the way
 * back. The remembered folder is shared by the three kinds of dialog and lives only as long as the
 * Prompter. A cancelled dialog leaves it as it was.
 */
#include "app/Prompter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

std::optional<QString> Prompter::saveFile(QWidget* parent, const QString& title, const QStringList& filters,
                                          const QString& defaultSuffix, const QString& folder)
{
    return remember(askSaveFile(parent, title, folder.isEmpty() ? startFolder() : folder, filters, defaultSuffix),
                    false);
}

std::optional<QString> Prompter::openFile(QWidget* parent, const QString& title, const QStringList& filters,
                                          const QString& folder)
{
    return remember(askOpenFile(parent, title, folder.isEmpty() ? startFolder() : folder, filters), false);
}

std::optional<QString> Prompter::chooseFolder(QWidget* parent, const QString& title)
{
    return remember(askFolder(parent, title, startFolder()), true);
}

QString Prompter::startFolder() const
{
    return lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
}

// An empty path counts as a cancel, so callers have to test only for nothing. Saving
// /data/a/site.hvd makes /data/a the next start folder; choosing the folder /data/a also gives
// /data/a, which absolutePath() would have cut to /data.
std::optional<QString> Prompter::remember(std::optional<QString> chosen, bool isFolder)
{
    if (chosen && !chosen->isEmpty()) {
        QFileInfo info(*chosen);
        lastFolder_ = isFolder ? info.absoluteFilePath() : info.absolutePath();
    }
    if (chosen && chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

void QtPrompter::error(QWidget* parent, const QString& title, const QString& message)
{
    QMessageBox::critical(parent, title, message);
}

void QtPrompter::warning(QWidget* parent, const QString& title, const QString& message)
{
    QMessageBox::warning(parent, title, message);
}

void QtPrompter::information(QWidget* parent, const QString& title, const QString& message)
{
    QMessageBox::information(parent, title, message);
}

bool QtPrompter::askOkCancel(QWidget* parent, const QString& title, const QString& message, Default defaultButton)
{
    const auto initial = defaultButton == Default::Cancel ? QMessageBox::Cancel : QMessageBox::Ok;
    // Escape and the close button press "Cancel", so they give false whichever button is the
    // default.
    return QMessageBox::question(parent, title, message, QMessageBox::Ok | QMessageBox::Cancel, initial)
           == QMessageBox::Ok;
}

bool QtPrompter::askYesNo(QWidget* parent, const QString& title, const QString& message)
{
    // Return presses "Yes"; Escape presses "No" and so gives false.
    return QMessageBox::question(parent, title, message, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

std::optional<int> QtPrompter::askChoice(QWidget* parent, const QString& title, const QString& message,
                                         const QStringList& buttons)
{
    QMessageBox box(QMessageBox::Question, title, message, QMessageBox::NoButton, parent);
    // Kept in the order of `buttons`, so that a position here is the index the caller expects. The
    // box owns the buttons.
    QList<QAbstractButton*> added;
    for (const auto& text : buttons) {
        // "Cancel" is the box's escape: Escape and the close button press it.
        const auto role = text == QStringLiteral("Cancel") ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        added.append(box.addButton(text, role));
    }
    box.exec();
    // A pressed "Cancel" gives its own index, not nothing. Nothing is returned when the clicked
    // button is not in the list: indexOf() then gives -1, as it also does for the "OK" that Qt
    // adds by itself when `buttons` is empty.
    const int index = static_cast<int>(added.indexOf(box.clickedButton()));
    if (index < 0)
        return std::nullopt;
    return index;
}

std::optional<QString> QtPrompter::askSaveFile(QWidget* parent, const QString& title, const QString& folder,
                                               const QStringList& filters, const QString& defaultSuffix)
{
    // A dialog object is used here because the static getSaveFileName() takes no default suffix.
    // With the suffix "hvd", a typed "site" comes back as "site.hvd".
    QFileDialog dialog(parent, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(defaultSuffix);
    // QFileDialog asks before an existing file is replaced in save mode.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtPrompter::askOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                               const QStringList& filters)
{
    // The static call takes its filters as one string, parted by ";;".
    QString file = QFileDialog::getOpenFileName(parent, title, folder, filters.join(QStringLiteral(";;")));
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtPrompter::askFolder(QWidget* parent, const QString& title, const QString& folder)
{
    QString dir = QFileDialog::getExistingDirectory(parent, title, folder);
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}
