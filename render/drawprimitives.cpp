/*
 * Draws simple lines, thin lines, single pixels and circles or arcs through three points on a
 * given canvas. The circle routine fits centre and radius in floating point, rounds them to
 * pixels, and for an arc orders the ends so that the sweep passes the middle point. Its input
 * points stay in the global circle3Pts until the next call or reset.
 */
#include "render/drawprimitives.h"

#include "core/colors.h"
#include "engine/planegeometry.h"
#include "engine/planeintersections.h"
#include "engine/screentransform.h"

#include <cmath>
#include <numbers>
#include <utility>

Circle3Pts circle3Pts;

namespace {

constexpr int minCircleRadius = 5;

// With the default rounding mode, halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int pixelRound(double value) { return static_cast<int>(std::rint(value)); }

// The direction of a position seen from the centre, in whole degrees as the
// arc routine compares them.
int arcAngle(double x, double y, int cx, int cy)
{
    const double theta = bearing(x - cx, y - cy);
    // A bearing of 0 gives 180; one of 1.5 pi gives -270 + 180 = -90, wrapped to 270.
    int degrees = pixelRound(-theta * 180.0 / std::numbers::pi) + 180;
    if (degrees < 0)
        degrees += 360;
    return degrees;
}

// True when the second position does not lie on the counter-clockwise sweep
// from the first to the third, so that the ends must change places.
bool swapArcEnds(int a1, int a2, int a3)
{
    // These are the three falling cyclic orders: 100, 10, 200 swaps, 10, 100, 200 does not. Equal
    // angles never swap.
    return (a1 > a2 && a2 > a3) || (a3 > a1 && a1 > a2) || (a2 > a3 && a3 > a1);
}

}  // namespace

void line(DrawCanvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y2);
}

void lineTil(DrawCanvas &canvas, int x1, int y1) { canvas.lineTo(x1, y1); }

void thin_line(DrawCanvas &canvas, int x1, int y1, int x2, int y2)
{
    // The width afterwards is the standard one, not the caller's earlier width. Unlike line(),
    // this leaves the pen position alone.
    canvas.setPenWidth(penBase);
    const std::array<QPoint, 2> points{QPoint(x1, y1), QPoint(x2, y2)};
    canvas.polyline(points);
    restoreStandardPenWidth(canvas);
}

void thinMapLine(DrawCanvas &canvas, double x1, double y1, double x2, double y2)
{
    int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    worldToScreen(x1, y1, px1, py1);
    worldToScreen(x2, y2, px2, py2);
    thin_line(canvas, px1, py1, px2, py2);
}

void circ(DrawCanvas &canvas, int x1, int y1, int x2, int y2, int x3, int y3, bool arc)
{
    circle3Pts.x = {double(x1), double(x2), double(x3)};
    circle3Pts.y = {double(y1), double(y2), double(y3)};
    double fcx = 0.0;
    double fcy = 0.0;
    double fr = 0.0;
    int err = geomOk;
    circle3Pkt(circle3Pts.x, circle3Pts.y, fcx, fcy, fr, err);
    if (err != geomOk)
        return;
    const int cx = pixelRound(fcx);
    const int cy = pixelRound(fcy);
    const int r = pixelRound(fr);
    if (r <= minCircleRadius)
        return;
    if (!arc) {
        canvas.ellipse(cx - r, cy - r, cx + r, cy + r);
        return;
    }
    const int a1 = arcAngle(x1, y1, cx, cy);
    const int a2 = arcAngle(x2, y2, cx, cy);
    const int a3 = arcAngle(x3, y3, cx, cy);
    QPoint start(x1, y1);
    QPoint end(x3, y3);
    if (swapArcEnds(a1, a2, a3))
        std::swap(start, end);
    // Large circles become a straight chord: with drawXMax 1000, radius 499 is still an arc, 500 a
    // line.
    if (drawXMax / 2.0 > r)
        canvas.arc(cx - r, cy - r, cx + r, cy + r, start.x(), start.y(), end.x(), end.y());
    else
        line(canvas, x1, y1, x3, y3);
}

void putPixel(DrawCanvas &canvas, int x, int y, int colorNr)
{
    // The limits themselves are excluded: from 0 to 100, only 1 to 99 are drawn.
    if (x <= drawXMin || x >= drawXMax || y <= drawYMin || y >= drawYMax)
        return;
    canvas.setPixel(x, y, getColor(colorNr));
}

void resetDrawPrimitives() { circle3Pts = Circle3Pts{}; }
