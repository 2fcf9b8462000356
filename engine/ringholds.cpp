#include "engine/ringholds.h"

#include "core/records.h"

#include <cstddef>

namespace {

template <typename Ring, typename X, typename Y>
bool crossingsOdd(const Ring &ring, double px, double py, X x, Y y)
{
    bool inside = false;
    if (ring.empty())
        return false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const double ax = x(ring[i]), ay = y(ring[i]), bx = x(ring[j]), by = y(ring[j]);
        if ((ay > py) != (by > py) && px < (bx - ax) * (py - ay) / (by - ay) + ax)
            inside = !inside;
    }
    return inside;
}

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
