/*
 * Builds circles, intersections and corner cuts on top of the bearing and distance routines. Both
 * corner routines rest on lineIntersect: cornerCutLine measures out from the crossing of the given
 * lines, cornerCutArc crosses two shifted copies of them to find the arc's centre. Errors travel
 * up through err, and each routine returns on one before it writes its outputs.
 */
#include "engine/planeintersections.h"

#include "engine/planegeometry.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Lines whose directions differ by no more than this (modulo π) are
// parallel.
constexpr double parallelTol = 1e-6;

// The smallest angle between two undirected lines of directions b1 and b2,
// in [0, π/2].
double lineAngle(double b1, double b2)
{
    // Directions just either side of 0, such as 1e-7 and 2π - 1e-7, differ by nearly 2π. The
    // remainder is then just below π, and the step below folds it to 2e-7, so the lines count as
    // parallel.
    double d = std::fmod(std::fabs(b1 - b2), std::numbers::pi);
    if (d > std::numbers::pi / 2)
        d = std::numbers::pi - d;
    return d;
}

// Of the two points, the one farther from (x, y); the first when equally
// far.
void fartherPoint(double x, double y, double xa, double ya, double xb, double yb, double &fx,
                  double &fy)
{
    // Squared distances order the points as well as distances do; the strict comparison leaves a
    // tie with the first point.
    const bool second = dist2DSqr(x, y, xb, yb) > dist2DSqr(x, y, xa, ya);
    fx = second ? xb : xa;
    fy = second ? yb : ya;
}

// The unit vector of the direction from (x1, y1) to (x2, y2); false when
// the two points coincide.
bool unitDirection(double x1, double y1, double x2, double y2, double &ux, double &uy)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    int err = geomOk;
    // Called for err alone, so that coinciding means the same here as in perpFoot. Past the check
    // len exceeds coincideTol and can divide.
    bearing(dx, dy, err);
    if (err != geomOk)
        return false;
    const double len = std::hypot(dx, dy);
    ux = dx / len;
    uy = dy / len;
    return true;
}

}  // namespace

void circle3Pkt(std::span<const double, 3> xs, std::span<const double, 3> ys, double &cx,
                double &cy, double &r, int &err)
{
    // Relative to point 0, so that the squares stay small for large
    // coordinates; the centre is the same.
    const double x1 = xs[1] - xs[0], y1 = ys[1] - ys[0];
    const double x2 = xs[2] - xs[0], y2 = ys[2] - ys[0];
    // Four times the signed area of the triangle, so it nears 0 for points on one line as well as
    // for coinciding ones. For (0, 0), (2, 0), (0, 2) it is -8, g and h are 4, and the centre
    // comes out as (1, 1).
    const double d = 2.0 * (y1 * (x2 - x1) - x1 * (y2 - y1));
    if (std::fabs(d) <= coincideTol) {
        err = geomErrDegenerate;
        return;
    }
    const double g = x1 * x1 + y1 * y1;
    const double h = x2 * x2 + y2 * y2;
    cx = xs[0] + (y1 * h - y2 * g) / d;
    cy = ys[0] + (x2 * g - x1 * h) / d;
    r = dist2D(cx, cy, xs[1], ys[1]);
    err = geomOk;
}

void lineIntersect(std::span<const double, 4> xs, std::span<const double, 4> ys, double &x,
                   double &y, int &err)
{
    const double b1 = bearing(xs[1] - xs[0], ys[1] - ys[0], err);
    if (err != geomOk)
        return;
    const double b2 = bearing(xs[3] - xs[2], ys[3] - ys[2], err);
    if (err != geomOk)
        return;
    const double den = (ys[3] - ys[2]) * (xs[1] - xs[0]) - (ys[1] - ys[0]) * (xs[3] - xs[2]);
    // The angle test does not depend on the lengths of the lines; the test for 0 protects the
    // division below.
    if (lineAngle(b1, b2) <= parallelTol || den == 0.0) {
        err = geomErrNoCut;
        return;
    }
    const double t = ((ys[3] - ys[2]) * (xs[2] - xs[0]) - (ys[2] - ys[0]) * (xs[3] - xs[2])) / den;
    x = xs[0] + t * (xs[1] - xs[0]);
    y = ys[0] + t * (ys[1] - ys[0]);
}

void lineCircleIntersect(std::span<const double, 3> xs, std::span<const double, 3> ys,
                         double radius, double &ax, double &ay, double &bx, double &by, int &err)
{
    const double b = bearing(xs[1] - xs[0], ys[1] - ys[0], err);
    if (err != geomOk)
        return;
    const double cosB = std::cos(b);
    const double sinB = std::sin(b);
    const double ex = xs[2] - xs[0];
    const double ey = ys[2] - ys[0];
    // The circle's centre seen from point 0, along the line and square to it. With the line (0, 0)
    // to (10, 0), centre (5, 3) and radius 5, along is 5, across 3 and h 4, so the points are (9,
    // 0) and (1, 0).
    const double along = ex * cosB + ey * sinB;
    const double across = -ex * sinB + ey * cosB;
    // Equality is refused too, so h below is the root of a positive number. A radius of 0 thus
    // gives no cut.
    if (std::fabs(across) >= std::fabs(radius)) {
        err = geomErrNoCut;
        return;
    }
    const double h = std::sqrt(radius * radius - across * across);
    ax = xs[0] + (along + h) * cosB;
    ay = ys[0] + (along + h) * sinB;
    bx = xs[0] + (along - h) * cosB;
    by = ys[0] + (along - h) * sinB;
}

void cornerCutLine(std::span<const double, 4> xs, std::span<const double, 4> ys, double length,
                   double &ax, double &ay, double &bx, double &by, int &err)
{
    double ix = 0.0, iy = 0.0;
    lineIntersect(xs, ys, ix, iy, err);
    if (err != geomOk)
        return;
    // lineIntersect has already refused coinciding points, so the bearing without err will do.
    const double b1 = bearing(xs[1] - xs[0], ys[1] - ys[0]);
    const double b2 = bearing(xs[3] - xs[2], ys[3] - ys[2]);
    // Not 0 for lines that lineIntersect lets through; kept as a guard.
    const double halfSine = std::sin((b1 + b2) / 2 - b1);
    if (halfSine == 0.0) {
        err = geomErrNoCut;
        return;
    }
    // Each end is a leg of an isosceles triangle whose base is length. For directions a quarter
    // turn apart and length 10, t = 5 / 0.7071, about 7.07.
    const double t = std::fabs(length / 2 / halfSine);
    double fx = 0.0, fy = 0.0;
    fartherPoint(ix, iy, xs[0], ys[0], xs[1], ys[1], fx, fy);
    stationOffsetPkt(ix, iy, fx, fy, t, 0.0, ax, ay);
    fartherPoint(ix, iy, xs[2], ys[2], xs[3], ys[3], fx, fy);
    stationOffsetPkt(ix, iy, fx, fy, t, 0.0, bx, by);
}

void cornerCutArc(std::span<const double, 4> xs, std::span<const double, 4> ys, double radius,
                  double &ax, double &ay, double &bx, double &by, double &cx, double &cy,
                  int &err)
{
    double u1x = 0.0, u1y = 0.0, u2x = 0.0, u2y = 0.0;
    if (!unitDirection(xs[0], ys[0], xs[1], ys[1], u1x, u1y)
        || !unitDirection(xs[2], ys[2], xs[3], ys[3], u2x, u2y)) {
        err = geomErrDegenerate;
        return;
    }
    // Line 0-1 moves to the side of (dy, -dx), line 2-3 to that of (-dy, dx).
    const double o1x = radius * u1y, o1y = -radius * u1x;
    const double o2x = -radius * u2y, o2y = radius * u2x;
    // Both points of a line get the same shift, which keeps its direction; the crossing of the
    // moved lines then lies one radius from each given line. Lines (10, 0) to (0, 0) and (0, 10)
    // to (0, 0) with radius 2 give the centre (2, 2) and the feet (2, 0) and (0, 2).
    const std::array<double, 4> movedX = {xs[0] + o1x, xs[1] + o1x, xs[2] + o2x, xs[3] + o2x};
    const std::array<double, 4> movedY = {ys[0] + o1y, ys[1] + o1y, ys[2] + o2y, ys[3] + o2y};
    double centreX = 0.0, centreY = 0.0;
    lineIntersect(movedX, movedY, centreX, centreY, err);
    if (err != geomOk)
        return;
    double fax = centreX, fay = centreY, fbx = centreX, fby = centreY;
    // The result needs no check: unitDirection has passed the same points through the same test.
    perpFoot(centreX, centreY, xs[0], ys[0], xs[1], ys[1], fax, fay);
    perpFoot(centreX, centreY, xs[2], ys[2], xs[3], ys[3], fbx, fby);
    ax = fax, ay = fay, bx = fbx, by = fby;
    cx = centreX, cy = centreY;
}
