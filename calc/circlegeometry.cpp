/*
 * Solves plane problems on circles from the arguments alone, with no state kept between calls;
 * cases without a solution come back as an empty result or a TangentFailure. Two kinds of angle
 * are in use: the arc and the crossings take cosine for x and sine for y, while the tangents use
 * azimuths from the second axis. An angle of one kind must not go into the formulas of the other.
 */
#include "calc/circlegeometry.h"

#include "engine/planegeometry.h"
#include "engine/planeintersections.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double circlePi = std::numbers::pi;

// The point at distance dist from p in azimuth direction (from the second
// axis towards the first; a negative distance goes the other way).
QPointF circleAzimuthStep(QPointF p, double direction, double dist)
{
    double x = p.x(), y = p.y();
    polarStep(x, y, direction, dist);
    return {x, y};
}

}  // namespace

std::optional<Circle> circleThrough(QPointF a, QPointF b, QPointF c)
{
    const std::array<double, 3> xs{a.x(), b.x(), c.x()};
    const std::array<double, 3> ys{a.y(), b.y(), c.y()};
    double cx = 0, cy = 0, r = 0;
    int err = geomOk;
    circle3Pkt(xs, ys, cx, cy, r, err);
    if (err != geomOk)
        return std::nullopt;
    return Circle{{cx, cy}, r};
}

// The sign of radius picks the side of the centre. For (0, 0), (6, 0) and radius 5, h is 3, the
// centre is (3, 4) and the middle of the arc (3, -1); radius -5 mirrors them to (3, -4) and (3,
// 1).
std::optional<ChordArc> arcOnChord(QPointF p1, QPointF p2, double radius)
{
    const double a = std::abs(radius);
    const double h = dist2D(p1.x(), p1.y(), p2.x(), p2.y()) / 2;
    if (h > a || h <= 0)
        return std::nullopt;
    const double halfAngle = std::atan2(h, std::sqrt(a * a - h * h));
    const double chord = bearing(p2.x() - p1.x(), p2.y() - p1.y());
    const double towardsCentre = radius > 0 ? chord + (circlePi / 2 - halfAngle) : chord - (circlePi / 2 - halfAngle);
    const QPointF centre(p1.x() + a * std::cos(towardsCentre), p1.y() + a * std::sin(towardsCentre));
    double from = bearing(p1.x() - centre.x(), p1.y() - centre.y());
    const double to = bearing(p2.x() - centre.x(), p2.y() - centre.y());
    double sweep = to - from;
    if (sweep < 0)
        sweep += 2 * circlePi;
    if (sweep >= circlePi)
        sweep = 2 * circlePi - sweep;
    // With a negative radius the short arc runs in the positive direction from p2, not p1, so half
    // the sweep is added there.
    if (radius < 0)
        from = to;
    const double mid = from + sweep / 2;
    return ChordArc{centre, {centre.x() + a * std::cos(mid), centre.y() + a * std::sin(mid)}};
}

std::optional<std::pair<QPointF, QPointF>> circleCrossings(const Circle &first, const Circle &second)
{
    const QPointF m1 = first.centre, m2 = second.centre;
    const double r1 = first.radius, r2 = second.radius;
    const double d = dist2D(m1.x(), m1.y(), m2.x(), m2.y());
    // Touching circles count as not crossing, and equal centres end here too, before the division
    // by d.
    if (std::abs(r1 - r2) >= d || d >= r1 + r2)
        return std::nullopt;
    // Distance from the first centre to the common chord, h being half that chord: radii 13 and 15
    // with d = 14 give a = 5 and h = 12.
    const double a = d / 2 + (r1 * r1 - r2 * r2) / (2 * d);
    const double h = std::sqrt(r1 * r1 - a * a);
    const double b = bearing(m2.x() - m1.x(), m2.y() - m1.y());
    const double c = std::cos(b), s = std::sin(b);
    return std::pair{QPointF(m1.x() + a * c - h * s, m1.y() + a * s + h * c),
                     QPointF(m1.x() + a * c + h * s, m1.y() + a * s - h * c)};
}

TangentResult commonTangent(const Circle &first, const Circle &second, QPointF pickOnFirst, QPointF pickOnSecond)
{
    TangentResult result;
    const QPointF m1 = first.centre, m2 = second.centre;
    const double r1 = first.radius, r2 = second.radius;
    const double d = dist2D(m1.x(), m1.y(), m2.x(), m2.y());
    // The limit on d catches equal circles on one centre, which pass the first test.
    if (std::abs(r1 - r2) > d || d <= 1e-9) {
        result.failure = TangentFailure::Nested;
        return result;
    }
    const int side1 = orientation(m1.x(), m1.y(), pickOnFirst.x(), pickOnFirst.y(), m2.x(), m2.y());
    const int side2 = orientation(m1.x(), m1.y(), pickOnSecond.x(), pickOnSecond.y(), m2.x(), m2.y());
    const bool outer = side1 == side2;
    if (!outer && d < r1 + r2) {
        result.failure = TangentFailure::NoInnerTangent;
        return result;
    }
    // The azimuth of the second centre seen from the first.
    const double beta = std::atan2(m2.x() - m1.x(), m2.y() - m1.y());
    const bool sideA = side1 < 0;
    double phi = 0, s1 = 0, s2 = 0;
    if (outer) {
        double gamma = std::atan2(std::abs(r1 - r2), std::sqrt(std::abs(d * d - (r1 - r2) * (r1 - r2))));
        if (r2 > r1)
            gamma = -gamma;
        phi = sideA ? beta + gamma - circlePi / 2 : beta - gamma - circlePi / 2;
        s1 = sideA ? r1 : -r1;
        s2 = sideA ? r2 : -r2;
    } else {
        // Opposite signs of s1 and s2 put the touching points on opposite sides of the line of
        // centres. Centres (0, 0) and (0, 10), radii 4 and 2 and sideA false give (3.2, 2.4) and
        // (-1.6, 8.8).
        const double alpha = std::atan2(r1 + r2, std::sqrt(std::abs(d * d - (r1 + r2) * (r1 + r2))));
        phi = sideA ? beta + alpha - circlePi / 2 : beta - alpha - circlePi / 2;
        s1 = sideA ? r1 : -r1;
        s2 = sideA ? -r2 : r2;
    }
    result.tangent = {circleAzimuthStep(m1, phi, s1), circleAzimuthStep(m2, phi, s2)};
    return result;
}
