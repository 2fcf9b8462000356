#include "calc/areadivision.h"

#include "engine/ringholds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace {

struct DivisionCrossing {
    QPointF at;
    int edge = 0;
};

// The signed area, positive when the corners turn counter-clockwise.
double divisionSignedArea(const std::vector<QPointF> &ring)
{
    double twice = 0.0;
    const QPointF origin = ring.front();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const QPointF p = ring[i] - origin, q = ring[(i + 1) % ring.size()] - origin;
        twice += p.x() * q.y() - q.x() * p.y();
    }
    return twice / 2.0;
}

double crossOf(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }

// Where the line through from in direction dir meets the edge from corner
// k to the next, ends included; nothing when parallel or outside the edge.
std::optional<QPointF> edgeCrossing(const std::vector<QPointF> &c, int k, QPointF from, QPointF dir)
{
    const QPointF a = c[k], e = c[(k + 1) % c.size()] - a;
    const double denominator = crossOf(dir, e);
    const double edgeLength = std::hypot(e.x(), e.y());
    if (std::abs(denominator) <= 1e-12 * edgeLength)
        return std::nullopt;
    const double s = crossOf(dir, from - a) / denominator;
    constexpr double ends = 1e-9;
    if (s < -ends || s > 1.0 + ends)
        return std::nullopt;
    return a + s * e;
}

// The corners turned counter-clockwise, so that the area lies on the left
// of every edge, and the base edge's start in them; the area's other rings
// each with the sign of its share (-1 for a hole, +1 for an island in one).
struct CounterClockwise {
    std::vector<QPointF> corners;
    int baseStart = 0;
    std::vector<std::pair<const std::vector<QPointF> *, double>> others;
};

// The part of the ring on the side of the line through from in direction
// dir where the offset cross(dir, p - from) is at most 0 (Sutherland and
// Hodgman's clip by one line): a ring whose parts on that side are joined
// along the line, which adds nothing to its area.
std::vector<QPointF> ringUpToLine(const std::vector<QPointF> &ring, QPointF from, QPointF dir)
{
    std::vector<QPointF> kept;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF p = ring[i], q = ring[(i + 1) % n];
        const double sp = crossOf(dir, p - from), sq = crossOf(dir, q - from);
        if (sp <= 0.0)
            kept.push_back(p);
        if ((sp < 0.0 && sq > 0.0) || (sp > 0.0 && sq < 0.0))
            kept.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    return kept;
}

// The area of the strip's ring less the holes' parts within it (plus the
// islands' parts in those). A hole's part counts when one of its corners
// on the strip's side of the line lies in the strip: a hole lies in one
// piece of the area.
double stripAreaOf(const CounterClockwise &ccw, const std::vector<QPointF> &strip, QPointF from, QPointF dir)
{
    double area = std::abs(divisionSignedArea(strip));
    for (const auto &[ring, sign] : ccw.others) {
        const std::vector<QPointF> part = ringUpToLine(*ring, from, dir);
        if (part.size() < 3)
            continue;
        const auto within = std::find_if(ring->begin(), ring->end(), [&](const QPointF &p) {
            return crossOf(dir, p - from) < 0.0 && ringHolds(p, strip);
        });
        if (within != ring->end())
            area += sign * std::abs(divisionSignedArea(part));
    }
    return area;
}

CounterClockwise counterClockwise(const std::vector<QPointF> &corners, int baseStart, const DivisionRings &otherRings)
{
    const int n = int(corners.size());
    CounterClockwise ccw{corners, ((baseStart % n) + n) % n, {}};
    // Even-odd, as the measure: a ring within an odd number of the others
    // (the divided ring among them) is a hole.
    for (std::size_t i = 0; i < otherRings.size(); ++i) {
        const std::vector<QPointF> &ring = otherRings[i];
        if (ring.size() < 3)
            continue;
        const QPointF probe = ring.front();
        int depth = ringHolds(probe, corners) ? 1 : 0;
        for (std::size_t j = 0; j < otherRings.size(); ++j)
            depth += j != i && ringHolds(probe, otherRings[j]);
        ccw.others.emplace_back(&ring, depth % 2 == 1 ? -1.0 : 1.0);
    }
    if (divisionSignedArea(corners) < 0) {
        ccw.corners.assign(corners.rbegin(), corners.rend());
        ccw.baseStart = ((n - 2 - ccw.baseStart) % n + n) % n;  // the same edge, the other way
    }
    return ccw;
}

// One parallel line at distance d: its two crossings with the polygon.
AreaDivision parallelAt(const CounterClockwise &ccw, double d)
{
    const std::vector<QPointF> &c = ccw.corners;
    const int n = int(c.size());
    const int s = ccw.baseStart;
    const QPointF a = c[s], b = c[(s + 1) % n];
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF dir = (b - a) / length;
    const QPointF from = a + d * QPointF(-dir.y(), dir.x());

    AreaDivision division;
    division.distance = d;
    std::optional<DivisionCrossing> first, second;
    for (int step = 1; step < n && !first; ++step) {
        const int k = (s + step) % n;
        if (const auto at = edgeCrossing(c, k, from, dir))
            first = DivisionCrossing{*at, k};
    }
    for (int step = 1; step < n && !second; ++step) {
        const int k = (s - step + n) % n;
        if (const auto at = edgeCrossing(c, k, from, dir))
            second = DivisionCrossing{*at, k};
    }
    if (!first) {
        division.failure = DivisionFailure::FirstCrossing;
        return division;
    }
    if (!second) {
        division.failure = DivisionFailure::SecondCrossing;
        return division;
    }
    if (first->edge == second->edge) {
        division.failure = DivisionFailure::SameEdge;
        return division;
    }
    division.first = first->at;
    division.second = second->at;
    // The strip: first, second, then the corners from after the second
    // crossing's edge on to the first crossing's edge.
    std::vector<QPointF> strip{first->at, second->at};
    for (int k = (second->edge + 1) % n;; k = (k + 1) % n) {
        strip.push_back(c[k]);
        if (k == first->edge)
            break;
    }
    // The strip lies on the base edge's side of the line, where the
    // offsets from it are negative.
    division.stripArea = stripAreaOf(ccw, strip, from, dir);
    return division;
}

bool hasBaseEdge(const std::vector<QPointF> &corners, int baseStart)
{
    const int n = int(corners.size());
    if (n < 3)
        return false;
    const int s = ((baseStart % n) + n) % n;
    const QPointF a = corners[s], b = corners[(s + 1) % n];
    return std::hypot(b.x() - a.x(), b.y() - a.y()) > 0.0;
}

AreaDivision failedDivision(DivisionFailure failure)
{
    AreaDivision result;
    result.failure = failure;
    return result;
}

}  // namespace

AreaDivision divideAtDistance(const std::vector<QPointF> &corners, int baseStart, double distance,
                              const DivisionRings &otherRings)
{
    if (!hasBaseEdge(corners, baseStart))
        return failedDivision(DivisionFailure::NoBaseEdge);
    return parallelAt(counterClockwise(corners, baseStart, otherRings), distance);
}

AreaDivision divideByArea(const std::vector<QPointF> &corners, int baseStart, double area,
                          const DivisionRings &otherRings)
{
    if (!hasBaseEdge(corners, baseStart))
        return failedDivision(DivisionFailure::NoBaseEdge);
    const CounterClockwise ccw = counterClockwise(corners, baseStart, otherRings);
    const int n = int(ccw.corners.size());
    const QPointF a = ccw.corners[ccw.baseStart], b = ccw.corners[(ccw.baseStart + 1) % n];
    // A damped correction: a tenth of the missing area over the line's length.
    double d = area / std::hypot(b.x() - a.x(), b.y() - a.y()) * 0.1;
    for (int iteration = 1; iteration <= divisionIterationLimit; ++iteration) {
        AreaDivision division = parallelAt(ccw, d);
        division.iterations = iteration;
        if (division.failure != DivisionFailure::None)
            return division;
        const double missing = area - division.stripArea;
        if (std::abs(missing) < divisionAreaTolerance)
            return division;
        const QPointF line = division.second - division.first;
        const double lineLength = std::hypot(line.x(), line.y());
        if (!(lineLength > 0.0))
            break;
        d += missing / lineLength * 0.1;
    }
    AreaDivision failed;
    failed.failure = DivisionFailure::NoConvergence;
    failed.iterations = divisionIterationLimit;
    return failed;
}

QString divisionFailureText(DivisionFailure failure)
{
    switch (failure) {
    case DivisionFailure::None: return {};
    case DivisionFailure::FirstCrossing: return QStringLiteral("1. skæringspunkt med polygon ikke fundet");
    case DivisionFailure::SecondCrossing: return QStringLiteral("2. skæringspunkt med polygon ikke fundet");
    case DivisionFailure::SameEdge: return QStringLiteral("Løsning ikke fundet (2)");
    case DivisionFailure::NoConvergence: return QStringLiteral("Løsning ikke fundet (ønsket areal ikke nået)");
    case DivisionFailure::NoBaseEdge: return QStringLiteral("For få punkter defineret !");
    }
    return {};
}
