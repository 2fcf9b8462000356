// The nesting of rings (calc/simplerings.h) on a pattern of thousands of
// rings against the nesting found by brute force here: every ring tried
// against every larger one by a crossing-number test of the test's own.
// The pattern holds areas, holes, islands in holes and holes in those,
// rings that share an edge or a corner, rings whose first position lies on
// another ring, rings of equal area, and big rings of many positions around
// many small ones. A ring lies in another when a position strictly inside
// it does, which the test finds its own way.

#include "calc/simplerings.h"
#include "tests/calc/touchingrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace qeltest {
namespace {

// A regular polygon of n corners, turned by `turn` (radians).
PlaneRing nestingTestPolygon(int n, double cx, double cy, double r, double turn)
{
    PlaneRing ring;
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2 * std::numbers::pi * i / n;
        ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ring;
}

PlaneRing nestingTestSquare(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A square of the given side from (x0, y0) with `perSide` positions on
// each side, counter-clockwise.
PlaneRing nestingTestBlock(double x0, double y0, double side, int perSide)
{
    PlaneRing ring;
    const double step = side / perSide;
    for (int k = 0; k < perSide; ++k)
        ring.push_back({x0 + k * step, y0});
    for (int k = 0; k < perSide; ++k)
        ring.push_back({x0 + side, y0 + k * step});
    for (int k = 0; k < perSide; ++k)
        ring.push_back({x0 + side - k * step, y0 + side});
    for (int k = 0; k < perSide; ++k)
        ring.push_back({x0, y0 + side - k * step});
    return ring;
}

// Cells of 10 x 10 on a grid, each with a pattern of its own (no ring
// crosses another, though some touch), and big rings
// of many positions around blocks of cells and around everything.
std::vector<PlaneRing> nestingTestPattern(int side)
{
    std::vector<PlaneRing> rings;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const double x = 10.0 * i, y = 10.0 * j, cx = x + 5, cy = y + 5;
            const double turn = 0.1 * ((i * 7 + j * 3) % 11);
            switch ((i * 5 + j) % 6) {
            case 0:  // an area, a hole, an island in it and a hole in that
                for (int d = 0; d < 4; ++d)
                    rings.push_back(nestingTestPolygon(5 + d + (i + j) % 9, cx, cy, 4.5 - d, turn + d));
                break;
            case 1:  // two squares that share an edge, a third inside one touching its corner
                rings.push_back(nestingTestSquare(x + 1, y + 1, x + 5, y + 5));
                rings.push_back(nestingTestSquare(x + 5, y + 1, x + 9, y + 5));
                rings.push_back(nestingTestSquare(x + 1, y + 1, x + 3, y + 3));
                break;
            case 2: {  // a ring whose first position lies on the edge of a larger one
                rings.push_back(nestingTestSquare(x + 1, y + 1, x + 9, y + 9));
                PlaneRing onEdge{{x + 5, y + 1}, {x + 7, y + 4}, {x + 3, y + 4}};
                rings.push_back(onEdge);
                rings.push_back(nestingTestPolygon(6, cx, cy + 2, 1.0, turn));
                break;
            }
            case 3:  // rings of equal area side by side and one on top of another
                rings.push_back(nestingTestSquare(x + 1, y + 1, x + 4, y + 4));
                rings.push_back(nestingTestSquare(x + 5, y + 5, x + 8, y + 8));
                rings.push_back(nestingTestSquare(x + 5, y + 5, x + 8, y + 8));
                rings.push_back(nestingTestSquare(x + 1.5, y + 1.5, x + 2.5, y + 2.5));
                break;
            case 4:  // a thin diagonal sliver across the cell and small rings beside and in it
                rings.push_back({{x + 0.5, y + 0.5}, {x + 9.5, y + 9.0}, {x + 9.5, y + 9.5}, {x + 0.5, y + 1.5}});
                rings.push_back(nestingTestPolygon(4, x + 5, y + 5, 0.1, turn));
                rings.push_back(nestingTestPolygon(3, x + 8, y + 2, 1.0, turn));
                break;
            default:  // a star with an island in each arm
                PlaneRing star;
                for (int k = 0; k < 10; ++k) {
                    const double a = turn + std::numbers::pi * k / 5, r = k % 2 == 0 ? 4.8 : 2.0;
                    star.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
                }
                rings.push_back(star);
                for (int k = 0; k < 5; ++k) {
                    const double a = turn + 2 * std::numbers::pi * k / 5;
                    rings.push_back(nestingTestPolygon(3, cx + 3.2 * std::cos(a), cy + 3.2 * std::sin(a), 0.3, a));
                }
                break;
            }
        }
    }
    // Big rings of many positions around blocks of 4 x 4 cells (their
    // edges run between the cells, each block's along its neighbours'),
    // and one around everything.
    for (int i = 0; i + 4 <= side; i += 4) {
        for (int j = 0; j + 4 <= side; j += 4)
            rings.push_back(nestingTestBlock(10.0 * i, 10.0 * j, 40, 100));
    }
    rings.push_back(nestingTestPolygon(5000, 5.0 * side, 5.0 * side, 7.5 * side, 0.3));
    return rings;
}

double nestingTestArea(const PlaneRing &ring)
{
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint &a = ring[i], &b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice / 2);
}

// Crossing number: a ray to the right of p, edges taken half-open in y.
bool nestingTestInside(const PlanePoint &p, const PlaneRing &ring)
{
    bool inside = false;
    const std::size_t n = ring.size();
    for (std::size_t k = 0; k < n; ++k) {
        const PlanePoint &a = ring[k], &b = ring[(k + n - 1) % n];
        if ((a.y > p.y) == (b.y > p.y))
            continue;
        const double crossX = a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y);
        if (p.x < crossX)
            inside = !inside;
    }
    return inside;
}

// The distance from p to the nearest edge of the ring.
double nestingTestClearance(const PlanePoint &p, const PlaneRing &ring)
{
    double nearest = INFINITY;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const PlanePoint &a = ring[k], &b = ring[(k + 1) % ring.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return nearest;
}

// A position strictly inside the ring and off every other ring: the middle
// of one of its edges, a thousandth of the edge's length off it towards the
// inside (left of a counter-clockwise ring), the first edge for which that
// position lies inside the ring and farther than a millionth of the edge's
// length from every ring. Rings that do not cross lie in one another as
// such a position does, also where they touch.
struct NestingTestBox {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    bool near(const PlanePoint &p, double margin) const
    {
        return p.x >= minX - margin && p.x <= maxX + margin && p.y >= minY - margin && p.y <= maxY + margin;
    }
};

PlanePoint nestingTestInsidePosition(std::size_t k, const std::vector<PlaneRing> &rings,
                                     const std::vector<NestingTestBox> &boxes)
{
    const PlaneRing &ring = rings[k];
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint &a = ring[i], &b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    const double left = twice > 0 ? 1 : -1;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint &a = ring[i], &b = ring[(i + 1) % ring.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        if (!(length > 0))
            continue;
        const PlanePoint p{(a.x + b.x) / 2 - left * 1e-3 * dy, (a.y + b.y) / 2 + left * 1e-3 * dx};
        if (!nestingTestInside(p, ring) || nestingTestClearance(p, ring) < 1e-6 * length)
            continue;
        bool apart = true;
        for (std::size_t other = 0; other < rings.size() && apart; ++other) {
            if (other != k && boxes[other].near(p, 1e-6 * length))
                apart = nestingTestClearance(p, rings[other]) > 1e-6 * length;
        }
        if (apart)
            return p;
    }
    ADD_FAILURE() << "no position inside ring " << k;
    return ring.front();
}

// Each ring's parent: of the rings before it by falling area (ties in
// their order in the list), the nearest whose extent and ring hold a
// position strictly inside it and off every other ring; its depth one more
// than its parent's. The areas are
// ringSignedArea's, so that rings of nearly equal area come in the same
// order (the test's own shoelace rounds differently); that the order
// falls by area the test checks apart.
RingNesting nestingTestBruteForce(const std::vector<PlaneRing> &rings)
{
    const std::size_t n = rings.size();
    RingNesting expected{std::vector<std::size_t>(n), std::vector<int>(n, -1), std::vector<int>(n, 0)};
    std::vector<double> areas(n);
    for (std::size_t k = 0; k < n; ++k)
        areas[k] = std::fabs(ringSignedArea(rings[k]));
    std::vector<NestingTestBox> boxes(n);
    for (std::size_t k = 0; k < n; ++k) {
        for (const PlanePoint &p : rings[k]) {
            boxes[k].minX = std::min(boxes[k].minX, p.x);
            boxes[k].minY = std::min(boxes[k].minY, p.y);
            boxes[k].maxX = std::max(boxes[k].maxX, p.x);
            boxes[k].maxY = std::max(boxes[k].maxY, p.y);
        }
    }
    std::iota(expected.order.begin(), expected.order.end(), std::size_t(0));
    std::stable_sort(expected.order.begin(), expected.order.end(),
                     [&](std::size_t a, std::size_t b) { return areas[a] > areas[b]; });
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t k = expected.order[i];
        const PlanePoint probe = nestingTestInsidePosition(k, rings, boxes);
        for (std::size_t j = i; j-- > 0;) {
            const PlaneRing &candidate = rings[expected.order[j]];
            const auto [minX, maxX] = std::minmax_element(candidate.begin(), candidate.end(),
                                                          [](auto &a, auto &b) { return a.x < b.x; });
            const auto [minY, maxY] = std::minmax_element(candidate.begin(), candidate.end(),
                                                          [](auto &a, auto &b) { return a.y < b.y; });
            if (probe.x < minX->x || probe.x > maxX->x || probe.y < minY->y || probe.y > maxY->y)
                continue;
            if (nestingTestInside(probe, candidate)) {
                expected.parent[k] = int(expected.order[j]);
                expected.depth[k] = expected.depth[expected.order[j]] + 1;
                break;
            }
        }
    }
    return expected;
}

TEST(RingNesting, EqualsTheNearestLargerRingFoundByBruteForce)
{
    const std::vector<PlaneRing> rings = nestingTestPattern(24);
    ASSERT_GT(rings.size(), 2000u);
    std::vector<std::size_t> usable(rings.size());
    std::iota(usable.begin(), usable.end(), std::size_t(0));
    const RingNesting expected = nestingTestBruteForce(rings);
    // The pattern nests six deep at least (everything, a block, an area, a
    // hole, an island, a hole in it), and the big rings hold many.
    EXPECT_GE(*std::max_element(expected.depth.begin(), expected.depth.end()), 5);
    const int everything = int(rings.size() - 1);
    EXPECT_GE(std::count(expected.parent.begin(), expected.parent.end(), everything), 10);
    for (std::size_t i = 1; i < rings.size(); ++i) {
        const double before = nestingTestArea(rings[expected.order[i - 1]]);
        ASSERT_GE(before + 1e-9 * (1 + before), nestingTestArea(rings[expected.order[i]])) << i;
    }

    const RingNesting nesting = nestRings(rings, usable);
    EXPECT_EQ(nesting.order, expected.order);
    int differ = 0;
    for (std::size_t k = 0; k < rings.size(); ++k) {
        if (nesting.parent[k] != expected.parent[k] || nesting.depth[k] != expected.depth[k]) {
            if (++differ <= 5)
                ADD_FAILURE() << "ring " << k << ": parent " << nesting.parent[k] << " depth " << nesting.depth[k]
                              << ", expected " << expected.parent[k] << " depth " << expected.depth[k];
        }
    }
    EXPECT_EQ(differ, 0);

    // Indices into usable: a subset, in another order.
    std::vector<std::size_t> some;
    for (std::size_t k = rings.size(); k-- > 0;) {
        if (k % 3 != 1)
            some.push_back(k);
    }
    std::vector<PlaneRing> picked;
    for (const std::size_t k : some)
        picked.push_back(rings[k]);
    const RingNesting ofSome = nestRings(rings, some);
    const RingNesting expectedOfSome = nestingTestBruteForce(picked);
    EXPECT_EQ(ofSome.order, expectedOfSome.order);
    EXPECT_EQ(ofSome.parent, expectedOfSome.parent);
    EXPECT_EQ(ofSome.depth, expectedOfSome.depth);
}

// Rings that touch (a hole its outer ring, holes each other, an island its
// hole) nest as their shapes do whichever vertex each is keyed from, and
// make the areas and holes their shapes make.
TEST(RingNesting, RingsThatTouchNestFromEveryStartingVertex)
{
    for (const TouchingRingsCase &c : touchingRingsCases()) {
        int wrong = 0, keyings = 0;
        forEveryKeying(c, [&](const std::vector<std::vector<QPointF>> &keyed, const std::vector<std::size_t> &order,
                              const std::string &how) {
            std::vector<PlaneRing> rings;
            for (const std::vector<QPointF> &ring : keyed) {
                rings.emplace_back();
                for (const QPointF &p : ring)
                    rings.back().push_back({p.x(), p.y()});
            }
            std::vector<std::size_t> all(rings.size());
            std::iota(all.begin(), all.end(), std::size_t(0));
            const RingNesting nesting = nestRings(rings, all);
            std::vector<int> expected;
            std::size_t outer = 0, holes = 0;
            for (const std::size_t r : order) {
                expected.push_back(c.depths[r]);
                (c.depths[r] % 2 == 0 ? outer : holes) += 1;
            }
            const std::vector<RingArea> areas = ringAreas(rings);
            std::size_t holesMade = 0;
            for (const RingArea &area : areas)
                holesMade += area.holes.size();
            ++keyings;
            if (nesting.depth != expected || areas.size() != outer || holesMade != holes) {
                if (++wrong <= 3) {
                    std::string depths;
                    for (const int d : nesting.depth)
                        depths += std::to_string(d) + " ";
                    ADD_FAILURE() << c.what << ": " << how << "depths " << depths << ", " << areas.size()
                                  << " areas with " << holesMade << " holes";
                }
            }
        });
        EXPECT_EQ(wrong, 0) << c.what << ": " << wrong << " of " << keyings << " keyings nest wrong";
    }
}

}  // namespace
}  // namespace qeltest
