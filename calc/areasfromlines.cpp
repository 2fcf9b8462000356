/*
 * Finds the closed polygon around a seed point by walking from segment to segment, and words the
 * failures for the user. startSegment picks the first segment, tracePolygonAround adds a corner at
 * a time by searching all the segments, and ringHolds finally decides whether the closed ring has
 * the seed inside. A failed trace returns no corners and area 0. Nothing is kept between calls.
 */
#include "calc/areasfromlines.h"

#include "engine/planegeometry.h"
#include "engine/ringholds.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace {

constexpr double traceTwoPi = 2 * std::numbers::pi;
// Crossings farther than this from the seed along its horizontal line do not
// start a walk.
constexpr double seedReach = 10000.0;
// In radians: choices at a junction closer than this count as the same line, about 0.1 apart after
// 1000 units.
constexpr double sameDirection = 1e-4;

bool near(QPointF a, QPointF b) { return dist2D(a.x(), a.y(), b.x(), b.y()) <= traceTolerance; }

double directionOf(QPointF from, QPointF to) { return bearing(to.x() - from.x(), to.y() - from.y()); }

// An angle brought into (0, 2π]; equal directions give 2π.
double turnAngle(double a)
{
    // fmod keeps the sign, so -π/2 is still negative here and becomes 3π/2 below. A difference of
    // 0 becomes 2π, which makes going straight back the last choice.
    a = std::fmod(a, traceTwoPi);
    if (a <= 0)
        a += traceTwoPi;
    return a;
}

// The segment that the horizontal line through the seed crosses nearest to
// it, the later one of equal ones.
std::optional<std::size_t> startSegment(const std::vector<NetworkSegment> &segments, QPointF seed)
{
    std::optional<std::size_t> best;
    double bestDistance = seedReach;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const QPointF a = segments[i].from, b = segments[i].to;
        // Both tests are strict, so a horizontal segment is passed over and the division below
        // never has a zero divisor. From (4, 0) to (4, 10) with the seed at (1, 5), x is 4 and the
        // distance 3.
        if (!((a.y() > seed.y() && b.y() < seed.y()) || (a.y() < seed.y() && b.y() > seed.y())))
            continue;
        const double x = a.x() + (b.x() - a.x()) * (seed.y() - a.y()) / (b.y() - a.y());
        const double distance = std::abs(x - seed.x());
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// Half the absolute sum of the cross products, so the direction of the walk does not matter: a
// square of side 10 gives 200 / 2 = 100.
double cornersArea(const std::vector<QPointF> &corners)
{
    double twice = 0;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
        twice += corners[j].x() * corners[i].y() - corners[i].x() * corners[j].y();
    return std::abs(twice) / 2;
}

}  // namespace

TracedPolygon tracePolygonAround(const std::vector<NetworkSegment> &segments, QPointF seed)
{
    TracedPolygon result;
    const std::optional<std::size_t> start = startSegment(segments, seed);
    if (!start) {
        result.failure = TraceFailure::SeedOutside;
        return result;
    }
    const QPointF a = segments[*start].from, b = segments[*start].to;
    // The sign of the cross product tells which side of the first segment the seed is on, and that
    // side holds for the whole walk.
    const bool seedLeft = (b.x() - a.x()) * (seed.y() - a.y()) - (b.y() - a.y()) * (seed.x() - a.x()) >= 0;
    std::vector<QPointF> walk = {a, b};
    std::size_t walked = *start;
    // Every segment can be walked once each way at most.
    const std::size_t longest = 2 * segments.size() + 2;
    while (!near(walk.back(), walk.front())) {
        if (walk.size() > longest) {
            result.failure = TraceFailure::TooLong;
            return result;
        }
        const QPointF end = walk.back();
        const double back = directionOf(end, walk[walk.size() - 2]);
        struct Candidate {
            QPointF to;
            std::size_t segment;
            double angle;
        };
        std::vector<Candidate> candidates;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            // Without this the end of a lone line would offer its own way back instead of counting
            // as dangling.
            if (i == walked)
                continue;
            std::optional<QPointF> to;
            if (near(segments[i].from, end))
                to = segments[i].to;
            else if (near(segments[i].to, end))
                to = segments[i].from;
            if (!to)
                continue;
            const double q = directionOf(end, *to);
            candidates.push_back({*to, i, turnAngle(seedLeft ? back - q : q - back)});
        }
        if (candidates.empty()) {
            result.failure = TraceFailure::DanglingLine;
            return result;
        }
        const Candidate *best = &candidates.front();
        for (const Candidate &c : candidates)
            if (c.angle <= best->angle)
                best = &c;
        // Only rivals of the chosen turn matter; a doubled line in another direction does not stop
        // the walk.
        for (const Candidate &c : candidates) {
            if (&c != best && std::abs(c.angle - best->angle) < sameDirection) {
                result.failure = TraceFailure::DoubleLine;
                return result;
            }
        }
        walk.push_back(best->to);
        walked = best->segment;
    }
    // The last corner repeats the first. Out and back over a doubled segment leaves two corners,
    // which the size test refuses.
    walk.pop_back();
    if (walk.size() < 3 || !ringHolds(seed, walk)) {
        result.failure = TraceFailure::SeedOutside;
        return result;
    }
    result.corners = std::move(walk);
    result.area = cornersArea(result.corners);
    return result;
}

QString traceFailureText(TraceFailure failure, const QString &id)
{
    switch (failure) {
    case TraceFailure::None: return {};
    case TraceFailure::SeedOutside: return QStringLiteral(" Idnr. ligger ikke i polygon: ") + id;
    case TraceFailure::DanglingLine: return QStringLiteral(" Linie u/ ende-pkt, Idnr: ") + id;
    case TraceFailure::DoubleLine: return QStringLiteral(" Linie dobbeltreg., Idnr: ") + id;
    case TraceFailure::TooLong: return QStringLiteral(" For mange punkter i polygon - Idnr: ") + id;
    }
    return {};
}
