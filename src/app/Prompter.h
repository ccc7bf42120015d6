#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The one door to modal UI: every message box and file or folder dialog of
// the wizard goes through a Prompter. The desktop uses QtPrompter; tests use a
// scripted one that records each box and answers from a queue, so that every
// validation path can be driven without a person at the keyboard.
class Prompter {
public:
    // The button a question's Return presses.
    enum class Default { Ok, Cancel };

    virtual ~Prompter() = default;

    virtual void error(QWidget* parent, const QString& title, const QString& message) = 0;
    virtual void warning(QWidget* parent, const QString& title, const QString& message) = 0;
    // A box that tells something and asks nothing.
    virtual void information(QWidget* parent, const QString& title, const QString& message) = 0;
    // True for "OK" / "Yes". An OK/Cancel question's Return presses "OK"
    // unless `defaultButton` says "Cancel".
    bool askOkCancel(QWidget* parent, const QString& title, const QString& message)
    {
        return askOkCancel(parent, title, message, Default::Ok);
    }
    virtual bool askOkCancel(QWidget* parent, const QString& title, const QString& message, Default defaultButton) = 0;
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& message) = 0;
    // A question with buttons of its own: the index of the button pressed,
    // or nothing when the box was closed without one.
    virtual std::optional<int> askChoice(QWidget* parent, const QString& title, const QString& message,
                                         const QStringList& buttons) = 0;

    // A file or folder the user chose, or nothing when the dialog was
    // cancelled. Dialogs open in `folder` when it is given (the station
    // dialogs give the folder of the last station), else in the folder last
    // used in this run, or in the user's home folder at first. A save dialog
    // asks before it overwrites.
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QStringList& filters,
                                    const QString& defaultSuffix, const QString& folder = {});
    std::optional<QString> openFile(QWidget* parent, const QString& title, const QStringList& filters,
                                    const QString& folder = {});
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title);

    QString startFolder() const;

protected:
    virtual std::optional<QString> askSaveFile(QWidget* parent, const QString& title, const QString& folder,
                                               const QStringList& filters, const QString& defaultSuffix) = 0;
    virtual std::optional<QString> askOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                               const QStringList& filters) = 0;
    virtual std::optional<QString> askFolder(QWidget* parent, const QString& title, const QString& folder) = 0;

private:
    std::optional<QString> remember(std::optional<QString> chosen, bool isFolder);
    QString lastFolder_;
};

// Message boxes and file dialogs of the desktop.
class QtPrompter final : public Prompter {
public:
    void error(QWidget* parent, const QString& title, const QString& message) override;
    void warning(QWidget* parent, const QString& title, const QString& message) override;
    void information(QWidget* parent, const QString& title, const QString& message) override;
    using Prompter::askOkCancel;
    bool askOkCancel(QWidget* parent, const QString& title, const QString& message, Default defaultButton) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& message) override;
    std::optional<int> askChoice(QWidget* parent, const QString& title, const QString& message,
                                 const QStringList& buttons) override;

protected:
    std::optional<QString> askSaveFile(QWidget* parent, const QString& title, const QString& folder,
                                       const QStringList& filters, const QString& defaultSuffix) override;
    std::optional<QString> askOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                       const QStringList& filters) override;
    std::optional<QString> askFolder(QWidget* parent, const QString& title, const QString& folder) override;
};
