#include "commandfacets/memoryshortage.h"

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/undo.h"

#include <new>

QString commandNoMemoryMessage(const QString &command)
{
    return QStringLiteral("Der er ikke hukommelse nok til \"%1\": kommandoen er ikke udført, og dokumentet er som før.")
        .arg(command);
}

QString commandPartlyDoneMessage(const QString &command)
{
    return QStringLiteral("Der er ikke hukommelse nok til \"%1\": kommandoen er ikke fuldført, og dokumentet kan være "
                          "delvist ændret.")
        .arg(command);
}

QString commandNameFromCaption(const QString &caption)
{
    QString name;
    name.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                name += caption.at(++i);
            continue;
        }
        name += caption.at(i);
    }
    while (name.endsWith(u'.'))
        name.chop(1);
    return name.trimmed();
}

bool runCommandWithinMemory(const QString &command, const std::function<void()> &run)
{
    const unsigned begun = commandWayBackMark();
    try {
        run();
        return true;
    } catch (const std::bad_alloc &) {
        traceLog(QStringLiteral("no memory for the command ") + command);
    }
    // The scopes and rollbacks the exception left have put back what they
    // held; a step opened by the frame is still open.
    takeBackUndoStep();
    // Without a step of its own from its start the command may have
    // changed the document before it ran short.
    err_win(wayBackLostSince(begun) ? commandPartlyDoneMessage(command) : commandNoMemoryMessage(command));
    return false;
}
