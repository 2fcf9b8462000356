#include "render/outlinearcs.h"

#include "engine/planegeometry.h"
#include "engine/planeintersections.h"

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

}  // namespace

bool outlineCircle(const std::array<QPointF, 3> &p, WorldToPixelFn toPixel, OutlineCircle &circle)
{
    const std::array<double, 3> xs{p[0].x(), p[1].x(), p[2].x()};
    const std::array<double, 3> ys{p[0].y(), p[1].y(), p[2].y()};
    int err = geomOk;
    circle3Pkt(xs, ys, circle.cx, circle.cy, circle.r, err);
    if (err != geomOk)
        return false;
    circle.centrePix = arcPixel(circle.cx, circle.cy, toPixel);
    circle.rimPix = arcPixel(circle.cx + circle.r, circle.cy, toPixel);
    // The whole distance, not only its x part, so that a turned view keeps
    // the size of the circle.
    const QPoint d = circle.rimPix - circle.centrePix;
    circle.radiusPix = std::hypot(double(d.x()), double(d.y()));
    return true;
}

void appendArcPixels(const std::array<QPointF, 3> &p, const OutlineCircle &circle,
                     WorldToPixelFn toPixel, std::vector<QPoint> &out)
{
    // Which way round: the sign of the turn from the chord p0-p2 to p0-p1.
    const double delta = bearing(p[1].x() - p[0].x(), p[1].y() - p[0].y()) -
                         bearing(p[2].x() - p[0].x(), p[2].y() - p[0].y());
    const double theta1 = bearing(p[0].x() - circle.cx, p[0].y() - circle.cy);
    double sweep = bearing(p[2].x() - circle.cx, p[2].y() - circle.cy) - theta1;
    const bool increasing =
        (delta > 0 && std::fabs(delta) > pi) || (delta < 0 && std::fabs(delta) < pi);
    if (increasing) {
        if (sweep < 0)
            sweep += 2 * pi;
    } else {
        sweep = sweep > 0 ? 2 * pi - sweep : -sweep;
    }

    QPoint lastKept = arcPixel(p[0], toPixel);
    out.push_back(lastKept);
    if (std::fabs(delta) <= outlineArcFlatAngle) {
        out.push_back(arcPixel(p[1], toPixel));
        out.push_back(arcPixel(p[2], toPixel));
        return;
    }
    const double sign = increasing ? 1.0 : -1.0;
    const int steps = int(std::rint(sweep / degToRad / arcStepDeg));
    // The last step lands on the end point itself, added below.
    for (int i = 1; i < steps; ++i) {
        const double phi = theta1 + sign * i * arcStepDeg * degToRad;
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
    for (int a = 0; a < 360; a += circleStepDeg) {
        const double rad = a * degToRad;
        keepSpaced({m.x() + int(std::rint(rho * std::sin(rad))), m.y() + int(std::rint(rho * std::cos(rad)))},
                   lastKept, out);
    }
    if (out.size() > first) {
        const QPoint start = out[first];
        out.push_back(start);
    }
}
