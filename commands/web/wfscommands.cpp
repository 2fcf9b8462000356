#include "commands/web/wfscommands.h"

#include "calc/changeselection.h"
#include "calc/selection.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/snappedrectangle.h"
#include "core/counttext.h"
#include "core/errorwindow.h"
#include "core/leftout.h"
#include "core/nothingread.h"
#include "core/planecoords.h"
#include "core/tracelog.h"
#include "engine/longwork.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/undo.h"
#include "gisio/gmlreader.h"
#include "params/servicelists.h"
#include "params/zupopar.h"
#include "platform/progress.h"
#include "webservices/downloadbatches.h"
#include "webservices/wfslistwindow.h"
#include "webservices/wfsrequests.h"
#include "webservices/wfsstate.h"
#include "webservices/wmsfetch.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

const QString wfsMapFunction = QStringLiteral("Hent WFS data");
const QString wfsAreaFunction = QStringLiteral("WFS opdatér område");

// The private folder of this run's GML files (with a trailing "/"); empty
// when it cannot be made.
QString wfsFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder)
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qel-wfs-XXXXXX"));
    return folder->isValid() ? folder->path() + QLatin1Char('/') : QString();
}

// Deletes the objects of an origin outright: the batch's undo step holds
// the document as it was before. True when it deleted any.
bool deleteWfsOrigin(const QString &origin)
{
    select_all(false);
    select_by_origin(origin, QString());
    const bool any = numSel > 0;
    if (any)
        delete_selected(false);
    select_all(false);
    return any;
}

// Imports one fetched file; the progress hears of its bytes after the
// `before` bytes of the files read already. False when it was stopped, or
// refused for want of memory (said in the error window): the batch then
// leaves the document as it was. A file that brought nothing puts why in
// whyNothing, for the batch to tell when none brought anything.
bool importWfsFile(const WfsImageFile_Type &entry, platform::WorkProgress &progress, qint64 before,
                   QStringList &whyNothing)
{
    traceLog(QStringLiteral("WfsImageFiles FileName %1 %2").arg(entry.origin, entry.fileName));
    const QString previousOrigin = curOprind;
    curOprind = entry.origin;
    // The fetched features start a block of their own: the attributes of
    // an earlier fetch's last feature must not join them.
    infoOpen = false;
    GmlReadRequest request;
    request.fileName = entry.fileName;
    request.typeName = entry.typename_.isEmpty() ? QStringLiteral("-") : entry.typename_;
    request.kode = entry.kode.isEmpty() ? QStringLiteral("-") : entry.kode;
    request.d3 = entry.d3;
    request.featureNameToCode = entry.FnameToCode;
    request.fromWfs = true;
    request.wfsOrigin = entry.origin;
    request.progress = [&progress, before](qint64 read, qint64) { return progress.advance(before + read); };
    const GmlReadResult result = getGMLFile(request);
    curOprind = previousOrigin;
    if (result.noMemory) {
        // The batch comes whole or not at all, as a file does.
        err_win_waiting(result.error);
        return false;
    }
    if (result.stopped)
        return false;
    traceLog(QStringLiteral("WFS import %1: %2, i alt %3")
                 .arg(entry.typename_, countText(result.count, QStringLiteral("punkt"), QStringLiteral("punkter")))
                 .arg(numPkt));
    if (result.count == 0) {
        const bool empty = result.error.isEmpty() && result.outside.isEmpty() && result.skippedPoints == 0;
        whyNothing << entry.typename_ + QStringLiteral(": ") +
                          (empty ? QStringLiteral("tjenesten sendte ingen objekter i området.")
                                 : gmlNothingReason(result, request.typeName));
        return true;
    }
    if (!result.error.isEmpty())
        err_win_waiting(result.error);  // the service's own words
    reportLeftOut(entry.typename_, {result.outside});
    return true;
}

// The end of a batch: the fetched files imported as one undo step, with
// their progress up to the index step at its end; stopped, the document is
// as it was before the batch ended and no step stays.
void endWfsBatch(CommandContext &context, const BatchEnd &end, const QString &funktion)
{
    UndoStepScope step(funktion);
    qint64 total = 0;
    for (const WfsImageFile_Type &entry : WfsImageFiles.entries())
        if (entry.ok)
            total += QFileInfo(entry.fileName).size();
    bool changed = false, stopped = false;
    {
        DocumentRollback rollback;
        platform::WorkProgress progress(funktion, QStringLiteral("Indlæser WFS-data ..."), total,
                                        context.dialogParent());
        qint64 read = 0;
        QStringList whyNothing;
        int imported = 0;
        WfsBatchWindow window;
        window.deleteBefore = wfsDeleteBefore;
        window.deleteOrigin = [&](const QString &origin) {
            if (!stopped && deleteWfsOrigin(origin))
                changed = true;
        };
        window.import = [&](const WfsImageFile_Type &entry) {
            if (stopped)
                return;
            const int pointsBefore = numPkt, textsBefore = numTxt;
            stopped = !importWfsFile(entry, progress, read, whyNothing);
            ++imported;
            read += QFileInfo(entry.fileName).size();
            // A file that brought nothing changes nothing.
            changed = changed || (!stopped && (numPkt != pointsBefore || numTxt != textsBefore));
        };
        window.refresh = [&context] { context.redrawMap(); };
        window.status = [&context](const QString &text) { context.prompt(text); };
        HandleWFSBatchEnd(end, window);
        // Up to the index step at its end the import takes the stop.
        if (!stopped && !finishWithSpatialIndex(progress))
            stopped = true;
        if (stopped) {
            rollback.restore();
            context.redrawMap();
            context.prompt(QStringLiteral("WFS-indlæsning afbrudt"));
        } else if (imported > 0 && whyNothing.size() == imported) {
            tellNothingRead(nothingReadMessage(QStringLiteral("WFS-tjenesten"), whyNothing));
        }
    }
    if (changed && !stopped)
        keepUndoStep();
}

// Starts the batch of the active services for the box (east, north values).
bool startWfsBatch(CommandContext &context, const WmsBox &box, const QString &funktion)
{
    if (!wfsListLoaded)
        return false;
    DownloadBatches &batches = wfsCommandBatches();
    if (batches.isRunning(BatchKind::WFS)) {
        err_win(QStringLiteral("Der hentes allerede WFS-data."));
        return false;
    }
    WfsView view;
    view.box = box;
    view.projection = currentWmsProjection();
    view.hemisphere = hemisphere;
    view.mapScale = mapScale;
    view.folder = wfsFolder();
    if (view.folder.isEmpty()) {
        err_win(QStringLiteral("Der kan ikke oprettes en mappe til WFS-data."));
        return false;
    }
    QList<BatchTask> tasks;
    for (int i = 0; i <= wfsHigh; ++i) {
        if (!wfsServices[std::size_t(i)].Aktiv)
            continue;
        for (const WfsFeatureRequest &request : wfsFeatureRequests(i, wfsServices[std::size_t(i)], view))
            tasks << wfsFeatureTask(QStringLiteral("GetUrl") + QString::number(i),
                                    {{QStringLiteral("idx"), i}, {QStringLiteral("ilayer"), request.entry.idx % 10}},
                                    request, wfsLog);
    }
    if (tasks.size() > maxResultFiles) {
        err_win(QStringLiteral("Der kan højst hentes %1 WFS-filer ad gangen (der skulle hentes %2).")
                    .arg(maxResultFiles)
                    .arg(tasks.size()));
        return false;
    }
    context.prompt(QStringLiteral("Vent ... Henter WFS-data..."));
    showWfsBatchRunning(true);
    const bool started = batches.start(BatchKind::WFS, std::move(tasks), [&context, funktion](const BatchEnd &end) {
        showWfsBatchRunning(false);
        endWfsBatch(context, end, funktion);
    });
    if (!started)
        showWfsBatchRunning(false);
    return started;
}

WmsBox wfsBoxOf(double x1, double y1, double x2, double y2)
{
    const EastNorthBox box = eastNorthBox(x1, y1, x2, y2);
    return WmsBox{box.west, box.south, box.east, box.north};
}

void wfsUpdateMap(CommandContext &context)
{
    if (context.checkDrawing())
        return;
    const WorldRect view = visibleWorldRect();
    startWfsBatch(context, wfsBoxOf(view.x1, view.y1, view.x2, view.y2), wfsMapFunction);
}

}  // namespace

DownloadBatches &wfsCommandBatches()
{
    static DownloadBatches batches;
    return batches;
}

void registerWfsCommands(CommandContext &context)
{
    CommandRow row;
    row.state = rectangleState;
    row.subState = rectangleSub::wfsArea;
    row.name = wfsAreaFunction;
    row.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    row.cursor = 7;
    auto corners = context.newRectanglePick();
    row.picks = corners;
    row.leftClick = [&context, corners](const MapEvent &click) {
        snappedRectangleClick(context, *corners, click, [&context](QPointF low, QPointF high) {
            startWfsBatch(context, wfsBoxOf(low.x(), low.y(), high.x(), high.y()), wfsAreaFunction);
        });
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QStringLiteral("WFSUpdate1"), [&context] { wfsUpdateMap(context); });
    context.connectMenuItem(QStringLiteral("WFSOpdatromrde1"), [&context] {
        if (!context.checkDrawing() && wfsListLoaded)
            context.startCommand(rectangleState, rectangleSub::wfsArea);
    });
    context.connectMenuItem(QStringLiteral("WFSadmin1"), [&context] {
        showWfsListWindow(context, context, QApplication::activeWindow());
        showWfsBatchRunning(wfsCommandBatches().isRunning(BatchKind::WFS));
    });
}
