/*
 * Turns a relative picture name into a Qt resource path: "\images\a.ico" gives ":/images/a.ico".
 */
#include "app/Resources.h"

QString resource_path(const QString& relative)
{
    QString name = relative;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return QStringLiteral(":/") + name;
}
