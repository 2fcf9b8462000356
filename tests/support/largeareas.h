#pragma once
// A large area of random rings, for the inside test of many edges: an outer
// ring of thousands of corners (with horizontal edges and repeated corners
// among them), holes of hundreds, an island in a hole, a small hole and a
// hole that shares a corner with the outer ring, at map magnitudes.
//
// Its corners lie on a lattice of 1/8 m and every position asked lies on
// one of 1/1024 m, so that each is a double exactly (a corner, the middle
// of an edge, a position at a corner's height, one a few steps from a
// corner, one at random). Where such a position lies, inside, outside or
// on an edge, is then reckoned exactly, in whole steps with 128-bit
// products, as the crossing count of the even-odd fill: nothing there
// rounds. On an edge the inside test's answer is that of its rounding,
// which crossingRule writes out.

#include "support/keyedareas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace qeltest {

inline constexpr double areaLatticeStep = 1.0 / 1024;

struct LargeArea {
    double originX = 0.0, originY = 0.0;  // a point of the lattice
    std::vector<std::vector<KeyedCorner>> rings;  // the outer ring first, each anticlockwise
    std::size_t island = 0;                       // the ring of the island (in the first hole)

    std::vector<const std::vector<KeyedCorner> *> ringList() const
    {
        std::vector<const std::vector<KeyedCorner> *> list;
        for (const std::vector<KeyedCorner> &ring : rings)
            list.push_back(&ring);
        return list;
    }
};

// A ring of n corners around (cx, cy) at radii between 0.6 and 1.4 of the
// radius, anticlockwise, on the lattice of 1/8 m: every seventh corner at
// the height of the one before it, every fiftieth a copy of it.
inline std::vector<KeyedCorner> randomStarRing(std::mt19937 &random, double cx, double cy, double radius, int n)
{
    std::uniform_real_distribution<double> wobble(0.6, 1.4), jitter(-0.3, 0.3);
    const auto onLattice = [](double v) { return std::round(v * 8) / 8; };
    std::vector<KeyedCorner> corners;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * (i + jitter(random)) / n;
        const double r = radius * wobble(random);
        KeyedCorner c{onLattice(cx + r * std::cos(t)), onLattice(cy + r * std::sin(t))};
        if (i > 0 && i % 7 == 0)
            c.y = corners.back().y;
        if (i > 0 && i % 50 == 0)
            c = corners.back();
        corners.push_back(c);
    }
    return corners;
}

// The area: its outer ring of `outer` corners around the origin, four
// holes of `hole` corners, an island of `hole / 4` in the first, a hole of
// 12 corners (too few for an index) and one of `hole / 8` corners that has
// one corner of the outer ring for one of its own.
inline LargeArea randomLargeArea(unsigned seed, int outer, int hole, double radius)
{
    std::mt19937 random(seed);
    LargeArea area;
    area.originX = 560000.0;
    area.originY = 6170000.0;
    const double cx = area.originX, cy = area.originY;
    area.rings.push_back(randomStarRing(random, cx, cy, radius, outer));
    for (int h = 0; h < 4; ++h) {
        const double angle = 2 * std::numbers::pi * h / 4 + 0.3;
        area.rings.push_back(randomStarRing(random, cx + 0.35 * radius * std::cos(angle),
                                            cy + 0.35 * radius * std::sin(angle), 0.12 * radius, hole));
    }
    const KeyedCorner firstHole{cx + 0.35 * radius * std::cos(0.3), cy + 0.35 * radius * std::sin(0.3)};
    area.island = area.rings.size();
    area.rings.push_back(randomStarRing(random, firstHole.x, firstHole.y, 0.04 * radius, std::max(hole / 4, 3)));
    area.rings.push_back(randomStarRing(random, cx, cy, 0.05 * radius, 12));
    // Half way from the outer ring's first corner to the middle; the corner
    // of this ring nearest to that corner becomes it.
    const KeyedCorner &shared = area.rings.front().front();
    std::vector<KeyedCorner> touching = randomStarRing(random, (shared.x * 3 + cx) / 4, (shared.y * 3 + cy) / 4,
                                                       std::hypot(shared.x - cx, shared.y - cy) / 4,
                                                       std::max(hole / 8, 3));
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < touching.size(); ++i)
        if (std::hypot(touching[i].x - shared.x, touching[i].y - shared.y)
            < std::hypot(touching[nearest].x - shared.x, touching[nearest].y - shared.y))
            nearest = i;
    touching[nearest] = shared;
    area.rings.push_back(std::move(touching));
    return area;
}

enum class ExactPlace { Outside, Inside, OnEdge };

// Where a position (on the lattice of 1/1024 m) lies: on an edge of a ring
// of the area, or inside an odd number of its rings (crossings of the ray
// towards growing x, half-open at the ends of edges), or outside.
class ExactPlaces {
public:
    explicit ExactPlaces(const LargeArea &area) : m_originX(area.originX), m_originY(area.originY)
    {
        // (The corners lie on the lattice as they are made.)
        for (const std::vector<KeyedCorner> &ring : area.rings) {
            std::vector<Steps> &steps = m_rings.emplace_back();
            for (const KeyedCorner &c : ring)
                steps.push_back(stepsOf(c.x, c.y));
        }
    }

    ExactPlace operator()(double x, double y) const
    {
        using Wide = __int128;
        const auto [px, py] = stepsOf(x, y);
        EXPECT_TRUE(double(px) * areaLatticeStep + m_originX == x && double(py) * areaLatticeStep + m_originY == y)
            << "off the lattice: " << x << " " << y;
        bool inside = false;
        for (const std::vector<Steps> &ring : m_rings) {
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                const auto [ax, ay] = ring[i];
                const auto [bx, by] = ring[j];
                const Wide cross = Wide(bx - ax) * (py - ay) - Wide(by - ay) * (px - ax);
                if (cross == 0 && std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py
                    && py <= std::max(ay, by))
                    return ExactPlace::OnEdge;
                if ((ay > py) != (by > py)) {
                    // px < ax + (bx - ax) (py - ay) / (by - ay), without the division.
                    const Wide left = Wide(px - ax) * (by - ay), right = Wide(bx - ax) * (py - ay);
                    if (by > ay ? left < right : left > right)
                        inside = !inside;
                }
            }
        }
        return inside ? ExactPlace::Inside : ExactPlace::Outside;
    }

private:
    using Steps = std::pair<std::int64_t, std::int64_t>;

    Steps stepsOf(double x, double y) const
    {
        return {std::int64_t((x - m_originX) / areaLatticeStep), std::int64_t((y - m_originY) / areaLatticeStep)};
    }

    double m_originX, m_originY;
    std::vector<std::vector<Steps>> m_rings;
};

// The rule of the inside test, as engine/ringholds.h words it, over the
// rings as keyed: each ring ends at code 6 or 8 and closes back to its own
// first vertex; the edge from vertex i back to vertex i - 1 (a to b)
// crosses the ray when exactly one end lies above the position and the
// position lies left of the crossing as doubles reckon it.
inline bool crossingRule(const std::vector<KeyedAreaVertex> &keyed, double x, double y)
{
    bool inside = false;
    std::size_t first = 0;
    for (std::size_t end = 0; end < keyed.size(); ++end) {
        if (keyed[end].gkod != 6 && keyed[end].gkod != 8)
            continue;
        for (std::size_t i = first, j = end; i <= end; j = i++) {
            const KeyedAreaVertex &a = keyed[i], &b = keyed[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        if (keyed[end].gkod == 8)
            break;
        first = end + 1;
    }
    return inside;
}

}  // namespace qeltest
