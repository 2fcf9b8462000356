/*
 * Draws a filled arrow head halfway along a segment, and a marker at an object's start. The head's
 * tip is the segment's midpoint and its base lies arrowHeadLength back towards the start; segments
 * too short for that are refused before the canvas is touched. A drawn head leaves its colours,
 * solid pen and solid brush set on the canvas.
 */
#include "render/directionarrows.h"

#include "engine/planegeometry.h"
#include "render/ezline.h"
#include "render/outlinepen.h"
#include "render/pointmarkers.h"

#include <array>
#include <cmath>

namespace {

constexpr int startMarkerColorNr = 255;
constexpr int startMarkerHalfSide = 3;
// The base of the head must lie more than this far from the segment start.
constexpr double minArrowStation = 22.0;

QPoint roundedPoint(double x, double y) { return QPoint(int(std::rint(x)), int(std::rint(y))); }

}  // namespace

bool drawDirectionArrow(DrawCanvas &canvas, const QPoint &from, const QPoint &to, QRgb color, bool lineAntialias)
{
    const QPoint tip((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    const double station = dist2D(from.x(), from.y(), tip.x(), tip.y()) - arrowHeadLength;
    if (station <= minArrowStation)
        return false;
    const double halfWidth = arrowHeadWidth / 2.0;
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    // Equal offsets of opposite sign at one station give the two base corners, one on either side
    // of the segment.
    stationOffsetPkt(from.x(), from.y(), to.x(), to.y(), station, halfWidth, ax, ay);
    stationOffsetPkt(from.x(), from.y(), to.x(), to.y(), station, -halfWidth, bx, by);
    canvas.setPenWidth(standardPenWidth());
    canvas.setPenStyle(Qt::SolidLine);
    canvas.setPenColor(color);
    canvas.setBrushColor(color);
    canvas.setBrushStyle(Qt::SolidPattern);
    const std::array<QPoint, 3> head{roundedPoint(ax, ay), tip, roundedPoint(bx, by)};
    if (!lineAntialias) {
        canvas.polygon(head);
        return true;
    }
    TEZLine line;
    setOutlinePen(line, canvas);
    // Without a pen the polygon only fills; the line painter then draws the border over its edge.
    canvas.setPenStyle(Qt::NoPen);
    canvas.polygon(head);
    canvas.setPenStyle(Qt::SolidLine);
    // The first corner is repeated to close the outline.
    const std::array<QPoint, 4> outline{head[0], head[1], head[2], head[0]};
    line.PolyLine(outline, canvas.image());
    return true;
}

void drawObjectStartMarker(DrawCanvas &canvas, const QPoint &at)
{
    plot_point(at.x(), at.y(), startMarkerColorNr, startMarkerHalfSide, canvas, true);
}
