#include "engine/drawgeometry.h"

#include "engine/screentransform.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

namespace {

class DrawGeometry : public qeltest::BaseLayerTest {};

TEST_F(DrawGeometry, PerpendicularLegGoesToTheSideOfTheSidePoint)
{
    struct Case {
        double sideX, sideY, distance, wantX, wantY;
    };
    // The leg runs from (0, 0) to (10, 0); the new leg starts at (10, 0).
    const Case cases[] = {
        {12, 3, 4, 10, 4},     // left of the leg: towards the second axis
        {12, -3, 4, 10, -4},   // right of the leg
        {5, 7, 2.5, 10, 2.5},  // the side point behind the end still decides
        {-1, -9, 1, 10, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sideX << ", " << c.sideY);
        double x = 0, y = 0;
        perpendicularLeg(0, 0, 10, 0, c.sideX, c.sideY, c.distance, x, y);
        EXPECT_NEAR(x, c.wantX, 1e-9);
        EXPECT_NEAR(y, c.wantY, 1e-9);
    }
}

TEST_F(DrawGeometry, SquareToLegKeepsTheClicksDistanceFromTheLine)
{
    // A slanted leg: the click keeps its distance from the leg's line and
    // lands on the perpendicular through the leg's end.
    double x = 13, y = 11;
    squareToLeg(0, 0, 10, 10, x, y);
    // (13, 11) lies sqrt(2) right of the line y = x; the vertex lies as far
    // from (10, 10) on the perpendicular, on that side.
    EXPECT_NEAR(x, 11, 1e-9);
    EXPECT_NEAR(y, 9, 1e-9);

    // A click on the leg's line gives the leg's end.
    x = 20;
    y = 20;
    squareToLeg(0, 0, 10, 10, x, y);
    EXPECT_NEAR(x, 10, 1e-9);
    EXPECT_NEAR(y, 10, 1e-9);
}

TEST_F(DrawGeometry, UprightRotationReadsTheSameForBothDirectionsOfALine)
{
    struct Case {
        double qx, qy;
        int want;
    };
    // The placement at (0, 0), the second pick at (qx, qy): a line and its
    // reverse give one rotation, always within 0..90 or 270..360 degrees.
    const Case cases[] = {
        {-10, 0, 3600}, {10, 0, 3600},    // along the first axis
        {0, -10, 2700}, {0, 10, 900},     // along the second axis, the boundaries
        {-10, -10, 3150}, {10, 10, 3150}, // diagonals
        {-10, 10, 450}, {10, -10, 450},
        {-10, -2, 3487},                  // 168.69 degrees turned upright
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.qx << ", " << c.qy);
        int tenths = -1;
        ASSERT_TRUE(uprightRotation(0, 0, c.qx, c.qy, tenths));
        EXPECT_EQ(tenths, c.want);
    }
}

TEST_F(DrawGeometry, UprightRotationOfCoincidingPicksKeepsTheRotation)
{
    int tenths = 1234;
    EXPECT_FALSE(uprightRotation(5, 5, 5, 5, tenths));
    EXPECT_EQ(tenths, 1234);
}

}  // namespace
