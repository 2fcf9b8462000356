/*
 * Checks circles through three points, cuts of lines with lines and circles, and corners cut by a
 * straight line or an arc. The x and y values go in as separate arrays: places 0 and 1 give the
 * first line, and places 2 and 3 the second line or place 2 the centre of a circle. Tests of
 * failure start the outputs at a sentinel and require the call to set err and leave them alone.
 * The errors tell lines and circles that do not cut from points too close or too aligned to define
 * one.
 */
#include "engine/planeintersections.h"

#include "engine/planegeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;
constexpr double sentinel = 12345.0;

using Pts3 = std::array<double, 3>;
using Pts4 = std::array<double, 4>;

struct XY {
    double x, y;
};

void expectAt(double x, double y, XY want, double tol = 1e-9)
{
    EXPECT_NEAR(x, want.x, tol);
    EXPECT_NEAR(y, want.y, tol);
}

// ---- circle3Pkt ----

TEST(Circle3Pkt, CircleThroughThreePoints)
{
    struct Case {
        Pts3 xs, ys;
        XY centre;
        double r;
    };
    const double bigX = 6200000.0, bigY = 600000.0;
    // Squares of coordinates near 6200000 reach about 3.8e13, where neighbouring doubles lie 1/128
    // apart, so a formula on the plain squares could not stay within 1e-9. In the last case the
    // centre height c solves 0.75² + c² = (1 - c)², which gives c = 0.21875 and radius 1 - c =
    // 0.78125.
    const Case cases[] = {
        {{0, 2, 0}, {0, 0, 2}, {1, 1}, std::sqrt(2.0)},
        {{8, 3, -2}, {-4, 1, -4}, {3, -4}, 5},
        // Large coordinates keep their precision.
        {{bigX, bigX + 2, bigX}, {bigY, bigY, bigY + 2}, {bigX + 1, bigY + 1}, std::sqrt(2.0)},
        {{bigX + 0.75, bigX, bigX - 0.75}, {bigY, bigY + 1, bigY}, {bigX, bigY + 0.21875}, 0.78125},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.centre.x << " " << c.centre.y);
        double cx = 0, cy = 0, r = 0;
        int err = 77;
        circle3Pkt(c.xs, c.ys, cx, cy, r, err);
        EXPECT_EQ(err, geomOk);
        expectAt(cx, cy, c.centre);
        EXPECT_NEAR(r, c.r, 1e-9);
        // Every point lies on the circle.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(dist2D(cx, cy, c.xs[i], c.ys[i]), r, 1e-9);
    }
}

TEST(Circle3Pkt, PointsOnOneLineOrCoincidingGiveNoCircle)
{
    // With two points equal, as in the third case, endlessly many circles fit, and the answer is
    // the same error as for points in a line.
    const std::array<std::pair<Pts3, Pts3>, 4> cases = {{
        {{0, 1, 3}, {0, 1, 3}},
        {{0, 5, 10}, {2, 2, 2}},
        {{0, 0, 1}, {0, 0, 5}},
        {{1, 1, 1}, {1, 1, 1}},
    }};
    for (const auto &[xs, ys] : cases) {
        double cx = sentinel, cy = sentinel, r = sentinel;
        int err = 77;
        circle3Pkt(xs, ys, cx, cy, r, err);
        EXPECT_EQ(err, geomErrDegenerate);
        EXPECT_EQ(cx, sentinel);
        EXPECT_EQ(cy, sentinel);
        EXPECT_EQ(r, sentinel);
    }
}

// ---- lineIntersect ----

TEST(LineIntersect, CrossingLines)
{
    struct Case {
        Pts4 xs, ys;
        XY want;
    };
    // In the last case the second line starts 1 above the first and sinks by tan(1e-5) per unit,
    // so they meet at x = 1 / tan(1e-5), about 100000.
    const Case cases[] = {
        {{0, 2, 0, 2}, {0, 2, 2, 0}, {1, 1}},
        // Beyond the given points.
        {{0, 1, 5, 5}, {0, 0, -1, 1}, {5, 0}},
        {{2, 1, -3, -3}, {2, 1, 7, 8}, {-3, -3}},
        // Nearly but not quite parallel (1e-5 apart).
        {{0, 10, 0, 10}, {0, 0, 1, 1 - 10 * std::tan(1e-5)}, {1 / std::tan(1e-5), 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "want " << c.want.x << " " << c.want.y);
        double x = 0, y = 0;
        int err = 77;
        lineIntersect(c.xs, c.ys, x, y, err);
        EXPECT_EQ(err, geomOk);
        // The tolerance is wider than the default 1e-9, because at an angle of 1e-5 a rounding
        // error in the slope is greatly magnified in the distant cut point.
        expectAt(x, y, c.want, 1e-6);
    }
}

TEST(LineIntersect, ParallelAndDegenerateLinesLeaveTheOutputs)
{
    // 1e-7 counts as parallel here, whereas the 1e-5 of the test above still cuts, so the limit
    // lies between them.
    const double a = 0.5, tiny = 1e-7;
    struct Case {
        const char *name;
        Pts4 xs, ys;
        int err;
    };
    // A drop of 1e-6 over 10 gives a direction 1e-7 below 0, which as a bearing is just under 2π.
    // The two bearings then differ by nearly 2π although the lines count as parallel, so comparing
    // the plain difference with 0 would miss it.
    const Case cases[] = {
        {"directions 1e-7 apart",
         {0, 10 * std::cos(a), 0, 10 * std::cos(a + tiny)},
         {0, 10 * std::sin(a), 1, 1 + 10 * std::sin(a + tiny)},
         geomErrNoCut},
        {"antiparallel", {0, 10, 10, 0}, {0, 0, 1, 1}, geomErrNoCut},
        {"parallel across direction 0", {0, 10, 0, 10}, {0, 0, 1, 1 - 1e-6}, geomErrNoCut},
        {"antiparallel across direction 0", {0, 10, 10, 0}, {0, -1e-6, 1, 1 - 1e-6}, geomErrNoCut},
        {"equal lines", {0, 1, 0, 1}, {0, 1, 0, 1}, geomErrNoCut},
        {"first line's points coincide", {0, 0.00005, 0, 2}, {0, 0, 2, 0}, geomErrDegenerate},
        {"second line's points coincide", {0, 2, 3, 3.00005}, {0, 2, 0, -0.00005}, geomErrDegenerate},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double x = sentinel, y = sentinel;
        int err = 77;
        lineIntersect(c.xs, c.ys, x, y, err);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(x, sentinel);
        EXPECT_EQ(y, sentinel);
    }
}

// ---- lineCircleIntersect ----

TEST(LineCircleIntersect, TwoPointsFarthestAlongTheLineFirst)
{
    struct Case {
        Pts3 xs, ys;
        double radius;
        XY first, second;
    };
    // The centre (5, 3) lies 3 from the line, so with radius 5 half the chord is √(25 - 9) = 4 and
    // the cuts are at x = 9 and 1. Turning the line round swaps the two; radius -5 acts as 5.
    const Case cases[] = {
        {{0, 10, 5}, {0, 0, 3}, 5, {9, 0}, {1, 0}},
        {{10, 0, 5}, {0, 0, 3}, 5, {1, 0}, {9, 0}},
        {{0, 10, 5}, {0, 0, 3}, -5, {9, 0}, {1, 0}},
        {{0, 0, 0}, {0, 10, 5}, 2, {0, 7}, {0, 3}},
        {{0, 1, 0}, {0, 1, 0}, std::sqrt(2.0), {1, 1}, {-1, -1}},
        {{3, 3, 0}, {-1, 1, 0}, 5, {3, 4}, {3, -4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " about " << c.xs[2] << " "
                                        << c.ys[2]);
        double ax = 0, ay = 0, bx = 0, by = 0;
        int err = 77;
        lineCircleIntersect(c.xs, c.ys, c.radius, ax, ay, bx, by, err);
        EXPECT_EQ(err, geomOk);
        expectAt(ax, ay, c.first);
        expectAt(bx, by, c.second);
    }
}

TEST(LineCircleIntersect, MissingTouchingAndDegenerateLeaveTheOutputs)
{
    struct Case {
        const char *name;
        Pts3 xs, ys;
        double radius;
        int err;
    };
    // At a touch half the chord is √(9 - 9) = 0, and the single point counts as no cut; radius 0
    // with the centre on the line ends the same way.
    const Case cases[] = {
        {"touching", {0, 10, 5}, {0, 0, 3}, 3, geomErrNoCut},
        {"missing", {0, 10, 5}, {0, 0, 3}, 2, geomErrNoCut},
        {"radius 0 on the line", {0, 10, 5}, {0, 0, 0}, 0, geomErrNoCut},
        {"line points coincide", {1, 1.00001, 0}, {1, 1, 0}, 5, geomErrDegenerate},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double ax = sentinel, ay = sentinel, bx = sentinel, by = sentinel;
        int err = 77;
        lineCircleIntersect(c.xs, c.ys, c.radius, ax, ay, bx, by, err);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(ax, sentinel);
        EXPECT_EQ(ay, sentinel);
        EXPECT_EQ(bx, sentinel);
        EXPECT_EQ(by, sentinel);
    }
}

// ---- cornerCutLine ----

TEST(CornerCutLine, EndPointsAtEqualDistanceFromTheCorner)
{
    // The corner and the two end points form an isosceles triangle, so each end lies (length / 2)
    // / sin(half angle) from the corner. For length 2 that is 1 / sin(22.5°), about 2.61, or 1 /
    // sin(67.5°), about 1.08.
    const double t45 = 1 / std::sin(pi / 8);        // half of 45 degrees
    const double t135 = 1 / std::sin(3 * pi / 8);   // the other half angle
    const double h = std::sqrt(0.5);
    struct Case {
        const char *name;
        Pts4 xs, ys;
        double length;
        XY a, b;
    };
    // When the corner lies between a line's two points, the cut goes towards the farther one: of
    // -5 and 10 on the first axis it is 10, giving (1, 0). The last two cases hold the same two
    // lines, yet the ends move from 2.61 to 1.08 from the corner because one line runs the other
    // way.
    const Case cases[] = {
        {"right angle", {10, 0, 0, 0}, {0, 0, 10, 0}, std::sqrt(2.0), {1, 0}, {0, 1}},
        {"corner between the points", {-5, 10, 0, 0}, {0, 0, -3, 10}, std::sqrt(2.0), {1, 0}, {0, 1}},
        {"equally far: towards points 0 and 2", {-5, 5, 0, 0}, {0, 0, -5, 5}, std::sqrt(2.0), {-1, 0}, {0, -1}},
        {"45 degrees", {10, 0, 10, 0}, {0, 0, 10, 0}, 2, {t45, 0}, {t45 * h, t45 * h}},
        // One line given the other way round: the other half angle is used.
        {"45 degrees, second line reversed", {10, 0, 0, 10}, {0, 0, 0, 10}, 2, {t135, 0}, {t135 * h, t135 * h}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double ax = 0, ay = 0, bx = 0, by = 0;
        int err = 77;
        cornerCutLine(c.xs, c.ys, c.length, ax, ay, bx, by, err);
        EXPECT_EQ(err, geomOk);
        expectAt(ax, ay, c.a);
        expectAt(bx, by, c.b);
    }
}

TEST(CornerCutLine, CutIsTheGivenLengthWhenTheLinesPointAway)
{
    // Both lines given from the far point towards the corner at (2, 1).
    const Pts4 xs = {2 + 10 * std::cos(0.3), 2, 2 + 10 * std::cos(1.6), 2};
    // The corner stands in places 1 and 3, and the lines leave it at 0.3 and 1.6 radians, 1.3
    // apart.
    const Pts4 ys = {1 + 10 * std::sin(0.3), 1, 1 + 10 * std::sin(1.6), 1};
    double ax = 0, ay = 0, bx = 0, by = 0;
    int err = 77;
    cornerCutLine(xs, ys, 3, ax, ay, bx, by, err);
    ASSERT_EQ(err, geomOk);
    EXPECT_NEAR(dist2D(ax, ay, bx, by), 3, 1e-9);
    // Both distances are 1.5 / sin(0.65), about 2.48.
    EXPECT_NEAR(dist2D(2, 1, ax, ay), dist2D(2, 1, bx, by), 1e-9);
    EXPECT_EQ(orientation(xs[0], ys[0], xs[1], ys[1], ax, ay), 0);
    EXPECT_EQ(orientation(xs[2], ys[2], xs[3], ys[3], bx, by), 0);
}

TEST(CornerCutLine, ParallelOrDegenerateLinesLeaveTheOutputs)
{
    struct Case {
        const char *name;
        Pts4 xs, ys;
        int err;
    };
    const Case cases[] = {
        {"parallel", {0, 10, 0, 10}, {0, 0, 1, 1}, geomErrNoCut},
        {"parallel across direction 0", {0, 10, 0, 10}, {0, 0, 1, 1 - 1e-6}, geomErrNoCut},
        {"coinciding points", {0, 0, 0, 10}, {0, 0, 1, 1}, geomErrDegenerate},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double ax = sentinel, ay = sentinel, bx = sentinel, by = sentinel;
        int err = 77;
        cornerCutLine(c.xs, c.ys, 2, ax, ay, bx, by, err);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(ax, sentinel);
        EXPECT_EQ(ay, sentinel);
        EXPECT_EQ(bx, sentinel);
        EXPECT_EQ(by, sentinel);
    }
}

// ---- cornerCutArc ----

TEST(CornerCutArc, CentreAndTangentPointsFollowTheLineDirections)
{
    struct Case {
        const char *name;
        Pts4 xs, ys;
        double radius;
        XY centre, a, b;
    };
    const Case cases[] = {
        {"lines from the corner", {0, -10, 0, 0}, {0, 0, 0, 10}, 2, {-2, 2}, {-2, 0}, {0, 2}},
        {"lines towards the corner", {-10, 0, 0, 0}, {0, 0, 10, 0}, 2, {2, -2}, {2, 0}, {0, -2}},
        {"radius 0", {0, -10, 0, 0}, {0, 0, 0, 10}, 0, {0, 0}, {0, 0}, {0, 0}},
        {"corner away from the origin", {5, -5, 3, 3}, {7, 7, 7, 17}, 1, {2, 8}, {2, 7}, {3, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Copies are handed over, so that c still holds the original points for the comparison
        // afterwards.
        const Pts4 xs = c.xs, ys = c.ys;
        double ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
        int err = 77;
        cornerCutArc(xs, ys, c.radius, ax, ay, bx, by, cx, cy, err);
        EXPECT_EQ(err, geomOk);
        expectAt(cx, cy, c.centre);
        expectAt(ax, ay, c.a);
        expectAt(bx, by, c.b);
        // The points given stay as they were.
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);
    }
}

TEST(CornerCutArc, TangentPointsLieOnTheLinesAtTheRadius)
{
    const Pts4 xs = {1, 1 + 10 * std::cos(0.4), 1, 1 + 10 * std::cos(1.7)};
    const Pts4 ys = {-2, -2 + 10 * std::sin(0.4), -2, -2 + 10 * std::sin(1.7)};
    double ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
    int err = 77;
    cornerCutArc(xs, ys, 1.5, ax, ay, bx, by, cx, cy, err);
    ASSERT_EQ(err, geomOk);
    EXPECT_NEAR(dist2D(cx, cy, ax, ay), 1.5, 1e-9);
    EXPECT_NEAR(dist2D(cx, cy, bx, by), 1.5, 1e-9);
    EXPECT_EQ(orientation(xs[0], ys[0], xs[1], ys[1], ax, ay), 0);
    EXPECT_EQ(orientation(xs[2], ys[2], xs[3], ys[3], bx, by), 0);
    // Line 0-1 moves a quarter turn towards the first axis (to its right),
    // line 2-3 towards the second (to its left).
    EXPECT_EQ(orientation(xs[0], ys[0], xs[1], ys[1], cx, cy), -1);
    EXPECT_EQ(orientation(xs[2], ys[2], xs[3], ys[3], cx, cy), 1);
}

TEST(CornerCutArc, ParallelOrDegenerateLinesLeaveTheOutputs)
{
    struct Case {
        const char *name;
        Pts4 xs, ys;
        int err;
    };
    // A gap of 5e-5 between the points of one line is enough to make the input degenerate.
    const Case cases[] = {
        {"parallel", {0, 10, 0, 10}, {0, 0, 5, 5}, geomErrNoCut},
        {"antiparallel", {0, 10, 10, 0}, {0, 0, 5, 5}, geomErrNoCut},
        {"first line's points coincide", {3, 3, 0, 0}, {3, 3, 0, 10}, geomErrDegenerate},
        {"second line's points coincide", {0, 10, 4, 4.00005}, {0, 0, 4, 4}, geomErrDegenerate},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double ax = sentinel, ay = sentinel, bx = sentinel, by = sentinel, cx = sentinel,
               cy = sentinel;
        int err = 77;
        cornerCutArc(c.xs, c.ys, 2, ax, ay, bx, by, cx, cy, err);
        EXPECT_EQ(err, c.err);
        // A failed call must not leave even a part of its six outputs written.
        for (double v : {ax, ay, bx, by, cx, cy})
            EXPECT_EQ(v, sentinel);
    }
}

}  // namespace
