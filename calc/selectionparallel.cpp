/*
 * Makes a line or area beside an existing one in three steps: objectVertices reads the live
 * vertices from the point list, parallelCopy works out the moved ones in memory, and
 * appendParallelCopy writes them to the tail of the list. In the middle step each segment is moved
 * sideways on its own, and neighbouring segments are then joined where they meet. Vertices carry
 * their codes and heights through these steps.
 */
#include "calc/selectionparallel.h"

#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/planeintersections.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

struct ParallelOffsetSegment {
    double x1, y1, x2, y2;
};

ParallelOffsetSegment parallelOffsetSegment(const ParallelVertex &a, const ParallelVertex &b, double distance, double before,
                            double beyond)
{
    const double length = dist2D(a.x, a.y, b.x, b.y);
    ParallelOffsetSegment s{};
    // Stations run from a towards b: a segment 10 long with 2 before and 2 beyond goes from −2 to
    // 12.
    stationOffsetPkt(a.x, a.y, b.x, b.y, -before, distance, s.x1, s.y1);
    stationOffsetPkt(a.x, a.y, b.x, b.y, length + beyond, distance, s.x2, s.y2);
    return s;
}

// Where the moved segments in and out of a vertex meet; beside the vertex
// on the incoming one when they run on one line.
void parallelJoint(const ParallelOffsetSegment &in, const ParallelOffsetSegment &out, double &x, double &y)
{
    const std::array<double, 4> xs{in.x1, in.x2, out.x1, out.x2};
    const std::array<double, 4> ys{in.y1, in.y2, out.y1, out.y2};
    int err = geomOk;
    lineIntersect(xs, ys, x, y, err);
    if (err != geomOk) {
        x = in.x2;
        y = in.y2;
    }
}

QString parallelCodeWithDigit(const QString &kode, const char *digit)
{
    QString result;
    makeKode(result, baseKode(kode), QLatin1String(digit), QStringLiteral("0"));
    return result;
}

}  // namespace

std::vector<ParallelVertex> parallelCopy(std::vector<ParallelVertex> vertices, bool closed, double distance,
                                         bool extendEnds, bool reverse)
{
    // Consecutive vertices on one spot make no segment.
    std::vector<ParallelVertex> v;
    for (const ParallelVertex &p : vertices)
        if (v.empty() || dist2D(v.back().x, v.back().y, p.x, p.y) > 1e-6)
            v.push_back(p);
    // An area may repeat its first vertex at the end; the repeat is dropped, as it would make a
    // closing segment of almost no length.
    if (closed && v.size() > 1 && dist2D(v.front().x, v.front().y, v.back().x, v.back().y) < 0.01)
        v.pop_back();
    std::vector<ParallelVertex> copy;
    if (v.size() < 2 || (closed && v.size() < 3))
        return copy;
    const std::size_t n = v.size();
    // A closed ring has one segment more, from the last vertex back to the first, hence the % n
    // below.
    const std::size_t segments = closed ? n : n - 1;
    const double extend = extendEnds ? std::abs(distance) : 0.0;
    std::vector<ParallelOffsetSegment> moved;
    for (std::size_t i = 0; i < segments; ++i)
        moved.push_back(parallelOffsetSegment(v[i], v[(i + 1) % n], distance, extend, extend));
    copy = v;
    for (std::size_t i = 0; i < n; ++i) {
        if (!closed && i == 0) {
            copy[i].x = moved.front().x1;
            copy[i].y = moved.front().y1;
        } else if (!closed && i == n - 1) {
            copy[i].x = moved.back().x2;
            copy[i].y = moved.back().y2;
        } else {
            // Adding segments before subtracting 1 keeps the unsigned index from going below zero:
            // in a ring of four, vertex 0 joins segments 3 and 0.
            parallelJoint(moved[(i + segments - 1) % segments], moved[i % segments], copy[i].x, copy[i].y);
        }
    }
    if (closed) {
        // The digits are written afresh, since the vertex that held the closing 8 may have been
        // dropped above.
        for (std::size_t i = 0; i + 1 < n; ++i)
            copy[i].kode = parallelCodeWithDigit(copy[i].kode, "1");
        copy.back().kode = parallelCodeWithDigit(copy.back().kode, "8");
    }
    if (reverse) {
        // Only positions change places; the codes stay, so the ending digit remains on the last
        // vertex.
        for (std::size_t i = 0, j = n - 1; i < j; ++i, --j) {
            std::swap(copy[i].x, copy[j].x);
            std::swap(copy[i].y, copy[j].y);
        }
    }
    return copy;
}

std::vector<ParallelVertex> objectVertices(const punkttype *start, bool &closed)
{
    closed = false;
    std::vector<ParallelVertex> vertices;
    for (const punkttype *p = start; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        vertices.push_back({p->xp, p->yp, p->zp, p->pkode});
        // An ending code finishes the object. Starting on a lone point stops at once with one
        // vertex and so gives an empty result, as does a list that runs out before an end is met.
        if (p->gkod == gkClosedEnd || p->gkod == gkOpenEnd || p->gkod == gkLonePoint) {
            closed = p->gkod == gkClosedEnd;
            if (vertices.size() < 2)
                vertices.clear();
            return vertices;
        }
    }
    vertices.clear();
    return vertices;
}

int appendParallelCopy(const std::vector<ParallelVertex> &copy)
{
    for (const ParallelVertex &v : copy) {
        NewPoint point = activeNewPoint();
        // From the second turn on, pktLast is the point just added, so the numbers run on through
        // the copy.
        nextPktnr(point.pktnr, pktLast ? pktLast->pktnr : QString(), false);
        point.kode = v.kode;
        getOprind(point.oprind);
        point.x = v.x;
        point.y = v.y;
        point.z = v.z;
        punkttype *after = pktLast;
        insertPkt(after, point);
    }
    if (!copy.empty())
        dataChanged = true;
    return int(copy.size());
}
