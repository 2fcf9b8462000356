// A position strictly inside a ring (engine/ringinterior.h): for rings of
// every shape a classification meets (concave, with notches, combs and
// stars, thin slivers at survey magnitudes, horizontal edges, either
// turning direction, a repeated first position, random star-shaped rings)
// the position lies inside the ring by a winding number of the test's own
// and off its edges by a share of the ring's size; rings without area give
// none.

#include "engine/ringinterior.h"

#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace qeltest {
namespace {

class RingInterior : public BaseLayerTest {};

// Twice the winding number of the ring around p, counted by the turn of
// the edges as seen from p (no crossing rule: p is off every edge).
int interiorTestWinding(const PlaneRing &ring, PlanePoint p)
{
    double turn = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint &a = ring[i], &b = ring[(i + 1) % ring.size()];
        const double ax = a.x - p.x, ay = a.y - p.y, bx = b.x - p.x, by = b.y - p.y;
        turn += std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    }
    return int(std::lround(turn / std::numbers::pi));
}

// The distance from p to the nearest edge of the ring.
double interiorTestClearance(const PlaneRing &ring, PlanePoint p)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const PlanePoint &a = ring[i], &b = ring[(i + 1) % ring.size()];
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return nearest;
}

double interiorTestSize(const PlaneRing &ring)
{
    double minX = ring[0].x, maxX = ring[0].x, minY = ring[0].y, maxY = ring[0].y;
    for (const PlanePoint &p : ring) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return std::max(maxX - minX, maxY - minY);
}

PlaneRing interiorTestMoved(PlaneRing ring, double dx, double dy)
{
    for (PlanePoint &p : ring) {
        p.x += dx;
        p.y += dy;
    }
    return ring;
}

// The position is inside the ring (winding ±1 as the ring turns) and off
// its edges by at least `share` of the ring's size.
void expectInside(const PlaneRing &ring, double share, const char *what)
{
    const std::optional<PlanePoint> p = ringInteriorPoint(ring);
    ASSERT_TRUE(p.has_value()) << what;
    EXPECT_EQ(std::abs(interiorTestWinding(ring, *p)), 2) << what << ": " << p->x << ", " << p->y;
    EXPECT_GT(interiorTestClearance(ring, *p), share * interiorTestSize(ring)) << what << ": " << p->x << ", " << p->y;
}

TEST_F(RingInterior, LiesInsideRingsOfEveryShapeAndOffTheirEdges)
{
    const PlaneRing u{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    PlaneRing comb{{0, 0}, {100, 0}};
    for (int tooth = 9; tooth >= 0; --tooth) {
        comb.push_back({10.0 * tooth + 8, 50});
        comb.push_back({10.0 * tooth + 6, 50});
        comb.push_back({10.0 * tooth + 6, 2});
        comb.push_back({10.0 * tooth + 4, 2});
        comb.push_back({10.0 * tooth + 4, 50});
        comb.push_back({10.0 * tooth + 2, 50});
        comb.push_back({10.0 * tooth + 2, 2});
    }
    comb.push_back({0, 2});
    PlaneRing star;
    for (int k = 0; k < 14; ++k) {
        const double a = std::numbers::pi * k / 7, r = k % 2 == 0 ? 50 : 3;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const PlaneRing square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    PlaneRing closedSquare = square;
    closedSquare.push_back(square.front());
    // A triangle touching nothing but its own corners, every vertex at one
    // of two heights: a line through a vertex's height would graze it.
    const PlaneRing flatTriangle{{0, 0}, {100, 0}, {50, 1}};
    // A sliver 2 cm wide and 300 m long at UTM magnitudes.
    const PlaneRing sliver = interiorTestMoved({{0, 0}, {300, 200}, {300, 200.02}, {0, 0.02}}, 712345.678, 6187654.321);
    // Stairs of horizontal edges.
    PlaneRing stairs{{0, 0}, {50, 0}};
    for (int step = 0; step < 5; ++step) {
        stairs.push_back({50.0 - 10 * step, 10.0 * (step + 1)});
        stairs.push_back({40.0 - 10 * step, 10.0 * (step + 1)});
    }
    struct Case {
        const char *what;
        PlaneRing ring;
        double share;
    } cases[] = {
        {"a U whose middle lies outside it", u, 0.1},
        {"a comb of ten teeth", comb, 0.005},
        {"a star of thin arms", star, 0.004},
        {"a square", square, 0.2},
        {"a square closed by its first corner again", closedSquare, 0.2},
        {"a flat triangle", flatTriangle, 0.001},
        {"a sliver at survey magnitudes", sliver, 1e-6},
        {"stairs", stairs, 0.05},
    };
    for (const Case &c : cases) {
        expectInside(c.ring, c.share, c.what);
        const PlaneRing backwards(c.ring.rbegin(), c.ring.rend());
        expectInside(backwards, c.share, c.what);
        // The same of positions as QPointF.
        std::vector<QPointF> points;
        for (const PlanePoint &p : c.ring)
            points.emplace_back(p.x, p.y);
        const std::optional<QPointF> q = ringInteriorPoint(points);
        const std::optional<PlanePoint> p = ringInteriorPoint(c.ring);
        ASSERT_TRUE(q.has_value() && p.has_value()) << c.what;
        EXPECT_EQ(q->x(), p->x) << c.what;
        EXPECT_EQ(q->y(), p->y) << c.what;
    }
}

// Random star-shaped rings of 3 to 60 corners around a centre, with
// corners near the centre (deep notches), at survey magnitudes.
TEST_F(RingInterior, LiesInsideRandomStarShapedRings)
{
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> radius(0.05, 1.0), unit(0.0, 1.0);
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = 3 + trial % 58;
        std::vector<double> angles(static_cast<std::size_t>(n));
        for (double &a : angles)
            a = 2 * std::numbers::pi * unit(random);
        std::sort(angles.begin(), angles.end());
        const double scale = 1 + 500 * unit(random);
        PlaneRing ring;
        for (const double a : angles) {
            const double r = scale * radius(random);
            ring.push_back({600000 + r * std::cos(a), 6200000 + r * std::sin(a)});
        }
        // Corners on one line or nearly so leave no room; such rings are
        // rare here and the test asks only for a position off the edges.
        SCOPED_TRACE(trial);
        const std::optional<PlanePoint> p = ringInteriorPoint(ring);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(std::abs(interiorTestWinding(ring, *p)), 2);
        EXPECT_GT(interiorTestClearance(ring, *p), 0);
    }
}

TEST_F(RingInterior, RingsWithoutAreaHaveNone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(ringInteriorPoint(PlaneRing{}).has_value());
    EXPECT_FALSE(ringInteriorPoint(PlaneRing{{0, 0}, {1, 1}}).has_value());
    EXPECT_FALSE(ringInteriorPoint(PlaneRing{{0, 0}, {1, 1}, {2, 2}}).has_value());
    EXPECT_FALSE(ringInteriorPoint(PlaneRing{{0, 0}, {1, 0}, {2, 0}, {0, 0}}).has_value());
    EXPECT_FALSE(ringInteriorPoint(PlaneRing{{0, 0}, {1, 0}, {nan, 1}}).has_value());
    EXPECT_FALSE(ringInteriorPoint(PlaneRing{{0, 0}, {inf, 0}, {1, 1}}).has_value());
    EXPECT_FALSE(ringInteriorPoint(std::vector<QPointF>{{0, 0}, {5, 5}, {10, 10}}).has_value());
}

}  // namespace
}  // namespace qeltest
