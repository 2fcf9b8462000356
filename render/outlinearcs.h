#pragma once
// Circular arcs and full circles of an object outline as pixel polylines.
// The arcs are the pieces of outlinePieces (engine/outlinepieces.h) and
// run where strokeOutline (engine/objectstroking.h) says the outline runs,
// cut to the drawing's tolerance: the points are taken in map coordinates
// and turned into pixels by the given transform, so that the routines run
// without a drawing surface.
//
// Pixels closer than outlineArcMinStepPix to the last pixel kept (in x
// and in y) are left out, so that a redraw of many arcs stays light; the
// last pixel of an arc is always the end point's, and a full circle always
// ends on its first pixel.

#include "engine/outlinepieces.h"
#include "render/worldtopixel.h"

#include <QPoint>
#include <QPointF>

#include <array>
#include <span>
#include <vector>

// Arcs and circles whose radius on the screen is at most this are too small
// to draw as curves.
inline constexpr double outlineArcMinRadiusPix = 5.0;
// The smallest spacing, in x or in y, of two kept pixels of an arc.
inline constexpr int outlineArcMinStepPix = 5;
// No chord of an arc or circle lies farther than this from its curve
// (pixels), however large or flat it is.
inline constexpr double outlineArcMaxSagittaPix = 0.5;

// The circle through three map points, with its place on the screen.
struct OutlineCircle {
    double cx = 0.0, cy = 0.0, r = 0.0;  // map centre and radius
    QPoint centrePix;                    // pixel of the centre
    QPoint rimPix;                       // pixel of (cx + r, cy)
    double radiusPix = 0.0;              // pixel distance of rimPix from centrePix
};

// The circle through p; false when the three points lie on one line (or two
// of them coincide; engine/outlinepieces.h).
bool outlineCircle(const std::array<QPointF, 3> &p, WorldToPixelFn toPixel, OutlineCircle &circle);

// The circle of the given map centre and radius with its place on the screen.
OutlineCircle outlineCircleOf(double cx, double cy, double r, WorldToPixelFn toPixel);

// True when the circle is large enough on the screen to be drawn as a curve.
inline bool drawableAsCurve(const OutlineCircle &circle)
{
    return circle.radiusPix > outlineArcMinRadiusPix;
}

// Appends the pixels of the arc or whole circle `piece` of the vertices,
// whose circle is `circle` on the screen: the pixel of its first vertex,
// then the points of its outline (appendOutlinePiecePoints) at the
// tolerance of outlineArcMaxSagittaPix on the screen, and the pixel of its
// last vertex (of a whole circle: its first again). However flat or large
// an arc is, it is drawn as an arc, within half a pixel of its circle.
void appendArcPixels(std::span<const CurveVertex> vertices, const OutlinePiece &piece, const OutlineCircle &circle,
                     WorldToPixelFn toPixel, std::vector<QPoint> &out);
