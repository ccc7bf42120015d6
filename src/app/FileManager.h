#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Shows the station file in the system's file manager once the wizard has
// written it. The Review page calls it through this interface, so tests can
// check the call without starting a file manager. A failure loses nothing
// (the files are written by then), but the wizard then names the folder and
// the files itself.
class FileManager {
public:
    virtual ~FileManager() = default;
    // True when a file manager was started to show the file.
    virtual bool showFile(const QString& file) = 0;
};

// The desktop's file manager: on Windows Explorer with the file selected; on
// Linux the freedesktop FileManager1 ShowItems call over D-Bus when the
// session has one, else the folder opened with xdg-open, but only when the
// desktop has a program for folders: xdg-open starts without one as well and
// then shows nothing, and the wizard would end without a word of where the
// files went.
class DesktopFileManager final : public FileManager {
public:
    // Starts a program with its arguments, each passed as one argument; true
    // when it started. Tests replace it to see the call.
    using ProcessRunner = std::function<bool(const QString& program, const QStringList& arguments)>;
    // The desktop entry that opens folders ("org.gnome.Nautilus.desktop"), or
    // an empty text when none is registered or it cannot be asked.
    using FolderHandlerQuery = std::function<QString()>;

    DesktopFileManager();
    explicit DesktopFileManager(ProcessRunner runner, FolderHandlerQuery folderHandler = {});
    bool showFile(const QString& file) override;

private:
    ProcessRunner run_;
    FolderHandlerQuery folderHandler_;
};

// The desktop entry registered for folders (inode/directory), as xdg-mime
// gives it, when that entry is installed; else an empty text.
QString registeredFolderHandler();

// The arguments of "explorer": "/select," and the file's absolute native path
// (backslashes, "." and ".." resolved), each its own argument, so that no
// character of the path is ever read as part of a command.
QStringList explorerSelectArguments(const QString& file);

// The file's absolute location as a file:// URL text, as ShowItems takes it.
QString fileUrlText(const QString& file);
