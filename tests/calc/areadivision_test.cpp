// Division of an area by a line parallel to a base edge: at a known
// distance, by a known area, in either turning direction, from the closing
// edge, and the failures when the line leaves the area.

#include "calc/areadivision.h"

#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <cmath>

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
