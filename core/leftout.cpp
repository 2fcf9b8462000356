/*
 * Joins the things left out of a source into one message, a line for each that isn't blank, and
 * reports it.
 */
#include "core/leftout.h"

#include "core/errorwindow.h"

QString leftOutMessage(const QString &source, const QStringList &leftOut)
{
    QStringList told;
    for (const QString &thing : leftOut)
        if (!thing.trimmed().isEmpty())
            told << thing.trimmed();
    // Empty text means nothing to tell, and reportLeftOut then stays silent.
    if (told.isEmpty())
        return QString();
    return source + QStringLiteral(": ") + told.join(QLatin1Char('\n'));
}

void reportLeftOut(const QString &source, const QStringList &leftOut)
{
    const QString message = leftOutMessage(source, leftOut);
    if (!message.isEmpty())
        err_win_waiting(message);
}
