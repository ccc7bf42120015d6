/*
 * Shows a file in the desktop's file manager, with a different route for each platform. On
 * Windows, Explorer is started with the file selected. Elsewhere the file manager is asked over
 * D-Bus, where that is built in, and if that fails the file's folder is opened with xdg-open,
 * provided a folder handler is installed. The process starter and the handler query are passed in
 * as functions, so both can be replaced.
 */
#include "app/FileManager.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef HALVERD_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace {

// A relative path is resolved against the working directory; "." and ".." are removed from the
// text alone, without following symbolic links.
QString absoluteClean(const QString& file)
{
    return QDir::cleanPath(QFileInfo(file).absoluteFilePath());
}

#if !defined(Q_OS_WIN) && defined(HALVERD_HAVE_QTDBUS)
bool showOverDBus(const QString& file)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id; the id is left empty but must be sent to
    // match the signature.
    call << QStringList{fileUrlText(file)} << QString();
    // A short wait: a desktop without the service answers at once with an
    // error, and one that has it starts the file manager in the background.
    QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    return reply.type() == QDBusMessage::ReplyMessage;
}
#endif

}  // namespace

QStringList explorerSelectArguments(const QString& file)
{
    // Two arguments, so that a path with spaces is quoted by itself and not together with the
    // switch.
    return {QStringLiteral("/select,"), QDir::toNativeSeparators(absoluteClean(file))};
}

QString fileUrlText(const QString& file)
{
    return QUrl::fromLocalFile(absoluteClean(file)).toString(QUrl::FullyEncoded);
}

QString registeredFolderHandler()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("inode/directory")});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        // Ends a query that ran past its three seconds, then waits so that the process is gone
        // before `query` is destroyed.
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    const QString entry = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    // A name left in mimeapps.list after its program was removed opens nothing.
    if (entry.isEmpty() || QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry).isEmpty())
        return {};
    return entry;
}

DesktopFileManager::DesktopFileManager()
    : DesktopFileManager([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      })
{}

// An empty `folderHandler` falls back to the real query. `runner` has no such fallback and must be
// callable.
DesktopFileManager::DesktopFileManager(ProcessRunner runner, FolderHandlerQuery folderHandler)
    : run_(std::move(runner)), folderHandler_(folderHandler ? std::move(folderHandler) : registeredFolderHandler)
{}

bool DesktopFileManager::showFile(const QString& file)
{
#ifdef Q_OS_WIN
    return run_(QStringLiteral("explorer"), explorerSelectArguments(file));
#else
#ifdef HALVERD_HAVE_QTDBUS
    if (showOverDBus(file))
        return true;
#endif
    // Tested beforehand because a detached start reports just that xdg-open was launched, not that
    // a folder was opened.
    if (folderHandler_().isEmpty())
        return false;
    return run_(QStringLiteral("xdg-open"), {QFileInfo(absoluteClean(file)).absolutePath()});
#endif
}
