#include "app/FileManager.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#ifdef HALVERD_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace {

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
    return {QStringLiteral("/select,"), QDir::toNativeSeparators(absoluteClean(file))};
}

QString fileUrlText(const QString& file)
{
    return QUrl::fromLocalFile(absoluteClean(file)).toString(QUrl::FullyEncoded);
}

DesktopFileManager::DesktopFileManager()
    : run_([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      })
{}

DesktopFileManager::DesktopFileManager(ProcessRunner runner) : run_(std::move(runner)) {}

bool DesktopFileManager::showFile(const QString& file)
{
#ifdef Q_OS_WIN
    return run_(QStringLiteral("explorer"), explorerSelectArguments(file));
#else
#ifdef HALVERD_HAVE_QTDBUS
    if (showOverDBus(file))
        return true;
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(absoluteClean(file)).absolutePath()));
#endif
}
