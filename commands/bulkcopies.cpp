#include "commands/bulkcopies.h"

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/longwork.h"

#include <new>

bool copyWithinMemory(qint64 records, const std::function<void()> &copy)
{
    try {
        DocumentRollback rollback;
        try {
            copy();
            return true;
        } catch (const std::bad_alloc &) {
            rollback.restore();  // the copies made so far go
        }
    } catch (const std::bad_alloc &) {
        // No room for the copy that could take the document back: nothing
        // was made.
    }
    traceLog(QStringLiteral("no memory for %1 copies").arg(records));
    err_win(copyNoMemoryMessage(records));
    return false;
}

QString copyNoMemoryMessage(qint64 records)
{
    return QStringLiteral("Der er ikke hukommelse nok til de %1 nye punkter og tekster: "
                          "kopieringen er ikke udført, og dokumentet er som før.")
        .arg(records);
}
