#include "calc/centroids.h"

#include "engine/ringholds.h"
#include "engine/ringinterior.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// Twice the signed area of the ring and the first moments times six.
struct RingMoments {
    double twiceArea = 0.0;
    double sixMx = 0.0, sixMy = 0.0;
};

RingMoments ringMoments(const std::vector<QPointF> &corners)
{
    RingMoments m;
    const std::size_t n = corners.size();
    if (n < 3)
        return m;
    // Relative to the first corner: survey coordinates are large.
    const QPointF origin = corners.front();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF p = corners[i] - origin, q = corners[(i + 1) % n] - origin;
        const double cross = p.x() * q.y() - q.x() * p.y();
        m.twiceArea += cross;
        m.sixMx += (p.x() + q.x()) * cross;
        m.sixMy += (p.y() + q.y()) * cross;
    }
    m.sixMx += 3.0 * m.twiceArea * origin.x();
    m.sixMy += 3.0 * m.twiceArea * origin.y();
    return m;
}

}  // namespace

std::optional<QPointF> polygonCentroid(const std::vector<QPointF> &corners)
{
    return areaCentroid({corners});
}

std::optional<QPointF> areaCentroid(const std::vector<std::vector<QPointF>> &rings)
{
    double twiceArea = 0.0, sixMx = 0.0, sixMy = 0.0;
    std::vector<RingMoments> moments;
    moments.reserve(rings.size());
    for (const std::vector<QPointF> &ring : rings)
        moments.push_back(ringMoments(ring));
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const RingMoments &m = moments[r];
        if (m.twiceArea == 0.0)
            continue;
        // The rings around a position strictly inside this one; only
        // larger rings (or as large and before it) can lie around it.
        const QPointF inside = ringInteriorPoint(rings[r]).value_or(rings[r].front());
        const double size = std::abs(m.twiceArea);
        int enclosing = 0;
        for (std::size_t other = 0; other < rings.size(); ++other) {
            const double otherSize = std::abs(moments[other].twiceArea);
            const bool around = otherSize > size || (otherSize == size && other < r);
            if (other != r && around && rings[other].size() >= 3 && ringHolds(inside, rings[other]))
                ++enclosing;
        }
        // Each ring counts positively whatever its turning direction, a hole negatively.
        const double sign = (m.twiceArea > 0 ? 1.0 : -1.0) * (enclosing % 2 == 0 ? 1.0 : -1.0);
        twiceArea += sign * m.twiceArea;
        sixMx += sign * m.sixMx;
        sixMy += sign * m.sixMy;
    }
    // Zero within rounding, measured against the size of the area.
    double extent = 0.0;
    for (const std::vector<QPointF> &ring : rings)
        for (const QPointF &p : ring)
            extent = std::max({extent, std::abs(p.x() - ring.front().x()), std::abs(p.y() - ring.front().y())});
    if (!(std::abs(twiceArea) > 1e-12 * std::max(1.0, extent * extent)))
        return std::nullopt;
    return QPointF(sixMx / (3.0 * twiceArea), sixMy / (3.0 * twiceArea));
}
