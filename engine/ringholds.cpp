#include "engine/ringholds.h"

#include "core/records.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Where the edge from a back to b crosses the height py: the one
// expression every walk of the rings reckons with.
inline double crossingX(double ax, double ay, double bx, double by, double py)
{
    return (bx - ax) * (py - ay) / (by - ay) + ax;
}

// Whether the ray from (px, py) towards growing x crosses that edge.
inline bool crossesRay(double ax, double ay, double bx, double by, double px, double py)
{
    return (ay > py) != (by > py) && px < crossingX(ax, ay, bx, by, py);
}

// The same answer, with the crossing reckoned whether or not the edge
// spans the height (a level edge divides by zero there, to no harm: the
// answer is not taken), so that no branch waits on it. Quicker where most
// edges asked span the height, as in a strip.
inline bool crossesRayUnbranched(double ax, double ay, double bx, double by, double px, double py)
{
    const bool spans = (ay > py) != (by > py);
    return spans & (px < crossingX(ax, ay, bx, by, py));
}

template <typename Ring, typename X, typename Y>
bool crossingsOdd(const Ring &ring, double px, double py, X x, Y y)
{
    bool inside = false;
    if (ring.empty())
        return false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        if (crossesRay(x(ring[i]), y(ring[i]), x(ring[j]), y(ring[j]), px, py))
            inside = !inside;
    }
    return inside;
}

// A strip for every this many edges, unless the edges would then be filed
// more than maxFilingsPerEdge times each on average.
constexpr std::size_t edgesPerStrip = 1;
constexpr std::size_t maxFilingsPerEdge = 8;
// Where they would, there are this many times fewer strips, and so on.
constexpr std::size_t fewerStrips = 4;

}  // namespace

bool ringHolds(const PlanePoint &p, const PlaneRing &ring)
{
    return crossingsOdd(
        ring, p.x, p.y, [](const PlanePoint &v) { return v.x; }, [](const PlanePoint &v) { return v.y; });
}

bool ringHolds(QPointF p, const std::vector<QPointF> &ring)
{
    return crossingsOdd(
        ring, p.x(), p.y(), [](const QPointF &v) { return v.x(); }, [](const QPointF &v) { return v.y(); });
}

bool ringsHold(const PlanePoint &p, const std::vector<PlaneRing> &rings)
{
    bool inside = false;
    for (const PlaneRing &ring : rings)
        inside = inside != ringHolds(p, ring);
    return inside;
}

bool ringsHold(QPointF p, const std::vector<std::vector<QPointF>> &rings)
{
    bool inside = false;
    for (const std::vector<QPointF> &ring : rings)
        inside = inside != ringHolds(p, ring);
    return inside;
}

std::vector<PlaneRing> keyedRings(std::span<const PlanePoint> positions, std::span<const int> gkods)
{
    std::vector<PlaneRing> rings(1);
    for (std::size_t i = 0; i < positions.size() && i < gkods.size(); ++i) {
        rings.back().push_back(positions[i]);
        if (gkods[i] == gkClosedEnd)
            break;
        if (gkods[i] == gkRingEnd)
            rings.emplace_back();
    }
    if (rings.back().empty())
        rings.pop_back();
    return rings;
}

// The strip of a height: monotone in the height (a subtraction, a product
// with a positive scale and floor all keep the order), so an edge filed
// from the strip of its lower end to that of its upper one is in the strip
// of every height it spans.
std::size_t RingStrips::stripOf(double y) const
{
    // (Any height outside the ring's goes to the first strip or the last,
    // one that is no number to the first.)
    const double at = std::floor((y - m_low) * m_scale);
    return !(at > 0) ? 0 : at >= double(m_count - 1) ? m_count - 1 : std::size_t(at);
}

std::optional<RingStrips> RingStrips::of(const PlaneRing &ring)
{
    const std::size_t n = ring.size();
    if (n == 0 || n > std::size_t(UINT32_MAX))
        return std::nullopt;
    double low = INFINITY, high = -INFINITY;
    for (const PlanePoint &p : ring) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::nullopt;
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    RingStrips made;
    made.m_low = low;
    made.m_high = high;
    const auto lowerAndUpper = [&](std::size_t i) {
        const double a = ring[i].y, b = ring[i == 0 ? n - 1 : i - 1].y;
        return std::pair{made.stripOf(std::min(a, b)), made.stripOf(std::max(a, b))};
    };
    for (std::size_t count = std::max<std::size_t>(1, n / edgesPerStrip);; count /= fewerStrips) {
        count = std::max<std::size_t>(count, 1);
        const double scale = high > low ? double(count) / (high - low) : 0.0;
        if (!std::isfinite(scale))
            return std::nullopt;
        made.m_count = count;
        made.m_scale = scale;
        made.m_starts.assign(count + 1, 0);
        std::size_t filings = 0;
        for (std::size_t i = 0; i < n && filings <= maxFilingsPerEdge * n; ++i) {
            const auto [s0, s1] = lowerAndUpper(i);
            filings += s1 - s0 + 1;
            for (std::size_t s = s0; s <= s1; ++s)
                ++made.m_starts[s + 1];
        }
        if (filings > maxFilingsPerEdge * n && count > 1)
            continue;
        for (std::size_t s = 0; s < count; ++s)
            made.m_starts[s + 1] += made.m_starts[s];
        made.m_edges.resize(made.m_starts[count]);
        std::vector<std::size_t> fill(made.m_starts.begin(), made.m_starts.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const auto [s0, s1] = lowerAndUpper(i);
            for (std::size_t s = s0; s <= s1; ++s)
                made.m_edges[fill[s]++] = std::uint32_t(i);
        }
        return made;
    }
}

bool RingStrips::holds(const PlanePoint &p, const PlaneRing &ring) const
{
    // An edge spans only heights from its lower end up to below its upper
    // one: none spans a height outside the ring's, nor one that is no
    // number.
    if (!(p.y >= m_low && p.y < m_high))
        return false;
    const std::size_t s = stripOf(p.y);
    const std::size_t n = ring.size();
    bool inside = false;
    for (std::size_t at = m_starts[s]; at < m_starts[s + 1]; ++at) {
        const std::size_t i = m_edges[at];
        const PlanePoint &a = ring[i], &b = ring[i == 0 ? n - 1 : i - 1];
        inside ^= crossesRayUnbranched(a.x, a.y, b.x, b.y, p.x, p.y);
    }
    return inside;
}

IndexedRings::IndexedRings(std::vector<PlaneRing> rings) : m_rings(std::move(rings))
{
    m_strips.reserve(m_rings.size());
    for (const PlaneRing &ring : m_rings)
        m_strips.push_back(ring.size() >= indexedRingFrom ? RingStrips::of(ring) : std::nullopt);
}

IndexedRings::IndexedRings(const std::vector<std::vector<QPointF>> &rings)
    : IndexedRings([&rings] {
          std::vector<PlaneRing> plane;
          plane.reserve(rings.size());
          for (const std::vector<QPointF> &ring : rings) {
              PlaneRing &copy = plane.emplace_back();
              copy.reserve(ring.size());
              for (const QPointF &p : ring)
                  copy.push_back({p.x(), p.y()});
          }
          return plane;
      }())
{
}

bool IndexedRings::holds(const PlanePoint &p, std::size_t ring) const
{
    const std::optional<RingStrips> &strips = m_strips[ring];
    return strips ? strips->holds(p, m_rings[ring]) : ::ringHolds(p, m_rings[ring]);
}

bool IndexedRings::holds(const PlanePoint &p) const
{
    bool inside = false;
    for (std::size_t r = 0; r < m_rings.size(); ++r)
        inside = inside != holds(p, r);
    return inside;
}
