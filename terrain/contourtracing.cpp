#include "terrain/contourtracing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace {

// A corner this close to a level is taken as this much above it.
constexpr double levelNudge = 0.001;
// Segment ends closer than this in both coordinates are joined (on cells
// of at least fullSizeCell).
constexpr double joinTolerance = 0.01;
// A joint after a segment shorter than this in x and y adds no vertex (on
// cells of at least fullSizeCell).
constexpr double shortSegment = 0.1;
// The cell from which on the two limits hold as they stand; on finer cells
// they shrink with the cell, or a bend would be dropped at nearly every
// joint and ends of neighbouring crossings be taken for one.
constexpr double fullSizeCell = 1.0;

struct ChainLimits {
    double join = joinTolerance;
    double bend = shortSegment;
};

// The limits for a mesh whose typical cell is the median of the shortest
// plane sides of its triangles.
ChainLimits chainLimits(const std::vector<ContourTriangle> &triangles)
{
    if (triangles.empty())
        return {};
    std::vector<double> shortest;
    shortest.reserve(triangles.size());
    for (const ContourTriangle &t : triangles) {
        double side = std::numeric_limits<double>::infinity();
        for (int c = 0; c < 3; ++c) {
            const int d = (c + 1) % 3;
            side = std::min(side, std::hypot(t.x[d] - t.x[c], t.y[d] - t.y[c]));
        }
        shortest.push_back(side);
    }
    const auto middle = shortest.begin() + std::ptrdiff_t(shortest.size() / 2);
    std::nth_element(shortest.begin(), middle, shortest.end());
    const double cell = *middle;
    if (!(cell > 0.0) || cell >= fullSizeCell)
        return {};
    const double scale = cell / fullSizeCell;
    return {joinTolerance * scale, shortSegment * scale};
}

long long contourNearest(double v) { return static_cast<long long>(std::rint(v)); }

// The crossing segments of one level: ends 2k and 2k + 1 belong to segment k.
std::vector<QPointF> crossings(const std::vector<ContourTriangle> &triangles, const std::vector<int> &candidates,
                               double level)
{
    std::vector<QPointF> ends;
    ends.reserve(candidates.size() * 2);
    for (int t : candidates) {
        const ContourTriangle &tri = triangles[std::size_t(t)];
        double z[3];
        for (int c = 0; c < 3; ++c)
            z[c] = std::fabs(tri.z[c] - level) < levelNudge ? tri.z[c] + levelNudge : tri.z[c];
        if (!(std::min({z[0], z[1], z[2]}) < level && level < std::max({z[0], z[1], z[2]})))
            continue;
        const bool above[3] = {z[0] > level, z[1] > level, z[2] > level};
        // The corner alone on its side, and the other two in the order
        // Q, S, R: Q alone gives S→Q then R→Q, S alone Q→S then R→S, R
        // alone Q→R then S→R.
        const int alone = above[1] == above[2] ? 0 : (above[0] == above[2] ? 1 : 2);
        for (int other = 0; other < 3; ++other) {
            if (other == alone)
                continue;
            const double t = (level - z[other]) / (z[alone] - z[other]);
            ends.emplace_back(tri.x[other] + t * (tri.x[alone] - tri.x[other]),
                              tri.y[other] + t * (tri.y[alone] - tri.y[other]));
        }
    }
    return ends;
}

// The ends of one level by the cell of the join tolerance they fall in.
class EndIndex {
public:
    EndIndex(const std::vector<QPointF> &ends, double tolerance)
        : m_ends(ends), m_tolerance(tolerance), m_taken(ends.size(), false)
    {
        m_cells.reserve(ends.size());
        for (std::size_t e = 0; e < ends.size(); ++e)
            m_cells[key(cellOf(ends[e].x()), cellOf(ends[e].y()))].push_back(int(e));
    }

    bool taken(int e) const { return m_taken[std::size_t(e)]; }
    void takeSegment(int e)
    {
        m_taken[std::size_t(e)] = true;
        m_taken[std::size_t(e ^ 1)] = true;
    }

    // The lowest-numbered end not yet taken, of another segment, joined to
    // end e; -1 when none.
    int joinedTo(int e) const
    {
        const QPointF p = m_ends[std::size_t(e)];
        const long long cx = cellOf(p.x()), cy = cellOf(p.y());
        int best = -1;
        for (long long dx = -1; dx <= 1; ++dx) {
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = m_cells.find(key(cx + dx, cy + dy));
                if (it == m_cells.end())
                    continue;
                for (int k : it->second) {
                    if ((k >> 1) == (e >> 1) || m_taken[std::size_t(k)] || (best >= 0 && k >= best))
                        continue;
                    const QPointF q = m_ends[std::size_t(k)];
                    if (std::fabs(q.x() - p.x()) < m_tolerance && std::fabs(q.y() - p.y()) < m_tolerance)
                        best = k;
                }
            }
        }
        return best;
    }

private:
    long long cellOf(double v) const { return static_cast<long long>(std::floor(v / m_tolerance)); }
    static std::uint64_t key(long long cx, long long cy)
    {
        return (std::uint64_t(cx) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(cy);
    }

    const std::vector<QPointF> &m_ends;
    double m_tolerance;
    std::vector<bool> m_taken;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
};

// The line that starts at end `start` and follows the joined ends.
ContourLine followChain(const std::vector<QPointF> &ends, EndIndex &index, int start, double bend)
{
    ContourLine line;
    int from = start, to = start ^ 1;
    index.takeSegment(start);
    line.vertices.push_back(ends[std::size_t(from)]);
    for (int k = index.joinedTo(to); k >= 0; k = index.joinedTo(to)) {
        const QPointF d = ends[std::size_t(to)] - ends[std::size_t(from)];
        if (std::fabs(d.x()) > bend || std::fabs(d.y()) > bend)
            line.vertices.push_back(ends[std::size_t(k)]);
        from = k;
        to = k ^ 1;
        index.takeSegment(k);
    }
    line.vertices.push_back(ends[std::size_t(to)]);
    line.lastFrom = ends[std::size_t(from)];
    line.lastTo = ends[std::size_t(to)];
    return line;
}

std::vector<ContourLine> chainLevel(const std::vector<QPointF> &ends, const ChainLimits &limits)
{
    std::vector<ContourLine> lines;
    EndIndex index(ends, limits.join);
    const int segments = int(ends.size() / 2);
    // Open lines first, from a free end; what is left are rings.
    for (bool rings : {false, true}) {
        for (int s = 0; s < segments; ++s) {
            const int a = 2 * s, b = a + 1;
            if (index.taken(a))
                continue;
            const bool aJoined = index.joinedTo(a) >= 0;
            const bool bJoined = index.joinedTo(b) >= 0;
            if (!rings && aJoined && bJoined)
                continue;
            lines.push_back(followChain(ends, index, aJoined && !bJoined ? b : a, limits.bend));
        }
    }
    return lines;
}

}  // namespace

double contourLevelCount(double zmin, double zmax, double interval, int subdivisions)
{
    const double first = double(contourNearest(zmin / interval)) * interval;
    const double step = interval / (subdivisions + 1);
    if (!(first < zmax))
        return 0.0;
    return std::ceil((zmax - first) / step);
}

std::vector<double> contourLevels(double zmin, double zmax, double interval, int subdivisions)
{
    std::vector<double> levels;
    const double first = double(contourNearest(zmin / interval)) * interval;
    const double step = interval / (subdivisions + 1);
    // Each level from its number, so that no sum of steps drifts.
    for (long long i = 0;; ++i) {
        const double level = first + double(i) * step;
        if (!(level < zmax))
            break;
        levels.push_back(level);
    }
    return levels;
}

bool isMainContour(double level, double interval)
{
    const long long unit = contourNearest(interval * 100.0);
    return unit != 0 && contourNearest(level * 100.0) % unit == 0;
}

std::vector<std::vector<ContourLine>> traceContours(const std::vector<ContourTriangle> &triangles,
                                                    const std::vector<double> &levels)
{
    std::vector<std::vector<ContourLine>> result(levels.size());
    if (levels.empty())
        return result;
    const ChainLimits limits = chainLimits(triangles);
    // Each triangle goes to the levels that may cross it (levels rise), so
    // a level looks only at the triangles it may cross.
    std::vector<std::vector<int>> candidates(levels.size());
    const double margin = 2.0 * levelNudge;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const ContourTriangle &tri = triangles[t];
        const double lo = std::min({tri.z[0], tri.z[1], tri.z[2]}) - margin;
        const double hi = std::max({tri.z[0], tri.z[1], tri.z[2]}) + margin;
        auto first = std::upper_bound(levels.begin(), levels.end(), lo);
        auto last = std::lower_bound(first, levels.end(), hi);
        for (auto it = first; it != last; ++it)
            candidates[std::size_t(it - levels.begin())].push_back(int(t));
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::vector<QPointF> ends = crossings(triangles, candidates[i], levels[i]);
        std::vector<int>().swap(candidates[i]);
        result[i] = chainLevel(ends, limits);
    }
    return result;
}
