/*
 * Words and shows the message of an import that brought nothing: a single reason follows on the
 * same line, several get a line each.
 */
#include "core/nothingread.h"

#include "core/errorwindow.h"

QString nothingReadMessage(const QString &source, const QStringList &reasons)
{
    const QString head = QStringLiteral("Intet er indlæst fra ") + source;
    if (reasons.isEmpty())
        return head + QLatin1Char('.');
    if (reasons.size() == 1)
        return head + QStringLiteral(": ") + reasons.front();
    // "#" starts a line of the error window.
    return head + QStringLiteral(":#") + reasons.join(QLatin1Char('#'));
}

void tellNothingRead(const QString &message) { err_win_waiting(message); }
