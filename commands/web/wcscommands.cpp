/*
 * Fetches elevation grids from WCS services, either for the whole map window or for a rectangle
 * picked on the map. Both ways build a coverage request, ask for a target file and then meet in
 * startWcsDownload, which hands one background task to the shared batches and returns at once. The
 * batch's end callback passes the result to HandleWCSBatchEnd together with hooks for loading the
 * grid, redrawing and the status line. The service list, the selected service and the map scale
 * are shared globals, read when a command runs, so the list must be loaded before either command
 * does anything.
 */
#include "commands/web/wcscommands.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/snappedrectangle.h"
#include "core/errorwindow.h"
#include "core/filedialogs.h"
#include "core/filenames.h"
#include "core/inputwindow.h"
#include "core/planecoords.h"
#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "params/servicelists.h"
#include "platform/keyboardhandover.h"
#include "webservices/activityindicator.h"
#include "webservices/downloadbatches.h"
#include "webservices/wcslistwindow.h"
#include "webservices/wcsrequests.h"
#include "webservices/wcssettingsdialog.h"
#include "webservices/wmsfetch.h"
#include "webservices/wmsstate.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int wcsFileKind = 19;
constexpr double wcsSmallestCell = 0.01;
const QString wcsAreaFunction = QStringLiteral("WCS opdatér område");
const QString wcsSaveTitle = QStringLiteral("Gem WCS-data");

// Returned by reference so that the menu item can store a new window in it. The QPointer turns
// null by itself when the window is destroyed, so callers test it before each use.
QPointer<TWCSListF> &wcsListWindow()
{
    static QPointer<TWCSListF> window;
    return window;
}

// Does nothing while no list window exists; a download can run without one.
void wcsIndicator(bool on)
{
    if (TWCSListF *window = wcsListWindow())
        window->ActivityIndicator1->setAnimate(on);
}

// The file the grid goes to: the proposal (completed with the grid folder)
// or the name the user chose; blanks of the file's own name become "_".
// Empty when the dialog was cancelled.
QString wcsTargetFile(const QString &proposal)
{
    QString fileName;
    bool ok = false;
    file_win(fileName, fullFileName(proposal, wcsFileKind), wcsSaveTitle, wcsFileKind, 2, 0, ok, 1, 1);
    if (!ok || fileName.isEmpty())
        return QString();
    // Only the last path component is changed, since blanks in the folder names belong to an
    // existing path: "/my grids/dtm 1.asc" becomes "/my grids/dtm_1.asc".
    const QFileInfo info(fileName);
    return info.dir().filePath(info.fileName().replace(QLatin1Char(' '), QLatin1Char('_')));
}

// Starts the download of one grid; its end loads it or reports the failure.
// `note` (the cell size chosen, when the service names none) follows the
// status at the end.
void startWcsDownload(CommandContext &context, const WcsMainWindow &main, const QString &taskName, int idx,
                      const WcsCoverageRequest &coverage, const QString &fileName, const QString &note = QString())
{
    DownloadBatches &batches = wcsCommandBatches();
    // Tested before the wait cursor and the indicator are set, so a refused second download leaves
    // the running one's state alone.
    if (batches.isRunning(BatchKind::WCS)) {
        err_win(QStringLiteral("Der hentes allerede WCS-data."));
        return;
    }
    context.prompt(QStringLiteral("Vent ... Henter WCS-data ..."));
    // Qt stacks override cursors, so this call needs exactly one restore: in the refresh hook when
    // the batch has started, or below when it has not.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    wcsIndicator(true);
    const QVariantMap params{{QStringLiteral("idx"), idx}, {QStringLiteral("fname"), fileName}};
    // The callback runs after this function has returned, hence main and note are captured by
    // value; context is held by reference and must outlive the download.
    const bool started = batches.start(
        BatchKind::WCS, {wcsCoverageTask(taskName, params, coverage.request, fileName, wcsLog)},
        [&context, main, note](const BatchEnd &end) {
            WcsBatchWindow window;
            window.loadGrid = main.loadGrid;
            window.refresh = [&context] {
                wcsIndicator(false);
                QApplication::restoreOverrideCursor();
                context.redrawMap();
            };
            window.status = [&context, note](const QString &text) {
                context.prompt(note.isEmpty() ? text : text + QLatin1Char(' ') + note);
            };
            HandleWCSBatchEnd(end, window);
        });
    // Without a started batch no end callback will come, so the wait state is undone here.
    if (!started) {
        wcsIndicator(false);
        QApplication::restoreOverrideCursor();
    }
}

// "Opdater WCS": the first active service, the whole map window.
void wcsUpdateMap(CommandContext &context, const WcsMainWindow &main)
{
    if (!wcsListLoaded || context.checkDrawing())
        return;
    int idx = -1;
    // wcsHigh is the last valid index, not a count; the second condition stops the loop at the
    // first active service.
    for (int i = 0; i <= wcsHigh && idx < 0; ++i)
        if (wcsServices[std::size_t(i)].Aktiv)
            idx = i;
    if (idx < 0)
        return;
    const WCS_Type &s = wcsServices[std::size_t(idx)];
    const WorldRect view = visibleWorldRect();
    const EastNorth upperLeft = toEastNorth(view.x1, view.y1);
    const double left = upperLeft.east, top = upperLeft.north;
    const double dx = view.width(), dy = view.height();
    // Without a cell size of the service's, the grid gets no more cells
    // than the map window has pixels.
    const WcsCellChoice cell = wcsCellFor(s, dx, dy, drawXMax + 1, drawYMax + 1);
    if (!cell.note.isEmpty())
        traceLog(cell.note);
    const auto coverage = wcsCoverageRequest(s, currentWmsProjection(), mapScale, left, top, dx, dy, cell.cell);
    if (!coverage) {
        context.prompt(QStringLiteral("WCS: kortets målestok ligger uden for tjenestens skalaområde."));
        return;
    }
    const QString fileName = wcsTargetFile(wcsProposedFileName(QStringLiteral("WCS_"), s, top, left));
    if (fileName.isEmpty())
        return;
    // The status line names the cell size chosen in few words; the trace
    // holds why.
    const QString shortNote =
        cell.note.isEmpty() ? QString() : QStringLiteral("Cellestørrelse %1 m").arg(cell.cell, 0, 'f', 2);
    // The note shows two decimals, so a chosen cell of 2.5 gives "Cellestørrelse 2.50 m" after the
    // final status.
    startWcsDownload(context, main, QStringLiteral("GetUrl") + QString::number(idx), idx, *coverage, fileName,
                     shortNote);
}

// The area command's end: the box (engine values, smaller and larger
// corner) from service idx at a cell size asked for.
void getWcsArea(CommandContext &context, const WcsMainWindow &main, int idx, double c1x, double c1y, double c2x,
                double c2y)
{
    // The index comes from the list's selection when the second corner is picked, so it may be
    // missing, out of range or an inactive service by then.
    if (!wcsListLoaded || idx < 0 || idx > wcsHigh || !wcsServices[std::size_t(idx)].Aktiv)
        return;
    const WCS_Type &s = wcsServices[std::size_t(idx)];
    // Proposed: the service's cell size, else one that gives the area no
    // more cells than the map window has pixels.
    const double proposed =
        wcsCellFor(s, std::abs(c2x - c1x), std::abs(c2y - c1y), drawXMax + 1, drawYMax + 1).cell;
    const std::optional<double> typedCell = inputNumber(QStringLiteral("Indtast celle-størrelse (m)"), proposed,
                                                        NumberRange::above(wcsSmallestCell, coordinateRange.maximum), 9,
                                                        2, QStringLiteral("Celle-størrelse"));
    if (!typedCell)
        return;
    const double cell = *typedCell;
    // East is the negated x, so the box must be converted before its width is taken: x from
    // -600000 to -590000 becomes west 590000 and east 600000, a width of 10000. The request takes
    // the north-west corner and positive extents.
    const EastNorthBox box = eastNorthBox(c1x, c1y, c2x, c2y);
    const auto coverage = wcsCoverageRequest(s, currentWmsProjection(), mapScale, box.west, box.north,
                                             box.east - box.west, box.north - box.south, cell);
    if (!coverage) {
        context.prompt(QStringLiteral("WCS: kortets målestok ligger uden for tjenestens skalaområde."));
        return;
    }
    const QString fileName = wcsTargetFile(wcsProposedFileName(QString(), s, box.south, box.west));
    if (fileName.isEmpty())
        return;
    traceLog(QStringLiteral("WCSUpdateAreaThrd ") + fileName);
    startWcsDownload(context, main, QStringLiteral("GetWCS"), idx, *coverage, fileName);
}

void startWcsArea(CommandContext &context)
{
    if (!context.checkDrawing() && wcsListLoaded)
        context.startCommand(rectangleState, rectangleSub::wcsArea);
}

}  // namespace

// One instance for the whole run, created at the first call; the check for a running download
// works only because every caller here shares it.
DownloadBatches &wcsCommandBatches()
{
    static DownloadBatches batches;
    return batches;
}

// The handlers keep a reference to context, which must outlive them, and their own copies of main.
void registerWcsCommands(CommandContext &context, WcsMainWindow main)
{
    CommandRow row;
    row.state = rectangleState;
    row.subState = rectangleSub::wcsArea;
    row.name = wcsAreaFunction;
    row.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    row.cursor = 7;
    auto corners = context.newRectanglePick();
    row.picks = corners;
    // The row and its click handler share the same pick object, so the first corner is still known
    // at the second click.
    row.leftClick = [&context, main, corners](const MapEvent &click) {
        snappedRectangleClick(context, *corners, click, [&context, main](QPointF low, QPointF high) {
            getWcsArea(context, main, wcsSelected, low.x(), low.y(), high.x(), high.y());
        });
    };
    context.commandTable().add(std::move(row));
    context.connectMenuItem(QLatin1String(wcsUpdateMapCommand), [&context, main] { wcsUpdateMap(context, main); });
    context.connectMenuItem(QLatin1String(wcsAreaCommand), [&context] { startWcsArea(context); });
    context.connectMenuItem(QStringLiteral("WCSadmin1"), [&context, main] {
        QPointer<TWCSListF> &window = wcsListWindow();
        if (!window) {
            window = new TWCSListF(context, QApplication::activeWindow());
        }
        window->UpdateListBox();
        // The indicator is set from the batches' real state, because a window opened during a
        // download missed the switch made at its start.
        window->ActivityIndicator1->setAnimate(wcsCommandBatches().isRunning(BatchKind::WCS));
        platform::showWithKeyboard(*window);
    });
}
