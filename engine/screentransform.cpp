/*
 * Holds the shared terms that map world positions to pixels, and computes the way back from pixels
 * to world. updateView derives the scales and the rotation from the current window and from
 * viewPixW and viewPixH, so these must be set first. The way back divides by the same pixel sizes
 * but reads the window afresh, while its rotation uses the terms updateView left.
 */
#include "engine/screentransform.h"

#include "params/tyxpar.h"

#include <numbers>

double viewPixW = 0.0, viewPixH = 0.0;
double scaleX = 0.0, scaleY = 0.0;
double rotCx = 0.0, rotCy = 0.0;
double rotCos = 1.0, rotSin = 0.0;
int drawXMin = 0, drawYMin = 0, drawXMax = 0, drawYMax = 0;
QPoint pixOffset;
double epsilon = 1e-6;
int pixPerCmX = 0, pixPerCmY = 0;

namespace {

constexpr double minViewSide = 0.01;

bool tooNarrow(const view_type &v)
{
    // An inverted window gives a negative side and is refused too, so the divisions in
    // updateScales get no zero width or height.
    return v.xmax - v.xmin < minViewSide || v.ymax - v.ymin < minViewSide;
}

void updateScales(const view_type &v)
{
    scaleX = viewPixW / (v.xmax - v.xmin);
    scaleY = viewPixH / (v.ymax - v.ymin);
}

double snapToGrid(double value, double step)
{
    return std::rint(value / step) * step;
}

}  // namespace

void updateView()
{
    const view_type &v = curView();
    if (tooNarrow(v))
        return;
    const double angle = v.rot * std::numbers::pi / 180.0;
    rotCos = std::cos(angle);
    rotSin = std::sin(angle);
    rotCx = (v.xmax + v.xmin) / 2.0;
    rotCy = (v.ymax + v.ymin) / 2.0;
    updateScales(v);
}

void screenToWorld(int px, int py, double &x, double &y)
{
    const view_type &v = curView();
    x = v.xmax;
    y = v.ymax;
    if (viewPixW > 0.0)
        x -= px * (v.xmax - v.xmin) / viewPixW;
    if (viewPixH > 0.0)
        y -= py * (v.ymax - v.ymin) / viewPixH;
    // The opposite turn to the one in worldToPixel, with the signs of rotSin swapped, so a pixel
    // under a rotated window leads back to its world position.
    if (v.rot > epsilon) {
        const double dx = x - rotCx;
        const double dy = y - rotCy;
        x = dx * rotCos - dy * rotSin + rotCx;
        y = dx * rotSin + dy * rotCos + rotCy;
    }
}

void screenToWorldGrid(int px, int py, double &x, double &y)
{
    screenToWorld(px, py, x, y);
    const double step = gridDist / 10.0;
    if (gridSnap != QLatin1String("J") || !(step > 0.0) || !std::isfinite(step))
        return;
    x = snapToGrid(x, step);
    y = snapToGrid(y, step);
}

WorldRect worldRectOfPixels(QPoint from, QPoint to, bool onGrid)
{
    const auto convert = onGrid ? screenToWorldGrid : screenToWorld;
    WorldRect rect;
    convert(from.x(), from.y(), rect.x1, rect.y1);
    convert(to.x(), to.y(), rect.x2, rect.y2);
    return rect;
}

WorldRect visibleWorldRect(bool onGrid) { return worldRectOfPixels({0, 0}, {drawXMax, drawYMax}, onGrid); }

int cmToPixX(double cm)
{
    return static_cast<int>(std::rint(cm * pixPerCmX));
}

int cmToPixY(double cm)
{
    return static_cast<int>(std::rint(cm * pixPerCmY));
}

void setDeviceResolution(double dpiX, double dpiY)
{
    // A 96 dpi device gives 96 / 2.54 = 37.8, stored as 38.
    pixPerCmX = static_cast<int>(std::rint(dpiX / 2.54));
    pixPerCmY = static_cast<int>(std::rint(dpiY / 2.54));
}

void squareView()
{
    view_type &v = curView();
    double h = v.ymax - v.ymin;
    double w = v.xmax - v.xmin;
    if (h < 0.0001)
        h = 10.0;
    if (w < 0.0001)
        w = 10.0;
    const double m = h > w ? h : w;
    // Each maximum is set before its minimum, since both start from the old minimum. A window 0 to
    // 10 by 0 to 4 has m = 10 and becomes -0.1 to 10.1 on both axes.
    v.xmax = v.xmin + 1.01 * m;
    v.xmin = v.xmin - 0.01 * m;
    v.ymax = v.ymin + 1.01 * m;
    v.ymin = v.ymin - 0.01 * m;
    if (!tooNarrow(v))
        updateScales(v);
}

void resetScreenTransform()
{
    viewPixW = viewPixH = 0.0;
    scaleX = scaleY = 0.0;
    rotCx = rotCy = 0.0;
    rotCos = 1.0;
    rotSin = 0.0;
    drawXMin = drawYMin = drawXMax = drawYMax = 0;
    pixOffset = QPoint();
    epsilon = 1e-6;
    pixPerCmX = pixPerCmY = 0;
}
