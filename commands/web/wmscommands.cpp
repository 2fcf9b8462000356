/*
 * Fetches WMS images in the background and opens them as pictures behind the map. The fetching
 * functions check wmsCommandsEnabled, turn the map window, a picked rectangle or the selected
 * areas into tasks through wmsWindowTasks or addWmsAreaTask, and hand these to startWmsBatch. That
 * function greys the commands and marks the map busy, and the callback at the batch's end opens
 * the files, redraws and lifts both again. They share one DownloadBatches object, which
 * registerWmsCommands must have created first, because wmsCommandBatches dereferences the pointer
 * to it. Service indices run from 0 to wmsHigh inclusive.
 */
#include "commands/web/wmscommands.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapevent.h"
#include "commands/picksequence.h"
#include "commands/web/wmsinfocommands.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/filenames.h"
#include "core/inputwindow.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/selectedpoints.h"
#include "engine/symbology.h"
#include "engine/viewwindows.h"
#include "params/servicelists.h"
#include "pictures/pictureopen.h"
#include "webservices/activityindicator.h"
#include "webservices/downloadbatches.h"
#include "webservices/resultlists.h"
#include "webservices/wmsfetch.h"
#include "webservices/wmslistwindow.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmsstate.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

namespace {

const QString wmsWaitStatus = QStringLiteral("Vent ... Henter WMS-kort ...");

// A QPointer turns null by itself when the DownloadBatches object is destroyed, so no stale
// address stays behind. It is returned by reference because registerWmsCommands assigns through
// it.
QPointer<DownloadBatches> &wmsBatchesOfWindow()
{
    static QPointer<DownloadBatches> batches;
    return batches;
}

void wmsIndicator(bool on)
{
    // Looked up at each call, since the list window can be missing; the indicator is then skipped.
    if (TWMSListF *list = wmsListWindow())
        list->ActivityIndicator1->setAnimate(on);
}

BatchTask wmsBatchTask(const WmsMapRequest &request, int taskNumber, bool showmap)
{
    // taskNumber goes into the name alone: 3 gives GetUrl3. When one service yields several
    // requests in wmsWindowTasks, their tasks share that name, so it does not identify a task.
    return wmsImageTask(QStringLiteral("GetUrl") + QString::number(taskNumber),
                        {{QStringLiteral("idx"), request.entry.idx}, {QStringLiteral("showmap"), showmap}},
                        request.request, request.entry, wmsLog);
}

// A fetched image opened as a background picture; false when it is no
// picture at all.
bool openWmsPicture(const WmsImageFile_Type &entry)
{
    PictureOpenOptions options;
    options.replacePict = true;
    options.TransP = entry.Transparent;
    options.wms = true;
    bool geoLoc = false;
    const int err = openPicture(entry.fileName, options, geoLoc);
    if (err == pictUnreadable)
        return false;
    // Other failures are reported here and still return true, so the result tells the caller no
    // more than whether the file could be read as a picture.
    if (err != pictOk)
        err_win(pictureOpenMessage(err, entry.fileName));
    return true;
}

// Starts a WMS batch: the commands greyed, the wait cursor and status, and
// the end that opens what arrived. False, with nothing started, when there
// are no tasks or too many.
bool startWmsBatch(CommandContext &context, QList<BatchTask> tasks)
{
    // The limit counts images, not services, and is checked before any state changes, so a refusal
    // has nothing to restore.
    if (tasks.size() > maxResultFiles) {
        err_win(QStringLiteral("Der kan højst hentes %1 WMS-kort ad gangen (der skulle hentes %2).")
                    .arg(maxResultFiles)
                    .arg(tasks.size()));
        return false;
    }
    // Greyed and marked busy before the start, because the end callback lifts both. Each way out
    // from here must do the same, or the commands stay disabled.
    context.enableWebMapCommands(false);
    context.setMapBusy(true);
    context.showStatus(wmsWaitStatus);
    traceLog(QStringLiteral("numWMSTask ") + QString::number(tasks.size()));
    DownloadBatches &batches = wmsCommandBatches();
    // The callback holds context by reference, so context must outlive the batch. The tasks are
    // moved away here; their count has to be read before this line.
    const bool started = batches.start(BatchKind::WMS, std::move(tasks), [&context](const BatchEnd &end) {
        WmsBatchWindow window;
        window.openPicture = openWmsPicture;
        window.refresh = [&context] {
            // The batch can end while the user is dragging the map. The pan offset is then reset
            // before the redraw.
            if (runningCommand.cmdState == dragState && runningCommand.cmdSubState == dragSub::pan)
                context.resetPanOffset();
            context.redrawMap();
            context.enableWebMapCommands(true);
            wmsIndicator(false);
            context.setMapBusy(false);
        };
        window.status = [&context](const QString &text) { context.showStatus(text); };
        HandleWMSBatchEnd(end, window);
    });
    // No end callback will come for a batch that did not start, so the commands and the cursor are
    // restored here.
    if (!started) {
        context.enableWebMapCommands(true);
        context.setMapBusy(false);
    } else if (batches.isRunning(BatchKind::WMS)) {
        // Asked again after the start, because a batch that has already ended has also switched
        // the indicator off; turning it on now would leave it running.
        wmsIndicator(true);
    }
    return started;
}

// The window requests of the services as tasks; their world files written.
QList<BatchTask> wmsWindowTasks(CommandContext &context, const QList<int> &services)
{
    const QSize map = context.mapSize();
    WmsMapView view;
    view.imageWidth = map.width();
    view.imageHeight = map.height();
    view.surfaceRight = drawXMax;
    view.surfaceBottom = drawYMax;
    view.expand = wmsExtendFactor;
    view.mapScale = mapScale;
    view.projection = currentWmsProjection();
    view.folder = wmsImageFolder();
    view.toWorld = [](int px, int py, double &x, double &y) { screenToWorld(px, py, x, y); };
    QList<BatchTask> tasks;
    // An empty folder name means failure. The empty task list returned then makes startWmsBatch
    // start nothing.
    if (view.folder.isEmpty()) {
        err_win(QStringLiteral("Der kan ikke oprettes en mappe til WMS-kortene."));
        return tasks;
    }
    for (const int index : services) {
        traceLog(QStringLiteral("WMSUpdateMap ") + QString::number(index));
        // One service can yield several requests, each becoming a task of its own. The order of
        // the services is kept in the task list.
        for (const WmsMapRequest &request : wmsMapRequests(index, wmsServiceForRequest(index), view)) {
            prepareWmsImageFile(request);
            tasks << wmsBatchTask(request, index, true);
        }
    }
    return tasks;
}

bool wmsCommandsEnabled(CommandContext &context)
{
    return wmsListLoaded && context.webMapCommandsEnabled() && !wmsCommandBatches().isRunning(BatchKind::WMS);
}

// The image of an area as a task, or the refusal shown.
bool addWmsAreaTask(QList<BatchTask> &tasks, const QString &fileName, double xmin, double ymin, double xmax,
                    double ymax, double pixstr, bool showmap)
{
    // wmsHigh is the last valid index, not a count. The test must come before wmsServiceForRequest
    // is given the index.
    if (wmsSelected < 0 || wmsSelected > wmsHigh)
        return false;
    const WMS_Type &s = wmsServiceForRequest(wmsSelected);
    const WmsAreaRequest area = wmsAreaRequest(wmsSelected, s, fullFileName(fileName, 14), xmin, ymin, xmax, ymax,
                                               pixstr, currentWmsProjection());
    if (!area.request) {
        err_win(area.refusal);
        return false;
    }
    traceLog(QStringLiteral("WMSUpdateAreaThrd ") + area.request->entry.fileName);
    prepareWmsImageFile(*area.request);
    // Numbered by position from 1: the first area becomes GetUrl1, the next GetUrl2. A refused
    // area adds nothing and uses up no number.
    tasks << wmsBatchTask(*area.request, int(tasks.size()) + 1, showmap);
    return true;
}

// The second corner of the rectangle: the box in map units between it and
// the first corner, then a pixel size and a file.
void fetchWmsRectangle(CommandContext &context, QPointF first, double x2, double y2)
{
    // The corners may be picked in any order: x values 700 and 200 give xmin 200 and xmax 700.
    const double xmin = std::min(first.x(), x2), xmax = std::max(first.x(), x2);
    const double ymin = std::min(first.y(), y2), ymax = std::max(first.y(), y2);
    // The pick ends before the dialogs open, so cancelling one leaves no half-finished rectangle.
    // The first corner was passed by value and survives this.
    context.endCommand();
    // Checked here and not when the command starts, because a batch may have begun or the selected
    // service changed between the two clicks.
    if (!wmsCommandsEnabled(context) || wmsSelected < 0 || wmsSelected > wmsHigh)
        return;
    const std::optional<double> typed = inputNumber(QStringLiteral("Indtast pixelstørrelse"), 10.0, lengthRange, 9, 2,
                                                    QStringLiteral("Pixelstørrelse"));
    if (!typed)
        return;
    const double pixstr = *typed;
    bool ok = false;
    // A picture beyond the largest the program makes is refused by the
    // field's name before a file is asked for.
    if (const std::optional<NumberRange> sizes = wmsPixelSizeRange(xmin, ymin, xmax, ymax);
        sizes && !numberWithin(pixstr, *sizes)) {
        err_win(wmsPixelSizeRefusal(*sizes));
        return;
    }
    const QString proposed = wmsAreaFileName(wmsServiceForRequest(wmsSelected), xmin, ymin);
    traceLog(proposed);
    QString fileName;
    file_win(fileName, proposed, QStringLiteral("Gem WMS-billede"), 14, 2, 0, ok, 1, -1);
    if (!ok)
        return;
    QList<BatchTask> tasks;
    if (addWmsAreaTask(tasks, fileName, xmin, ymin, xmax, ymax, pixstr, true))
        startWmsBatch(context, tasks);
}

void registerWmsArea(CommandContext &context)
{
    CommandRow area;
    area.state = rectangleState;
    area.subState = rectangleSub::wmsArea;
    area.name = QStringLiteral("WMS opdatér område");
    area.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    area.cursor = systemCrossCursor;
    // The row and the click handler hold the same pick object, so the corner stored by the first
    // click is there for the second.
    auto corners = context.newRectanglePick();
    area.picks = corners;
    area.leftClick = [&context, corners](const MapEvent &click) {
        if (!corners->secondPending()) {
            const MapPick pick = click.pick();
            if (pick.snapped)
                context.movePointer(pick.pixel);
            corners->pickFirst(pick.pixel, QPointF(pick.x, pick.y));
            return;
        }
        corners->pickSecond();
        const MapPick pick = click.pick();
        if (pick.snapped)
            context.movePointer(pick.pixel);
        fetchWmsRectangle(context, corners->firstWorld(), pick.x, pick.y);
    };
    area.rightClick = [&context](const MapEvent &) {
        context.redrawMap();
        context.endCommand();
    };
    context.commandTable().add(std::move(area));
}

}  // namespace

DownloadBatches &wmsCommandBatches() { return *wmsBatchesOfWindow(); }

bool wmsUpdateMaps(CommandContext &context)
{
    if (!wmsCommandsEnabled(context))
        return false;
    // Collected in ascending index order, which wmsWindowTasks carries over to the tasks.
    QList<int> active;
    for (int i = 0; i <= wmsHigh; ++i) {
        if (wmsServices[std::size_t(i)].Aktiv)
            active << i;
    }
    if (active.isEmpty())
        return false;
    return startWmsBatch(context, wmsWindowTasks(context, active));
}

void wmsUpdateOne(CommandContext &context, int index)
{
    if (!wmsCommandsEnabled(context) || index < 0 || index > wmsHigh)
        return;
    startWmsBatch(context, wmsWindowTasks(context, {index}));
}

// The view comes from wmsCurrent and the image from service idx, so the caller must have both
// describe the same service.
void wmsFitMap(CommandContext &context, int idx)
{
    if (!wmsCommandsEnabled(context) || idx < 0 || idx > wmsHigh)
        return;
    const double s = drawYMax > 0 ? double(drawXMax) / drawYMax : 1.0;
    const double dy = std::fabs(wmsCurrent.maxy - wmsCurrent.miny);
    const double dx = std::fabs(wmsCurrent.maxx - wmsCurrent.minx);
    traceLog(QStringLiteral("scrFak ") + QString::number(s));
    traceLog(QStringLiteral("deltay ") + QString::number(dy));
    traceLog(QStringLiteral("deltax ") + QString::number(dx));
    // With a 1200 by 800 surface s is 1.5 and d is the box's height. For a height of 1000, x runs
    // from x - 15 to x + 1515, and y from miny - 15 to miny + 1515.
    const double d = drawXMax > drawYMax ? dy : dx;
    // Written as !(d > 0.0) so that NaN is refused along with zero. This comes before
    // saveLastView, so a refusal leaves the view and its saved predecessor alone.
    if (!(d > 0.0) || !std::isfinite(d)) {
        err_win(QStringLiteral("Tjenesten har ingen afgrænsning at tilpasse til."));
        return;
    }
    // Must precede the assignments below: v is a reference, so they overwrite the current view
    // directly.
    saveLastView();
    view_type &v = curView();
    // The service's box holds eastings.
    double x = 0, y = 0;
    fromEastNorth(wmsCurrent.maxx, wmsCurrent.miny, x, y);
    v.xmin = x - 0.01 * d * s;
    v.xmax = x + 1.01 * d * s;
    v.ymin = wmsCurrent.miny - 0.01 * d * s;
    v.ymax = wmsCurrent.miny + 1.01 * d * s;
    context.redrawMap();
    // Comes after the view change, because wmsWindowTasks converts pixels with screenToWorld and
    // the request should cover the new extent.
    startWmsBatch(context, wmsWindowTasks(context, {idx}));
}

void startWmsArea(CommandContext &context) { context.startCommand(rectangleState, rectangleSub::wmsArea); }

void wmsUpdateSelectedAreas(CommandContext &context)
{
    if (!wmsCommandsEnabled(context))
        return;
    const std::optional<double> typed =
        inputNumber(QStringLiteral("Indtast pixelstørrelse"), 1.0, lengthRange, 9, 2, QStringLiteral("Pixelstørrelse"));
    if (!typed)
        return;
    const double pixstr = *typed;
    const bool showmap = TacceptForm::accept_win(QStringLiteral(" Vis WMS-kort J/N ?"));
    QList<BatchTask> tasks;
    // True when the next point begins a new box; the bounds then collapse to that point and drop
    // whatever was gathered before.
    bool newBox = true;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    for (const punkttype *p : selectedPoints()) {
        QString digit, second;
        splitGkod(p->pkode, digit, second);
        if (newBox) {
            xmin = xmax = p->xp;
            ymin = ymax = p->yp;
        }
        // These codes end a run of points, but code 8 alone goes on to request an image. A run
        // ended by another of them is discarded when the next point resets the bounds.
        newBox = digit == QLatin1String("9") || digit == QLatin1String("8") || digit == QLatin1String("0") ||
                 digit == QLatin1String(" ") || digit == QLatin1String("7") || digit.isEmpty();
        if (digit != QLatin1String("8")) {
            xmin = std::min(xmin, p->xp);
            xmax = std::max(xmax, p->xp);
            ymin = std::min(ymin, p->yp);
            ymax = std::max(ymax, p->yp);
            continue;
        }
        // Points (0,0), (100,0) and (100,50) followed by a code 8 point give a box of 100 by 50,
        // which is fetched. The code 8 point does not widen the box. A side of exactly 10 is too
        // small.
        if (xmax - xmin > 10.0 && ymax - ymin > 10.0) {
            traceLog(QStringLiteral("WMSUpdateAreaThrd ") + QString::number(wmsSelected));
            // The result is ignored on purpose: a refused area has shown its message, and the
            // remaining areas are still tried.
            if (wmsSelected >= 0 && wmsSelected <= wmsHigh)
                addWmsAreaTask(tasks, wmsAreaFileName(wmsServiceForRequest(wmsSelected), xmin, ymin), xmin, ymin,
                               xmax, ymax, pixstr, showmap);
        }
    }
    if (!tasks.isEmpty())
        startWmsBatch(context, tasks);
}

void registerWmsCommands(CommandContext &context)
{
    // Has to be in place before a command runs, since wmsCommandsEnabled asks this object whether
    // a batch is running.
    wmsBatchesOfWindow() = new DownloadBatches(context.dialogParent());
    context.connectMenuItem(QStringLiteral("WMSUpdate1"), [&context] { wmsUpdateMaps(context); });
    // The selection is asked for before the service: without one the
    // command is refused whether a service can answer or not.
    context.commandTable().addMenuCommand({.item = QStringLiteral("Opdatrvalgteomrder1"),
                                           .name = QStringLiteral("Opdatér valgte områder"),
                                           .refusal = Refusal::None,
                                           .needsSelection = true,
                                           .run = [&context] { wmsUpdateSelectedAreas(context); }});
    context.connectMenuItem(QStringLiteral("WMSOpdatromrde1"), [&context] { startWmsArea(context); });
    context.connectToolButton(QStringLiteral("WMSButton"), [&context] { return wmsUpdateMaps(context); });
    context.connectMenuItem(QStringLiteral("UdvidWMS1"), [] { askWmsExpansion(); });
    registerWmsArea(context);
}
