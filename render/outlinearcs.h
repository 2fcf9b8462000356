#pragma once
// Circular arcs and full circles of an object outline as pixel polylines.
// An arc is given by three map points: it starts at the first, passes the
// second and ends at the third; a full circle is the circle through them.
// The points are taken in map coordinates and turned into pixels by the
// given transform, so that the routines run without a drawing surface.
//
// Pixels closer than outlineArcMinStepPix to the last pixel kept (in x
// and in y) are left out, so that a redraw of many arcs stays light; the
// last pixel of an arc is always the end point's, and a full circle always
// ends on its first pixel.

#include "render/worldtopixel.h"

#include <QPoint>
#include <QPointF>

#include <array>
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

// Appends the pixels of the arc from p[0] through p[1] to p[2] on the
// circle through them: the pixel of p[0], the points of the arc every half
// degree in the direction that passes p[1] (closer on a circle so large on
// the screen that half a degree would leave a chord farther than
// outlineArcMaxSagittaPix from it), and the pixel of p[2]. A nearly
// straight arc is drawn as an arc too.
void appendArcPixels(const std::array<QPointF, 3> &p, const OutlineCircle &circle,
                     WorldToPixelFn toPixel, std::vector<QPoint> &out);

// Appends the pixels of the full circle, in steps of 2 degrees about its
// centre pixel (closer on a circle large enough to need it, as above), starting straight below the centre and ending on that same
// first pixel.
void appendFullCirclePixels(const OutlineCircle &circle, std::vector<QPoint> &out);
