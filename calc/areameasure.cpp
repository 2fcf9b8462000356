#include "calc/areameasure.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/objectstroking.h"
#include "engine/outlinepieces.h"
#include "engine/planegeometry.h"
#include "engine/ringholds.h"
#include "engine/ringinterior.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double areaPi = std::numbers::pi;

using MeasureRing = std::vector<MeasureVertex>;

struct MeasuredRing {
    double signedArea = 0.0;  // along the chords, plus the arcs' segments
    double length = 0.0;
    double length3D = 0.0;
    bool hasArc = false;
};

// The arc piece from p through e to n: the signed area of the segment
// between the chord p→n and the arc, positive when the arc lies right of
// the chord's direction (the arc turns anticlockwise), so that it adds to
// a ring that turns anticlockwise and takes from one that turns clockwise;
// its length along the circle, in the plane and in space (each half, p to
// e and e to n, rising as a helix). A whole circle's segment is the whole
// circle.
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

MeasuredArc measureArc(const MeasureVertex &p, const MeasureVertex &e, const MeasureVertex &n, const OutlinePiece &arc)
{
    MeasuredArc m;
    const double r = arc.r;
    const double theta = std::fabs(arc.sweep);
    const double segment = arc.kind == OutlinePieceKind::Circle ? areaPi * r * r : r * r / 2 * (theta - std::sin(theta));
    m.signedSegment = arc.sweep > 0 ? segment : -segment;
    m.length = r * theta;
    if (arc.kind == OutlinePieceKind::Circle) {
        m.length3D = m.length;
        return m;
    }
    const double first = r * std::fabs(arc.middleSweep);
    m.length3D = measureRisingLength(first, p, e) + measureRisingLength(std::max(0.0, m.length - first), e, n);
    return m;
}

// Walks the ring's outline as outlinePieces reads it (closed or not), and
// back to its first vertex when walkBack: each straight leg a→b and each
// arc or whole circle p→e→n with its piece.
template <typename Straight, typename ArcStep>
void walkMeasureRing(const MeasureRing &ring, bool closed, bool walkBack, Straight straight, ArcStep arcStep)
{
    std::vector<CurveVertex> vertices;
    vertices.reserve(ring.size());
    for (const MeasureVertex &v : ring)
        vertices.push_back({v.x, v.y, v.gkod});
    bool whole = false;
    for (const OutlinePiece &piece : outlinePieces(vertices, closed)) {
        if (piece.curved()) {
            arcStep(ring[piece.from], ring[piece.from + 1], ring[piece.from + 2], piece);
            whole = whole || piece.kind == OutlinePieceKind::Circle;
        } else {
            straight(ring[piece.from], ring[piece.from + 1]);
        }
    }
    if (walkBack && !whole && ring.size() > 1)
        straight(ring.back(), ring.front());
}

MeasuredRing measureOneRing(const MeasureRing &ring, bool closed)
{
    MeasuredRing m;
    walkMeasureRing(
        ring, closed, closed,
        [&m](const MeasureVertex &a, const MeasureVertex &b) {
            m.signedArea += (a.x + b.x) * (b.y - a.y) / 2;
            m.length += dist2D(a.x, a.y, b.x, b.y);
            m.length3D += measureLegLength3D(a, b);
        },
        [&m](const MeasureVertex &p, const MeasureVertex &e, const MeasureVertex &n, const OutlinePiece &piece) {
            const MeasuredArc arc = measureArc(p, e, n, piece);
            // Along the chord, plus the segment between it and the arc (a
            // whole circle has no chord).
            if (piece.kind == OutlinePieceKind::Arc)
                m.signedArea += (p.x + n.x) * (n.y - p.y) / 2;
            m.signedArea += arc.signedSegment;
            m.length += arc.length;
            m.length3D += arc.length3D;
            m.hasArc = true;
        });
    return m;
}

// Whether p lies inside the ring's true outline: inside the polygon of its
// legs and chords (engine/ringholds.h), and then once more for every arc's
// segment that holds p (the segments are where the outline along the arcs
// differs from the one along their chords).
bool insideMeasureRing(const MeasureRing &ring, bool closed, QPointF p)
{
    PlaneRing chords;
    bool inSegments = false;
    std::optional<bool> inWholeCircle;
    const auto reach = [&chords](const MeasureVertex &a, const MeasureVertex &b) {
        if (chords.empty())
            chords.push_back({a.x, a.y});
        chords.push_back({b.x, b.y});
    };
    walkMeasureRing(
        ring, closed, false, reach,
        [&](const MeasureVertex &a, const MeasureVertex &e, const MeasureVertex &b, const OutlinePiece &piece) {
            const double dx = p.x() - piece.cx, dy = p.y() - piece.cy;
            const bool inCircle = dx * dx + dy * dy < piece.r * piece.r;
            if (piece.kind == OutlinePieceKind::Circle) {
                inWholeCircle = inCircle;
                return;
            }
            reach(a, b);
            const auto side = [&a, &b](double x, double y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
            if (inCircle && (side(p.x(), p.y()) > 0) == (side(e.x, e.y) > 0))
                inSegments = !inSegments;
        });
    if (inWholeCircle)
        return *inWholeCircle;
    return ringHolds(PlanePoint{p.x(), p.y()}, chords) != inSegments;
}

// A position strictly inside the ring's outline along its arcs: one
// strictly inside the outline stroked with chords much closer to the arcs
// than the ring is wide (engine/ringinterior.h); its first vertex for a
// ring without area.
QPointF measureRingInside(const MeasureRing &ring, bool closed)
{
    std::vector<CurveVertex> vertices;
    vertices.reserve(ring.size());
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const MeasureVertex &v : ring) {
        vertices.push_back({v.x, v.y, v.gkod});
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    const QPointF first(ring.front().x, ring.front().y);
    const double tolerance = 1e-4 * std::max(maxX - minX, maxY - minY);
    if (!(tolerance > 0) || !std::isfinite(tolerance))
        return first;
    return ringInteriorPoint(strokeOutline(vertices, closed, tolerance)).value_or(first);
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
        for (const MeasureVertex &v : walk)
            if (v.gkod == gkSplineVertex)
                return MeasureRefusal::Spline;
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
    // Every ring ends closed in an area; in a line only the rings that end
    // at code 6 and a last ring that ends at 8.
    std::vector<bool> ringClosed(rings.size());
    std::vector<double> areas(rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
        ringClosed[i] = closed || rings[i].back().gkod == gkRingEnd;
        const MeasuredRing m = measureOneRing(rings[i], ringClosed[i]);
        result.length += m.length;
        result.length3D += m.length3D;
        result.hasArc = result.hasArc || m.hasArc;
        areas[i] = std::abs(m.signedArea);
    }
    // A ring is a hole when an odd number of the rings around it hold a
    // position strictly inside it; only larger rings (or as large and
    // before it) can lie around it.
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const QPointF probe = measureRingInside(rings[i], ringClosed[i]);
        int depth = 0;
        for (std::size_t j = 0; j < rings.size(); ++j) {
            const bool around = areas[j] > areas[i] || (areas[j] == areas[i] && j < i);
            if (j != i && around && insideMeasureRing(rings[j], ringClosed[j], probe))
                ++depth;
        }
        result.area += depth % 2 == 0 ? areas[i] : -areas[i];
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
