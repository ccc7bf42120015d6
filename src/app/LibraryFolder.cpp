#include "app/LibraryFolder.h"

#include "app/PathQt.h"
#include "app/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace libraryfolder {

namespace {

const QString kLibraryName = QStringLiteral("roredidezovo");

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Copies every folder and file below `from` into the existing folder `to`;
// the reason of the first failure, or "" when all was copied.
QString copyTree(const QString& from, const QString& to)
{
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(entry));
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return QStringLiteral("the folder \"%1\" cannot be created").arg(native(target));
        } else {
            QFile file(entry);
            if (!file.copy(target))
                return QStringLiteral("\"%1\" cannot be copied to \"%2\": %3")
                    .arg(native(entry), native(target), file.errorString());
        }
    }
    return {};
}

}  // namespace

Places standardPlaces()
{
    // Installed (or unpacked), the program is <prefix>/bin/halverd beside
    // <prefix>/share; in a build tree it is <build>/halverd, and the build
    // puts its copy in <build>/share.
    const QString bin = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(bin + QStringLiteral("/../share/halverd/") + kLibraryName);
    const QString built = QDir::cleanPath(bin + QStringLiteral("/share/halverd/") + kLibraryName);
    QString packaged = !QFileInfo(installed).isDir() && QFileInfo(built).isDir() ? built : installed;
#ifdef Q_OS_WIN
    // Unzipped on Windows, the library is the folder beside halverd.exe.
    const QString beside = QDir::cleanPath(bin + QStringLiteral("/") + kLibraryName);
    if (QFileInfo(beside).isDir())
        packaged = beside;
#endif
    return {QDir::currentPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), packaged};
}

Choice choose(const Places& places)
{
    const QString own = QDir(places.workdir).absoluteFilePath(kLibraryName);
    if (QFileInfo(own).isDir())
        return {own, {}};
    const QString user = QDir(places.userData).absoluteFilePath(kLibraryName);
    if (QFileInfo(user).isDir())
        return {user, {}};

    auto failed = [&](const QString& why) {
        return Choice{user, QStringLiteral("The code library \"%1\" could not be made from the installed one: %2.")
                                .arg(native(user), why)};
    };
    if (!QFileInfo(places.packaged).isDir())
        return failed(QStringLiteral("the installed code library \"%1\" is missing").arg(native(places.packaged)));
    if (!QDir().mkpath(places.userData))
        return failed(QStringLiteral("the folder \"%1\" cannot be created").arg(native(places.userData)));
    QTemporaryDir partial(
        QDir(places.userData).filePath(QStringLiteral(".") + kLibraryName + QStringLiteral(".partial-XXXXXX")));
    if (!partial.isValid())
        return failed(partial.errorString());
    if (QString why = copyTree(places.packaged, partial.path()); !why.isEmpty())
        return failed(why);
    if (!QDir().rename(partial.path(), user)) {
        // Another run that started at the same moment may have put its copy
        // in place first; that one is as good.
        if (QFileInfo(user).isDir())
            return {user, {}};
        return failed(QStringLiteral("the copy cannot be renamed to \"%1\"").arg(native(user)));
    }
    partial.setAutoRemove(false);
    return {user, {}};
}

halverd::WizState wizardState(Prompter& prompter, const Places& places)
{
    halverd::WizState state;
    state.workdir = pathqt::toPath(QDir(places.workdir).absolutePath());
    const Choice choice = choose(places);
    state.library = pathqt::toPath(choice.folder);
    if (!choice.error.isEmpty())
        prompter.error(nullptr, QStringLiteral("Code Library"), choice.error);
    return state;
}

}  // namespace libraryfolder
