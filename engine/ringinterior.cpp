#include "engine/ringinterior.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

// The ring's positions as x(i) and y(i), for either kind of position.
template <typename X, typename Y>
std::optional<PlanePoint> interiorPointOf(std::size_t n, X x, Y y)
{
    if (n < 3)
        return std::nullopt;
    std::vector<double> heights(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x(i)) || !std::isfinite(y(i)))
            return std::nullopt;
        heights[i] = y(i);
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    if (heights.size() < 2)
        return std::nullopt;

    // The gaps between the vertices' heights that the lines run through,
    // each named by the height above it: the gaps at the middle of the
    // ring's height, at a quarter and at three quarters, and the widest.
    const double low = heights.front(), high = heights.back();
    const auto gapAt = [&](double share) {
        const double at = low + (high - low) * share;
        const auto above = std::upper_bound(heights.begin(), heights.end(), at);
        return std::clamp<std::size_t>(std::size_t(above - heights.begin()), 1, heights.size() - 1);
    };
    std::size_t widest = 1;
    for (std::size_t k = 2; k < heights.size(); ++k) {
        if (heights[k] - heights[k - 1] > heights[widest] - heights[widest - 1])
            widest = k;
    }
    std::array<std::size_t, 4> gaps{gapAt(0.5), gapAt(0.25), gapAt(0.75), widest};

    std::optional<PlanePoint> best;
    double bestClearance = 0;
    std::vector<double> crossings;
    for (std::size_t g = 0; g < gaps.size(); ++g) {
        const std::size_t k = gaps[g];
        if (std::find(gaps.begin(), gaps.begin() + std::ptrdiff_t(g), k) != gaps.begin() + std::ptrdiff_t(g))
            continue;
        const double below = heights[k - 1], above = heights[k];
        const double lineY = below / 2 + above / 2;
        if (!(lineY > below && lineY < above))
            continue;  // no double between two heights a step apart
        crossings.clear();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const double ax = x(i), ay = y(i), bx = x(j), by = y(j);
            if ((ay > lineY) != (by > lineY))
                crossings.push_back((bx - ax) * (lineY - ay) / (by - ay) + ax);
        }
        std::sort(crossings.begin(), crossings.end());
        // Inside from each even crossing to the next.
        for (std::size_t c = 0; c + 1 < crossings.size(); c += 2) {
            const double from = crossings[c], to = crossings[c + 1];
            const double middle = from / 2 + to / 2;
            if (!(middle > from && middle < to))
                continue;
            const double clearance = std::min({middle - from, to - middle, lineY - below, above - lineY});
            if (clearance > bestClearance) {
                bestClearance = clearance;
                best = PlanePoint{middle, lineY};
            }
        }
    }
    return best;
}

}  // namespace

std::optional<PlanePoint> ringInteriorPoint(const PlaneRing &ring)
{
    return interiorPointOf(
        ring.size(), [&](std::size_t i) { return ring[i].x; }, [&](std::size_t i) { return ring[i].y; });
}

std::optional<QPointF> ringInteriorPoint(const std::vector<QPointF> &ring)
{
    const std::optional<PlanePoint> inside = interiorPointOf(
        ring.size(), [&](std::size_t i) { return ring[i].x(); }, [&](std::size_t i) { return ring[i].y(); });
    if (!inside)
        return std::nullopt;
    return QPointF(inside->x, inside->y);
}
