/*
 * Runs groups of downloads side by side and calls one end handler per group once its last task has
 * ended. start resets the counters of the kind, hands the tasks to m_monitor and files their ids
 * in m_tasks; taskTerminated looks an ended id up there, counts it and lets finish call the
 * handler. WMS tasks leave their outcome in the shared table WmsImageFiles, which
 * HandleWMSBatchEnd reads, while HandleWCSBatchEnd goes by the counters and parameters in
 * BatchEnd.
 */
#include "webservices/downloadbatches.h"

#include "core/tracelog.h"
#include "webservices/txtform.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// Downloads wait on the network, not the processor: the tasks of a batch
// run side by side up to this many at once.
constexpr int maxParallelDownloads = 16;

}  // namespace

QString batchKindName(BatchKind kind)
{
    switch (kind) {
    case BatchKind::WMS:
        return QStringLiteral("WMS");
    case BatchKind::WFS:
        return QStringLiteral("WFS");
    case BatchKind::WCS:
        return QStringLiteral("WCS");
    }
    return QString();
}

DownloadBatches::DownloadBatches(QObject *parent) : QObject(parent)
{
    m_monitor.setMaxThreadCount(maxParallelDownloads);
    // With this object as context, Qt delivers a task's end in the object's own thread, so the
    // counters and m_tasks need no lock as long as start is called from that thread too.
    connect(&m_monitor, &platform::TaskMonitor::taskTerminated, this,
            [this](int taskId, const QVariant &result, const QString &error) { taskTerminated(taskId, result, error); });
}

bool DownloadBatches::start(BatchKind kind, QList<BatchTask> tasks, EndHandler onEnd)
{
    Batch &b = batch(kind);
    if (b.running)
        return false;
    b = Batch{true, int(tasks.size()), 0, {}, 0, std::move(onEnd)};
    if (kind == BatchKind::WMS)
        WmsImageFiles.clear();
    else if (kind == BatchKind::WFS)
        WfsImageFiles.clear();
    // Without tasks no end signal would come and the kind would stay running. The zero timer lets
    // start return true before the handler runs.
    if (tasks.isEmpty()) {
        QTimer::singleShot(0, this, [this, kind] { finish(kind, {}); });
        return true;
    }
    for (BatchTask &task : tasks) {
        const int id = m_monitor.start(task.name, task.params, std::move(task.work));
        // taskTerminated skips ids it does not find here, so a task's end must be delivered after
        // this insert; otherwise numTaskTerminated never reaches numTask and the batch does not
        // end.
        m_tasks.insert(id, RunningTask{kind, task.params});
    }
    return true;
}

void DownloadBatches::taskTerminated(int taskId, const QVariant &result, const QString &error)
{
    // monitor() is public, so the end of a task that start did not launch can arrive here; it
    // belongs to no batch.
    const auto found = m_tasks.constFind(taskId);
    if (found == m_tasks.cend())
        return;
    const RunningTask task = *found;
    m_tasks.erase(found);
    Batch &b = batch(task.kind);
    const QString reason = !error.isEmpty() ? error
                           : result.typeId() == QMetaType::QString ? result.toString()
                                                                   : QString();
    if (!reason.isEmpty())
        b.taskErrors << reason;
    // Three tasks that end with true, false and a text give numTaskTerminated 3, failedTasks 2 and
    // one entry in taskErrors: a bare false fails without a reason.
    if (!reason.isEmpty() || (result.typeId() == QMetaType::Bool && !result.toBool()))
        ++b.failedTasks;
    ++b.numTaskTerminated;
    const QString kind = batchKindName(task.kind);
    traceLog(QStringLiteral("Handle%1TaskTerminated, num%1TaskTerminated %2 af %3")
                 .arg(kind)
                 .arg(b.numTaskTerminated)
                 .arg(b.numTask));
    if (b.numTaskTerminated >= b.numTask)
        finish(task.kind, task.params);
}

void DownloadBatches::finish(BatchKind kind, const QVariantMap &lastParams)
{
    Batch &b = batch(kind);
    // What the handler needs is taken out first, because a handler that calls start for this kind
    // overwrites b, its onEnd included.
    const BatchEnd end{kind, b.numTask, lastParams, b.taskErrors, b.failedTasks};
    const EndHandler onEnd = std::move(b.onEnd);
    // The handler may start the next batch of this kind.
    b.running = false;
    b.onEnd = nullptr;
    if (onEnd)
        onEnd(end);
}

BatchTask wmsImageTask(const QString &name, const QVariantMap &params, const HttpRequest &request,
                       const WmsImageFile_Type &entry, bool showRec)
{
    return BatchTask{name, params, [request, entry, showRec](platform::TaskContext &context) {
                         HttpRequest r = request;
                         // The reference to context holds for this call, which is as long as r
                         // lives.
                         r.cancelled = [&context] { return context.isCancelled(); };
                         WmsImageFile_Type result = entry;
                         HttpAnswer answer;
                         HttpGetData(r, result.fileName, showRec, result.ok, &answer);
                         // An answer of the service, or a refusal of ours,
                         // not a lost connection.
                         if (!result.ok && (answer.status != 0 || answer.refused))
                             result.serviceError = answer.error;
                         // Failed downloads are recorded too, with ok false, and return a bare
                         // false below. A full table gives a text instead, so a failed task is
                         // counted either in the table or in taskErrors, not in both.
                         if (!WmsImageFiles.add(result))
                             return QVariant(QStringLiteral("Der kan højst hentes 100 WMS-kort ad gangen"));
                         return QVariant(result.ok);
                     }};
}

QString batchEndStatus(BatchKind kind, int recorded, int failed)
{
    const QString what = batchKindName(kind) + (kind == BatchKind::WFS ? QStringLiteral("-data") : QStringLiteral("-kort"));
    if (failed <= 0)
        return QStringLiteral("OK...%1 hentet...").arg(what);
    // Short enough for its panel of the status line: the reasons are in the
    // window "Fejl".
    if (failed >= recorded && failed == 1)
        return QStringLiteral("Fejl: %1 ikke hentet").arg(what);
    if (failed >= recorded)
        return QStringLiteral("Fejl: alle %1 %2-hentninger fejlede").arg(failed).arg(batchKindName(kind));
    return QStringLiteral("%1 hentet, %2 af %3 fejlede").arg(what).arg(failed).arg(recorded);
}

QString showBatchFailures(const QString &status, const QStringList &reasons)
{
    if (reasons.isEmpty())
        return status;
    TxtForm().showText(reasons.join(QLatin1Char('\n')));
    return status;
}

void HandleWMSBatchEnd(const BatchEnd &end, const WmsBatchWindow &window)
{
    const QList<WmsImageFile_Type> entries = sortedByService(WmsImageFiles.entries());
    traceLog(QStringLiteral("numWmsImageFiles ") + QString::number(entries.size()));
    // Tasks that gave a reason have no entry in the table, so the two counts add up. Five tasks,
    // one turned away by a full table and one with ok false, give 4 entries and failed 2:
    // "WMS-kort hentet, 2 af 5 fejlede".
    int failed = int(end.taskErrors.size());
    for (const WmsImageFile_Type &entry : entries)
        failed += entry.ok ? 0 : 1;
    // A batch without tasks has empty lastParams; a missing "showmap" counts as true.
    if (end.lastParams.value(QStringLiteral("showmap"), true).toBool()) {
        for (const WmsImageFile_Type &entry : entries) {
            if (!entry.ok)
                continue;
            traceLog(QStringLiteral("WmsImageFiles[i].FileName ") + entry.fileName);
            if (window.openPicture && !window.openPicture(entry))
                TxtForm().showFile(entry.fileName);
        }
    }
    QStringList serviceErrors;
    for (const WmsImageFile_Type &entry : entries) {
        if (!entry.serviceError.isEmpty())
            serviceErrors << QFileInfo(entry.fileName).fileName() + QStringLiteral(": ") + entry.serviceError;
    }
    if (!serviceErrors.isEmpty())
        TxtForm().showText(serviceErrors.join(QLatin1Char('\n')));
    if (window.refresh)
        window.refresh();
    if (window.status)
        window.status(batchEndStatus(BatchKind::WMS, int(entries.size()) + int(end.taskErrors.size()), failed));
}

void HandleWCSBatchEnd(const BatchEnd &end, const WcsBatchWindow &window)
{
    const QString fileName = end.lastParams.value(QStringLiteral("fname")).toString();
    // An empty batch has no failed tasks either, so numTask is tested as well.
    const bool downloaded = end.numTask > 0 && end.failedTasks == 0;
    if (downloaded && window.loadGrid)
        window.loadGrid(fileName);
    if (window.refresh)
        window.refresh();
    const QString status = showBatchFailures(batchEndStatus(BatchKind::WCS, end.numTask, end.failedTasks),
                                             end.taskErrors);
    if (window.status)
        window.status(status);
}
