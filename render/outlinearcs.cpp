#include "render/outlinearcs.h"

#include "engine/outlinepieces.h"

#include "engine/objectstroking.h"
#include "engine/planegeometry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

using std::numbers::pi;
constexpr double degToRad = pi / 180.0;
constexpr double arcStepDeg = 0.5;
constexpr int circleStepDeg = 2;

QPoint arcPixel(double x, double y, WorldToPixelFn toPixel)
{
    int px = 0, py = 0;
    toPixel(x, y, px, py);
    return {px, py};
}

QPoint arcPixel(const QPointF &p, WorldToPixelFn toPixel)
{
    return arcPixel(p.x(), p.y(), toPixel);
}

// Appends q when it lies far enough from the last pixel kept, which it then
// becomes.
void keepSpaced(const QPoint &q, QPoint &lastKept, std::vector<QPoint> &out)
{
    if (std::abs(q.x() - lastKept.x()) >= outlineArcMinStepPix ||
        std::abs(q.y() - lastKept.y()) >= outlineArcMinStepPix) {
        out.push_back(q);
        lastKept = q;
    }
}

// The angle step (radians) about a circle of radiusPix pixels: `wanted`,
// or less where a chord of it would lie farther than
// outlineArcMaxSagittaPix from the circle, but never finer than
// maxOutlinePiecesPerCircle steps to a turn.
double arcStepAngle(double radiusPix, double wanted)
{
    double step = wanted;
    if (radiusPix > outlineArcMaxSagittaPix)
        step = std::min(step, 2 * std::acos(1 - outlineArcMaxSagittaPix / radiusPix));
    return std::max(step, 2 * pi / maxOutlinePiecesPerCircle);
}

}  // namespace

OutlineCircle outlineCircleOf(double cx, double cy, double r, WorldToPixelFn toPixel)
{
    OutlineCircle circle;
    circle.cx = cx;
    circle.cy = cy;
    circle.r = r;
    circle.centrePix = arcPixel(circle.cx, circle.cy, toPixel);
    circle.rimPix = arcPixel(circle.cx + circle.r, circle.cy, toPixel);
    // The whole distance, not only its x part, so that a turned view keeps
    // the size of the circle.
    const QPoint d = circle.rimPix - circle.centrePix;
    circle.radiusPix = std::hypot(double(d.x()), double(d.y()));
    return circle;
}

bool outlineCircle(const std::array<QPointF, 3> &p, WorldToPixelFn toPixel, OutlineCircle &circle)
{
    ThreePointCircle fit;
    if (!threePointCircle(p[0].x(), p[0].y(), p[1].x(), p[1].y(), p[2].x(), p[2].y(), fit))
        return false;
    circle = outlineCircleOf(fit.cx, fit.cy, fit.r, toPixel);
    return true;
}

void appendArcPixels(const std::array<QPointF, 3> &p, const OutlineCircle &circle,
                     WorldToPixelFn toPixel, std::vector<QPoint> &out)
{
    // Which way round: three points met in turn on a circle turn as it does.
    const bool increasing =
        (p[1].x() - p[0].x()) * (p[2].y() - p[0].y()) - (p[1].y() - p[0].y()) * (p[2].x() - p[0].x()) > 0;
    const double theta1 = std::atan2(p[0].y() - circle.cy, p[0].x() - circle.cx);
    double sweep = std::fmod(std::atan2(p[2].y() - circle.cy, p[2].x() - circle.cx) - theta1, 2 * pi);
    if (increasing && sweep < 0)
        sweep += 2 * pi;
    else if (!increasing && sweep > 0)
        sweep -= 2 * pi;

    QPoint lastKept = arcPixel(p[0], toPixel);
    out.push_back(lastKept);
    const double step = arcStepAngle(circle.radiusPix, arcStepDeg * degToRad);
    const int steps = int(std::ceil(std::fabs(sweep) / step - 1e-9));
    // The last step lands on the end point itself, added below.
    for (int i = 1; i < steps; ++i) {
        const double phi = theta1 + sweep * i / steps;
        keepSpaced(arcPixel(circle.cx + circle.r * std::cos(phi), circle.cy + circle.r * std::sin(phi),
                           toPixel),
                   lastKept, out);
    }
    out.push_back(arcPixel(p[2], toPixel));
}

void appendFullCirclePixels(const OutlineCircle &circle, std::vector<QPoint> &out)
{
    const QPoint m = circle.centrePix;
    const double rho = circle.radiusPix;
    QPoint lastKept = circle.rimPix;
    const std::size_t first = out.size();
    const int steps = int(std::ceil(2 * pi / arcStepAngle(rho, circleStepDeg * degToRad) - 1e-9));
    for (int a = 0; a < steps; ++a) {
        const double rad = 2 * pi * a / steps;
        keepSpaced({m.x() + int(std::rint(rho * std::sin(rad))), m.y() + int(std::rint(rho * std::cos(rad)))},
                   lastKept, out);
    }
    if (out.size() > first) {
        const QPoint start = out[first];
        out.push_back(start);
    }
}
