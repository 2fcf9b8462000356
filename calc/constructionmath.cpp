/*
 * Computes construction points, measured values and corner cuts from plane points and lines, and
 * intersects spheres in space. The functions keep no state and return nothing when the geometry
 * has no usable answer. Most plane constructions form a unit vector along a base line and its
 * normal, a quarter turn from the first axis towards the second, so positive offsets lie on the
 * normal's side. The two corner functions share one preparation that orients and orders the lines,
 * and their later steps depend on that order.
 */
#include "calc/constructionmath.h"

#include "engine/planegeometry.h"
#include "engine/planeintersections.h"
#include "engine/spacegeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <numbers>

namespace {

constexpr double fullTurn = 2.0 * std::numbers::pi;

double constructionDistance(QPointF a, QPointF b) { return std::hypot(b.x() - a.x(), b.y() - a.y()); }

// The direction from a to b; none when it cannot be formed.
std::optional<double> constructionDirection(QPointF a, QPointF b)
{
    int err = geomOk;
    const double direction = bearing(b.x() - a.x(), b.y() - a.y(), err);
    if (err != geomOk)
        return std::nullopt;
    return direction;
}

// Only lifts negative angles: a quarter turn back, -π/2, becomes 3π/2, while an angle of a full
// turn or more is returned unchanged.
double intoFullTurn(double angle)
{
    while (angle < 0.0)
        angle += fullTurn;
    return angle;
}

// The line taken from its end farther from the corner towards the nearer.
LineEnds orientedTowardsCorner(const LineEnds &line, QPointF corner)
{
    // Afterwards b is the end nearer the corner and a the far end, which the corner functions use
    // to tell the inner side. Ends at equal distance keep their order.
    if (constructionDistance(line.b, corner) > constructionDistance(line.a, corner))
        return {line.b, line.a};
    return line;
}

QPointF constructionFoot(const LineEnds &line, QPointF p)
{
    double fx = p.x(), fy = p.y();
    perpFoot(p.x(), p.y(), line.a.x(), line.a.y(), line.b.x(), line.b.y(), fx, fy);
    return {fx, fy};
}

// The corner with both lines oriented towards it and ordered so that the
// second direction lies at most a half turn beyond the first.
std::optional<CornerCut> orientedCornerOf(LineEnds &line1, LineEnds &line2)
{
    // Rewrites the lines it is given, so the callers pass copies of their arguments.
    const std::optional<QPointF> corner = linesIntersection(line1, line2);
    if (!corner)
        return std::nullopt;
    CornerCut cut;
    cut.corner = *corner;
    line1 = orientedTowardsCorner(line1, *corner);
    line2 = orientedTowardsCorner(line2, *corner);
    const double b1 = intoFullTurn(bearing(line1.b.x() - line1.a.x(), line1.b.y() - line1.a.y()));
    const double b2 = intoFullTurn(bearing(line2.b.x() - line2.a.x(), line2.b.y() - line2.a.y()));
    // With directions 0 and 3π/2 the difference is 3π/2, more than a half turn, so the lines are
    // exchanged and the difference becomes π/2. The flag tells the caller that t1 now belongs to
    // its second line and t2 to its first.
    if (intoFullTurn(b2 - b1) > std::numbers::pi) {
        std::swap(line1, line2);
        cut.exchanged = true;
    }
    return cut;
}

}  // namespace

std::optional<QPointF> circleIntersection(QPointF p1, QPointF p2, double a, double b, QPointF near)
{
    const double d = constructionDistance(p1, p2);
    // Refuses centres that nearly coincide, which would make the division by d meaningless, one
    // circle inside the other, and circles apart. Touching circles are refused as well, because
    // the comparisons include equality.
    if (d < givenPointsTol || std::fabs(a - b) >= d || d >= a + b)
        return std::nullopt;
    const QPointF u = (p2 - p1) / d;
    const QPointF n(-u.y(), u.x());
    // s is the distance from p1 along the line of centres to the chord through the crossings, and
    // h is half that chord. With d = 10, a = 6 and b = 8, s = 5 - 28/20 = 3.6 and h = 4.8.
    const double s = d / 2.0 + (a * a - b * b) / (2.0 * d);
    // Rounding can push the difference slightly below zero for nearly touching circles, and the
    // square root would then be NaN.
    const double h = std::sqrt(std::max(0.0, a * a - s * s));
    const QPointF c1 = p1 + s * u + h * n;
    const QPointF c2 = p1 + s * u - h * n;
    return constructionDistance(c1, near) < constructionDistance(c2, near) ? c1 : c2;
}

// The inverse of orthogonalValues, with the same signs: from (0, 0) towards (10, 0), foot 3 and
// offset 2 give (3, 2).
std::optional<QPointF> orthogonalPoint(QPointF p1, QPointF p2, double foot, double offset)
{
    const std::optional<double> base = constructionDirection(p1, p2);
    if (!base)
        return std::nullopt;
    const QPointF u(std::cos(*base), std::sin(*base));
    const QPointF n(-u.y(), u.x());
    return p1 + foot * u + offset * n;
}

std::optional<OrthogonalValues> orthogonalValues(QPointF p1, QPointF p2, QPointF p)
{
    const std::optional<double> base = constructionDirection(p1, p2);
    if (!base)
        return std::nullopt;
    const QPointF foot = constructionFoot({p1, p2}, p);
    // Distances carry no sign, so this angle supplies them: a negative cosine puts the foot behind
    // p1, a negative sine puts the point on the other side of the line. For the base (0, 0) to
    // (10, 0), the point (-3, -2) gives foot -3 and offset -2.
    const double delta = bearing(p.x() - p1.x(), p.y() - p1.y()) - *base;
    OrthogonalValues values;
    values.foot = constructionDistance(foot, p1) * (std::cos(delta) < 0.0 ? -1.0 : 1.0);
    values.offset = constructionDistance(p, foot) * (std::sin(delta) < 0.0 ? -1.0 : 1.0);
    return values;
}

std::optional<QPointF> polarPoint(QPointF p1, QPointF p2, double distance, double angle, bool quarterTurnBase)
{
    std::optional<double> base = constructionDirection(p1, p2);
    if (!base)
        return std::nullopt;
    if (quarterTurnBase)
        *base -= std::numbers::pi / 2.0;
    double x = 0, y = 0;
    polarPkt(p1.x(), p1.y(), distance, angle, intoFullTurn(*base), x, y);
    return QPointF(x, y);
}

std::optional<PolarValues> polarValues(QPointF p1, QPointF p2, QPointF p, bool quarterTurnBase)
{
    const std::optional<double> base = constructionDirection(p1, p2);
    if (!base)
        return std::nullopt;
    double h = *base - bearing(p.x() - p1.x(), p.y() - p1.y());
    if (quarterTurnBase)
        h -= std::numbers::pi / 2.0;
    // h runs from the point's direction to the base, so taking it from a full turn reverses the
    // sense. Base 0 and direction π/2 give h = -π/2, lifted to 3π/2, and the result is π/2. When h
    // is 0 the result is a full turn, not 0.
    return PolarValues{constructionDistance(p1, p), fullTurn - intoFullTurn(h)};
}

namespace {

// The point in the plane of the three centres where spheres that just miss
// each other come nearest, when distances off by precision could make them
// touch. With ex along p1 -> p2 (|p2 - p1| = dd) and ey across towards p3
// (p3 - p1 = (i, j)), the point is p1 + x ex + y ey and the spheres meet
// where z² = d1² - x² - y² >= 0; the change of z² that distances off by
// precision can make is precision · (|∂z²/∂d1| + |∂z²/∂d2| + |∂z²/∂d3|).
std::optional<XYZType> touchWithinPrecision(const std::array<XYZType, 4> &p, const std::array<double, 3> &r,
                                            double precision)
{
    XYZType ex, v, ey;
    vecSub(ex, p[1], p[0]);
    const double dd = vecLength(ex);
    vecSub(v, p[2], p[0]);
    if (dd <= 0.0)
        return std::nullopt;
    vecScale(ex, ex, 1.0 / dd);
    const double i = vecDot(ex, v);
    XYZType along;
    vecScale(along, ex, i);
    vecSub(ey, v, along);
    const double j = vecLength(ey);
    if (j <= 1e-6 * dd)
        return std::nullopt;  // the centres on one line: no plane
    vecScale(ey, ey, 1.0 / j);
    const double d1 = r[0], d2 = r[1], d3 = r[2];
    // x and y follow from subtracting the sphere equations pairwise, which cancels the squares and
    // holds even when the spheres do not meet. Equal d1 and d2 put x halfway between the first two
    // centres.
    const double x = (d1 * d1 - d2 * d2) / (2.0 * dd) + dd / 2.0;
    const double y = (d1 * d1 - d3 * d3 + i * i) / (2.0 * j) + j / 2.0 - x * i / j;
    const double z2 = d1 * d1 - x * x - y * y;
    const double g1 = 2.0 * d1 - 2.0 * x * d1 / dd - 2.0 * y * (d1 / j - i * d1 / (j * dd));
    const double g2 = 2.0 * x * d2 / dd - 2.0 * y * i * d2 / (j * dd);
    const double g3 = 2.0 * y * d3 / j;
    // For centres (0, 0, 0), (10, 0, 0) and (0, 10, 0) with all distances 7, x = y = 5 and z2 =
    // -1, while the slopes are 0, 7 and 7. A precision of 0.1 allows -1.4 and returns (5, 5, 0);
    // 0.05 allows only -0.7 and gives nothing.
    if (z2 < -precision * (std::fabs(g1) + std::fabs(g2) + std::fabs(g3)))
        return std::nullopt;
    XYZType alongX, alongY, point;
    vecScale(alongX, ex, x);
    vecScale(alongY, ey, y);
    vecAdd(point, p[0], alongX);
    vecAdd(point, point, alongY);
    return point;
}

}  // namespace

std::optional<XYZType> trilaterate(const std::array<XYZType, 4> &p, const std::array<double, 3> &r, double precision)
{
    XYZType s1, s2;
    const int found = trilaterate3D(s1, s2, p[0], p[1], p[2], r[0], r[1], r[2], 1e-6);
    // The tolerant solution is tried only when the spheres do not meet, not for the other
    // failures, and a precision of 0 turns it off.
    if (found == trilaterateNoMeet && precision > 0.0)
        return touchWithinPrecision(p, r, precision);
    if (found != trilaterateOk)
        return std::nullopt;
    const auto to4 = [&p](const XYZType &s) {
        return std::hypot(s.x - p[3].x, s.y - p[3].y, s.z - p[3].z);
    };
    // Three spheres generally meet in two points, mirrored in the plane of their centres. The
    // fourth point takes no part in the fit and only picks the nearer one.
    return to4(s1) < to4(s2) ? s1 : s2;
}

LineEnds parallelLine(const LineEnds &line, double distance)
{
    const double length = constructionDistance(line.a, line.b);
    // A line without length has no normal, so it is returned unmoved instead of dividing by zero.
    // Otherwise a distance of 2 moves (0, 0) to (10, 0) onto (0, 2) to (10, 2).
    if (length <= 0.0 || distance == 0.0)
        return line;
    const QPointF u = (line.b - line.a) / length;
    const QPointF shift = distance * QPointF(-u.y(), u.x());
    return {line.a + shift, line.b + shift};
}

std::optional<QPointF> linesIntersection(const LineEnds &line1, const LineEnds &line2)
{
    const std::array<double, 4> xs{line1.a.x(), line1.b.x(), line2.a.x(), line2.b.x()};
    const std::array<double, 4> ys{line1.a.y(), line1.b.y(), line2.a.y(), line2.b.y()};
    double x = 0, y = 0;
    int err = geomOk;
    lineIntersect(xs, ys, x, y, err);
    if (err != geomOk)
        return std::nullopt;
    return QPointF(x, y);
}

double angleBetweenLines(const LineEnds &line1, const LineEnds &line2)
{
    const double b1 = bearing(line1.b.x() - line1.a.x(), line1.b.y() - line1.a.y());
    const double b2 = bearing(line2.b.x() - line2.a.x(), line2.b.y() - line2.a.y());
    // The result lies between 0 and π and depends on the order of each line's ends: exchanging the
    // ends of one line turns an angle δ into π - δ.
    const double delta = intoFullTurn(b2 - b1);
    return delta > std::numbers::pi ? fullTurn - delta : delta;
}

LineEnds forwardRay(QPointF station, QPointF sighting, double angle, bool quarterTurnBase)
{
    double sigma = bearing(sighting.x() - station.x(), sighting.y() - station.y());
    if (quarterTurnBase)
        sigma -= std::numbers::pi / 2.0;
    double x = 0, y = 0;
    // The second end lies 100 units out and serves to give the ray its direction.
    polarPkt(station.x(), station.y(), 100.0, angle, intoFullTurn(sigma), x, y);
    return {station, QPointF(x, y)};
}

bool extendMovesFirstEnd(const LineEnds &line, QPointF s, bool keepShorter)
{
    double a = constructionDistance(line.a, s);
    double b = constructionDistance(line.b, s);
    const double length = constructionDistance(line.a, line.b);
    // Exchanging the distances when s lies within the line makes the farther end move. On a line
    // of length 10 with s 3 from a and 7 from b, the second end moves and the piece of length 3
    // remains.
    if (keepShorter && length > a && length > b)
        std::swap(a, b);
    return b > a;
}

std::optional<CornerCut> cornerArc(const LineEnds &line1, const LineEnds &line2, double radius)
{
    LineEnds l1 = line1, l2 = line2;
    std::optional<CornerCut> cut = orientedCornerOf(l1, l2);
    if (!cut)
        return std::nullopt;
    // Each line moved by the radius towards the far end of the other: the
    // inner side of the corner.
    const auto inward = [radius](const LineEnds &line, QPointF inner) {
        const int side = orientation(line.a.x(), line.a.y(), line.b.x(), line.b.y(), inner.x(), inner.y());
        return parallelLine(line, side < 0 ? -radius : radius);
    };
    // Both lines are moved by the radius to the inner side, so their crossing is that far from
    // each original line, which makes it the centre of the rounding arc.
    const std::optional<QPointF> centre = linesIntersection(inward(l1, l2.a), inward(l2, l1.a));
    if (!centre)
        return std::nullopt;
    cut->centre = *centre;
    cut->t1 = constructionFoot(l1, *centre);
    cut->t2 = constructionFoot(l2, *centre);
    // The middle is reached by turning forwards from t2 to t1, which relies on the order set by
    // orientedCornerOf. Lines from (-10, 0) and (0, -10) to the corner (0, 0) with radius 2 give
    // the centre (-2, -2), angles 0 and π/2, and the middle near (-0.59, -0.59).
    const double a1 = bearing(cut->t2.x() - centre->x(), cut->t2.y() - centre->y());
    const double a2 = bearing(cut->t1.x() - centre->x(), cut->t1.y() - centre->y());
    double span = intoFullTurn(a2 - a1);
    if (span >= std::numbers::pi)
        span = fullTurn - span;
    cut->mid = *centre + radius * QPointF(std::cos(a1 + span / 2.0), std::sin(a1 + span / 2.0));
    return cut;
}

std::optional<CornerCut> cornerLine(const LineEnds &line1, const LineEnds &line2, double length)
{
    LineEnds l1 = line1, l2 = line2;
    std::optional<CornerCut> cut = orientedCornerOf(l1, l2);
    if (!cut)
        return std::nullopt;
    const double b1 = bearing(l1.b.x() - l1.a.x(), l1.b.y() - l1.a.y());
    const double b2 = bearing(l2.b.x() - l2.a.x(), l2.b.y() - l2.a.y());
    // The raw bearings can differ by an extra full turn, which flips the sign of the half angle's
    // sine, so its absolute value is taken. Near zero the lines run the same way and the division
    // below has no usable result.
    const double sine = std::fabs(std::sin((b2 - b1) / 2.0));
    if (sine < 1e-12)
        return std::nullopt;
    // The cut is the base of an isosceles triangle with its apex at the corner. At a right angle,
    // a length of 10 gives 5 / 0.7071, about 7.07 along each line.
    const double along = length / 2.0 / sine;
    const auto towardsFarEnd = [&cut, along](const LineEnds &line) {
        const QPointF away = line.a - cut->corner;
        const double farDistance = std::hypot(away.x(), away.y());
        return farDistance > 0.0 ? cut->corner + along * away / farDistance : cut->corner;
    };
    cut->t1 = towardsFarEnd(l1);
    cut->t2 = towardsFarEnd(l2);
    return cut;
}
