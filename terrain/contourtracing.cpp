#include "terrain/contourtracing.h"

#include "engine/parallelpieces.h"
#include "platform/heappolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <limits>
#include <utility>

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

// The plane length of a side as std::hypot gives it, without its cost for
// a side along an axis.
double sideLength(double dx, double dy)
{
    return dx == 0.0 ? std::fabs(dy) : dy == 0.0 ? std::fabs(dx) : std::hypot(dx, dy);
}

// Squared lengths this close (relative) may order their true lengths either
// way; further apart they order them as the lengths themselves do.
constexpr double lengthTie = 1e-9;

// The shortest plane side of a triangle, and its square (cheap, for
// ordering).
double shortestSideSquared(const ContourTriangle &t)
{
    double shortest = std::numeric_limits<double>::infinity();
    for (int c = 0; c < 3; ++c) {
        const int d = (c + 1) % 3;
        const double dx = t.x[d] - t.x[c], dy = t.y[d] - t.y[c];
        shortest = std::min(shortest, dx * dx + dy * dy);
    }
    return shortest;
}
double shortestSide(const ContourTriangle &t, double squared)
{
    double shortest = std::numeric_limits<double>::infinity();
    for (int c = 0; c < 3; ++c) {
        const int d = (c + 1) % 3;
        const double dx = t.x[d] - t.x[c], dy = t.y[d] - t.y[c];
        if (dx * dx + dy * dy <= squared * (1.0 + lengthTie))
            shortest = std::min(shortest, sideLength(dx, dy));
    }
    return shortest;
}

// The limits for a mesh whose typical cell is the median of the shortest
// plane sides of its triangles. The median is found on the squares, and
// the lengths are taken only of the triangles whose squares come so close
// to it that the order of their lengths might differ.
ChainLimits chainLimits(const ContourTriangles &triangles)
{
    if (triangles.size() == 0)
        return {};
    std::vector<double> squares(triangles.size());
    forEachRecordPiece(triangles.size(), [&](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count; ++i)
            squares[i] = shortestSideSquared(triangles[i]);
    });
    const std::size_t rank = triangles.size() / 2;
    std::nth_element(squares.begin(), squares.begin() + std::ptrdiff_t(rank), squares.end());
    const double median = squares[rank];
    // Clearly above a full-size cell: so is the median length.
    if (median > fullSizeCell * fullSizeCell * (1.0 + 1e-6))
        return {};
    const double lo = median * (1.0 - lengthTie), hi = median * (1.0 + lengthTie);
    std::size_t below = 0;
    std::vector<double> &near = squares;  // its memory serves again
    near.clear();
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const ContourTriangle t = triangles[i];
        const double squared = shortestSideSquared(t);
        if (squared < lo)
            ++below;
        else if (squared <= hi)
            near.push_back(shortestSide(t, squared));
    }
    const auto middle = near.begin() + std::ptrdiff_t(rank - below);
    std::nth_element(near.begin(), middle, near.end());
    const double cell = *middle;
    if (!(cell > 0.0) || cell >= fullSizeCell)
        return {};
    const double scale = cell / fullSizeCell;
    return {joinTolerance * scale, shortSegment * scale};
}

// Whether the shortest side of the triangle is shorter than a full-size
// cell. Squares clearly apart from the cell's order their lengths as they
// do; the length is taken only of a square that comes close.
bool finerThanFullSize(const ContourTriangle &t)
{
    constexpr double full = fullSizeCell * fullSizeCell;
    const double squared = shortestSideSquared(t);
    if (squared < full * (1.0 - 1e-6))
        return true;
    if (squared > full * (1.0 + 1e-6))
        return false;
    return shortestSide(t, squared) < fullSizeCell;
}

long long contourNearest(double v) { return static_cast<long long>(std::rint(v)); }

// One end of a crossing segment.
struct SegmentEnd {
    double x, y;
};

// The crossing segment of a level through a triangle, written as two ends
// at `ends` (ends 2k and 2k + 1 belong to segment k); false, and nothing
// written, when the level does not cross it.
bool writeCrossing(const ContourTriangle &tri, double level, SegmentEnd *ends)
{
    double z[3];
    for (int c = 0; c < 3; ++c)
        z[c] = std::fabs(tri.z[c] - level) < levelNudge ? tri.z[c] + levelNudge : tri.z[c];
    if (!(std::min({z[0], z[1], z[2]}) < level && level < std::max({z[0], z[1], z[2]})))
        return false;
    const bool above[3] = {z[0] > level, z[1] > level, z[2] > level};
    // The corner alone on its side, and the other two in the order Q, S,
    // R: Q alone gives S→Q then R→Q, S alone Q→S then R→S, R alone Q→R
    // then S→R.
    const int alone = above[1] == above[2] ? 0 : (above[0] == above[2] ? 1 : 2);
    for (int other = 0; other < 3; ++other) {
        if (other == alone)
            continue;
        const double t = (level - z[other]) / (z[alone] - z[other]);
        *ends++ = SegmentEnd{tri.x[other] + t * (tri.x[alone] - tri.x[other]),
                             tri.y[other] + t * (tri.y[alone] - tri.y[other])};
    }
    return true;
}

// The first of the rising levels that is above v (upper bound), or not
// below v (lower bound), searched from a guess: neighbouring triangles lie
// at like heights, so the guess is seldom more than a level off.
std::size_t firstAbove(const std::vector<double> &levels, double v, std::size_t guess)
{
    std::size_t i = std::min(guess, levels.size());
    while (i > 0 && levels[i - 1] > v)
        --i;
    while (i < levels.size() && !(levels[i] > v))
        ++i;
    return i;
}
std::size_t firstNotBelow(const std::vector<double> &levels, double v, std::size_t guess)
{
    std::size_t i = std::min(guess, levels.size());
    while (i > 0 && !(levels[i - 1] < v))
        --i;
    while (i < levels.size() && levels[i] < v)
        ++i;
    return i;
}

// The ends of one level and, for each, the ends of other segments joined
// to it, in rising order. The ends are sorted into cells of the join
// tolerance, so that an end finds its partners in its own cell and the
// eight around it; each pair of neighbouring cells is looked at once.
class EndIndex {
public:
    void build(std::span<const SegmentEnd> ends, double tolerance)
    {
        const std::size_t count = ends.size();
        m_taken.assign(count, 0);
        sortIntoCells(ends, tolerance);
        // Every pair of joined ends, once each way.
        m_pairs.clear();
        auto pairCells = [&](int c, int d) {
            for (int i = m_cells[std::size_t(c)].first; i >= 0; i = m_nextInCell[std::size_t(i)])
                for (int k = c == d ? m_nextInCell[std::size_t(i)] : m_cells[std::size_t(d)].first; k >= 0;
                     k = m_nextInCell[std::size_t(k)]) {
                    const SegmentEnd p = ends[std::size_t(i)], q = ends[std::size_t(k)];
                    if ((i >> 1) != (k >> 1) && std::fabs(q.x - p.x) < tolerance &&
                        std::fabs(q.y - p.y) < tolerance) {
                        m_pairs.emplace_back(i, k);
                        m_pairs.emplace_back(k, i);
                    }
                }
        };
        for (std::size_t c = 0; c < m_cells.size(); ++c) {
            const Cell cell = m_cells[c];
            pairCells(int(c), int(c));
            for (const auto &[dx, dy] : {std::pair{1, -1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}}) {
                const int d = m_table[slotOf(cell.x + dx, cell.y + dy)];
                if (d >= 0)
                    pairCells(int(c), d);
            }
        }
        // By end, then rising.
        m_first.assign(count + 1, 0);
        for (const auto &[from, to] : m_pairs)
            ++m_first[std::size_t(from) + 1];
        for (std::size_t e = 0; e < count; ++e)
            m_first[e + 1] += m_first[e];
        m_joined.resize(m_pairs.size());
        m_fill.assign(m_first.begin(), m_first.end() - 1);
        for (const auto &[from, to] : m_pairs)
            m_joined[std::size_t(m_fill[std::size_t(from)]++)] = to;
        for (std::size_t e = 0; e < count; ++e)
            if (m_first[e + 1] - m_first[e] > 1)
                std::sort(m_joined.begin() + m_first[e], m_joined.begin() + m_first[e + 1]);
    }

    bool taken(int e) const { return m_taken[std::size_t(e)] != 0; }
    void takeSegment(int e)
    {
        m_taken[std::size_t(e)] = 1;
        m_taken[std::size_t(e ^ 1)] = 1;
    }

    // The lowest-numbered end not yet taken, of another segment, joined to
    // end e; -1 when none.
    int joinedTo(int e) const
    {
        for (int i = m_first[std::size_t(e)]; i < m_first[std::size_t(e) + 1]; ++i)
            if (!m_taken[std::size_t(m_joined[std::size_t(i)])])
                return m_joined[std::size_t(i)];
        return -1;
    }

private:
    struct Cell {
        long long x, y;
        int first;  // its first end; the others follow through m_nextInCell
    };

    // The occupied cells, found through an open-addressed table of their
    // numbers.
    void sortIntoCells(std::span<const SegmentEnd> ends, double tolerance)
    {
        const std::size_t count = ends.size();
        std::size_t tableSize = 16;
        while (tableSize < 4 * count)
            tableSize *= 2;
        m_mask = tableSize - 1;
        m_shift = 64;
        for (std::size_t t = tableSize; t > 1; t /= 2)
            --m_shift;
        m_table.assign(tableSize, -1);
        m_cells.clear();
        m_nextInCell.assign(count, -1);
        for (std::size_t e = count; e-- > 0;) {
            const long long x = cellOf(ends[e].x, tolerance), y = cellOf(ends[e].y, tolerance);
            int &slot = m_table[slotOf(x, y)];
            if (slot < 0) {
                slot = int(m_cells.size());
                m_cells.push_back(Cell{x, y, -1});
            }
            Cell &cell = m_cells[std::size_t(slot)];
            m_nextInCell[e] = cell.first;
            cell.first = int(e);
        }
    }

    // The slot of the cell, or the empty slot where it would go.
    std::size_t slotOf(long long x, long long y) const
    {
        std::size_t s = std::size_t(((std::uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(y)) *
                                    0xC2B2AE3D27D4EB4Full >> m_shift);
        while (m_table[s] >= 0 && (m_cells[std::size_t(m_table[s])].x != x || m_cells[std::size_t(m_table[s])].y != y))
            s = (s + 1) & m_mask;
        return s;
    }
    static long long cellOf(double v, double tolerance) { return static_cast<long long>(std::floor(v / tolerance)); }

    std::vector<int> m_table;
    std::size_t m_mask = 0;
    int m_shift = 64;
    std::vector<Cell> m_cells;
    std::vector<int> m_nextInCell;
    std::vector<std::pair<int, int>> m_pairs;
    std::vector<char> m_taken;
    // The ends joined to end e are m_joined[m_first[e] .. m_first[e + 1]).
    std::vector<int> m_first;
    std::vector<int> m_fill;
    std::vector<int> m_joined;
};

// The line that starts at end `start` and follows the joined ends.
QPointF pointOf(const SegmentEnd &end) { return QPointF(end.x, end.y); }

ContourLine followChain(std::span<const SegmentEnd> ends, EndIndex &index, int start, double bend)
{
    ContourLine line;
    int from = start, to = start ^ 1;
    index.takeSegment(start);
    line.vertices.push_back(pointOf(ends[std::size_t(from)]));
    for (int k = index.joinedTo(to); k >= 0; k = index.joinedTo(to)) {
        const double dx = ends[std::size_t(to)].x - ends[std::size_t(from)].x;
        const double dy = ends[std::size_t(to)].y - ends[std::size_t(from)].y;
        if (std::fabs(dx) > bend || std::fabs(dy) > bend)
            line.vertices.push_back(pointOf(ends[std::size_t(k)]));
        from = k;
        to = k ^ 1;
        index.takeSegment(k);
    }
    line.vertices.push_back(pointOf(ends[std::size_t(to)]));
    line.lastFrom = pointOf(ends[std::size_t(from)]);
    line.lastTo = pointOf(ends[std::size_t(to)]);
    return line;
}

std::vector<ContourLine> chainLevel(std::span<const SegmentEnd> ends, const ChainLimits &limits, EndIndex &index)
{
    std::vector<ContourLine> lines;
    index.build(ends, limits.join);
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

std::vector<std::vector<ContourLine>> traceContours(const ContourTriangles &triangles,
                                                    const std::vector<double> &levels)
{
    std::vector<std::vector<ContourLine>> result(levels.size());
    if (levels.empty())
        return result;
    // A triangle is tried only at the levels between its lowest and
    // highest corner (widened by the nudge): those tell beforehand how
    // many segments each piece of the triangles can give each level at
    // most. The ends are written straight into one block in level order,
    // and within a level piece after piece, in triangle order: the order
    // of one pass. Each piece's room in a level is what its triangles may
    // give; what they do give is moved together as the level is chained.
    const double margin = 2.0 * levelNudge;
    const std::size_t total = triangles.size();
    const std::size_t levelCount = levels.size();
    const std::size_t pieces = (total + recordsPerPiece - 1) / recordsPerPiece;
    std::unique_ptr<ContourHeightSpan[]> ownSpans;
    std::span<const ContourHeightSpan> spans = triangles.heightSpans();
    if (spans.size() != total) {
        ownSpans = std::make_unique_for_overwrite<ContourHeightSpan[]>(total);
        platform::adviseHugePages(ownSpans.get(), total * sizeof(ContourHeightSpan));
        forEachRecordPiece(total, [&](std::size_t from, std::size_t count) {
            for (std::size_t k = from; k < from + count; ++k) {
                const ContourTriangle tri = triangles[k];
                ownSpans[k] = {std::min({tri.z[0], tri.z[1], tri.z[2]}), std::max({tri.z[0], tri.z[1], tri.z[2]})};
            }
        });
        spans = std::span<const ContourHeightSpan>(ownSpans.get(), total);
    }
    // The levels [first, last) a triangle is tried at, found from the
    // last triangle's.
    struct TriedLevels {
        std::size_t first = 0, last = 0;
        void of(const std::vector<double> &levels, const ContourHeightSpan &span, double margin)
        {
            first = firstAbove(levels, span.lo - margin, first);
            last = firstNotBelow(levels, span.hi + margin, std::max(first, last));
        }
    };
    // room[p * (levels + 1) + i]: segments piece p may give level i.
    std::vector<std::size_t> room(pieces * (levelCount + 1), 0);
    spreadOverThreads(pieces, [&](std::size_t p) {
        std::size_t *counts = room.data() + p * (levelCount + 1);
        TriedLevels tried;
        const std::size_t end = std::min(total, (p + 1) * recordsPerPiece);
        for (std::size_t k = p * recordsPerPiece; k < end; ++k) {
            tried.of(levels, spans[k], margin);
            if (tried.first < tried.last) {
                ++counts[tried.first];
                --counts[tried.last];  // wraps; the running sum below comes right
            }
        }
        for (std::size_t i = 1; i < levelCount; ++i)
            counts[i] += counts[i - 1];
    });
    // Where each piece's room in each level begins (in segments), and where
    // each level begins.
    std::vector<std::size_t> pieceStart(pieces * levelCount), levelStart(levelCount + 1, 0);
    std::size_t segments = 0;
    for (std::size_t i = 0; i < levelCount; ++i) {
        levelStart[i] = segments;
        for (std::size_t p = 0; p < pieces; ++p) {
            pieceStart[p * levelCount + i] = segments;
            segments += room[p * (levelCount + 1) + i];
        }
    }
    levelStart[levelCount] = segments;
    // Written before it is read, so left as the system gives it: in huge
    // pages where it can.
    const auto ends = std::make_unique_for_overwrite<SegmentEnd[]>(std::max<std::size_t>(2 * segments, 1));
    platform::adviseHugePages(ends.get(), 2 * segments * sizeof(SegmentEnd));
    // given[p * levels + i]: the segments piece p gave level i. The same
    // pass counts the triangles finer than a full-size cell: when they are
    // at most half, so is the median, and the limits stay as they are.
    std::vector<std::size_t> given(pieces * levelCount, 0);
    std::vector<std::size_t> pieceFiner(pieces, 0);
    spreadOverThreads(pieces, [&](std::size_t p) {
        std::size_t *made = given.data() + p * levelCount;
        const std::size_t *starts = pieceStart.data() + p * levelCount;
        TriedLevels tried;
        std::size_t finer = 0;
        const std::size_t end = std::min(total, (p + 1) * recordsPerPiece);
        for (std::size_t k = p * recordsPerPiece; k < end; ++k) {
            const ContourTriangle tri = triangles[k];
            finer += finerThanFullSize(tri);
            tried.of(levels, spans[k], margin);
            for (std::size_t i = tried.first; i < tried.last; ++i)
                made[i] += writeCrossing(tri, levels[i], ends.get() + 2 * (starts[i] + made[i]));
        }
        pieceFiner[p] = finer;
    });
    std::size_t finer = 0;
    for (std::size_t f : pieceFiner)
        finer += f;
    const ChainLimits limits = finer <= total / 2 ? ChainLimits{} : chainLimits(triangles);
    // The levels are chained each on its own (on several threads when a
    // piece of the triangles did not hold them all), their pieces' ends
    // moved together first.
    auto chain = [&](std::size_t i) {
        SegmentEnd *const first = ends.get() + 2 * levelStart[i];
        SegmentEnd *next = first;
        for (std::size_t p = 0; p < pieces; ++p) {
            const SegmentEnd *from = ends.get() + 2 * pieceStart[p * levelCount + i];
            const std::size_t count = 2 * given[p * levelCount + i];
            if (from != next)
                std::memmove(next, from, count * sizeof(SegmentEnd));
            next += count;
        }
        EndIndex index;
        result[i] = chainLevel(std::span<const SegmentEnd>(first, next), limits, index);
    };
    if (pieces > 1) {
        spreadOverThreads(levelCount, chain);
    } else {
        for (std::size_t i = 0; i < levelCount; ++i)
            chain(i);
    }
    return result;
}
