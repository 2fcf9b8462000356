#include "calc/areameasure.h"

#include "calc/circlegeometry.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/planegeometry.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double areaPi = std::numbers::pi;

using MeasureRing = std::vector<MeasureVertex>;

struct MeasuredRing {
    double signedArea = 0.0;  // along the chords, plus the arcs' segments
    double length = 0.0;
    double length3D = 0.0;
    bool hasArc = false;
};

// The arc from p through e to n on its circle: the signed area of the
// segment between the chord p→n and the arc, positive when the arc lies
// right of the chord's direction, so that it adds to a ring that turns
// anticlockwise and takes from one that turns clockwise; its length along
// the circle, in the plane and in space (each half, p to e and e to n,
// rising as a helix).
struct MeasuredArc {
    double signedSegment = 0.0;
    double length = 0.0;
    double length3D = 0.0;
};

double measureLegLength3D(const MeasureVertex &a, const MeasureVertex &b)
{
    return dist3D(a.x, a.y, a.z, b.x, b.y, b.z);
}

// The length in space of a piece of plane length `along` between a and b.
double measureRisingLength(double along, const MeasureVertex &a, const MeasureVertex &b)
{
    if (isUndef(a.z) || isUndef(b.z))
        return along;
    return std::hypot(along, b.z - a.z);
}

// An angle brought into [0, 2π).
double measureTurn(double a)
{
    a = std::fmod(a, 2 * areaPi);
    return a < 0 ? a + 2 * areaPi : a;
}

MeasuredArc measureArc(const MeasureVertex &p, const MeasureVertex &e, const MeasureVertex &n, const Circle &circle)
{
    const QPointF c = circle.centre;
    const double r = circle.radius;
    const auto angleOf = [&c](const MeasureVertex &v) { return std::atan2(v.y - c.y(), v.x - c.x()); };
    // The central angles, anticlockwise from p, of n and of e; the arc runs
    // the way that meets e before n.
    const double toEnd = measureTurn(angleOf(n) - angleOf(p));
    const double toMiddle = measureTurn(angleOf(e) - angleOf(p));
    const bool anticlockwise = toMiddle <= toEnd;
    const double theta = anticlockwise ? toEnd : 2 * areaPi - toEnd;
    const double first = anticlockwise ? toMiddle : 2 * areaPi - toMiddle;
    const double second = std::max(0.0, theta - first);
    MeasuredArc arc;
    const double segment = r * r / 2 * (theta - std::sin(theta));
    const bool right = orientation(p.x, p.y, n.x, n.y, e.x, e.y) < 0;
    arc.signedSegment = right ? segment : -segment;
    arc.length = r * theta;
    arc.length3D = measureRisingLength(r * first, p, e) + measureRisingLength(r * second, e, n);
    return arc;
}

std::optional<Circle> measureCircleOf(const MeasureVertex &a, const MeasureVertex &b, const MeasureVertex &c)
{
    return circleThrough({a.x, a.y}, {b.x, b.y}, {c.x, c.y});
}

// A ring of three vertices whose middle is an arc vertex is a whole circle
// when it is closed; open, it is an arc.
bool isMeasureCircle(const MeasureRing &ring, bool closed)
{
    return closed && ring.size() == 3 && ring[1].gkod == gkArcVertex;
}

// Walks the ring's outline (back to its first vertex when closed): each
// straight leg a→b, and each arc p→e→n (e of code 3, n of another code)
// with its circle. An arc whose three vertices give no circle (in line, or
// too close together for one) is taken as two straight legs, keeping e as
// a corner.
template <typename Straight, typename ArcStep>
void walkMeasureRing(const MeasureRing &ring, bool closed, Straight straight, ArcStep arcStep)
{
    MeasureRing walk = ring;
    if (closed)
        walk.push_back(ring.front());
    const MeasureVertex *previous = &walk.front();
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const MeasureVertex &e = walk[i];
        if (e.gkod == gkArcVertex && i + 1 < walk.size() && walk[i + 1].gkod != gkArcVertex) {
            if (const auto circle = measureCircleOf(*previous, e, walk[i + 1])) {
                arcStep(*previous, e, walk[i + 1], *circle);
                previous = &walk[i + 1];
                ++i;  // the arc ends on the next vertex
                continue;
            }
        }
        straight(*previous, e);
        previous = &e;
    }
}

MeasuredRing measureOneRing(const MeasureRing &ring, bool closed)
{
    MeasuredRing m;
    if (isMeasureCircle(ring, closed)) {
        if (const auto circle = measureCircleOf(ring[0], ring[1], ring[2])) {
            m.hasArc = true;
            m.signedArea = areaPi * circle->radius * circle->radius;
            m.length = m.length3D = 2 * areaPi * circle->radius;
            return m;
        }
    }
    walkMeasureRing(
        ring, closed,
        [&m](const MeasureVertex &a, const MeasureVertex &b) {
            m.signedArea += (a.x + b.x) * (b.y - a.y) / 2;
            m.length += dist2D(a.x, a.y, b.x, b.y);
            m.length3D += measureLegLength3D(a, b);
        },
        [&m](const MeasureVertex &p, const MeasureVertex &e, const MeasureVertex &n, const Circle &circle) {
            const MeasuredArc arc = measureArc(p, e, n, circle);
            // Along the chord, plus the segment between it and the arc.
            m.signedArea += (p.x + n.x) * (n.y - p.y) / 2 + arc.signedSegment;
            m.length += arc.length;
            m.length3D += arc.length3D;
            m.hasArc = true;
        });
    return m;
}

// Whether p lies inside the ring's true outline: crossings of a ray from p
// towards growing x with the legs and chords, and then once more for every
// arc's segment that holds p (the segments are where the outline along
// the arcs differs from the one along their chords).
bool insideMeasureRing(const MeasureRing &ring, bool closed, QPointF p)
{
    if (isMeasureCircle(ring, closed)) {
        if (const auto circle = measureCircleOf(ring[0], ring[1], ring[2])) {
            const double dx = p.x() - circle->centre.x(), dy = p.y() - circle->centre.y();
            return dx * dx + dy * dy < circle->radius * circle->radius;
        }
    }
    bool inside = false;
    const auto crosses = [&inside, p](const MeasureVertex &a, const MeasureVertex &b) {
        if ((a.y > p.y()) != (b.y > p.y()) && p.x() < (b.x - a.x) * (p.y() - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    };
    walkMeasureRing(
        ring, true, crosses,
        [&](const MeasureVertex &a, const MeasureVertex &e, const MeasureVertex &b, const Circle &circle) {
            crosses(a, b);
            const double dx = p.x() - circle.centre.x(), dy = p.y() - circle.centre.y();
            const auto side = [&a, &b](double x, double y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
            const bool inSegment = dx * dx + dy * dy < circle.radius * circle.radius &&
                                   (side(p.x(), p.y()) > 0) == (side(e.x, e.y) > 0);
            if (inSegment)
                inside = !inside;
        });
    return inside;
}

std::vector<MeasureRing> measureRingsOf(const std::vector<MeasureVertex> &vertices)
{
    std::vector<MeasureRing> rings(1);
    for (const MeasureVertex &v : vertices) {
        rings.back().push_back(v);
        if (v.gkod == gkRingEnd)
            rings.emplace_back();
    }
    if (rings.back().empty())
        rings.pop_back();
    return rings;
}

MeasureRefusal measureRefusalOf(const std::vector<MeasureRing> &rings, bool closed)
{
    for (const MeasureRing &ring : rings) {
        MeasureRing walk = ring;
        if (closed)
            walk.push_back(ring.front());
        int arcsInRow = 0;
        for (const MeasureVertex &v : walk) {
            if (v.gkod == gkSplineVertex)
                return MeasureRefusal::Spline;
            arcsInRow = v.gkod == gkArcVertex ? arcsInRow + 1 : 0;
            if (arcsInRow >= 3)
                return MeasureRefusal::JoinedArcs;
        }
    }
    return MeasureRefusal::None;
}

}  // namespace

ObjectMeasure measureObject(const std::vector<MeasureVertex> &vertices, bool asArea)
{
    ObjectMeasure result;
    result.count = int(vertices.size());
    const bool closed = !vertices.empty() && vertices.back().gkod == gkClosedEnd;
    if (asArea && !closed) {
        result.refusal = MeasureRefusal::NotAnArea;
        return result;
    }
    const std::vector<MeasureRing> rings = measureRingsOf(vertices);
    for (const MeasureRing &ring : rings) {
        if (asArea ? ring.size() < 3 : ring.size() < 2) {
            result.refusal = MeasureRefusal::TooFewPoints;
            return result;
        }
    }
    if (rings.empty()) {
        result.refusal = MeasureRefusal::TooFewPoints;
        return result;
    }
    result.refusal = measureRefusalOf(rings, closed);
    if (result.refusal != MeasureRefusal::None)
        return result;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        // Every ring ends closed in an area; in a line only the rings that
        // end at code 6 and a last ring that ends at 8.
        const bool ringClosed = closed || rings[i].back().gkod == gkRingEnd;
        const MeasuredRing m = measureOneRing(rings[i], ringClosed);
        result.length += m.length;
        result.length3D += m.length3D;
        result.hasArc = result.hasArc || m.hasArc;
        int depth = 0;
        const QPointF probe(rings[i].front().x, rings[i].front().y);
        for (std::size_t j = 0; j < rings.size(); ++j)
            if (j != i && insideMeasureRing(rings[j], closed || rings[j].back().gkod == gkRingEnd, probe))
                ++depth;
        result.area += depth % 2 == 0 ? std::abs(m.signedArea) : -std::abs(m.signedArea);
    }
    result.area = std::abs(result.area);
    return result;
}

QString measureRefusalText(MeasureRefusal refusal)
{
    switch (refusal) {
    case MeasureRefusal::None: return {};
    case MeasureRefusal::TooFewPoints: return QStringLiteral("For få punkter defineret !");
    case MeasureRefusal::NotAnArea: return QStringLiteral("Areal skal være en flade !");
    case MeasureRefusal::Spline:
        return QStringLiteral("Der må ikke være spline-kurver i flade, Benyt evt. stroke-funktion !");
    case MeasureRefusal::JoinedArcs:
        return QStringLiteral("Der må ikke være forbundne cirkel-buer i flade, Benyt evt. stroke-funktion !");
    }
    return {};
}

double polygonArea(const std::vector<QPointF> &corners)
{
    double sum = 0.0;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
        sum += (corners[j].x() + corners[i].x()) * (corners[i].y() - corners[j].y()) / 2;
    return corners.empty() ? 0.0 : std::abs(sum);
}
