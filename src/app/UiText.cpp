/*
 * Converts between byte strings and widget text, and formats numbers and paths for display. Store
 * text uses the system's encoding and table labels UTF-8, so swapping the two conversions can
 * garble non-ASCII characters.
 */
#include "app/UiText.h"

#include "text/NumText.h"

#include <QDir>
#include <QFontMetrics>
#include <QWidget>

namespace uitext {

QString fromLocal(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toLocal(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

QString fromTable(std::string_view label)
{
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

QString number(double value)
{
    return QString::fromStdString(halverd::numtext::shortest(value));
}

QString decimalEntry(const std::string& stored)
{
    return fromLocal(halverd::numtext::decimalEntry(stored));
}

int entryWidth(const QWidget* entry, int chars)
{
    // Room for the digits plus the frame and margins of a line edit.
    return entry->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 14;
}

QString nativePathsIn(const QString& text, const QString& folder)
{
    const QString generic = QDir::fromNativeSeparators(folder);
    // An empty folder must stop here: its prefix would be "/", which matches every slash in the
    // text.
    if (generic.isEmpty() || QDir::separator() == u'/')
        return text;
    QString shown = text;
    // The closing slash keeps "C:/a" from matching inside "C:/ab/x".
    const QString prefix = generic.endsWith(u'/') ? generic : generic + u'/';
    return shown.replace(prefix, QDir::toNativeSeparators(prefix), Qt::CaseInsensitive);
}

}  // namespace uitext
