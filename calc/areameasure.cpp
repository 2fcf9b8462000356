#include "calc/areameasure.h"

#include "calc/circlegeometry.h"
#include "core/records.h"
#include "engine/planegeometry.h"

#include <QString>

#include <cmath>
#include <numbers>

namespace {

constexpr double areaPi = std::numbers::pi;

using MeasureRing = std::vector<MeasureVertex>;

struct MeasuredRing {
    double signedArea = 0.0;  // along the chords, plus the arcs' segments
    double length = 0.0;
    double length3D = 0.0;
    bool hasArc = false;
};

// The signed area of the segment between the chord p→n and the arc through
// e: positive when the arc lies right of the chord's direction, so that it
// adds to a ring that turns anticlockwise and takes from one that turns
// clockwise.
double signedArcSegment(const MeasureVertex &p, const MeasureVertex &e, const MeasureVertex &n)
{
    const auto circle = circleThrough({p.x, p.y}, {e.x, e.y}, {n.x, n.y});
    if (!circle)
        return 0.0;
    const QPointF c = circle->centre;
    const double r = circle->radius;
    const auto angleOf = [&c](const MeasureVertex &v) { return std::atan2(v.y - c.y(), v.x - c.x()); };
    const auto anticlockwise = [](double from, double to) {
        double sweep = to - from;
        while (sweep < 0)
            sweep += 2 * areaPi;
        while (sweep >= 2 * areaPi)
            sweep -= 2 * areaPi;
        return sweep;
    };
    // The central angle of the arc that runs through e.
    const double toEnd = anticlockwise(angleOf(p), angleOf(n));
    const double toMiddle = anticlockwise(angleOf(p), angleOf(e));
    const double theta = toMiddle <= toEnd ? toEnd : 2 * areaPi - toEnd;
    const double segment = r * r / 2 * (theta - std::sin(theta));
    const bool right = orientation(p.x, p.y, n.x, n.y, e.x, e.y) < 0;
    return right ? segment : -segment;
}

double measureLegLength3D(const MeasureVertex &a, const MeasureVertex &b)
{
    return dist3D(a.x, a.y, a.z, b.x, b.y, b.z);
}

MeasuredRing measureOneRing(const MeasureRing &ring, bool closed)
{
    MeasuredRing m;
    if (ring.size() == 3 && ring[1].gkod == gkArcVertex) {
        const auto circle = circleThrough({ring[0].x, ring[0].y}, {ring[1].x, ring[1].y}, {ring[2].x, ring[2].y});
        m.hasArc = true;
        if (circle) {
            m.signedArea = areaPi * circle->radius * circle->radius;
            m.length = m.length3D = 2 * areaPi * circle->radius;
        }
        return m;
    }
    MeasureRing walk = ring;
    if (closed)
        walk.push_back(ring.front());
    const MeasureVertex *previous = &walk.front();
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const MeasureVertex &e = walk[i];
        if (e.gkod == gkArcVertex && i + 1 < walk.size() && walk[i + 1].gkod != gkArcVertex) {
            m.signedArea += signedArcSegment(*previous, e, walk[i + 1]);
            m.hasArc = true;
            continue;  // the next step runs along the chord
        }
        m.signedArea += (previous->x + e.x) * (e.y - previous->y) / 2;
        m.length += dist2D(previous->x, previous->y, e.x, e.y);
        m.length3D += measureLegLength3D(*previous, e);
        previous = &e;
    }
    return m;
}

// Crossings of a ray from p towards growing x with the ring's chords.
bool insideMeasureRing(const MeasureRing &ring, QPointF p)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const MeasureVertex &a = ring[i], &b = ring[j];
        if ((a.y > p.y()) != (b.y > p.y()) && p.x() < (b.x - a.x) * (p.y() - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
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
            if (j != i && insideMeasureRing(rings[j], probe))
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
