/*
 * Screen geometry is read into plain numbers first, so the placing is pure arithmetic on a frame
 * and those numbers, free of any widget.
 */
#include "toolwindows/toolwindowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint placeShownToolWindow(const QRect &frame, const ScreenMeasures &screens)
{
    QPoint place = frame.topLeft();
    if (place.x() < screens.screenWidth)
        place.rx() += screens.mainMonitorLeft;
    // Judged after the monitor shift: with a 1920 wide primary screen and a 3840 wide desktop, a
    // frame 200 wide at left 4000 lands at 1718.
    if (place.x() > screens.desktopWidth)
        place.setX(screens.screenWidth - frame.width() - 2);
    if (place.y() > screens.screenHeight)
        place.setY(screens.screenHeight - frame.height() - 2);
    return place;
}

ScreenMeasures currentScreenMeasures(const QWidget &main)
{
    ScreenMeasures measures;
    if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        measures.screenWidth = primary->geometry().width();
        measures.screenHeight = primary->geometry().height();
        measures.desktopWidth = primary->virtualGeometry().width();
    }
    if (const QScreen *shown = main.screen())
        measures.mainMonitorLeft = shown->geometry().left();
    return measures;
}
