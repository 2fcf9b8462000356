// Division of an area by a line parallel to a base edge: at a known
// distance, by a known area, in either turning direction, from the closing
// edge, and the failures when the line leaves the area.

#include "calc/areadivision.h"

#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace qeltest {
namespace {

class AreaDivisionTest : public BaseLayerTest {};

const std::vector<QPointF> divisionSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

void expectDivisionLine(const AreaDivision &d, QPointF first, QPointF second, double tolerance, const char *name)
{
    ASSERT_EQ(d.failure, DivisionFailure::None) << name << ": " << divisionFailureText(d.failure).toStdString();
    EXPECT_NEAR(d.first.x(), first.x(), tolerance) << name;
    EXPECT_NEAR(d.first.y(), first.y(), tolerance) << name;
    EXPECT_NEAR(d.second.x(), second.x(), tolerance) << name;
    EXPECT_NEAR(d.second.y(), second.y(), tolerance) << name;
}

TEST_F(AreaDivisionTest, AKnownDistanceGivesTheParallelLine)
{
    const std::vector<QPointF> clockwise(divisionSquare.rbegin(), divisionSquare.rend());
    struct Case {
        const char *name;
        std::vector<QPointF> corners;
        int baseStart;
        double distance;
        QPointF first, second;
    };
    const Case cases[] = {
        // The base edge (0,0)-(10,0): first crossing on the right side, second on the left.
        {"counter-clockwise", divisionSquare, 0, 3, {10, 3}, {0, 3}},
        // The same edge in the clockwise square runs from (10,0) (index 2) to (0,0).
        {"clockwise", clockwise, 2, 3, {10, 3}, {0, 3}},
        // The closing edge (0,10)-(0,0) as the base.
        {"closing edge", divisionSquare, 3, 2.5, {2.5, 0}, {2.5, 10}},
        {"far away", {{500010, 6100000}, {500020, 6100000}, {500020, 6100010}, {500010, 6100010}}, 0, 3,
         {500020, 6100003}, {500010, 6100003}},
    };
    for (const Case &c : cases) {
        const AreaDivision d = divideAtDistance(c.corners, c.baseStart, c.distance);
        expectDivisionLine(d, c.first, c.second, 1e-9, c.name);
    }
    const AreaDivision strip = divideAtDistance(divisionSquare, 0, 3);
    EXPECT_NEAR(strip.stripArea, 30.0, 1e-9);
}

TEST_F(AreaDivisionTest, AKnownAreaConvergesToItsDistance)
{
    const AreaDivision d = divideByArea(divisionSquare, 0, 40);
    expectDivisionLine(d, {10, 4}, {0, 4}, 0.01 / 10, "area 40");
    EXPECT_LT(std::abs(d.stripArea - 40), divisionAreaTolerance);
    EXPECT_GT(d.iterations, 1);
    EXPECT_LE(d.iterations, divisionIterationLimit);

    // A triangle: the strip of half its area lies at 1 - 1/sqrt(2) of its height.
    const AreaDivision half = divideByArea({{0, 0}, {10, 0}, {5, 10}}, 0, 25);
    ASSERT_EQ(half.failure, DivisionFailure::None);
    EXPECT_NEAR(half.distance, 10 * (1 - 1 / std::sqrt(2.0)), 0.01);
    EXPECT_LT(std::abs(half.stripArea - 25), divisionAreaTolerance);
}

// A square of 100 x 100 with a hole of 20 x 20 (from 30 to 50 above the
// base edge) and, in some cases, an island of 12 x 12 in the hole (from 34
// to 46): the strip's area is the area's, holes excluded and islands in
// them included, as the measure has it. Near the origin and at a survey's
// eastings and northings, each ring in either turning direction.
TEST_F(AreaDivisionTest, TheStripsAreaLeavesOutTheHoles)
{
    const auto square = [](double x0, double y0, double size, bool clockwise) {
        std::vector<QPointF> ring{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
        if (clockwise)
            std::reverse(ring.begin(), ring.end());
        return ring;
    };
    const struct {
        const char *what;
        bool island;
        bool byArea;
        double value;     // the area or the distance asked
        double distance;  // of the line from the base edge
        double strip;     // the strip's area
    } cases[] = {
        {"below the hole", false, false, 20, 20, 2000},
        {"through the hole", false, false, 40, 40, 4000 - 20 * 10},
        {"above the hole", false, false, 70, 70, 7000 - 400},
        {"4000 through the hole", false, true, 4000, (4000 - 600) / 80.0, 4000},
        {"6000 above the hole", false, true, 6000, 64, 6000},
        {"4000 through the island", true, true, 4000, 3808 / 92.0, 4000},
        {"through the island", true, false, 40, 40, 4000 - 20 * 10 + 12 * 6},
    };
    for (const double east : {0.0, 612000.0}) {
        const double north = east == 0.0 ? 0.0 : 6154000.0;
        for (const bool clockwise : {false, true}) {
            for (const auto &c : cases) {
                SCOPED_TRACE(std::string(c.what) + (east == 0.0 ? ", near the origin" : ", at survey coordinates") +
                             (clockwise ? ", clockwise" : ""));
                const std::vector<QPointF> outer = square(east, north, 100, clockwise);
                DivisionRings others{square(east + 40, north + 30, 20, !clockwise)};
                if (c.island)
                    others.push_back(square(east + 44, north + 34, 12, clockwise));
                // The base edge from (0, 0) to (100, 0).
                const int base = clockwise ? 2 : 0;
                const AreaDivision d = c.byArea ? divideByArea(outer, base, c.value, others)
                                                : divideAtDistance(outer, base, c.value, others);
                const double tolerance = c.byArea ? divisionAreaTolerance / 80 : 1e-9;
                expectDivisionLine(d, {east + 100, north + c.distance}, {east, north + c.distance}, tolerance, c.what);
                EXPECT_NEAR(d.stripArea, c.strip, c.byArea ? divisionAreaTolerance : 1e-6);
            }
        }
    }
}

TEST_F(AreaDivisionTest, ALineOutsideTheAreaIsRefused)
{
    struct Case {
        const char *name;
        AreaDivision division;
        DivisionFailure failure;
    };
    const Case cases[] = {
        {"distance beyond the area", divideAtDistance(divisionSquare, 0, 12), DivisionFailure::FirstCrossing},
        {"area larger than the whole", divideByArea(divisionSquare, 0, 150), DivisionFailure::FirstCrossing},
        {"two corners", divideAtDistance({{0, 0}, {10, 0}}, 0, 1), DivisionFailure::NoBaseEdge},
        {"base edge of no length", divideByArea({{0, 0}, {0, 0}, {10, 10}, {0, 10}}, 0, 5), DivisionFailure::NoBaseEdge},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.division.failure, c.failure) << c.name;
        EXPECT_FALSE(divisionFailureText(c.failure).isEmpty()) << c.name;
    }
    EXPECT_EQ(divisionFailureText(DivisionFailure::FirstCrossing), "1. skæringspunkt med polygon ikke fundet");
    EXPECT_EQ(divisionFailureText(DivisionFailure::SecondCrossing), "2. skæringspunkt med polygon ikke fundet");
    EXPECT_EQ(divisionFailureText(DivisionFailure::SameEdge), "Løsning ikke fundet (2)");
}

}  // namespace
}  // namespace qeltest
