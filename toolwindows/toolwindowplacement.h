#pragma once
// Where a tool window goes each time it is shown, with the measures of the
// primary screen: a left edge within the primary screen's width moves right
// by the left edge of the monitor that shows the main window; a left edge
// then beyond the whole desktop's width comes back 2 pixels from the
// primary screen's right edge, and a top edge below the primary screen 2
// pixels above its bottom.

#include <QPoint>
#include <QRect>

class QWidget;

struct ScreenMeasures {
    int screenWidth = 0;      // the primary screen
    int screenHeight = 0;
    int desktopWidth = 0;     // all monitors together
    int mainMonitorLeft = 0;  // the monitor that shows the main window
};

// The place of the window whose frame is at frame.
QPoint placeShownToolWindow(const QRect &frame, const ScreenMeasures &screens);

// The measures of the screens as they are now, for the main window.
ScreenMeasures currentScreenMeasures(const QWidget &main);
