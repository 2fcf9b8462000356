/*
 * Corrects a window rectangle that does not suit the present screens, and decides whether grid
 * snap survives the start.
 */
#include "mainwindow/mainwindowlayout.h"

QRect fitWindowToScreen(const QRect &window, const QRect &screen, const QRect &desktop)
{
    QRect fitted = window;
    if (fitted.width() > screen.width()) {
        fitted.setLeft(screen.left() + 1);
        fitted.setWidth(screen.width());
    }
    if (fitted.height() > screen.height()) {
        fitted.setTop(screen.top() + 1);
        fitted.setHeight(screen.height());
    }
    // Runs after the shrinking, so it centres with the final width: 800 on a desktop 1920 wide
    // from 0 gives left 560.
    if (fitted.left() > desktop.left() + desktop.width())
        fitted.moveLeft(desktop.left() + (desktop.width() - fitted.width()) / 2);
    if (fitted.top() > desktop.top() + desktop.height())
        fitted.moveTop(desktop.top() + (desktop.height() - fitted.height()) / 2);
    return fitted;
}

bool gridSnapAfterStartCheck(const QString &gridSnap, double gridDist, const view_type &view)
{
    if (gridSnap != QLatin1String("J"))
        return false;
    // A grid distance of 1000 in a view 90 wide gives 100 > 90: snap goes off.
    return !(gridDist / 10.0 > view.xmax - view.xmin);
}
