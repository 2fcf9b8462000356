// Centroids of polygons and of areas with holes: either turning direction,
// a repeated first corner, far-away survey coordinates and degenerate rings.

#include "calc/centroids.h"

#include "support/baselayer.h"
#include "tests/calc/touchingrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace qeltest {
namespace {

class Centroids : public BaseLayerTest {};

std::vector<QPointF> centroidsSquare(double x0, double y0, double side)
{
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

TEST_F(Centroids, OfPolygonsInEitherTurningDirection)
{
    struct Case {
        const char *name;
        std::vector<QPointF> corners;
        QPointF centre;
    };
    const std::vector<QPointF> square = centroidsSquare(0, 0, 10);
    std::vector<QPointF> clockwise(square.rbegin(), square.rend());
    std::vector<QPointF> closed = square;
    closed.push_back(square.front());
    const Case cases[] = {
        {"square", square, {5, 5}},
        {"clockwise square", clockwise, {5, 5}},
        {"square with its first corner repeated", closed, {5, 5}},
        {"triangle", {{0, 0}, {6, 0}, {0, 3}}, {2, 1}},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {5.0 / 6, 5.0 / 6}},
        {"survey coordinates", centroidsSquare(6170000, 720000, 0.2), {6170000.1, 720000.1}},
    };
    for (const Case &c : cases) {
        const std::optional<QPointF> centre = polygonCentroid(c.corners);
        ASSERT_TRUE(centre.has_value()) << c.name;
        EXPECT_NEAR(centre->x(), c.centre.x(), 1e-7) << c.name;
        EXPECT_NEAR(centre->y(), c.centre.y(), 1e-7) << c.name;
    }
}

TEST_F(Centroids, PolygonsWithoutAreaHaveNone)
{
    EXPECT_FALSE(polygonCentroid({}).has_value());
    EXPECT_FALSE(polygonCentroid({{1, 1}, {2, 2}}).has_value());
    EXPECT_FALSE(polygonCentroid({{0, 0}, {1, 1}, {2, 2}, {0, 0}}).has_value());
}

TEST_F(Centroids, HolesAreTakenAwayWhateverTheirTurningDirection)
{
    // A 10 × 10 square with a 2 × 2 hole in its right half: the centre moves
    // left by 4 · 2 / 96.
    const std::vector<QPointF> outer = centroidsSquare(0, 0, 10);
    const std::vector<QPointF> hole = centroidsSquare(6, 4, 2);
    const std::vector<QPointF> holeClockwise(hole.rbegin(), hole.rend());
    for (const auto &h : {hole, holeClockwise}) {
        const std::optional<QPointF> centre = areaCentroid({outer, h});
        ASSERT_TRUE(centre.has_value());
        EXPECT_NEAR(centre->x(), 5.0 - 8.0 / 96, 1e-9);
        EXPECT_NEAR(centre->y(), 5.0, 1e-9);
    }
    // Two separate squares of a group weigh by their areas.
    const std::optional<QPointF> group = areaCentroid({centroidsSquare(0, 0, 2), centroidsSquare(10, 0, 4)});
    ASSERT_TRUE(group.has_value());
    EXPECT_NEAR(group->x(), (4 * 1.0 + 16 * 12.0) / 20, 1e-9);
    EXPECT_NEAR(group->y(), (4 * 1.0 + 16 * 2.0) / 20, 1e-9);
}

// A hole or island that touches another ring at a vertex lies inside or
// outside it as a whole, whichever vertex either ring is keyed from: every
// keying of every case has the centroid its pieces give.
TEST_F(Centroids, RingsThatTouchAreHolesOrIslandsFromEveryStartingVertex)
{
    for (const TouchingRingsCase &c : touchingRingsCases()) {
        const QPointF expected = c.centroid();
        int keyings = 0, wrong = 0;
        forEveryKeying(c, [&](const std::vector<std::vector<QPointF>> &rings, const std::vector<std::size_t> &,
                              const std::string &how) {
            ++keyings;
            const std::optional<QPointF> centre = areaCentroid(rings);
            if (!centre || std::abs(centre->x() - expected.x()) > 1e-9 || std::abs(centre->y() - expected.y()) > 1e-9) {
                if (++wrong <= 3)
                    ADD_FAILURE() << c.what << ": " << how << "gives " << (centre ? centre->x() : NAN) << ", "
                                  << (centre ? centre->y() : NAN) << ", not " << expected.x() << ", " << expected.y();
            }
        });
        EXPECT_EQ(wrong, 0) << c.what << ": " << wrong << " of " << keyings << " keyings wrong";
    }
}

}  // namespace
}  // namespace qeltest
