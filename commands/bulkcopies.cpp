#include "commands/bulkcopies.h"

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/longwork.h"

#include <new>

bool copyWithinMemory(qint64 records, const std::function<void()> &copy)
{
    return stoppableCopyWithinMemory(records, [&copy] {
        copy();
        return true;
    }) == CopyEnd::Done;
}

CopyEnd stoppableCopyWithinMemory(qint64 records, const std::function<bool()> &copy)
{
    try {
        DocumentRollback rollback;
        try {
            if (copy())
                return CopyEnd::Done;
            rollback.restore();  // stopped: the copies made so far go
            return CopyEnd::Stopped;
        } catch (const std::bad_alloc &) {
            rollback.restore();  // the copies made so far go
        }
    } catch (const std::bad_alloc &) {
        // No room for the copy that could take the document back: nothing
        // was made.
    }
    traceLog(QStringLiteral("no memory for %1 copies").arg(records));
    err_win(copyNoMemoryMessage(records));
    return CopyEnd::NoMemory;
}

QString copyNoMemoryMessage(qint64 records)
{
    return QStringLiteral("Der er ikke hukommelse nok til de %1 nye punkter og tekster: "
                          "kopieringen er ikke udført, og dokumentet er som før.")
        .arg(records);
}
