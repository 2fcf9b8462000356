/*
 * Puts a count before its noun; 0 takes the plural.
 */
#include "core/counttext.h"

QString countText(qint64 count, const QString &one, const QString &many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 || count == -1 ? one : many);
}
