// Constructions in space on lines and faces: planes, where a line meets a
// plane, the closest approach of two lines, feet on a plane, points in a
// face and the cut of a face by a plane, with known answers, also at
// survey coordinates of millions of metres.

#include "calc/intersect3d.h"

#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tolerance holds on each axis separately, so a point may lie up to about 1.7 times tol from
// the wanted one and still pass. The checks are EXPECTs, so one wrong coordinate does not hide the
// other two.
void expectXYZNear(const XYZType &p, const XYZType &want, double tol)
{
    EXPECT_NEAR(p.x, want.x, tol);
    EXPECT_NEAR(p.y, want.y, tol);
    EXPECT_NEAR(p.z, want.z, tol);
}

// The points shifted by (dx, dy): a local case moved to survey coordinates.
XYZType shiftedXYZ(const XYZType &p, double dx, double dy) { return {p.x + dx, p.y + dy, p.z}; }

// Half the length of the cross product of the two edges from t[0]. The result has no sign, so it
// doesn't show which way round the corners run, and a triangle with its corners on one line gives
// 0.
double triangleArea3D(const Triangle3D &t)
{
    const XYZType u{t[1].x - t[0].x, t[1].y - t[0].y, t[1].z - t[0].z};
    const XYZType v{t[2].x - t[0].x, t[2].y - t[0].y, t[2].z - t[0].z};
    const double cx = u.y * v.z - u.z * v.y, cy = u.z * v.x - u.x * v.z, cz = u.x * v.y - u.y * v.x;
    return 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
}

class Intersect3D : public qeltest::BaseLayerTest {};

TEST_F(Intersect3D, ThePlaneThroughThreePointsAndItsRefusals)
{
    const auto plane = planeThrough({0, 0, 5}, {10, 0, 5}, {0, 10, 5});
    ASSERT_TRUE(plane);
    expectXYZNear(plane->normal, {0, 0, 1}, 1e-15);  // (q - p) × (r - p), made unit
    // Swapping the last two points reverses the cross product: (0,10,0) × (10,0,0) is (0,0,-100),
    // so the normal points down. Code that picks a side by the normal depends on this order.
    const auto turned = planeThrough({0, 0, 5}, {0, 10, 5}, {10, 0, 5});
    ASSERT_TRUE(turned);
    expectXYZNear(turned->normal, {0, 0, -1}, 1e-15);

    EXPECT_FALSE(planeThrough({0, 0, 0}, {5, 5, 5}, {10, 10, 10}));          // one line
    EXPECT_FALSE(planeThrough({1, 2, 3}, {1, 2, 3}, {4, 5, 6}));             // two coincide
    // These whole numbers are exact in a double, so the three points lie exactly on one line here
    // too.
    EXPECT_FALSE(planeThrough({700000, 6200000, 10}, {700010, 6200010, 10},  // one line far out
                              {700020, 6200020, 10}));
}

TEST_F(Intersect3D, WhereALineMeetsAPlane)
{
    struct Case {
        const char *what;
        XYZType p, q, r;  // the plane
        XYZType l1, l2;   // the line
        bool meets;
        // Left empty where meets is false, and then never compared.
        XYZType want;
    } cases[] = {
        {"vertical line, level plane", {0, 0, 5}, {10, 0, 5}, {0, 10, 5}, {3, 4, 0}, {3, 4, 1}, true, {3, 4, 5}},
        {"slanted line beyond its points", {0, 0, 10}, {40, 0, 10}, {0, 60, 10}, {170, 100, 0}, {180, 100, 20},
         true, {175, 100, 10}},
        {"sloping plane x + z = 10", {10, 0, 0}, {10, 5, 0}, {0, 0, 10}, {0, 2, 0}, {1, 2, 0}, true, {10, 2, 0}},
        {"parallel line", {0, 0, 5}, {10, 0, 5}, {0, 10, 5}, {0, 0, 7}, {3, 8, 7}, false, {}},
        {"line within the plane", {0, 0, 5}, {10, 0, 5}, {0, 10, 5}, {0, 0, 5}, {3, 8, 5}, false, {}},
        {"line of one point", {0, 0, 5}, {10, 0, 5}, {0, 10, 5}, {1, 1, 1}, {1, 1, 1}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The shifted run moves x by 620000 and y by 6200000 and leaves z alone, so the same
        // answer must come out at both places. Doubles near 6200000 are about 1e-9 apart, which
        // leaves the 1e-6 tolerance some room for rounding.
        for (const double shift : {0.0, 6200000.0}) {
            SCOPED_TRACE(shift);
            const auto plane = planeThrough(shiftedXYZ(c.p, shift / 10, shift), shiftedXYZ(c.q, shift / 10, shift),
                                            shiftedXYZ(c.r, shift / 10, shift));
            ASSERT_TRUE(plane);
            const auto s = lineMeetsPlane(*plane, shiftedXYZ(c.l1, shift / 10, shift),
                                          shiftedXYZ(c.l2, shift / 10, shift));
            // This stops the whole test at the first case with the wrong outcome, so later cases
            // are not run. The traces name the case and the shift.
            ASSERT_EQ(s.has_value(), c.meets);
            if (s)
                expectXYZNear(*s, shiftedXYZ(c.want, shift / 10, shift), 1e-6);
        }
    }
}

TEST_F(Intersect3D, TheClosestApproachOfTwoLines)
{
    struct Case {
        const char *what;
        XYZType a1, a2, b1, b2;
        // False for parallel lines, even though they have a distance (10 in the case below), and
        // for a line given by one point twice. The three fields after it are then not read.
        bool found;
        XYZType onFirst, onSecond;
        double distance;
    } cases[] = {
        {"skew: the common perpendicular", {170, 80, 0}, {190, 80, 0}, {180, 70, 5}, {180, 90, 5}, true,
         {180, 80, 0}, {180, 80, 5}, 5},
        {"lines that meet", {170, 80, 0}, {190, 80, 0}, {180, 70, -5}, {180, 90, 5}, true, {180, 80, 0},
         {180, 80, 0}, 0},
        {"skew, slanted", {0, 0, 0}, {1, 1, 0}, {0, 2, 3}, {1, 1, 3}, true, {1, 1, 0}, {1, 1, 3}, 3},
        {"parallel", {170, 80, 0}, {190, 80, 0}, {170, 90, 0}, {150, 90, 0}, false, {}, {}, 0},
        {"one point", {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {5, 1, 0}, false, {}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const double shift : {0.0, 6200000.0}) {
            SCOPED_TRACE(shift);
            const auto k = closestApproach(shiftedXYZ(c.a1, shift / 10, shift), shiftedXYZ(c.a2, shift / 10, shift),
                                           shiftedXYZ(c.b1, shift / 10, shift), shiftedXYZ(c.b2, shift / 10, shift));
            ASSERT_EQ(k.has_value(), c.found);
            if (!k)
                continue;
            expectXYZNear(k->onFirst, shiftedXYZ(c.onFirst, shift / 10, shift), 1e-6);
            expectXYZNear(k->onSecond, shiftedXYZ(c.onSecond, shift / 10, shift), 1e-6);
            EXPECT_NEAR(k->distance, c.distance, 1e-6);
        }
    }
}

TEST_F(Intersect3D, TheFootOfAPointOnAPlane)
{
    const auto level = planeThrough({160, 70, 10}, {200, 70, 10}, {200, 130, 10});
    ASSERT_TRUE(level);
    // The foot lies at x = 250 while the plane's three points end at x = 200: the plane has no
    // edge, unlike a face.
    expectXYZNear(footOnPlane(*level, {250, 100, 20}), {250, 100, 10}, 1e-12);
    const auto sloping = planeThrough({10, 0, 0}, {10, 5, 0}, {0, 0, 10});  // x + z = 10
    ASSERT_TRUE(sloping);
    // The normal runs along (1, 0, 1), so the foot is (0 + t, 3, 0 + t) with 2t = 10, which gives
    // (5, 3, 5).
    expectXYZNear(footOnPlane(*sloping, {0, 3, 0}), {5, 3, 5}, 1e-12);
}

TEST_F(Intersect3D, APointInAFaceOfThreeOrFourCorners)
{
    const std::vector<XYZType> quad{{160, 70, 10}, {200, 70, 10}, {200, 130, 10}, {160, 130, 10}};
    // The diagonal from (160, 70) to (200, 130) parts the quad. At x = 190 it is at y = 115, so y
    // = 80 falls on the f2 side; at x = 175 it is at y = 92.5, so y = 100 falls on the f4 side.
    EXPECT_TRUE(insideFace({190, 80, 10}, quad));   // first triangle
    EXPECT_TRUE(insideFace({175, 100, 10}, quad));  // second triangle (f1, f3, f4)
    EXPECT_FALSE(insideFace({210, 100, 10}, quad));
    // Without the fourth corner only the first triangle is left, and the same point is outside it.
    EXPECT_FALSE(insideFace({175, 100, 10}, {quad[0], quad[1], quad[2]}));
    EXPECT_FALSE(insideFace({175, 100, 10}, {quad[0], quad[1]}));
}

TEST_F(Intersect3D, CuttingAFaceByAPlaneKeepsTheSideAwayFromTheNormal)
{
    const auto level5 = planeThrough({0, 0, 5}, {10, 0, 5}, {0, 10, 5});  // normal up
    ASSERT_TRUE(level5);
    struct Case {
        const char *what;
        std::vector<XYZType> face;
        std::size_t triangles;
        // Zero means that the area is not checked, not that it is zero.
        double area;
        double highest;
    } cases[] = {
        {"vertical quad crossed: a quad part and a triangle part",
         {{200, 60, 0}, {220, 60, 0}, {220, 60, 10}, {200, 60, 10}}, 3, 100, 5},
        {"triangle wholly below stays whole", {{0, 0, 0}, {4, 0, 1}, {0, 4, 2}}, 1, 0, 2},
        {"triangle wholly above stays whole", {{0, 0, 6}, {4, 0, 6}, {0, 4, 9}}, 1, 0, 9},
        {"a corner in the plane, the others on either side", {{0, 0, 5}, {10, 0, 0}, {10, 0, 10}}, 1, 0, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Triangle3D> parts = cutFaceByPlane(c.face, *level5);
        ASSERT_EQ(parts.size(), c.triangles);
        // The start value lies below any height in the cases, so the first corner replaces it.
        double area = 0, highest = -1e300;
        for (const Triangle3D &t : parts) {
            area += triangleArea3D(t);
            for (const XYZType &p : t)
                highest = std::max(highest, p.z);
        }
        // In the crossed quad, 20 wide and 10 high, the half below z = 5 is 100. The diagonal
        // splits it into 75, as two triangles, and 25, as one.
        if (c.area > 0) {
            EXPECT_NEAR(area, c.area, 1e-9);
        }
        // A highest point of 5 shows that nothing above the plane was kept, while 9 shows that a
        // face the plane doesn't cross comes back whole even on the normal's side.
        EXPECT_NEAR(highest, c.highest, 1e-9);
    }
    // The corner in the plane: the kept part is the corner, the corner
    // below and the crossing of the opposite edge.
    const auto split = cutFaceByPlane({{0, 0, 5}, {10, 0, 0}, {10, 0, 10}}, *level5);
    // Must hold before split[0] is read below, hence ASSERT. The checks that follow also fix the
    // order of the corners.
    ASSERT_EQ(split.size(), 1u);
    expectXYZNear(split[0][0], {0, 0, 5}, 1e-12);
    expectXYZNear(split[0][1], {10, 0, 0}, 1e-12);
    expectXYZNear(split[0][2], {10, 0, 5}, 1e-12);
    // Two corners make no face, so the result is an empty list.
    EXPECT_TRUE(cutFaceByPlane({{0, 0, 0}, {1, 0, 0}}, *level5).empty());
}

}  // namespace
