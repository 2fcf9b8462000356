#include "calc/simplerings.h"

#include "engine/ringinterior.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>

namespace {

// The nesting looks whether to stop once every so many rings.
constexpr std::size_t nestingStopLookMask = 1023;

// ringHolds of the rings of the nesting, the same answer bit for bit; a
// ring of many positions asked often answers from an index of its edges
// (RingStrips, engine/ringholds.h).
class NestingHolds {
public:
    NestingHolds(const std::vector<PlaneRing> &rings, const std::vector<std::size_t> &usable)
        : m_rings(rings), m_usable(usable), m_asked(usable.size(), 0), m_strips(usable.size())
    {
    }

    bool operator()(const PlanePoint &p, std::size_t k)
    {
        const PlaneRing &ring = m_rings[m_usable[k]];
        if (m_asked[k] < indexAfter) {
            if (++m_asked[k] == indexAfter && ring.size() >= IndexedRings::indexedRingFrom)
                m_strips[k] = RingStrips::of(ring);
        }
        return m_strips[k] ? m_strips[k]->holds(p, ring) : ringHolds(p, ring);
    }

private:
    // A ring is indexed once asked this often.
    static constexpr unsigned char indexAfter = 8;

    const std::vector<PlaneRing> &m_rings;
    const std::vector<std::size_t> &m_usable;
    std::vector<unsigned char> m_asked;
    std::vector<std::optional<RingStrips>> m_strips;
};

}  // namespace

RingBox RingBox::of(const PlaneRing &ring)
{
    RingBox box;
    for (const PlanePoint &p : ring) {
        box.minX = std::min(box.minX, p.x);
        box.maxX = std::max(box.maxX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

namespace {

// A key to sort by that is a number for every box (the middle of an empty
// box or of one without numbers is none).
double ringBoxMiddle(double low, double high)
{
    const double m = low / 2 + high / 2;
    return std::isnan(m) ? INFINITY : m;
}

// Orders the entries in slices along x, each slice along y, so that each
// run of fanOut entries lies close together.
template <typename BoxOf>
void ringBoxPack(std::vector<std::size_t> &entries, std::size_t fanOut, BoxOf boxOf)
{
    const std::size_t n = entries.size();
    const std::size_t nodes = (n + fanOut - 1) / fanOut;
    const std::size_t slices = std::max<std::size_t>(1, std::size_t(std::ceil(std::sqrt(double(nodes)))));
    const std::size_t perSlice = ((nodes + slices - 1) / slices) * fanOut;
    std::sort(entries.begin(), entries.end(), [&](std::size_t a, std::size_t b) {
        return ringBoxMiddle(boxOf(a).minX, boxOf(a).maxX) < ringBoxMiddle(boxOf(b).minX, boxOf(b).maxX);
    });
    for (std::size_t start = 0; start < n; start += perSlice) {
        const auto first = entries.begin() + std::ptrdiff_t(start);
        std::sort(first, first + std::ptrdiff_t(std::min(perSlice, n - start)), [&](std::size_t a, std::size_t b) {
            return ringBoxMiddle(boxOf(a).minY, boxOf(a).maxY) < ringBoxMiddle(boxOf(b).minY, boxOf(b).maxY);
        });
    }
}

}  // namespace

std::vector<RingBoxTree::Node> RingBoxTree::group(std::size_t n, const std::function<const RingBox &(std::size_t)> &boxOf)
{
    std::vector<Node> nodes;
    nodes.reserve((n + fanOut - 1) / fanOut);
    for (std::size_t first = 0; first < n; first += fanOut) {
        Node node{{}, first, std::min(n, first + fanOut)};
        for (std::size_t i = node.first; i < node.last; ++i) {
            const RingBox &box = boxOf(i);
            node.box.minX = std::min(node.box.minX, box.minX);
            node.box.minY = std::min(node.box.minY, box.minY);
            node.box.maxX = std::max(node.box.maxX, box.maxX);
            node.box.maxY = std::max(node.box.maxY, box.maxY);
        }
        nodes.push_back(node);
    }
    return nodes;
}

RingBoxTree::RingBoxTree(const std::vector<RingBox> &boxes) : m_boxes(boxes)
{
    m_items.resize(boxes.size());
    std::iota(m_items.begin(), m_items.end(), std::size_t(0));
    ringBoxPack(m_items, fanOut, [&](std::size_t i) -> const RingBox & { return boxes[i]; });
    std::vector<Node> level = group(m_items.size(), [&](std::size_t i) -> const RingBox & { return boxes[m_items[i]]; });
    while (level.size() > fanOut) {
        std::vector<std::size_t> nodes(level.size());
        std::iota(nodes.begin(), nodes.end(), std::size_t(0));
        ringBoxPack(nodes, fanOut, [&](std::size_t i) -> const RingBox & { return level[i].box; });
        std::vector<Node> packed;
        packed.reserve(level.size());
        for (const std::size_t i : nodes)
            packed.push_back(level[i]);
        std::vector<Node> above = group(packed.size(), [&](std::size_t i) -> const RingBox & { return packed[i].box; });
        m_levels.push_back(std::move(packed));
        level = std::move(above);
    }
    m_levels.push_back(std::move(level));
}

double ringSignedArea(const PlaneRing &ring)
{
    if (ring.size() < 3)
        return 0;
    // Relative to the first position, so that a thin ring at map
    // magnitudes keeps its sign.
    const double y0 = ring[0].y;
    double twice = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        twice += (ring[j].x - ring[i].x) * ((ring[j].y - y0) + (ring[i].y - y0));
    return twice / 2;
}

std::size_t closedRingLength(const PlaneRing &ring)
{
    std::size_t n = ring.size();
    while (n > 1 && ring[n - 1].x == ring[0].x && ring[n - 1].y == ring[0].y)
        --n;
    return n >= 3 ? n : 0;
}

RingNesting nestRings(const std::vector<PlaneRing> &rings, const std::vector<std::size_t> &usable)
{
    const std::size_t count = usable.size();
    RingNesting nesting{std::vector<std::size_t>(count), std::vector<int>(count, -1), std::vector<int>(count, 0)};
    std::iota(nesting.order.begin(), nesting.order.end(), std::size_t(0));
    if (count < 2)
        return nesting;
    std::vector<double> areas(count);
    std::vector<RingBox> boxes(count);
    for (std::size_t k = 0; k < count; ++k) {
        const PlaneRing &ring = rings[usable[k]];
        areas[k] = std::fabs(ringSignedArea(ring));
        boxes[k] = RingBox::of(ring);
        if ((k & nestingStopLookMask) == 0 && polygonWorkStopped())
            return nesting;
    }
    std::vector<std::size_t> &order = nesting.order;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return areas[a] > areas[b]; });
    std::vector<std::size_t> place(count);
    for (std::size_t i = 0; i < count; ++i)
        place[order[i]] = i;
    // The parent is the nearest ring before it in this order whose box
    // holds a position strictly inside it and that holds the position
    // itself: the index gives the rings whose boxes hold it, tried nearest
    // first. (Its first position may lie on a ring it touches.)
    const RingBoxTree tree(boxes);
    NestingHolds holds(rings, usable);
    std::vector<std::size_t> candidates;
    for (std::size_t i = 1; i < count; ++i) {
        if ((i & nestingStopLookMask) == 0 && polygonWorkStopped())
            break;
        const std::size_t k = order[i];
        const PlaneRing &ring = rings[usable[k]];
        const PlanePoint probe = ringInteriorPoint(ring).value_or(ring.front());
        candidates.clear();
        tree.stab(probe, [&](std::size_t candidate) {
            if (place[candidate] < i)
                candidates.push_back(candidate);
        });
        std::sort(candidates.begin(), candidates.end(),
                  [&](std::size_t a, std::size_t b) { return place[a] > place[b]; });
        for (const std::size_t candidate : candidates) {
            if (holds(probe, candidate)) {
                nesting.parent[k] = int(candidate);
                nesting.depth[k] = nesting.depth[candidate] + 1;
                break;
            }
        }
    }
    return nesting;
}

std::vector<RingArea> ringAreas(const std::vector<PlaneRing> &rings)
{
    std::vector<std::size_t> usable;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        if (closedRingLength(rings[i]) > 0)
            usable.push_back(i);
    }
    const RingNesting nesting = nestRings(rings, usable);
    std::vector<std::size_t> areaOf(usable.size());
    std::vector<RingArea> areas;
    for (const std::size_t k : nesting.order) {
        if (nesting.depth[k] % 2 == 0) {
            areaOf[k] = areas.size();
            areas.push_back({usable[k], {}});
        }
    }
    for (std::size_t k = 0; k < usable.size(); ++k) {
        if (nesting.depth[k] % 2 == 1)
            areas[areaOf[std::size_t(nesting.parent[k])]].holes.push_back(usable[k]);
    }
    return areas;
}

SimpleRings::SimpleRings(const std::vector<RingSpan> &spans, PlanePoint centre)
{
    std::size_t total = 0;
    for (const RingSpan &span : spans)
        total += span.length;
    m_points.reserve(total);
    m_ringOf.reserve(total);
    m_operand.reserve(spans.size());
    for (std::size_t r = 0; r < spans.size(); ++r) {
        const PlaneRing &ring = *spans[r].ring;
        m_starts.push_back(m_points.size());
        m_operand.push_back(spans[r].operand);
        for (std::size_t i = 0; i < spans[r].length; ++i) {
            m_points.push_back({ring[i].x - centre.x, ring[i].y - centre.y});
            m_ringOf.push_back(r);
        }
    }
    m_starts.push_back(m_points.size());
}

double SimpleRings::minX(std::size_t first, std::size_t last) const
{
    return std::min(m_points[first].x, endOf(last).x);
}
double SimpleRings::maxX(std::size_t first, std::size_t last) const
{
    return std::max(m_points[first].x, endOf(last).x);
}
double SimpleRings::minY(std::size_t first, std::size_t last) const
{
    return std::min(m_points[first].y, endOf(last).y);
}
double SimpleRings::maxY(std::size_t first, std::size_t last) const
{
    return std::max(m_points[first].y, endOf(last).y);
}

bool SimpleRings::apartOrCrossing(std::vector<RingCrossing> *crossings)
{
    m_crossings = crossings;
    m_budget = 64 * m_points.size() + 10000;
    for (const PlanePoint &p : m_points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    // The chains of edges with the same step signs, within each ring;
    // edge e runs from corner e to the next corner of its ring.
    std::vector<Chain> chains;
    for (std::size_t r = 0; r + 1 < m_starts.size(); ++r) {
        if (m_starts[r + 1] - m_starts[r] < 3)
            return false;
        for (std::size_t e = m_starts[r]; e < m_starts[r + 1]; ++e) {
            const PlanePoint &a = m_points[e], &b = m_points[next(e)];
            const int sx = (b.x > a.x) - (b.x < a.x), sy = (b.y > a.y) - (b.y < a.y);
            if (sx == 0 && sy == 0)
                return false;  // a repeated position
            if (e > m_starts[r] && chains.back().sx == sx && chains.back().sy == sy)
                chains.back().last = e;
            else
                chains.push_back({e, e, sx, sy});
        }
    }
    std::sort(chains.begin(), chains.end(),
              [&](const Chain &a, const Chain &b) { return minX(a.first, a.last) < minX(b.first, b.last); });
    // Sweep along x: each chain against those still open at its start.
    std::vector<const Chain *> open;
    for (const Chain &chain : chains) {
        const double start = minX(chain.first, chain.last);
        std::erase_if(open, [&](const Chain *other) { return maxX(other->first, other->last) < start; });
        for (const Chain *other : open) {
            if (!apart(*other, other->first, other->last, chain, chain.first, chain.last))
                return false;
        }
        open.push_back(&chain);
    }
    return true;
}

// Whether the runs of edges of two chains certainly meet nowhere but at the
// corner two neighbouring edges share, or cross cleanly between operands.
bool SimpleRings::apart(const Chain &a, std::size_t a0, std::size_t a1, const Chain &b, std::size_t b0, std::size_t b1)
{
    if (m_budget-- == 0 || ((m_budget & 0xffff) == 0 && polygonWorkStopped()))
        return false;
    if (maxX(a0, a1) < minX(b0, b1) || maxX(b0, b1) < minX(a0, a1) || maxY(a0, a1) < minY(b0, b1) ||
        maxY(b0, b1) < minY(a0, a1))
        return true;
    if (a0 == a1 && b0 == b1)
        return edgesApart(a, a0, b, b0);
    if (a1 - a0 >= b1 - b0) {
        const std::size_t mid = a0 + (a1 - a0) / 2;
        return apart(a, a0, mid, b, b0, b1) && apart(a, mid + 1, a1, b, b0, b1);
    }
    const std::size_t mid = b0 + (b1 - b0) / 2;
    return apart(a, a0, a1, b, b0, mid) && apart(a, a0, a1, b, mid + 1, b1);
}

bool SimpleRings::edgesApart(const Chain &a, std::size_t i, const Chain &b, std::size_t j)
{
    if (next(i) == j)
        return neighboursApart(a, b, i);
    if (next(j) == i)
        return neighboursApart(b, a, j);
    const PlanePoint &p = m_points[i], &q = m_points[next(i)], &r = m_points[j], &s = m_points[next(j)];
    const int sr = side(p, q, r), ss = side(p, q, s);
    if (sr != 0 && sr == ss)
        return true;
    const int sp = side(r, s, p), sq = side(r, s, q);
    if (sp != 0 && sp == sq)
        return true;
    const int oi = m_operand[m_ringOf[i]], oj = m_operand[m_ringOf[j]];
    if (!m_crossings || oi == oj || sr == 0 || ss == 0 || sp == 0 || sq == 0)
        return false;
    // Each edge's ends lie certainly on either side of the other: a clean
    // crossing of the two operands.
    m_crossings->push_back(oi == 0 ? RingCrossing{i, j} : RingCrossing{j, i});
    return true;
}

// Edge e and the next one share a corner and meet nowhere else unless the
// second turns back along the first.
bool SimpleRings::neighboursApart(const Chain &first, const Chain &second, std::size_t e) const
{
    if (first.sx == second.sx && first.sy == second.sy)
        return true;
    return side(m_points[e], m_points[next(e)], m_points[next(next(e))]) != 0;
}

int SimpleRings::inside(const PlanePoint &p, std::size_t r) const
{
    bool in = false;
    for (std::size_t e = m_starts[r]; e < m_starts[r + 1]; ++e) {
        const PlanePoint &a = m_points[e], &b = m_points[next(e)];
        if ((a.y > p.y) == (b.y > p.y))
            continue;
        const int s = side(a, b, p);
        if (s == 0)
            return -1;
        // The edge crosses the ray right of p when p lies left of it going
        // up, or right of it going down.
        if ((s > 0) == (b.y > a.y))
            in = !in;
    }
    return in ? 1 : 0;
}

bool SimpleRings::depths(std::vector<int> &out, const RingNesting *expected)
{
    const std::size_t count = ringCount();
    out.assign(count, 0);
    if (count < 2)
        return true;
    if (count * m_points.size() > 64 * m_points.size() + 10000)
        return false;
    for (std::size_t k = 0; k < count; ++k) {
        const PlanePoint &probe = m_points[m_starts[k]];
        int around = 0;
        for (std::size_t r = 0; r < count; ++r) {
            if (r == k || m_operand[r] != m_operand[k])
                continue;
            const int in = inside(probe, r);
            if (in < 0)
                return false;
            if (expected && in == 0 && int(r) == expected->parent[k])
                return false;
            around += in;
        }
        if (expected && around != expected->depth[k])
            return false;
        out[k] = around;
    }
    return true;
}
