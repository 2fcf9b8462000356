/*
 * Picks the monitor for a window that opens near the mouse, and decides when controls get the
 * large layout. getMonitorInfo walks the screens once and keeps the best so far; the gap decides
 * only while no screen has overlapped the square.
 */
#include "core/monitorinfo.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace {

// Squared distance between two rectangles; 0 when they meet.
qint64 gapSquared(const QRect &a, const QRect &b)
{
    // right() is the last pixel inside a QRect: a screen from 0 to 1919 and a square from x 1930
    // give dx = 1930 - 1919 = 11.
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

}  // namespace

void getMonitorInfo(int &count, int &cursorMonitor, int &totalWidth)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    count = int(screens.size());
    cursorMonitor = 0;
    totalWidth = 0;
    const QRect square(QCursor::pos(), QSize(100, 100));
    qint64 bestArea = 0;
    qint64 bestGap = std::numeric_limits<qint64>::max();
    for (int i = 0; i < count; ++i) {
        const QRect geometry = screens[i]->geometry();
        totalWidth += geometry.width();
        const QRect common = geometry.intersected(square);
        const qint64 area = qint64(common.width()) * common.height();
        const qint64 gap = gapSquared(geometry, square);
        // The largest overlap wins; without any overlap, the nearest screen.
        if (area > bestArea || (bestArea == 0 && area == 0 && gap < bestGap)) {
            cursorMonitor = i;
            bestArea = area;
            bestGap = gap;
        }
    }
}

// The comparison is strict: 144 pixels per inch gives exactly 1.5 and keeps the normal layout.
bool isHighDpi(double pixelsPerInch) { return pixelsPerInch / 96.0 > 1.5; }
