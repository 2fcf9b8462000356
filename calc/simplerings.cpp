#include "calc/simplerings.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

struct SimpleRingsBox {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    bool contains(const PlanePoint &p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

}  // namespace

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

bool ringHolds(const PlanePoint &p, const PlaneRing &ring)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const PlanePoint &a = ring[i], &b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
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
    std::vector<SimpleRingsBox> boxes(count);
    for (std::size_t k = 0; k < count; ++k) {
        const PlaneRing &ring = rings[usable[k]];
        areas[k] = std::fabs(ringSignedArea(ring));
        for (const PlanePoint &p : ring) {
            boxes[k].minX = std::min(boxes[k].minX, p.x);
            boxes[k].maxX = std::max(boxes[k].maxX, p.x);
            boxes[k].minY = std::min(boxes[k].minY, p.y);
            boxes[k].maxY = std::max(boxes[k].maxY, p.y);
        }
    }
    std::vector<std::size_t> &order = nesting.order;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return areas[a] > areas[b]; });
    // The nearest ring before it in this order that holds its first position.
    for (std::size_t i = 1; i < count; ++i) {
        const std::size_t k = order[i];
        const PlanePoint probe = rings[usable[k]].front();
        for (std::size_t j = i; j-- > 0;) {
            const std::size_t candidate = order[j];
            if (boxes[candidate].contains(probe) && ringHolds(probe, rings[usable[candidate]])) {
                nesting.parent[k] = int(candidate);
                nesting.depth[k] = nesting.depth[candidate] + 1;
                break;
            }
        }
    }
    return nesting;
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
    if (m_budget-- == 0)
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
