/*
 * Computes directions, distances, perpendicular feet, offset points and box tests from plain
 * coordinates. The bearing with an err argument is the base of the line routines: perpFoot calls
 * it just to learn whether its line has a direction, while stationOffsetPkt takes the angle and
 * lets coinciding points count as direction 0. No state is kept between calls.
 */
#include "engine/planegeometry.h"

#include "core/texthelpers.h"
#include "engine/screentransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
// Compared with a cross product, so it bounds twice the area of the triangle, not a distance.
constexpr double orientationTol = 1e-10;

}  // namespace

double minr(double a, double b)
{
    return a > b ? b : a;
}

double maxr(double a, double b)
{
    return a < b ? b : a;
}

double bearing(double dx, double dy, int &err)
{
    err = geomOk;
    // Only coinciding points have no direction; a small difference in one
    // coordinate still turns it (0.09 mm across a 0.5 m base turns it by
    // 0.01°, which is 36 mm at 200 m).
    if (std::fabs(dx) <= coincideTol && std::fabs(dy) <= coincideTol) {
        err = geomErrDegenerate;
        return 0.0;
    }
    double r = std::atan2(dy, dx);
    // atan2 gives -π/2 for (0, -1); adding 2π makes it 3π/2.
    if (r < 0)
        r += twoPi;
    // A hair below 0 plus 2π rounds to 2π itself, which is direction 0.
    if (r >= twoPi)
        r = 0.0;
    return r;
}

double bearing(double dx, double dy)
{
    int err = geomOk;
    return bearing(dx, dy, err);
}

double dist2D(double x1, double y1, double x2, double y2)
{
    return std::sqrt(dist2DSqr(x1, y1, x2, y2));
}

double dist2DSqr(double x1, double y1, double x2, double y2)
{
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    return dx * dx + dy * dy;
}

double dist3D(double x1, double y1, double z1, double x2, double y2, double z2)
{
    if (isUndef(z1) || isUndef(z2))
        return dist2D(x1, y1, x2, y2);
    const double dz = z1 - z2;
    return std::sqrt(dist2DSqr(x1, y1, x2, y2) + dz * dz);
}

bool perpFoot(double px, double py, double x1, double y1, double x2, double y2, double &fx,
              double &fy)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    int err = geomOk;
    bearing(dx, dy, err);
    if (err != geomOk)
        return false;
    // t is the foot's place along the line, 0 at point 1 and 1 at point 2, and is not clamped. The
    // check above keeps the divisor from being 0. For (3, 4) and the line (0, 0) to (10, 0), t =
    // 30 / 100 = 0.3 and the foot is (3, 0).
    const double t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
    fx = x1 + t * dx;
    fy = y1 + t * dy;
    return true;
}

void polarStep(double &x, double &y, double direction, double dist)
{
    // Sine goes with x because the direction counts from the second axis: 0 moves y alone.
    x += dist * std::sin(direction);
    y += dist * std::cos(direction);
}

void stationOffsetPkt(double x1, double y1, double x2, double y2, double station, double offset,
                      double &x, double &y)
{
    const double b = bearing(x2 - x1, y2 - y1);
    if (isUndef(offset))
        offset = 0.0;
    // The sign picks the side and the size is applied separately. On the line (0, 0) to (10, 0),
    // station 4 with offset 2 gives (4, 2), and with offset -2 gives (4, -2).
    const double across = offset < 0 ? b - std::numbers::pi / 2 : b + std::numbers::pi / 2;
    const double side = std::fabs(offset);
    x = x1 + station * std::cos(b) + side * std::cos(across);
    y = y1 + station * std::sin(b) + side * std::sin(across);
}

void polarPkt(double x, double y, double dist, double angle, double rotation, double &px,
              double &py)
{
    px = x + dist * std::cos(angle + rotation);
    py = y + dist * std::sin(angle + rotation);
}

int orientation(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // Points (0, 0), (1, 0), (1, 1) give 1 · 1 - 0 · 0 = 1, a left turn.
    const double cross = (x2 - x1) * (y3 - y2) - (y2 - y1) * (x3 - x2);
    if (cross > orientationTol)
        return 1;
    if (cross < -orientationTol)
        return -1;
    return 0;
}

bool inRectPix(int x, int y, int x1, int y1, int x2, int y2)
{
    return std::min(x1, x2) < x && x < std::max(x1, x2) && std::min(y1, y2) < y
           && y < std::max(y1, y2);
}

bool inBoxTol(double x, double y, double x1, double y1, double x2, double y2)
{
    return std::min(x1, x2) - epsilon <= x && x <= std::max(x1, x2) + epsilon
           && std::min(y1, y2) - epsilon <= y && y <= std::max(y1, y2) + epsilon;
}
