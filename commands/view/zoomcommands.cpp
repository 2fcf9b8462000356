// Zooming: in and out by 2 about the last mouse position (the pop-up items,
// Page Down and Page Up), the zoom window of "Zoom ind" (a click zooms in
// by 2, a drag zooms to the dragged window) and "Zoom ud" (each click zooms
// out about it), with their starters and rows; the pan tool's starter and
// row (its drag is pandrag.cpp's).

#include "commands/view/zoomcommands.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapevent.h"
#include "commands/picksequence.h"
#include "commands/rubberband.h"
#include "commands/view/pandrag.h"
#include "commands/view/viewcommands.h"
#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "engine/extents.h"
#include "engine/screentransform.h"
#include "engine/viewchanges.h"
#include "engine/viewwindows.h"
#include "params/zupopar.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// A press and release this close in x or in y are a click, not a drag.
constexpr int clickTolerancePx = 10;
// The smallest window height a zoom window may have outside geographic
// coordinates.
constexpr double minWindowHeight = 0.1;

// The current view becomes a square of side 2 x factor x its width about
// the last mouse position. False, with nothing changed, when the view is
// undefined.
bool zoomAboutMouse(QPoint pointer, double factor)
{
    view_type &v = curView();
    if (viewUndefined(v))
        return false;
    saveLastView();
    double cx = 0, cy = 0;
    screenToWorldGrid(pointer.x(), pointer.y(), cx, cy);
    const double half = factor * (v.xmax - v.xmin);
    v.xmin = cx - half;
    v.xmax = cx + half;
    v.ymin = cy - half;
    v.ymax = cy + half;
    return true;
}

bool isGeographicSystem() { return trimBlanks(systemName) == QLatin1String("GEO"); }

// The view becomes the window between two pixels of the map, square, its
// centre in the middle of the drawing surface. Refused, with a message,
// when the window is lower than a tenth outside geographic coordinates.
void zoomToWindow(CommandContext &context, QPoint corner1, QPoint corner2)
{
    double wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
    screenToWorldGrid(corner1.x(), corner1.y(), wx1, wy1);
    screenToWorldGrid(corner2.x(), corner2.y(), wx2, wy2);
    const double w = std::abs(wx2 - wx1);
    const double h = std::abs(wy2 - wy1);
    if (!isGeographicSystem() && h < minWindowHeight) {
        err_win(QStringLiteral("Udsnit kan ikke blive mindre!"));
        return;
    }
    saveLastView();
    const double cx = std::min(wx1, wx2) + w / 2;
    const double cy = std::min(wy1, wy2) + h / 2;
    const double surfaceW = drawXMax > 0 ? drawXMax : context.mapSize().width();
    const double surfaceH = drawYMax > 0 ? drawYMax : context.mapSize().height();
    view_type &v = curView();
    // A square view; its range along the longer side of the surface is
    // shifted so that the window's centre is shown in the middle.
    if (surfaceW > surfaceH) {
        v.xmax = cx + surfaceW / surfaceH * h / 2;
        v.xmin = v.xmax - h;
        v.ymax = cy + h / 2;
        v.ymin = cy - h / 2;
    } else {
        v.xmax = cx + w / 2;
        v.xmin = cx - w / 2;
        v.ymax = cy + surfaceH / surfaceW * w / 2;
        v.ymin = v.ymax - w;
    }
    checkGridMenu();
}

}  // namespace

void zoomInAtMouse(CommandContext &context)
{
    if (zoomAboutMouse(context.pointerPixel(), 0.25))
        refreshView(context);
}

void zoomOutAtMouse(CommandContext &context)
{
    if (zoomAboutMouse(context.pointerPixel(), 1.0))
        refreshView(context);
}

bool startZoomWindow(CommandContext &context)
{
    if (!context.startCommand(rectangleState, rectangleSub::zoomWindow))
        return false;
    context.showViewToolDown(QStringLiteral("VindueButton"));
    return true;
}

bool startZoomOut(CommandContext &context)
{
    if (context.checkDrawing())
        return false;
    context.hideHoverLabel();
    context.startCommand(zoomOutState, noSubState);
    context.showViewToolDown(QStringLiteral("ZoomUdButton"));
    return true;
}

bool startPan(CommandContext &context)
{
    if (!context.startCommand(dragState, dragSub::pan))
        return false;
    context.showViewToolDown(QStringLiteral("PanButton"));
    return true;
}

void registerZoomCommands(CommandContext &context)
{
    CommandRow zoomWindow;
    zoomWindow.state = rectangleState;
    zoomWindow.subState = rectangleSub::zoomWindow;
    zoomWindow.readsLive = {};  // views the map only
    zoomWindow.name = QStringLiteral("Zoom ind");
    zoomWindow.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    zoomWindow.cursor = 4;
    // The press is the first corner; the release completes every press.
    auto corners = context.newRectanglePick();
    zoomWindow.picks = corners;
    zoomWindow.leftClick = [corners](const MapEvent &click) { corners->pickFirst(click.pixel()); };
    zoomWindow.release = [&context, corners](const MapEvent &click) {
        if (!corners->secondPending())
            return;
        corners->pickSecond();
        const QPoint first = corners->firstPixel();
        if (std::abs(click.x - first.x()) <= clickTolerancePx || std::abs(click.y - first.y()) <= clickTolerancePx) {
            zoomInAtMouse(context);
            return;
        }
        zoomToWindow(context, first, click.pixel());
        refreshView(context);
    };
    context.commandTable().add(std::move(zoomWindow));

    CommandRow zoomOut;
    zoomOut.state = zoomOutState;
    zoomOut.subState = anySubState;
    zoomOut.readsLive = {};  // views the map only
    zoomOut.name = QStringLiteral("Zoom ud");
    zoomOut.cursor = 5;
    zoomOut.leftClick = [&context](const MapEvent &) { zoomOutAtMouse(context); };
    context.commandTable().add(std::move(zoomOut));

    CommandRow pan;
    pan.state = dragState;
    pan.subState = dragSub::pan;
    pan.readsLive = {};  // views the map only
    pan.name = QStringLiteral("Panorer");
    pan.prompt = QStringLiteral(" Udpeg punkt og træk ...");
    pan.cursor = 1;
    pan.picks = std::make_shared<PickSequence>();
    // Where the drag started; the second pick pending while it runs.
    auto dragStart = std::make_shared<QPoint>();
    pan.leftClick = [&context, drag = pan.picks, dragStart](const MapEvent &click) {
        *dragStart = click.pixel();
        drag->goTo(2);
        context.rubberBand().startAt(click.pixel());
    };
    // The map bitmap follows the mouse while the drag runs.
    pan.mouseMove = [&context, drag = pan.picks, dragStart](int x, int y, Qt::KeyboardModifiers) {
        if (drag->next() == 2)
            context.setPanOffset(QPoint(x, y) - *dragStart);
    };
    pan.release = [&context, drag = pan.picks, dragStart](const MapEvent &release) {
        if (drag->next() == 2)
            endPanDrag(context, *dragStart, false, release.pixel());
    };
    context.commandTable().add(std::move(pan));

    context.connectToolButton(QStringLiteral("VindueButton"), [&context] { return startZoomWindow(context); });
    context.connectToolButton(QStringLiteral("ZoomUdButton"), [&context] { return startZoomOut(context); });
    context.connectToolButton(QStringLiteral("PanButton"), [&context] { return startPan(context); });
    for (const char *item : {"Zoomind1", "Vindue1"})
        context.connectMenuItem(QLatin1String(item), [&context] { startZoomWindow(context); });
    context.connectMenuItem(QStringLiteral("Zoomud1"), [&context] { startZoomOut(context); });
    for (const char *item : {"Zoomind2", "Zoomind3"})
        context.connectMenuItem(QLatin1String(item), [&context] { zoomInAtMouse(context); });
    for (const char *item : {"Zoomud2", "Zoomud3"})
        context.connectMenuItem(QLatin1String(item), [&context] { zoomOutAtMouse(context); });
    context.connectMenuItem(QStringLiteral("Panorr1"), [&context] { startPan(context); });
}
