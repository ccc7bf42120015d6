/*
 * Converts paths between std::filesystem and QString, toPath() applying the reverse of the step
 * toQString() takes on the same platform.
 */
#include "app/PathQt.h"

#include <QDir>
#include <QFile>

namespace pathqt {

QString toQString(const std::filesystem::path& path)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    // The native path is plain bytes here, which decodeName() reads.
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

std::filesystem::path toPath(const QString& text)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

QString shown(const std::filesystem::path& path)
{
    return QDir::toNativeSeparators(toQString(path));
}

}  // namespace pathqt
