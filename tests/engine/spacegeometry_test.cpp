/*
 * Checks vector, triangle, plane, sphere, circle and trilateration routines against results worked
 * out by hand. Points go in by value, results come back through reference arguments, and
 * expectPoint compares them coordinate by coordinate. Where a routine may refuse its input, the
 * output is first filled with 7s or 9s, so that a refusal which still writes to it shows. Tables
 * of cases run in loops under SCOPED_TRACE, which names the failing row.
 */
#include "engine/spacegeometry.h"

#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// The tolerance is absolute and holds for each coordinate alone. The default suits coordinates of
// a few units; doubles near 6 000 000 lie about 1e-9 apart, so survey cases must pass a wider one.
void expectPoint(const XYZType &p, double x, double y, double z, double tol = 1e-12)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

class SpaceGeometry : public qeltest::BaseLayerTest {};

TEST_F(SpaceGeometry, VectorArithmetic)
{
    XYZType a, b, r;
    xyzSet(a, 1, 2, 3);
    xyzSet(b, 4, -5, 6);
    vecSub(r, a, b);
    expectPoint(r, -3, 7, -3);
    vecAdd(r, a, b);
    expectPoint(r, 5, -3, 9);
    vecScale(r, a, 2);
    expectPoint(r, 2, 4, 6);
    vecDiv(r, a, 2);
    expectPoint(r, 0.5, 1, 1.5);
    // Small whole numbers are exact in a double, so the sum, 12, can be compared without a
    // tolerance.
    EXPECT_EQ(vecDot(a, b), 4 - 10 + 18);
    vecCross(r, a, b);
    expectPoint(r, 2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4);
    EXPECT_DOUBLE_EQ(vecLength(XYZType{2, 3, 6}), 7);
    // Each component needs the old values of a: were x stored as 27 before y is worked out, y
    // would become 3 * 4 - 27 * 6 = -150 instead of 6.
    vecCross(a, a, b);  // the result may be an argument
    expectPoint(a, 27, 6, -13);
}

TEST_F(SpaceGeometry, SignAndQuadrantCorrectArcTangent)
{
    // Zero counts as positive here, while sideOfLine has a separate 0 for a point on the line.
    EXPECT_EQ(signOf(0.0), 1.0);
    EXPECT_EQ(signOf(-0.1), -1.0);
    EXPECT_EQ(signOf(3.0), 1.0);
    struct Case {
        double num, den, angle;
    };
    // The angles run from -π/2 to 3π/2, not over atan2's range: a negative den adds π to the arc
    // tangent, so -1 / -1 gives π/4 + π = 5π/4 where atan2 gives -3π/4. With den 0 the sign of num
    // decides, and 0 / 0 counts as positive.
    const Case cases[] = {
        {0, 0, pi / 2},   {1, 0, pi / 2},       {-1, 0, -pi / 2},  {1, 1, pi / 4},
        {1, -1, 3 * pi / 4}, {-1, -1, 5 * pi / 4}, {-1, 1, -pi / 4}, {0, -2, pi},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.num << " / " << c.den);
        // Doubles between 2 and 4 lie about 4.4e-16 apart, so the largest angles may be off by two
        // such steps.
        EXPECT_NEAR(angleOf(c.num, c.den), c.angle, 1e-15);
    }
}

TEST_F(SpaceGeometry, PointInTriangleInThePlane)
{
    // Triangle (0,0), (10,0), (0,10), also in the other turning direction.
    struct Case {
        const char *what;
        double px, py;
        bool inside;
    };
    // Edges and corners belong to the triangle. (12, 0) has side 0 against the line a-b, so only
    // the other edges can rule it out; (5, 5) lies on x + y = 10 and (6, 6) beyond it.
    const Case cases[] = {
        {"inside", 2, 2, true},        {"on edge a-b", 5, 0, true},       {"on the line a-b beyond b", 12, 0, false},
        {"corner", 10, 0, true},       {"on the slanted edge", 5, 5, true}, {"outside", 6, 6, false},
        {"behind a", -1, -1, false},   {"left of a-c", -0.001, 5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(inTriangle2D(c.px, c.py, 0, 0, 10, 0, 0, 10), c.inside);
        // Swapping the first and third corners turns the same triangle the other way, so every
        // side changes sign and the answer must not.
        EXPECT_EQ(inTriangle2D(c.px, c.py, 0, 10, 10, 0, 0, 0), c.inside);
    }
    // The side is 1 to the left when looking from the first point to the second: 10 * 1 - 0 * 5 is
    // positive. The line has no ends, so x = 20 still gives 0.
    EXPECT_EQ(sideOfLine(0, 0, 10, 0, 5, 1), 1);
    EXPECT_EQ(sideOfLine(0, 0, 10, 0, 5, -1), -1);
    EXPECT_EQ(sideOfLine(0, 0, 10, 0, 20, 0), 0);
}

TEST_F(SpaceGeometry, PointInTriangleInSpace)
{
    const XYZType t1{0, 0, 0}, t2{10, 0, 0}, t3{0, 10, 0};
    EXPECT_DOUBLE_EQ(triArea3D(t1, t2, t3), 50);
    EXPECT_TRUE(inTriangle3D({2, 2, 0}, t1, t2, t3));
    EXPECT_TRUE(inTriangle3D({2, 2, 0.05}, t1, t2, t3));   // a little off the plane
    EXPECT_FALSE(inTriangle3D({2, 2, 1.0}, t1, t2, t3));
    EXPECT_FALSE(inTriangle3D({6, 6, 0}, t1, t2, t3));
    // The third corner lies on the line through t1 and t2; such a triangle contains nothing.
    EXPECT_FALSE(inTriangle3D({1, 1, 0}, t1, t2, {20, 0, 0}));  // no area
    EXPECT_EQ(triArea3D(t1, t2, {20, 0, 0}), 0.0);
}

TEST_F(SpaceGeometry, Determinants)
{
    // The second argument picks the leading square block: size 2 gives 2 * 3 - 0 * 1 = 6, size 3
    // gives 20 - 2 = 18. Along the last row, size 4 gives 2 * -1 + 1 * 8 + 4 * 18 = 78.
    const double m[4][4] = {{2, 0, 1, 3}, {1, 3, 2, 1}, {1, 1, 4, 0}, {0, 2, 1, 4}};
    EXPECT_DOUBLE_EQ(determinant(m, 1), 2);
    EXPECT_DOUBLE_EQ(determinant(m, 2), 6);
    EXPECT_DOUBLE_EQ(determinant(m, 3), 2 * (12 - 2) - 0 + 1 * (1 - 3));
    EXPECT_DOUBLE_EQ(determinant(m, 4), 78);
}

TEST_F(SpaceGeometry, PerpendicularFootAndClosestPoints)
{
    XYZType foot;
    // The foot lies at the fraction (3 * 10) / (10 * 10) = 0.3 of the way along the line, hence x
    // = 3.
    perpFoot3D({0, 0, 0}, {10, 0, 0}, {3, 4, 5}, foot);
    expectPoint(foot, 3, 0, 0);

    // Skew lines: the x axis and a line parallel to y at height 5, x = 2.
    XYZType on1, on2;
    // The lines run on past the points that define them: x = 2 lies beyond the first line's second
    // point at x = 1.
    ASSERT_TRUE(closestPoints3D({0, 0, 0}, {1, 0, 0}, {2, -1, 5}, {2, 1, 5}, on1, on2));
    expectPoint(on1, 2, 0, 0);
    expectPoint(on2, 2, 0, 5);

    // Neither refusal below may touch on1, which the last check of this test confirms.
    on1 = {7, 7, 7};
    EXPECT_FALSE(closestPoints3D({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 1, 0}, on1, on2));  // parallel
    EXPECT_FALSE(closestPoints3D({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {5, 1, 3}, on1, on2));  // one point
    expectPoint(on1, 7, 7, 7);
}

TEST_F(SpaceGeometry, PlanesThroughThreePoints)
{
    // The plane z = 2 + x.
    const XYZType p1{0, 0, 2}, p2{1, 0, 3}, p3{0, 1, 2};
    double nx, ny, nz, w;
    planeCoeffs(p1, p2, p3, nx, ny, nz, w);
    // The fourth point did not define the plane but lies on it, as 7 = 2 + 5. Only the equation is
    // checked, so the length and direction of the normal stay free.
    for (const XYZType &p : {p1, p2, p3, XYZType{5, 7, 7}})
        EXPECT_NEAR(nx * p.x + ny * p.y + nz * p.z + w, 0.0, 1e-12);

    XYZType hit{9, 9, 9};
    // Starts as true so that the first call has to clear it; the second call then has to set it
    // again.
    bool parallel = true;
    // The vertical line through (1, 1) meets z = 2 + 1 = 3, well below both points given: it is
    // treated as endless.
    linePlaneIntersect(p1, p2, p3, {1, 1, 10}, {1, 1, 11}, hit, parallel);
    EXPECT_FALSE(parallel);
    expectPoint(hit, 1, 1, 3);
    hit = {9, 9, 9};
    // The plane's height does not depend on y, so a line along y never crosses it, and hit must
    // keep its 9s.
    linePlaneIntersect(p1, p2, p3, {0, 0, 10}, {0, 5, 10}, hit, parallel);
    EXPECT_TRUE(parallel);
    expectPoint(hit, 9, 9, 9);

    // Projection of (0, 0, 4) on the plane of z = 2 + x: half way along its
    // normal (-1, 0, 1)/√2.
    XYZType onPlane;
    // The value returned is the point's z less the foot's z, here 4 - 3 = 1, not the distance,
    // which is √2. It is signed: the point below the plane z = 0 gives -2.
    const double dz = projectToPlane(p1, p2, p3, {0, 0, 4}, onPlane);
    expectPoint(onPlane, 1, 0, 3);
    EXPECT_NEAR(dz, 1.0, 1e-12);
    EXPECT_NEAR(projectToPlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, 4, -2}, onPlane), -2.0, 1e-12);
    expectPoint(onPlane, 3, 4, 0);
}

TEST_F(SpaceGeometry, ClippingATriangleAtAPlane)
{
    // The plane x = 1, normal (1, 0, 0): the part with x <= 1 stays.
    const XYZType n{1, 0, 0}, p0{1, 0, 0};
    struct Case {
        const char *what;
        XYZType in[3];
        int result;
        XYZType out[4];
    };
    // A corner in the plane counts as behind when the others are behind, yet a triangle wholly in
    // the plane is dropped. Cut corners are replaced in their own slots, which keeps the turning
    // order: with corner 1 in front, slots 1 and 2 take the new points and old corner 2 moves to
    // slot 3. The edge from (0, 2) to (3, 0) reaches x = 1 at y = 2 - 2/3 = 4/3. Results other
    // than a cut leave the corners as they were.
    const Case cases[] = {
        {"all in front", {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}}, clipNothingKept, {{2, 0, 0}, {3, 0, 0}, {2, 1, 0}, {}}},
        {"in the plane", {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}}, clipNothingKept, {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {}}},
        {"all behind", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, clipTriangleKept, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {}}},
        {"corner 0 in front", {{3, 0, 0}, {0, 0, 0}, {0, 2, 0}}, clipQuadKept,
         {{1, 0, 0}, {0, 0, 0}, {0, 2, 0}, {1, 4.0 / 3.0, 0}}},
        {"corner 1 in front", {{0, 0, 0}, {3, 0, 0}, {0, 2, 0}}, clipQuadKept,
         {{0, 0, 0}, {1, 0, 0}, {1, 4.0 / 3.0, 0}, {0, 2, 0}}},
        {"corner 2 in front", {{0, 0, 0}, {0, 2, 0}, {3, 0, 0}}, clipQuadKept,
         {{0, 0, 0}, {0, 2, 0}, {1, 4.0 / 3.0, 0}, {1, 0, 0}}},
        {"corner 0 behind", {{-1, 0, 0}, {3, 0, 0}, {3, 4, 0}}, clipTriangleKept,
         {{-1, 0, 0}, {1, 0, 0}, {1, 2, 0}, {}}},
        {"corner 1 behind", {{3, 0, 0}, {-1, 0, 0}, {3, 4, 0}}, clipTriangleKept,
         {{1, 0, 0}, {-1, 0, 0}, {1, 2, 0}, {}}},
        {"corner 2 behind", {{3, 0, 0}, {3, 4, 0}, {-1, 0, 0}}, clipTriangleKept,
         {{1, 0, 0}, {1, 2, 0}, {-1, 0, 0}, {}}},
        {"corner in the plane, others both sides", {{1, 5, 0}, {3, 0, 0}, {-1, 0, 0}}, clipUndecided,
         {{1, 5, 0}, {3, 0, 0}, {-1, 0, 0}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The clipping works in place and a quadrilateral needs the fourth slot, so the array must
        // hold four points although three go in.
        XYZType t[4] = {c.in[0], c.in[1], c.in[2], {}};
        EXPECT_EQ(clipTrianglePlane(t, n, p0), c.result);
        const int corners = c.result == clipQuadKept ? 4 : 3;
        for (int i = 0; i < corners; ++i) {
            SCOPED_TRACE(i);
            expectPoint(t[i], c.out[i].x, c.out[i].y, c.out[i].z);
        }
    }
}

// Four points on a sphere of known centre and radius, near the origin and
// at a survey's eastings and northings: the centre and radius come back.
TEST_F(SpaceGeometry, SphereThroughFourPointsNearTheOriginAndAtSurveyCoordinates)
{
    // Squared, a northing of 6 154 321 is about 3.8e13, where doubles lie some 0.008 apart, more
    // than the square of a 0.05 m radius. The small survey spheres therefore show whether the
    // arithmetic keeps clear of such squares.
    const struct {
        const char *what;
        XYZType centre;
        double radius;
    } spheres[] = {
        {"near the origin", {1, 2, 3}, 5},
        {"near the origin, small", {1, 2, 3}, 0.5},
        {"survey, 10 m", {612345, 6154321, 50}, 10},
        {"survey, 0.5 m", {612345.125, 6154321.75, 50}, 0.5},
        {"survey, 0.05 m", {899999.5, 6399999.5, -12}, 0.05},
    };
    // Unit directions from the centre, no three with the centre on one plane
    // with the fourth.
    const XYZType directions[4] = {{1, 0, 0}, {0, 0.6, 0.8}, {-0.48, 0.64, -0.6}, {0, -1, 0}};
    for (const auto &s : spheres) {
        SCOPED_TRACE(s.what);
        XYZType on[4];
        // The directions have length 1 (for the third, 0.2304 + 0.4096 + 0.36), so each point lies
        // at the radius from the centre.
        for (int i = 0; i < 4; ++i)
            on[i] = {s.centre.x + s.radius * directions[i].x, s.centre.y + s.radius * directions[i].y,
                     s.centre.z + s.radius * directions[i].z};
        XYZType centre;
        double radius = 0;
        ASSERT_TRUE(sphere4Pkt(on[0], on[1], on[2], on[3], centre, radius));
        // The points themselves carry the rounding of their coordinates
        // (some 1e-9 at a northing of 6 400 000).
        expectPoint(centre, s.centre.x, s.centre.y, s.centre.z, 1e-6);
        EXPECT_NEAR(radius, s.radius, 1e-6);
    }
}

// Four points on one plane define no sphere, wherever they lie: centre and
// radius stay as they were. Points a thousandth of their spread off the
// plane still do.
TEST_F(SpaceGeometry, SphereOfFourPointsOnOnePlaneIsRefused)
{
    // The offset counts against the spread of the points: 0.01 over 10 m is a thousandth and
    // defines a sphere, while 1e-12 over 0.5 m is far below the rounding of the eastings and
    // northings.
    const struct {
        const char *what;
        XYZType origin;
        double size;
        double off;  // the fourth point's distance from the plane
        bool sphere;
    } cases[] = {
        {"near the origin", {0, 0, 0}, 1, 0, false},
        {"survey, 10 m", {612345, 6154321, 50}, 10, 0, false},
        {"survey, 0.5 m", {612345.3, 6154321.7, 50}, 0.5, 0, false},
        {"survey, 0.5 m, a hair off", {612345.3, 6154321.7, 50}, 0.5, 1e-12, false},
        {"survey, 10 m, a centimetre off", {612345, 6154321, 50}, 10, 0.01, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const XYZType o = c.origin;
        const double d = c.size;
        // A tilted plane z = o.z + 0.3 (x - o.x) - 0.2 (y - o.y).
        const auto onPlane = [&o](double dx, double dy, double up) {
            // For d = 10 the fourth point stands 3 - 1.4 = 1.6 above o.z, plus up, which is added
            // along z.
            return XYZType{o.x + dx, o.y + dy, o.z + 0.3 * dx - 0.2 * dy + up};
        };
        XYZType centre{9, 9, 9};
        double radius = 9;
        EXPECT_EQ(sphere4Pkt(onPlane(0, 0, 0), onPlane(d, 0, 0), onPlane(0, d, 0), onPlane(d, 0.7 * d, c.off), centre,
                             radius),
                  c.sphere);
        if (!c.sphere) {
            expectPoint(centre, 9, 9, 9);
            EXPECT_EQ(radius, 9);
        }
    }
}

TEST_F(SpaceGeometry, RotationAboutAnAxis)
{
    XYZType r;
    // Positive angles turn by the right-hand rule: about z, x goes to y; about x, y goes to z.
    rotateAroundAxis(r, {1, 0, 0}, pi / 2, {0, 0, 1});
    expectPoint(r, 0, 1, 0);
    rotateAroundAxis(r, {0, 1, 0}, pi / 2, {1, 0, 0});
    expectPoint(r, 0, 0, 1);
    // A third of a turn about the diagonal carries x to y.
    const double k = 1 / std::sqrt(3.0);
    // With k = 1/√3 the axis has length 1, like the axes above.
    rotateAroundAxis(r, {1, 0, 0}, 2 * pi / 3, {k, k, k});
    expectPoint(r, 0, 1, 0);
}

TEST_F(SpaceGeometry, PointOnACircleAroundALine)
{
    // Around the x axis: angle 0 lies horizontal, a quarter turn vertical.
    XYZType r;
    circlePoint3D(r, {0, 0, 0}, {10, 0, 0}, 0, 2);
    // Which side of the line angle 0 falls on is left open, hence the absolute value.
    EXPECT_NEAR(std::fabs(r.y), 2, 1e-12);
    EXPECT_NEAR(r.x, 0, 1e-12);
    EXPECT_NEAR(r.z, 0, 1e-12);
    circlePoint3D(r, {0, 0, 0}, {10, 0, 0}, pi / 2, 2);
    EXPECT_NEAR(std::fabs(r.z), 2, 1e-12);
    EXPECT_NEAR(r.y, 0, 1e-12);
    // Every angle keeps the radius and right angles to a slanted line.
    const XYZType d{3, 4, 5};
    // The result is an offset from the line, not a position: its own length is the radius although
    // the line starts at (1, 1, 1). The direction d is (4, 5, 6) - (1, 1, 1).
    for (double angle = 0; angle < 2 * pi; angle += 0.7) {
        circlePoint3D(r, {1, 1, 1}, {4, 5, 6}, angle, 1.5);
        EXPECT_NEAR(vecLength(r), 1.5, 1e-12);
        EXPECT_NEAR(vecDot(r, d), 0, 1e-12);
    }
    // A vertical line has no single horizontal direction square to it from which to count the
    // angle; the answer is a zero offset, overwriting the one left by the loop.
    circlePoint3D(r, {1, 1, 1}, {1, 1, 6}, 0.3, 1.5);  // vertical
    expectPoint(r, 0, 0, 0);
}

TEST_F(SpaceGeometry, Trilateration)
{
    const XYZType p1{0, 0, 0}, p2{10, 0, 0}, p3{0, 10, 0};
    const XYZType target{3, 4, 5};
    const auto dist = [](const XYZType &a, const XYZType &b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
    };
    XYZType r1, r2;
    // The three centres lie in z = 0, so the target and its mirror image fit the distances equally
    // well; the one at positive z comes first here.
    ASSERT_EQ(trilaterate3D(r1, r2, p1, p2, p3, dist(target, p1), dist(target, p2), dist(target, p3), 1e-9),
              trilaterateOk);
    expectPoint(r1, 3, 4, 5, 1e-9);
    expectPoint(r2, 3, 4, -5, 1e-9);

    // Three points on one line and consistent distances: the point twice.
    ASSERT_EQ(trilaterate3D(r1, r2, p1, {10, 0, 0}, {20, 0, 0}, 4, 6, 16, 1e-9), trilaterateOk);
    expectPoint(r1, 4, 0, 0);
    expectPoint(r2, 4, 0, 0);
    // Distances 4, 14 and 24 fit only x = -4, on the far side of p1: the second and third
    // distances settle the sign.
    ASSERT_EQ(trilaterate3D(r1, r2, p1, {10, 0, 0}, {20, 0, 0}, 4, 14, 24, 1e-9), trilaterateOk);
    expectPoint(r1, -4, 0, 0);

    r1 = {7, 7, 7};
    // Distances 4 and 16 still agree on x = 4, but the middle point would need 6, not 5.
    EXPECT_EQ(trilaterate3D(r1, r2, p1, {10, 0, 0}, {20, 0, 0}, 4, 5, 16, 1e-9), trilaterateNoPoint);
    // Spheres of radius 1 around centres 10 apart cannot touch.
    EXPECT_EQ(trilaterate3D(r1, r2, p1, p2, p3, 1, 1, 1, 1e-9), trilaterateNoMeet);
    EXPECT_EQ(trilaterate3D(r1, r2, p1, p1, p3, 1, 1, 1, 1e-9), trilaterateCoincide);
    expectPoint(r1, 7, 7, 7);
}

}  // namespace
