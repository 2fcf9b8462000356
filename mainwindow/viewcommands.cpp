// The view commands of the menus, the pop-up menus and the tool bar: zoom by
// the wheel, centring on a clicked or typed position, fitting to the data,
// the previous and next view, the window's size and full screen. The zoom to
// a typed scale is commands/viewscale.cpp's, the view's rotation and the box
// coordinates are commands/viewpicks.cpp's.

#include "mainwindow/tyxmainform.h"

#include "commands/viewpicks.h"
#include "commands/viewscale.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"
#include "core/tracelog.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "engine/symbology.h"
#include "engine/viewchanges.h"
#include "engine/viewwindows.h"
#include "commands/getcoordform.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "commands/mousestate.h"
#include "render/drawcontext.h"

#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace {

// Wheel up shows 0.8 times the view, wheel down 1.2 times.
constexpr double wheelInFactor = 0.4;
constexpr double wheelOutFactor = 0.6;
// The smallest typed view size.
constexpr double minViewSize = 0.01;

}  // namespace

void TTyxMainForm::zoomInOut(double faktor, const QPoint *anchorPx)
{
    switch (zoomViewBy(faktor, anchorPx)) {
    case ViewZoom::TooSmall:
        err_win(QStringLiteral("Der kan ikke zoomes mere ind !"));
        return;
    case ViewZoom::OutOfRange:
        break;
    case ViewZoom::Zoomed:
        refreshView();
        break;
    }
    // An object being drawn (or a work line being picked) stays open; every
    // other command is closed, as after a pan.
    if (numPkt > 0 && !(cmdState == 201 || (cmdState == 2 && new_type != 11)))
        drawingOpen = false;
}

void TTyxMainForm::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (modalBusy)
        return;
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // About the map position under the pointer when it is over the map.
    const QPoint onMap = Image1->mapFrom(this, event->position().toPoint());
    const bool overMap = Image1->rect().contains(onMap);
    zoomInOut(delta > 0 ? wheelInFactor : wheelOutFactor, overMap ? &onMap : nullptr);
    StatusBar1->repaint();
}

void TTyxMainForm::VindueCenter2Click()
{
    saveLastView();
    double cx = 0, cy = 0;
    screenToWorldGrid(mouse.mouseX, mouse.mouseY, cx, cy);
    view_type &v = curView();
    squareViewAbout(v, cx, cy, v.xmax - v.xmin);
    refreshView();
}

void TTyxMainForm::VindueCenterIndtast1Click()
{
    double x = 0, y = 0;
    screenToWorldGrid(mouse.mouseX, mouse.mouseY, x, y);
    const view_type &v = curView();
    // The fields show the centre in the axis order of the coordinate system.
    double first = 0, second = 0;
    internalToFile(axisOrder, x, y, first, second);
    yInput = first;
    xInput = second;
    zInput = v.xmax - v.xmin;
    TgetCoordF dialog(this);
    dialog.setWindowTitle(QStringLiteral("Vindue center"));
    dialog.Label5->setText(QStringLiteral("Min. str."));
    if (dialog.showModal() != QDialog::Accepted)
        return;
    // The transform shows no view narrower than a hundredth.
    if (isUndef(xInput) || isUndef(yInput) || isUndef(zInput) || !(zInput >= minViewSize)) {
        err_win(QStringLiteral("Ulovligt input"));
        return;
    }
    fileToInternal(axisOrder, yInput, xInput, x, y);
    saveLastView();
    centreViewForSurface(x, y, zInput, drawXMax > 0 ? drawXMax : Image1->width(),
                         drawYMax > 0 ? drawYMax : Image1->height());
    refreshView();
}

void TTyxMainForm::Tilpas1Click()
{
    zoomAll(false);
    redrawMap();
}

void TTyxMainForm::Tilpasvalgte1Click()
{
    zoomAll(true);
    redrawMap();
}

void TTyxMainForm::ToolButton20Click()
{
    if (stepBackView())
        refreshView();
}

void TTyxMainForm::ToolButton21Click()
{
    if (stepForwardView())
        refreshView();
}

void TTyxMainForm::VindueStrrelse1Click()
{
    int width = 0, height = 0;
    bool ok = false;
    inputInt(width, Image1->width(), QStringLiteral("Indtast bredde i pixels"), ok);
    if (!ok || width < 1)
        return;
    inputInt(height, Image1->height(), QStringLiteral("Indtast højde i pixels"), ok);
    if (!ok || height < 1)
        return;
    // The window around a map of that size: what the window holds besides
    // the map (the bars above and below it) stays as it is.
    resize(width + this->width() - Image1->width(), height + this->height() - Image1->height());
    const QScreen *where = screen();
    if (!where)
        return;
    const QRect available = where->availableGeometry();
    QRect bounds = geometry();
    if (frameGeometry().width() > available.width()) {
        bounds.setLeft(available.left() + 1);
        bounds.setWidth(available.width());
    }
    if (frameGeometry().height() > available.height()) {
        bounds.setTop(available.top() + 1);
        bounds.setHeight(available.height());
    }
    if (bounds != geometry())
        setGeometry(bounds);
}

void TTyxMainForm::Fuldskrm1Click()
{
    if (!isFullScreen()) {
        m_maximizedBeforeFullScreen = isMaximized();
        m_boundsBeforeFullScreen = geometry();
        showFullScreen();
        return;
    }
    if (m_maximizedBeforeFullScreen) {
        showMaximized();
        return;
    }
    showNormal();
    setGeometry(m_boundsBeforeFullScreen);
}

void TTyxMainForm::ImageGotoXY(int x, int y) { QCursor::setPos(Image1->mapToGlobal(QPoint(x, y))); }

void TTyxMainForm::connectViewCommands()
{
    registerViewPicks(commandContext());
    registerViewScale(commandContext());

    const std::pair<const char *, void (TTyxMainForm::*)()> menuItems[] = {
        {"VindueCenter1", &TTyxMainForm::VindueCenterIndtast1Click},
        {"Tilpas1", &TTyxMainForm::Tilpas1Click},
        {"Tilpasvalgte1", &TTyxMainForm::Tilpasvalgte1Click},
        {"VindueStrrelse1", &TTyxMainForm::VindueStrrelse1Click},
    };
    for (const auto &entry : menuItems) {
        const auto handler = entry.second;
        menus.connect(QLatin1String(entry.first), this, [this, handler] { (this->*handler)(); });
    }

    const std::pair<const char *, void (TTyxMainForm::*)()> popupItemCommands[] = {
        {"Tilpas2", &TTyxMainForm::Tilpas1Click},
        {"Tilpas3", &TTyxMainForm::Tilpas1Click},
        {"VindueCenter2", &TTyxMainForm::VindueCenter2Click},
        {"VindueCenter3", &TTyxMainForm::VindueCenter2Click},
        {"VindueCenterIndtast1", &TTyxMainForm::VindueCenterIndtast1Click},
        {"VindueCenterIndtast2", &TTyxMainForm::VindueCenterIndtast1Click},
        {"Fuldskrm1", &TTyxMainForm::Fuldskrm1Click},
    };
    for (const auto &entry : popupItemCommands) {
        const auto handler = entry.second;
        QAction *item = popupItems.value(QLatin1String(entry.first));
        if (!item)
            continue;
        const std::function<void()> command = [this, handler] { (this->*handler)(); };
        item->setEnabled(true);
        popupCommands.insert(item->objectName(), command);
        connect(item, &QAction::triggered, this, command);
    }

    const std::pair<const char *, void (TTyxMainForm::*)()> buttons[] = {
        {"BitBtn1", &TTyxMainForm::Tilpas1Click},
        {"ToolButton20", &TTyxMainForm::ToolButton20Click},
        {"ToolButton21", &TTyxMainForm::ToolButton21Click},
    };
    for (const auto &entry : buttons) {
        const auto handler = entry.second;
        QToolButton *button = toolButtons.value(QLatin1String(entry.first));
        if (!button)
            continue;
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
}
