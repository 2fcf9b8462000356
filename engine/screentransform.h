#pragma once
// The one transform between internal world coordinates and the device
// pixels of the current drawing surface (the map bitmap, a printer page or
// an export bitmap), defined by the current view window (curView(),
// engine/viewwindows.h) and the terms below.
//
// Orientation: pixel x grows as world x falls (px 0 at the window's xmax),
// pixel y grows as world y falls (py 0 at ymax). A window whose rot (degrees)
// is greater than epsilon is drawn rotated about its centre; a rot of 0 or
// less is not applied.
//
// The full redraw sets viewPixW, viewPixH, pixOffset, the drawing rectangle
// and the device resolution, then calls updateView before it draws; every
// other caller relies on the terms of the last redraw. worldToScreen runs
// once per point per redraw, so it is inline and does no trigonometry: the
// sine and cosine of the rotation are taken once, by updateView.
//
// The grid settings gridSnap and gridDist are tyx.par's (params/tyxpar.h).
// GUI thread only.

#include "engine/viewwindows.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdint>

// Pixels onto which the window's width and height are mapped (set by the
// redraw for each drawing surface).
extern double viewPixW, viewPixH;
// Pixels per world unit: viewPixW / width, viewPixH / height.
extern double scaleX, scaleY;
// Rotation centre (the centre of the current window) and the cosine and
// sine of its rot.
extern double rotCx, rotCy;
extern double rotCos, rotSin;
// The pixel rectangle of the current drawing surface; commands take
// drawXMax and drawYMax as the size of the map in pixels.
extern int drawXMin, drawYMin, drawXMax, drawYMax;
// Added to every transformed position (0 on the screen; the page offset
// while printing).
extern QPoint pixOffset;
// 1e-6: a window whose rot is not greater than this is not rotated.
extern double epsilon;
// Device pixels per centimetre (set for the screen on each redraw, for the
// printer while printing).
extern int pixPerCmX, pixPerCmY;

// The transform terms from the current window. A window narrower than 0.01
// in x or in y changes nothing: the previous terms stay in force.
void updateView();

// The largest pixel value that worldToScreen returns, and the smallest.
inline constexpr double maxScreenPix = 32767.0;
inline constexpr double minScreenPix = -32768.0;

namespace screen_detail {

// Unrounded pixel position of a world position (rotation and pixOffset
// applied).
inline void worldToPixel(double x, double y, double &fx, double &fy)
{
    const view_type &v = curView();
    if (v.rot > epsilon) {
        const double dx = x - rotCx;
        const double dy = y - rotCy;
        x = dx * rotCos + dy * rotSin + rotCx;
        y = -dx * rotSin + dy * rotCos + rotCy;
    }
    fx = (v.xmax - x) * scaleX + pixOffset.x();
    fy = (v.ymax - y) * scaleY + pixOffset.y();
}

// f limited to [lo, hi]; a NaN gives lo.
inline double clampTo(double f, double lo, double hi)
{
    if (f >= lo)
        return f <= hi ? f : hi;
    return lo;
}

// Nearest integer, halves to even (the default rounding mode).
inline int roundPix(double f)
{
    return static_cast<int>(std::rint(f));
}

}  // namespace screen_detail

// The pixel of a world position, each coordinate limited to -32768..32767.
inline void worldToScreen(double x, double y, int &px, int &py)
{
    double fx, fy;
    screen_detail::worldToPixel(x, y, fx, fy);
    px = screen_detail::roundPix(screen_detail::clampTo(fx, minScreenPix, maxScreenPix));
    py = screen_detail::roundPix(screen_detail::clampTo(fy, minScreenPix, maxScreenPix));
}

// The same without the ±32768 limit. A position beyond the range of int
// gets the nearest int (INT32_MIN or INT32_MAX) instead of an undefined
// value.
inline void worldToScreenNoClip(double x, double y, int &px, int &py)
{
    constexpr double lo = static_cast<double>(INT32_MIN);
    constexpr double hi = static_cast<double>(INT32_MAX);
    double fx, fy;
    screen_detail::worldToPixel(x, y, fx, fy);
    px = screen_detail::roundPix(screen_detail::clampTo(fx, lo, hi));
    py = screen_detail::roundPix(screen_detail::clampTo(fy, lo, hi));
}

// The world position of a pixel of the screen (pixOffset is not taken into
// account; it is 0 there). Before the first redraw (viewPixW or viewPixH
// not above 0) every pixel maps to the window's xmax or ymax.
void screenToWorld(int px, int py, double &x, double &y);

// screenToWorld, then, when gridSnap is "J", x and y each to the nearest
// multiple (halves to even) of gridDist / 10. A grid distance of 0 or less
// snaps nothing.
void screenToWorldGrid(int px, int py, double &x, double &y);

// The world positions of two opposite corners of a pixel rectangle of the
// drawing surface: (x1, y1) of its first pixel (the upper left one), (x2,
// y2) of the opposite one. Under a rotated window the corners are rotated
// with it; the minima and maxima are those of these two corners, not of the
// rectangle's four.
struct WorldRect {
    double x1 = 0.0, y1 = 0.0;
    double x2 = 0.0, y2 = 0.0;

    double minX() const { return std::min(x1, x2); }
    double maxX() const { return std::max(x1, x2); }
    double minY() const { return std::min(y1, y2); }
    double maxY() const { return std::max(y1, y2); }
    double width() const { return std::abs(x2 - x1); }
    double height() const { return std::abs(y2 - y1); }
    double centreX() const { return (x1 + x2) / 2.0; }
    double centreY() const { return (y1 + y2) / 2.0; }
};

// The world rectangle of the pixels from `from` to `to` (screenToWorld of
// each, or screenToWorldGrid with onGrid).
WorldRect worldRectOfPixels(QPoint from, QPoint to, bool onGrid = false);

// The world rectangle of the map shown: the pixels (0, 0) and (drawXMax,
// drawYMax) of the last redraw, on the grid with onGrid.
WorldRect visibleWorldRect(bool onGrid = false);

// Centimetres on paper to device pixels (nearest, halves to even).
int cmToPixX(double cm);
int cmToPixY(double cm);

// pixPerCmX and pixPerCmY from the device's dots per inch (divided by 2.54,
// nearest integer).
void setDeviceResolution(double dpiX, double dpiY);

// Makes the current window a square of side 1.02 m, m the larger of its
// width and height (a side under 0.0001 counts as 10), whose lower corner
// lies 1 % of m below and left of the old minima; then scaleX and scaleY
// as in updateView. The rotation terms are not touched.
void squareView();

// Back to the start values: no rotation, scales and sizes 0, epsilon
// 1e-6. For tests.
void resetScreenTransform();
