// The main window's WMS commands: the maps of the active services for the
// map window ("&Opdatér", the WMS tool button, and every view change while
// "Auto opdatering" is on), one service at once, the view fitted to a
// service, a picked rectangle at a typed pixel size (state 1/6), one image
// per selected area, and "&Udvid WMS". Every fetch runs as one batch of
// background downloads (FMessageDispatch); while it runs the commands that
// start one are greyed, and its end opens the images as background
// pictures in service order and redraws.
//
// The requests are webservices/wmsrequests.h's; each is finished, and its
// world file written, on the GUI thread before its task starts, so that the
// tasks only download.

#include "mainwindow/wmscommands.h"

#include "mainwindow/tyxmainform.h"

#include "commands/wmsinfocommands.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/filenames.h"
#include "core/inputwindow.h"
#include "core/pointcodes.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "commands/mousestate.h"
#include "commands/pickrecord.h"
#include "params/servicelists.h"
#include "params/zupopar.h"
#include "pictures/pictureopen.h"
#include "webservices/activityindicator.h"
#include "webservices/downloadbatches.h"
#include "webservices/txtform.h"
#include "webservices/wmsfetch.h"
#include "webservices/wmslistwindow.h"
#include "webservices/wmsrequests.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The sub-state of the rectangle command. WMSOpdatromrde1Click starts state 1 with it and
// connectWmsCommands registers its row under it, so both must use the same value.
constexpr int areaSubState = 6;
const QString waitStatus = QStringLiteral("Vent ... Henter WMS-kort ...");

// The service index and the showmap flag travel with the task as named values. taskNumber only
// ends the task's name: windowTasks passes the service index, so several requests of one service
// share a name, while addAreaTask passes a running number.
BatchTask imageTask(const WmsMapRequest &request, int taskNumber, bool showmap)
{
    return wmsImageTask(QStringLiteral("GetUrl") + QString::number(taskNumber),
                        {{QStringLiteral("idx"), request.entry.idx}, {QStringLiteral("showmap"), showmap}},
                        request.request, request.entry, wmsLog);
}

}  // namespace

// Besides greying the commands this sets a gate: wmsCommandsEnabled reads the state of WMSUpdate1
// back, so a call with false also stops the commands that are started from code.
void TTyxMainForm::enableWMSFunctions(bool enabled)
{
    for (const char *name : {"WMSUpdate1", "Opdatrvalgteomrder1", "WMSOpdatromrde1", "WMSInfo1"}) {
        if (QAction *item = menus.item(QLatin1String(name)))
            item->setEnabled(enabled);
    }
    if (QToolButton *button = toolButtons.value(QStringLiteral("WMSButton")))
        button->setEnabled(enabled);
    if (WMSListF)
        WMSListF->enableUpdateButtons(enabled);
}

namespace {

// Starts a WMS batch: the commands greyed, the wait cursor and status, and
// the end that opens what arrived. False, with nothing started, when there
// are no tasks or too many.
bool startWmsBatch(TTyxMainForm &form, QList<BatchTask> tasks)
{
    // Tested before anything is greyed, so a refusal has no state to put back.
    if (tasks.size() > maxResultFiles) {
        err_win(QStringLiteral("Der kan højst hentes %1 WMS-kort ad gangen (der skulle hentes %2).")
                    .arg(maxResultFiles)
                    .arg(tasks.size()));
        return false;
    }
    form.enableWMSFunctions(false);
    form.Image1->setCursor(Qt::WaitCursor);
    form.wr_status(waitStatus);
    traceLog(QStringLiteral("numWMSTask ") + QString::number(tasks.size()));
    // The end handler runs after this function has returned and holds the form by reference, so
    // the form must outlive the batch.
    const bool started = form.FMessageDispatch->start(BatchKind::WMS, std::move(tasks), [&form](const BatchEnd &end) {
        WmsBatchWindow window;
        window.openPicture = [](const WmsImageFile_Type &entry) {
            PictureOpenOptions options;
            options.replacePict = true;
            options.TransP = entry.Transparent;
            options.wms = true;
            bool geoLoc = false;
            const int err = openPicture(entry.fileName, options, geoLoc);
            // Only an unreadable file is reported back as false, and without a message here. Other
            // errors are shown to the user, yet count as handled.
            if (err == pictUnreadable)
                return false;
            if (err != pictOk)
                err_win(pictureOpenMessage(err, entry.fileName));
            return true;
        };
        // For a batch that started, this is where the commands are enabled again. If it did not
        // run, wmsCommandsEnabled would go on refusing every later fetch.
        window.refresh = [&form] {
            // In state 4/1 the map image may carry a pan offset. It is zeroed before the redraw,
            // so that the new picture is not shown shifted.
            if (cmdState == 4 && cmdSubState == 1)
                form.Image1->setPanOffset({});
            form.redrawMap();
            form.enableWMSFunctions(true);
            if (form.WMSListF)
                form.WMSListF->ActivityIndicator1->setAnimate(false);
            form.setCursor();
        };
        window.status = [&form](const QString &text) { form.wr_status(text); };
        HandleWMSBatchEnd(end, window);
    });
    // When nothing started, no batch end will come, so the greying and the cursor are undone here.
    if (!started) {
        form.enableWMSFunctions(true);
        // The batch is asked again because it may already be over when start returns. Its refresh
        // has then stopped the indicator, and starting it now would leave it turning.
        form.setCursor();
    } else if (form.WMSListF && form.FMessageDispatch->isRunning(BatchKind::WMS)) {
        form.WMSListF->ActivityIndicator1->setAnimate(true);
    }
    return started;
}

// The window requests of the services as tasks; their world files written.
QList<BatchTask> windowTasks(TTyxMainForm &form, const QList<int> &services)
{
    WmsMapView view;
    view.imageWidth = form.Image1->width();
    view.imageHeight = form.Image1->height();
    view.surfaceRight = drawXMax;
    view.surfaceBottom = drawYMax;
    view.expand = wmsExtendFactor;
    view.mapScale = mapScale;
    view.projection = currentWmsProjection();
    view.folder = wmsImageFolder();
    // Pixels are converted through the screen transform in force when the requests are built, so a
    // changed view must be in effect before windowTasks is called.
    view.toWorld = [](int px, int py, double &x, double &y) { screenToWorld(px, py, x, y); };
    QList<BatchTask> tasks;
    // The callers pass the empty list on to startWmsBatch, which leaves it to start to refuse it.
    if (view.folder.isEmpty()) {
        err_win(QStringLiteral("Der kan ikke oprettes en mappe til WMS-kortene."));
        return tasks;
    }
    for (const int index : services) {
        traceLog(QStringLiteral("WMSUpdateMap ") + QString::number(index));
        for (const WmsMapRequest &request : wmsMapRequests(index, wmsServiceForRequest(index), view)) {
            prepareWmsImageFile(request);
            tasks << imageTask(request, index, true);
        }
    }
    return tasks;
}

bool wmsCommandsEnabled(TTyxMainForm &form)
{
    // A missing menu item counts as enabled, so the answer then rests on the loaded list and the
    // running batch alone.
    const QAction *update = form.menus.item(QStringLiteral("WMSUpdate1"));
    return wmsListLoaded && (!update || update->isEnabled()) && !form.FMessageDispatch->isRunning(BatchKind::WMS);
}

// The image of an area as a task, or the refusal shown.
bool addAreaTask(QList<BatchTask> &tasks, const QString &fileName, double xmin, double ymin, double xmax, double ymax,
                 double pixstr, bool showmap)
{
    if (wmsSelected < 0 || wmsSelected > wmsHigh)
        return false;
    const WMS_Type &s = wmsServiceForRequest(wmsSelected);
    const WmsAreaRequest area = wmsAreaRequest(wmsSelected, s, fullFileName(fileName, 14), xmin, ymin, xmax, ymax,
                                               pixstr, currentWmsProjection());
    // Without a request there is only the refusal text. The task list is left as it was, so a
    // caller that collects several areas can go on with the next one.
    if (!area.request) {
        err_win(area.refusal);
        return false;
    }
    traceLog(QStringLiteral("WMSUpdateAreaThrd ") + area.request->entry.fileName);
    prepareWmsImageFile(*area.request);
    // Numbered from 1 by the place in the list: the first area becomes GetUrl1.
    tasks << imageTask(*area.request, int(tasks.size()) + 1, showmap);
    return true;
}

}  // namespace

// True only when a batch was started. Disabled commands, no active service and a refused batch all
// give false.
bool TTyxMainForm::WMSUpdate1Click()
{
    if (!wmsCommandsEnabled(*this))
        return false;
    QList<int> active;
    for (int i = 0; i <= wmsHigh; ++i) {
        if (wmsServices[std::size_t(i)].Aktiv)
            active << i;
    }
    if (active.isEmpty())
        return false;
    const QList<BatchTask> tasks = windowTasks(*this, active);
    return startWmsBatch(*this, tasks);
}

// Fetches the service whether or not it is marked active.
void TTyxMainForm::WMSUpdateOne(int index)
{
    if (!wmsCommandsEnabled(*this) || index < 0 || index > wmsHigh)
        return;
    startWmsBatch(*this, windowTasks(*this, {index}));
}

// idx chooses the images to fetch, but the extent is read from wmsCurrent, so wmsCurrent must hold
// the limits of that same service when this is called.
void TTyxMainForm::WMSFitMap(int idx)
{
    if (!wmsCommandsEnabled(*this) || idx < 0 || idx > wmsHigh)
        return;
    const double s = drawYMax > 0 ? double(drawXMax) / drawYMax : 1.0;
    const double dy = std::fabs(wmsCurrent.maxy - wmsCurrent.miny);
    const double dx = std::fabs(wmsCurrent.maxx - wmsCurrent.minx);
    traceLog(QStringLiteral("scrFak ") + QString::number(s));
    traceLog(QStringLiteral("deltay ") + QString::number(dy));
    traceLog(QStringLiteral("deltax ") + QString::number(dx));
    const double d = drawXMax > drawYMax ? dy : dx;
    // Written as a negated comparison so that NaN is refused as well as zero. The test stands
    // before saveLastView, so a refusal leaves the view and its history untouched.
    if (!(d > 0.0) || !std::isfinite(d)) {
        err_win(QStringLiteral("Tjenesten har ingen afgrænsning at tilpasse til."));
        return;
    }
    saveLastView();
    view_type &v = curView();
    // View x runs opposite to the service's x, so the service's maxx becomes the left edge. Both
    // axes get the length 1.02 * d * s, which makes the view square. On a surface of 800 by 400
    // with dy 1000, s is 2 and d is 1000: each axis starts 20 before its edge and ends 2020 after
    // it, 2040 in all.
    v.xmin = -wmsCurrent.maxx - 0.01 * d * s;
    v.xmax = -wmsCurrent.maxx + 1.01 * d * s;
    v.ymin = wmsCurrent.miny - 0.01 * d * s;
    v.ymax = wmsCurrent.miny + 1.01 * d * s;
    // Drawn before the fetch, because windowTasks builds its requests from the drawn surface and
    // the screen transform.
    redrawMap();
    startWmsBatch(*this, windowTasks(*this, {idx}));
}

// Only starts the picking; the fetch follows from the second click in the row's leftClick.
void TTyxMainForm::WMSOpdatromrde1Click() { startCommand(1, areaSubState); }

// Walks the point list once and gathers a bounding box from the selected, undeleted points. A
// point with digit 8 closes the box and asks for its image. Points with digit 2 at (0,0), (50,0)
// and (50,40), followed by one with digit 8, give one image of 50 by 40. The pixel size and the
// showmap answer are asked once and hold for all the areas.
void TTyxMainForm::Opdatrvalgteomrder1Click()
{
    if (!wmsCommandsEnabled(*this))
        return;
    if (numSel <= 0) {
        err_win(QStringLiteral("Der er ikke valgt punkter !"));
        return;
    }
    act_funktion = QStringLiteral("Opdatér valgte områder");
    wr_status(act_funktion);
    double pixstr = 0;
    bool ok = false;
    inputReal(pixstr, 1.0, QStringLiteral("Indtast pixelstørrelse"), 9, 2, ok);
    if (!ok)
        return;
    const bool showmap = TacceptForm::accept_win(QStringLiteral(" Vis WMS-kort J/N ?"));
    QList<BatchTask> tasks;
    bool newBox = true;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (!p->selected || p->slettet != 0)
            continue;
        QString digit, second;
        splitGkod(p->pkode, digit, second);
        if (newBox) {
            xmin = xmax = p->xp;
            ymin = ymax = p->yp;
        }
        // Set after the test above, so it takes effect at the next selected point: this point
        // still belongs to the old box, and the next one starts a new box.
        newBox = digit == QLatin1String("9") || digit == QLatin1String("8") || digit == QLatin1String("0") ||
                 digit == QLatin1String(" ") || digit == QLatin1String("7") || digit.isEmpty();
        // A closing point does not widen the box by its own position. If it comes first after a
        // reset, the box is that single point and fails the size test below.
        if (digit != QLatin1String("8")) {
            xmin = std::min(xmin, p->xp);
            xmax = std::max(xmax, p->xp);
            ymin = std::min(ymin, p->yp);
            ymax = std::max(ymax, p->yp);
            continue;
        }
        if (xmax - xmin > 10.0 && ymax - ymin > 10.0) {
            traceLog(QStringLiteral("WMSUpdateAreaThrd ") + QString::number(wmsSelected));
            // addAreaTask tests the index too, but the file name argument already looks the
            // service up before that call is entered.
            if (wmsSelected >= 0 && wmsSelected <= wmsHigh)
                addAreaTask(tasks, wmsAreaFileName(wmsServiceForRequest(wmsSelected), xmin, ymin), xmin, ymin, xmax,
                            ymax, pixstr, showmap);
        }
    }
    // All areas go as one batch, so exceeding the limit refuses them together.
    if (!tasks.isEmpty())
        startWmsBatch(*this, tasks);
}

void TTyxMainForm::connectWmsCommands()
{
    // Created before the commands are connected, since wmsCommandsEnabled uses it without a null
    // test.
    FMessageDispatch = new DownloadBatches(this);
    menus.connect(QStringLiteral("WMSUpdate1"), this, [this] { WMSUpdate1Click(); });
    menus.connect(QStringLiteral("Opdatrvalgteomrder1"), this, [this] { Opdatrvalgteomrder1Click(); });
    menus.connect(QStringLiteral("WMSOpdatromrde1"), this, [this] { WMSOpdatromrde1Click(); });
    if (QToolButton *button = toolButtons.value(QStringLiteral("WMSButton"))) {
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, this, [this] { WMSUpdate1Click(); });
    }
    menus.connect(QStringLiteral("UdvidWMS1"), this, [] { askWmsExpansion(); });
    menus.connect(QStringLiteral("WEBMapServer1"), this, [this] { WEBMapServer1Click(*this); });
    connectWmsListWindow(*this);

    // The rectangle: two picks, a pixel size and a file.
    CommandRow area;
    area.state = 1;
    area.subState = areaSubState;
    area.name = QStringLiteral("WMS opdatér område");
    area.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    area.cursor = systemCrossCursor;
    // The row and the click handler share this pick object, which is how the handler knows whether
    // a click is the first or the second corner.
    auto corners = newRectanglePick();
    area.picks = corners;
    area.leftClick = [this, corners](const MapEvent &click) {
        int px = click.x, py = click.y;
        if (!corners->secondPending()) {
            snapPickPosition(click, px, py, picks.pick1X, picks.pick1Y);
            corners->pickFirst(QPoint(px, py));
            return;
        }
        corners->pickSecond();
        double x2 = 0, y2 = 0;
        snapPickPosition(click, px, py, x2, y2);
        const double xmin = std::min(picks.pick1X, x2), xmax = std::max(picks.pick1X, x2);
        const double ymin = std::min(picks.pick1Y, y2), ymax = std::max(picks.pick1Y, y2);
        // Stored in order, whichever corners were clicked: picks at (300,50) and (100,200) leave
        // (100,50) as the first and (300,200) as the second.
        picks.pick1X = xmin;
        picks.pick1Y = ymin;
        picks.pick2X = xmax;
        picks.pick2Y = ymax;
        // Called before the checks and dialogs, so a cancelled dialog needs no further change of
        // state.
        InfoState();
        // Tested at the second pick because an automatic update may have started a batch since the
        // command was chosen.
        if (!wmsCommandsEnabled(*this) || wmsSelected < 0 || wmsSelected > wmsHigh)
            return;
        double pixstr = 0;
        bool ok = false;
        inputReal(pixstr, 10.0, QStringLiteral("Indtast pixelstørrelse"), 9, 2, ok);
        if (!ok)
            return;
        const QString proposed = wmsAreaFileName(wmsServiceForRequest(wmsSelected), xmin, ymin);
        traceLog(proposed);
        QString fileName;
        file_win(fileName, proposed, QStringLiteral("Gem WMS-billede"), 14, 2, 0, ok, 1, -1);
        if (!ok)
            return;
        QList<BatchTask> tasks;
        if (addAreaTask(tasks, fileName, xmin, ymin, xmax, ymax, pixstr, true))
            startWmsBatch(*this, tasks);
    };
    area.rightClick = [this](const MapEvent &) {
        redrawMap();
        InfoState();
    };
    commandTable.add(std::move(area));
    registerWmsInfoCommand(commandContext());
}
