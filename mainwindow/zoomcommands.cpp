// Zooming: in and out by 2 about the last mouse position (the pop-up items,
// Page Down and Page Up), the zoom window of "Zoom ind" (a click zooms in
// by 2, a drag zooms to the dragged window) and "Zoom ud" (each click zooms
// out about it), with their starters and rows; the pan tool's starter and
// row (its drag is pandrag.cpp's); and the common ending of a view change.

#include "mainwindow/tyxmainform.h"

#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/viewchanges.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "commands/mousestate.h"
#include "params/zupopar.h"
#include "webservices/wmsstate.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace {

// A press and release this close in x or in y are a click, not a drag.
constexpr int clickTolerancePx = 10;
// The smallest window height a zoom window may have outside geographic
// coordinates.
constexpr double minWindowHeight = 0.1;

// The current view becomes a square of side 2 x factor x its width about
// the last mouse position. False, with nothing changed, when the view is
// undefined.
bool zoomAboutMouse(double factor)
{
    view_type &v = curView();
    if (viewUndefined(v))
        return false;
    saveLastView();
    double cx = 0, cy = 0;
    screenToWorldGrid(mouse.mouseX, mouse.mouseY, cx, cy);
    const double half = factor * (v.xmax - v.xmin);
    v.xmin = cx - half;
    v.xmax = cx + half;
    v.ymin = cy - half;
    v.ymax = cy + half;
    return true;
}

bool isGeographic() { return trimBlanks(systemName) == QLatin1String("GEO"); }

}  // namespace

void TTyxMainForm::refreshView()
{
    // The data at once; with "Auto opdatering" the web maps of the new view
    // follow when their downloads end.
    redrawMap();
    if (wmsAutoUpdate)
        WMSUpdate1Click();
    const punkttype *last = cmdState == 201 ? workLast : pktLast;
    if (numPkt == 0 || !last)
        return;
    int px = 0, py = 0;
    worldToScreen(last->xp, last->yp, px, py);
    mouse.anchorPx = QPoint(px, py);
    mouse.lastMousePx = mouse.anchorPx;
}

void TTyxMainForm::Zoomind2Click()
{
    if (zoomAboutMouse(0.25))
        refreshView();
}

void TTyxMainForm::Zoomud2Click()
{
    if (zoomAboutMouse(1.0))
        refreshView();
}

void TTyxMainForm::zoomToWindow(int x1, int y1, int x2, int y2)
{
    double wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
    screenToWorldGrid(x1, y1, wx1, wy1);
    screenToWorldGrid(x2, y2, wx2, wy2);
    const double w = std::abs(wx2 - wx1);
    const double h = std::abs(wy2 - wy1);
    if (!isGeographic() && h < minWindowHeight) {
        err_win(QStringLiteral("Udsnit kan ikke blive mindre!"));
        return;
    }
    saveLastView();
    const double cx = std::min(wx1, wx2) + w / 2;
    const double cy = std::min(wy1, wy2) + h / 2;
    const double surfaceW = drawXMax > 0 ? drawXMax : Image1->width();
    const double surfaceH = drawYMax > 0 ? drawYMax : Image1->height();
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

void TTyxMainForm::showViewButtonDown(const QString &name)
{
    for (const char *button : {"VindueButton", "ZoomUdButton", "PanButton", "InfoButton"}) {
        if (QToolButton *tool = toolButtons.value(QLatin1String(button)))
            tool->setChecked(name == QLatin1String(button));
    }
}

bool TTyxMainForm::VindueButtonClick()
{
    if (!startCommand(1, 1))
        return false;
    showViewButtonDown(QStringLiteral("VindueButton"));
    return true;
}

bool TTyxMainForm::ZoomUdButtonClick()
{
    if (checkDrawing())
        return false;
    Label1->hide();
    cursorLocked = false;
    startCommand(933, 0);
    showViewButtonDown(QStringLiteral("ZoomUdButton"));
    return true;
}

bool TTyxMainForm::PanButtonClick()
{
    if (!startCommand(4, 1))
        return false;
    showViewButtonDown(QStringLiteral("PanButton"));
    return true;
}

void TTyxMainForm::registerViewCommands()
{
    CommandRow zoomWindow;
    zoomWindow.state = 1;
    zoomWindow.subState = 1;
    zoomWindow.name = QStringLiteral("Zoom ind");
    zoomWindow.prompt = QStringLiteral(" Udpeg 1. punkt ...");
    zoomWindow.cursor = 4;
    // The press is the first corner; the release completes every press.
    auto corners = newRectanglePick();
    zoomWindow.picks = corners;
    zoomWindow.leftClick = [corners](const MapEvent &click) { corners->pickFirst(click.pixel()); };
    zoomWindow.release = [this, corners](const MapEvent &click) {
        if (!corners->secondPending())
            return;
        corners->pickSecond();
        const QPoint first = corners->firstPixel();
        if (std::abs(click.x - first.x()) <= clickTolerancePx || std::abs(click.y - first.y()) <= clickTolerancePx) {
            Zoomind2Click();
            return;
        }
        zoomToWindow(first.x(), first.y(), click.x, click.y);
        refreshView();
    };
    commandTable.add(std::move(zoomWindow));

    CommandRow zoomOut;
    zoomOut.state = 933;
    zoomOut.subState = anySubState;
    zoomOut.name = QStringLiteral("Zoom ud");
    zoomOut.cursor = 5;
    zoomOut.leftClick = [this](const MapEvent &) { Zoomud2Click(); };
    commandTable.add(std::move(zoomOut));

    CommandRow pan;
    pan.state = 4;
    pan.subState = 1;
    pan.name = QStringLiteral("Panorer");
    pan.prompt = QStringLiteral(" Udpeg punkt og træk ...");
    pan.cursor = 1;
    pan.picks = std::make_shared<PickSequence>();
    pan.leftClick = [this, drag = pan.picks](const MapEvent &click) {
        beginPanDrag(click.x, click.y);
        drag->goTo(2);
        mouse.anchorPx = QPoint(click.x, click.y);
        mouse.lastMousePx = mouse.anchorPx;
    };
    commandTable.add(std::move(pan));

    const std::pair<const char *, std::function<bool()>> starters[] = {
        {"VindueButton", [this] { return VindueButtonClick(); }},
        {"ZoomUdButton", [this] { return ZoomUdButtonClick(); }},
        {"PanButton", [this] { return PanButtonClick(); }},
    };
    for (const auto &entry : starters) {
        const std::function<bool()> &starter = entry.second;
        QToolButton *button = toolButtons.value(QLatin1String(entry.first));
        if (!button)
            continue;
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, this, [button, starter] {
            // A refused start leaves the button up.
            if (!starter())
                button->setChecked(false);
        });
    }
    for (const char *item : {"Zoomind1", "Vindue1"})
        menus.connect(QLatin1String(item), this, [this] { VindueButtonClick(); });
    menus.connect(QStringLiteral("Zoomud1"), this, [this] { ZoomUdButtonClick(); });
}
