#include "engine/viewchanges.h"

#include "core/texthelpers.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/zupopar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double undefinedLimit = 1e8;
constexpr double zoomLimit = 10'000'000.0;
// The smallest view height that still zooms in outside geographic coordinates.
constexpr double minZoomHeight = 0.1;

bool beyondZoomLimit(const view_type &v)
{
    return v.xmax > zoomLimit || v.ymax > zoomLimit || v.xmin < -zoomLimit || v.ymin < -zoomLimit;
}

// A position of the unturned view frame turned about (cx, cy) by the view's
// rotation, as screenToWorld turns it.
QPointF turned(double fx, double fy, double cx, double cy, const view_type &v)
{
    if (!(v.rot > epsilon))
        return {fx, fy};
    const double angle = v.rot * std::numbers::pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = fx - cx, dy = fy - cy;
    return {dx * c - dy * s + cx, dx * s + dy * c + cy};
}

// The view scaled by 2 x faktor about the frame position (ax, ay).
view_type scaledAbout(const view_type &v, double faktor, double ax, double ay)
{
    const double k = 2.0 * faktor;
    view_type out = v;
    out.xmin = ax - (ax - v.xmin) * k;
    out.xmax = ax + (v.xmax - ax) * k;
    out.ymin = ay - (ay - v.ymin) * k;
    out.ymax = ay + (v.ymax - ay) * k;
    return out;
}

}  // namespace

bool viewUndefined(const view_type &v)
{
    return v.xmax > undefinedLimit || v.ymax > undefinedLimit || v.xmin < -undefinedLimit || v.ymin < -undefinedLimit;
}

ViewZoom zoomViewBy(double faktor, const QPoint *anchorPx)
{
    view_type &v = curView();
    const double w = v.xmax - v.xmin, h = v.ymax - v.ymin;
    if (trimBlanks(systemName) != QLatin1String("GEO") && h < minZoomHeight && faktor < 0.5)
        return ViewZoom::TooSmall;
    saveLastView();

    view_type zoomed;
    if (!anchorPx || !(viewPixW > 0.0) || !(viewPixH > 0.0)) {
        const double cx = v.xmin + w / 2, cy = v.ymin + h / 2;
        zoomed = v;
        zoomed.xmin = cx - faktor * w;
        zoomed.xmax = cx + faktor * w;
        zoomed.ymin = cy - faktor * h;
        zoomed.ymax = cy + faktor * h;
    } else {
        // Scaling about the pixel's place in the unturned frame keeps it
        // under the pixel there; a turned view turns about its own centre,
        // which moves with the scaling, so the view is shifted back by what
        // that moves the position under the pixel.
        const double ax = v.xmax - anchorPx->x() * w / viewPixW;
        const double ay = v.ymax - anchorPx->y() * h / viewPixH;
        zoomed = scaledAbout(v, faktor, ax, ay);
        const QPointF before = turned(ax, ay, (v.xmin + v.xmax) / 2, (v.ymin + v.ymax) / 2, v);
        const QPointF after = turned(ax, ay, (zoomed.xmin + zoomed.xmax) / 2, (zoomed.ymin + zoomed.ymax) / 2, v);
        const double sx = before.x() - after.x(), sy = before.y() - after.y();
        zoomed.xmin += sx;
        zoomed.xmax += sx;
        zoomed.ymin += sy;
        zoomed.ymax += sy;
    }
    if (beyondZoomLimit(zoomed))
        return ViewZoom::OutOfRange;
    copyViewExtent(zoomed, v);
    return ViewZoom::Zoomed;
}

void squareViewAbout(view_type &v, double cx, double cy, double side)
{
    v.xmin = cx - side / 2;
    v.xmax = cx + side / 2;
    v.ymin = cy - side / 2;
    v.ymax = cy + side / 2;
}

void centreViewForSurface(double x, double y, double d, int surfaceW, int surfaceH)
{
    const double aspect = surfaceH > 0 ? double(surfaceW) / surfaceH : 1.0;
    const double shifted = x + aspect * d / 2 - d / 2;
    squareViewAbout(curView(), shifted, y, d);
}

bool viewAtScale(double scale, int pxPerCm, int surfaceH, double &side)
{
    if (!(scale > 0.0) || pxPerCm <= 0 || surfaceH <= 0)
        return false;
    const double pxPerUnit = pxPerCm * 100.0 / scale;
    side = surfaceH / pxPerUnit;
    view_type &v = curView();
    squareViewAbout(v, (v.xmin + v.xmax) / 2, (v.ymin + v.ymax) / 2, side);
    return true;
}

void rotateView(double degrees)
{
    view_type &v = curView();
    v.rot = degrees;
    const double angle = degrees * std::numbers::pi / 180.0;
    rotCos = std::cos(angle);
    rotSin = std::sin(angle);
    if (!(v.rot > epsilon))
        return;
    auto turn = [](double &x, double &y) {
        const double dx = x - rotCx, dy = y - rotCy;
        x = dx * rotCos + dy * rotSin + rotCx;
        y = -dx * rotSin + dy * rotCos + rotCy;
    };
    turn(v.xmin, v.ymin);
    turn(v.xmax, v.ymax);
    if (v.xmin > v.xmax)
        std::swap(v.xmin, v.xmax);
    if (v.ymin > v.ymax)
        std::swap(v.ymin, v.ymax);
}
