/*
 * Runs tables of cases through the plane geometry functions and pins down their conventions: which
 * axis an angle starts from, on which side a positive offset lies, and how near two points may be
 * before they count as one. bearing, polarPkt and stationOffsetPkt take direction 0 along the
 * first axis and turn towards the second, while polarStep starts from the second axis and turns
 * towards the first. The box tests cover a strict test in whole pixels and one widened by a
 * tolerance.
 */
#include "engine/planegeometry.h"

#include "core/records.h"
#include "engine/screentransform.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

TEST(PlaneGeometry, MinrAndMaxrPickTheSmallerAndTheLarger)
{
    struct Case {
        double a, b, smaller, larger;
    };
    const Case cases[] = {
        {1, 2, 1, 2}, {2, 1, 1, 2}, {-3, -7, -7, -3}, {4, 4, 4, 4}, {-0.5, 0.25, -0.5, 0.25},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(minr(c.a, c.b), c.smaller);
        EXPECT_EQ(maxr(c.a, c.b), c.larger);
    }
}

TEST(PlaneGeometry, BearingInAllQuadrantsOnTheAxesAndNearTheOrigin)
{
    struct Case {
        double dx, dy, want;
        int err;
    };
    // A difference of exactly 1e-4 still counts as zero, as (-0.0001, 0.0001) shows, while 0.00011
    // in the first alone is enough for a direction. For (-3, -4) atan2 gives about -2.214, and
    // adding 2π brings it to 4.069.
    const Case cases[] = {
        // On the axes.
        {1, 0, 0, geomOk},
        {0, 5, pi / 2, geomOk},
        {-1, 0, pi, geomOk},
        {0, -5, 3 * pi / 2, geomOk},
        // The four quadrants.
        {1, 1, pi / 4, geomOk},
        {-1, 1, 3 * pi / 4, geomOk},
        {-1, -1, 5 * pi / 4, geomOk},
        {1, -1, 7 * pi / 4, geomOk},
        {3, 4, std::atan2(4.0, 3.0), geomOk},
        {-3, -4, std::atan2(-4.0, -3.0) + 2 * pi, geomOk},
        // A first difference within 1e-4 still turns the direction.
        {0.00005, 1, pi / 2 - std::atan(0.00005), geomOk},
        {-0.0001, -2, 3 * pi / 2 - std::atan(0.0001 / 2), geomOk},
        {1, 0.00009, std::atan(0.00009), geomOk},
        {0.00011, 0.00005, std::atan(0.00005 / 0.00011), geomOk},
        // Both within 1e-4: no direction.
        {0.00005, 0.00005, 0, geomErrDegenerate},
        {0, 0, 0, geomErrDegenerate},
        {-0.0001, 0.0001, 0, geomErrDegenerate},
        // A hair below direction 0 stays below 2π.
        {1, -1e-20, 0, geomOk},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.dx << ", " << c.dy << ")");
        // Starts at 77 so that a call which does not write it is noticed.
        int err = 77;
        const double b = bearing(c.dx, c.dy, err);
        EXPECT_EQ(err, c.err);
        EXPECT_NEAR(b, c.want, 1e-12);
        EXPECT_GE(b, 0.0);
        // Adding 2π to -1e-20 gives 2π itself in a double, so for (1, -1e-20) the result has to
        // come back as 0.
        EXPECT_LT(b, 2 * pi);
        EXPECT_EQ(bearing(c.dx, c.dy), b);
    }
}

TEST(PlaneGeometry, Distances)
{
    struct Case {
        double x1, y1, z1, x2, y2, z2, plane, space;
    };
    // Differences of 3, 4 and 12 give 5 in the plane and 13 in space, as 25 + 144 = 169.
    const Case cases[] = {
        {0, 0, 0, 3, 4, 12, 5, 13},
        {-1, -1, 5, 2, 3, 5, 5, 5},
        {6123456.25, 512345.5, 10, 6123459.25, 512341.5, 10, 5, 5},
        {1, 1, 1, 1, 1, 1, 0, 0},
        // An undefined height gives the plane distance.
        {0, 0, undefReal, 3, 4, 12, 5, 5},
        {0, 0, 7, 3, 4, undefReal, 5, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << " " << c.y1 << " -> " << c.x2 << " " << c.y2);
        EXPECT_DOUBLE_EQ(dist2D(c.x1, c.y1, c.x2, c.y2), c.plane);
        EXPECT_DOUBLE_EQ(dist2DSqr(c.x1, c.y1, c.x2, c.y2), c.plane * c.plane);
        EXPECT_DOUBLE_EQ(dist3D(c.x1, c.y1, c.z1, c.x2, c.y2, c.z2), c.space);
    }
}

TEST(PlaneGeometry, PerpendicularFoot)
{
    struct Case {
        double px, py, x1, y1, x2, y2, fx, fy;
    };
    // The foot belongs to the endless line and is not held between the two points: (-4, 2) gives
    // (-4, 0). For (0, 2) on the diagonal the share along it is (0·2 + 2·2) / 8 = 0.5, hence (1,
    // 1).
    const Case cases[] = {
        {3, 5, 0, 0, 10, 0, 3, 0},
        {3, -5, 10, 0, 0, 0, 3, 0},
        // Beyond the two points.
        {-4, 2, 0, 0, 10, 0, -4, 0},
        {14, 2, 0, 0, 10, 0, 14, 0},
        {0, 2, 0, 0, 2, 2, 1, 1},
        {5, 5, 0, 0, 0, 10, 0, 5},
        // A point on the line is its own foot.
        {4, 4, 0, 0, 2, 2, 4, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.px << ", " << c.py << ")");
        double fx = -1, fy = -1;
        EXPECT_TRUE(perpFoot(c.px, c.py, c.x1, c.y1, c.x2, c.y2, fx, fy));
        EXPECT_NEAR(fx, c.fx, 1e-12);
        EXPECT_NEAR(fy, c.fy, 1e-12);
    }
}

TEST(PlaneGeometry, PerpendicularFootOnCoincidingPointsLeavesTheOutputs)
{
    double fx = 42, fy = 43;
    // The two points differ by 5e-5 on both axes, which counts as coinciding.
    EXPECT_FALSE(perpFoot(3, 5, 1, 1, 1.00005, 0.99995, fx, fy));
    EXPECT_EQ(fx, 42);
    EXPECT_EQ(fy, 43);
}

TEST(PlaneGeometry, PolarStepIsAnAzimuthFromTheSecondAxis)
{
    struct Case {
        double direction, dist, x, y;
    };
    // x grows by dist · sin and y by dist · cos: direction π/6 and distance 4 add 2 and 2√3. A
    // negative distance steps backwards, so -3 at direction 0 gives y = 17.
    const Case cases[] = {
        {0, 2, 10, 22},
        {pi / 2, 2, 12, 20},
        {pi, 2, 10, 18},
        {3 * pi / 2, 2, 8, 20},
        {pi / 6, 4, 12, 20 + 2 * std::sqrt(3.0)},
        {0, -3, 10, 17},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction << " " << c.dist);
        // Set anew for each case, because polarStep moves the point in place.
        double x = 10, y = 20;
        polarStep(x, y, c.direction, c.dist);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
}

TEST(PlaneGeometry, PolarPointIsMeasuredFromTheFirstAxis)
{
    struct Case {
        double dist, angle, rotation, px, py;
    };
    // Angle and rotation are added: π/4 + π/4 points along the second axis, so distance 2 from
    // (10, 20) gives (10, 22).
    const Case cases[] = {
        {2, 0, 0, 12, 20},
        {2, pi / 2, 0, 10, 22},
        {2, pi / 4, pi / 4, 10, 22},
        {2, pi, 0, 8, 20},
        {2, 0, 3 * pi / 2, 10, 18},
        {std::sqrt(2.0), pi / 4, 0, 11, 21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dist << " " << c.angle << " " << c.rotation);
        double px = 0, py = 0;
        polarPkt(10, 20, c.dist, c.angle, c.rotation, px, py);
        EXPECT_NEAR(px, c.px, 1e-12);
        EXPECT_NEAR(py, c.py, 1e-12);
    }
}

TEST(PlaneGeometry, StationAndOffset)
{
    struct Case {
        double x1, y1, x2, y2, station, offset, x, y;
    };
    const double h = std::sqrt(0.5);
    // On the line from (1, 1) to (3, 3), station √2 reaches (2, 2) and offset √2 then steps by
    // (-1, 1) to (1, 3). On the line from (10, 0) to the origin a positive offset points to
    // negative y, hence (6, -2).
    const Case cases[] = {
        {0, 0, 10, 0, 4, 2, 4, 2},
        {0, 0, 10, 0, 4, -2, 4, -2},
        {0, 0, 10, 0, 4, 0, 4, 0},
        {0, 0, 10, 0, -3, 1, -3, 1},
        // Positive offsets lie a quarter turn towards the second axis.
        {10, 0, 0, 0, 4, 2, 6, -2},
        {0, 0, 0, 10, 4, 2, -2, 4},
        {1, 1, 3, 3, std::sqrt(2.0), std::sqrt(2.0), 1, 3},
        {1, 1, 3, 3, 1, -1, 1 + 2 * h, 1},
        // An undefined offset is 0.
        {0, 0, 10, 0, 4, undefReal, 4, 0},
        // Coinciding points give the direction 0.
        {5, 5, 5, 5, 4, 2, 9, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << " " << c.y1 << " -> " << c.x2 << " " << c.y2
                                        << " station " << c.station << " offset " << c.offset);
        double x = 0, y = 0;
        stationOffsetPkt(c.x1, c.y1, c.x2, c.y2, c.station, c.offset, x, y);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
}

TEST(PlaneGeometry, Orientation)
{
    struct Case {
        double x3, y3;
        int want;
    };
    // The first two points are (0, 0) and (1, 0), so the cross product equals y3 and its sign is
    // the answer; 1e-11 counts as on the line and 1e-9 no longer does.
    const Case cases[] = {
        {1, 1, 1}, {1, -1, -1}, {2, 0, 0}, {-5, 0, 0}, {2, 1e-11, 0}, {2, 1e-9, 1}, {2, -1e-9, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x3 << ", " << c.y3 << ")");
        EXPECT_EQ(orientation(0, 0, 1, 0, c.x3, c.y3), c.want);
    }
    // The other way along the line turns the sides round.
    EXPECT_EQ(orientation(1, 0, 0, 0, 1, 1), -1);
}

TEST(PlaneGeometry, InRectPixIsStrict)
{
    struct Case {
        int x, y, x1, y1, x2, y2;
        bool inside;
    };
    // Points on an edge are outside, so a rectangle without extent holds nothing. The two corners
    // may come in either order on either axis.
    const Case cases[] = {
        {5, 5, 0, 0, 5, 10, false},  {4, 5, 0, 0, 5, 10, true},   {4, 5, 5, 10, 0, 0, true},
        {4, 5, 5, 0, 0, 10, true},   {0, 5, 0, 0, 5, 10, false},  {4, 10, 0, 0, 5, 10, false},
        {4, 0, 0, 0, 5, 10, false},  {-1, 5, 0, 0, 5, 10, false}, {3, 3, 3, 3, 3, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") in " << c.x1 << " "
                                        << c.y1 << " " << c.x2 << " " << c.y2);
        EXPECT_EQ(inRectPix(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.inside);
    }
}

// inBoxTol reads the tolerance epsilon of the screen transform.
class PlaneGeometryTolerance : public qeltest::BaseLayerTest {};

TEST_F(PlaneGeometryTolerance, InBoxTolWidensByEpsilon)
{
    struct Case {
        double x, y;
        bool inside;
    };
    // The tolerance lies between the two sizes tried: 5e-7 outside an edge is still in, 2e-6 is
    // out.
    const Case cases[] = {
        {5.0000005, 1, true}, {5, 2, true},         {0, 0, true},
        {-0.0000005, 1, true}, {5.000002, 1, false}, {1, 2.000002, false},
        {1, -0.000002, false}, {2.5, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(inBoxTol(c.x, c.y, 0, 0, 5, 2), c.inside);
        // The corners swapped must give the same answer.
        EXPECT_EQ(inBoxTol(c.x, c.y, 5, 2, 0, 0), c.inside);
    }
}

}  // namespace
