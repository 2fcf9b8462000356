// The solids' faces against their tables (box, pyramid, sphere, spiral,
// cylinder), the convex hull and its volume against exact cases and a
// brute-force sum of tetrahedra, and ear clipping against the outline's
// own area and an inside test of the test's own.

#include "calc/convexhull.h"
#include "calc/earclipping.h"
#include "calc/solids.h"

#include "support/guilayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <string>

namespace {

using SolidsGeometry = qeltest::GuiLayerTest;
using HullGeometry = qeltest::GuiLayerTest;
using EarClippingGeometry = qeltest::GuiLayerTest;

void expectSolidsCorner(const XYZType &got, double x, double y, double z, const char *label)
{
    EXPECT_NEAR(got.x, x, 1e-9) << label;
    EXPECT_NEAR(got.y, y, 1e-9) << label;
    EXPECT_NEAR(got.z, z, 1e-9) << label;
}

TEST_F(SolidsGeometry, BoxAndPyramidFollowTheirFaceTables)
{
    const XYZType p{100, 200, 10};
    const std::vector<SolidFace> box = boxFaces(p, 3, 4, 2);
    ASSERT_EQ(box.size(), 6u);
    // (offsets of the table) bottom, top, x = 0, x = dx, y = dy, y = 0
    const double table[6][4][3] = {{{3, 0, 0}, {0, 0, 0}, {0, 4, 0}, {3, 4, 0}},
                                   {{0, 0, 2}, {3, 0, 2}, {3, 4, 2}, {0, 4, 2}},
                                   {{0, 0, 0}, {0, 4, 0}, {0, 4, 2}, {0, 0, 2}},
                                   {{3, 4, 0}, {3, 0, 0}, {3, 0, 2}, {3, 4, 2}},
                                   {{0, 4, 0}, {3, 4, 0}, {3, 4, 2}, {0, 4, 2}},
                                   {{3, 0, 0}, {0, 0, 0}, {0, 0, 2}, {3, 0, 2}}};
    for (int f = 0; f < 6; ++f) {
        ASSERT_EQ(box[f].size(), 4u);
        for (int c = 0; c < 4; ++c)
            expectSolidsCorner(box[f][c], 100 + table[f][c][0], 200 + table[f][c][1], 10 + table[f][c][2], "box");
    }
    EXPECT_EQ(boxFaces(p, 3, 4, 0).size(), 1u) << "a flat box is its bottom";
    EXPECT_EQ(boxFaces(p, 3, 4, 0, true).size(), 6u) << "the box by three points is always six faces";
    // Negative extents mirror the box about p.
    expectSolidsCorner(boxFaces(p, -3, 4, 2)[0][0], 97, 200, 10, "mirrored");

    const std::vector<SolidFace> pyramid = pyramidFaces(p, 4, 6, 5);
    ASSERT_EQ(pyramid.size(), 5u);
    EXPECT_EQ(pyramid[0].size(), 4u);
    for (int f = 1; f < 5; ++f) {
        ASSERT_EQ(pyramid[f].size(), 3u);
        expectSolidsCorner(pyramid[f][2], 102, 203, 15, "apex");
    }
    expectSolidsCorner(pyramid[1][0], 100, 200, 10, "first triangle");
    expectSolidsCorner(pyramid[1][1], 100, 206, 10, "first triangle");
    EXPECT_EQ(pyramidFaces(p, 4, 6, 0).size(), 5u) << "a flat pyramid keeps its five faces";
}

TEST_F(SolidsGeometry, SphereHas648TrianglesOnItsSurface)
{
    const XYZType c{500000.25, 6100000.5, 42};
    const std::vector<SolidFace> sphere = sphereFaces(c, 10);
    ASSERT_EQ(sphere.size(), 648u);
    double lowest = 1e300, highest = -1e300;
    for (const SolidFace &f : sphere) {
        ASSERT_EQ(f.size(), 3u);
        for (const XYZType &v : f) {
            EXPECT_NEAR(std::sqrt((v.x - c.x) * (v.x - c.x) + (v.y - c.y) * (v.y - c.y) + (v.z - c.z) * (v.z - c.z)),
                        10.0, 1e-6);
            lowest = std::min(lowest, v.z);
            highest = std::max(highest, v.z);
        }
    }
    EXPECT_NEAR(lowest, 32.0, 1e-9);
    EXPECT_NEAR(highest, 52.0, 1e-9);
    // First band, first sector: S(0,-9), S(1,-9), S(0,-8).
    expectSolidsCorner(sphere[0][2], c.x + 10 * std::cos(80 * std::numbers::pi / 180), c.y,
                       c.z - 10 * std::sin(80 * std::numbers::pi / 180), "S(0,-8)");
}

// 35 steps of 10 degrees a turn: two turns are 71 points, the last at 700
// degrees and at the full height.
TEST_F(SolidsGeometry, SpiralHas35StepsATurn)
{
    struct Case {
        int turns;
        bool conical;
        int points;
        double lastDegrees;
    } cases[] = {{1, false, 36, 350}, {2, false, 71, 700}, {3, true, 106, 1050}};
    for (const XYZType c : {XYZType{10, 20, 5}, XYZType{612345.5, 6154321.25, 5}}) {
        for (const Case &k : cases) {
            SCOPED_TRACE(k.turns);
            const std::vector<XYZType> points = spiralPoints(c, 4, 7, k.turns, k.conical);
            ASSERT_EQ(int(points.size()), k.points);
            const int steps = k.points - 1;
            for (int i = 0; i <= steps; ++i) {
                const double a = 10.0 * i * std::numbers::pi / 180, r = k.conical ? 4.0 * i / steps : 4.0;
                expectSolidsCorner(points[i], c.x + r * std::cos(a), c.y + r * std::sin(a), 5 + 7.0 * i / steps,
                                   "spiral");
            }
            const double last = k.lastDegrees * std::numbers::pi / 180, r = 4.0;
            expectSolidsCorner(points.back(), c.x + r * std::cos(last), c.y + r * std::sin(last), 12, "the last point");
            if (k.conical)
                expectSolidsCorner(points.front(), c.x, c.y, 5, "a cone starts at the centre");
        }
    }
    EXPECT_TRUE(spiralPoints({10, 20, 5}, 4, 7, 0, false).empty());
}

// A thin cylinder (5 cm) about a 5 m axis, near the origin and at a
// survey's eastings and northings: every corner of its sides lies 5 cm
// from the axis, at its first or its last point along it.
TEST_F(SolidsGeometry, CylinderNearTheOriginAndAtSurveyCoordinates)
{
    for (const XYZType o : {XYZType{0, 0, 10}, XYZType{612345.37, 6154321.61, 10}, XYZType{899999.13, 6399999.87, 10}}) {
        SCOPED_TRACE(std::to_string(o.x) + ", " + std::to_string(o.y));
        const XYZType p2{o.x + 3, o.y + 4, o.z};
        CylinderSettings settings;
        settings.r1 = settings.r2 = 0.05;
        settings.steps = 8;
        const std::vector<SolidFace> faces = cylinderFaces(o, p2, settings);
        ASSERT_EQ(faces.size(), 8u);
        for (const SolidFace &f : faces) {
            for (const XYZType &v : f) {
                // Along the unit axis (0.6, 0.8, 0), and across it.
                const double dx = v.x - o.x, dy = v.y - o.y, dz = v.z - o.z;
                const double along = 0.6 * dx + 0.8 * dy;
                const double across = std::sqrt(std::pow(dx - 0.6 * along, 2) + std::pow(dy - 0.8 * along, 2) + dz * dz);
                EXPECT_NEAR(across, 0.05, 1e-7);
                EXPECT_TRUE(std::abs(along) < 1e-7 || std::abs(along - 5) < 1e-7) << along;
            }
        }
    }
}

TEST_F(SolidsGeometry, CylinderAndConeFaces)
{
    const XYZType p1{0, 0, 0}, p2{10, 0, 0};
    CylinderSettings settings;
    settings.r1 = settings.r2 = 1;
    settings.steps = 4;
    settings.bottom = settings.top = true;
    const std::vector<SolidFace> faces = cylinderFaces(p1, p2, settings);
    // Per step: side quad, bottom triangle, top triangle.
    ASSERT_EQ(faces.size(), 12u);
    int quads = 0, bottoms = 0, tops = 0;
    for (const SolidFace &f : faces) {
        if (f.size() == 4)
            ++quads;
        else if (f.back().x == 0)
            ++bottoms;
        else
            ++tops;
        for (const XYZType &v : f) {
            const double r = std::hypot(v.y, v.z);
            EXPECT_TRUE(std::abs(r - 1) < 1e-9 || r < 1e-9) << r;
        }
    }
    EXPECT_EQ(quads, 4);
    EXPECT_EQ(bottoms, 4);
    EXPECT_EQ(tops, 4);
    // Angle 0 lies horizontal.
    expectSolidsCorner(faces[0][3], 0, -1, 0, "first corner");

    settings.r2 = 0;
    const std::vector<SolidFace> cone = cylinderFaces(p1, p2, settings);
    ASSERT_EQ(cone.size(), 8u) << "a cone has no top";
    EXPECT_EQ(cone[0].size(), 3u);
    // A vertical axis still has a circle.
    settings.r2 = 2;
    settings.bottom = settings.top = false;
    const std::vector<SolidFace> upright = cylinderFaces({0, 0, 0}, {0, 0, 5}, settings);
    ASSERT_EQ(upright.size(), 4u);
    expectSolidsCorner(upright[0][1], 0, 2, 5, "vertical axis, step 1");
    EXPECT_TRUE(cylinderFaces(p1, p1, settings).empty());
}

TEST_F(SolidsGeometry, RandomPointsFillTheBoxOfThePicks)
{
    std::mt19937_64 random(7);
    const std::vector<XYZType> points = randomPointsInBox({10, 5, 3}, {2, 8, 1}, {4, 6, 9}, 500, random);
    ASSERT_EQ(points.size(), 500u);
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const XYZType &p : points) {
        EXPECT_TRUE(p.x >= 2 && p.x < 10 && p.y >= 5 && p.y < 8 && p.z >= 1 && p.z < 9);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    EXPECT_LT(minX, 2.2);
    EXPECT_GT(maxX, 9.8);
    EXPECT_LT(minZ, 1.2);
    EXPECT_GT(maxZ, 8.8);
}

TEST_F(HullGeometry, BoxCornersGiveTwelveTrianglesAndTheVolume)
{
    std::vector<XYZType> box;
    for (int i = 0; i < 8; ++i)
        box.push_back({712345.0 + (i & 1) * 3, 6181234.0 + ((i >> 1) & 1) * 4, 20.0 + ((i >> 2) & 1) * 5});
    // Inner points and a point on a face are not hull corners.
    box.push_back({712346.5, 6181236, 22});
    box.push_back({712345.0, 6181236, 22});
    const ConvexHull hull = convexHull3D(box);
    ASSERT_EQ(hull.shape, HullShape::Solid);
    EXPECT_EQ(hull.faces.size(), 12u);
    EXPECT_NEAR(hull.volume, 60.0, 1e-6);
    for (const auto &f : hull.faces)
        for (int i : f)
            EXPECT_LT(i, 8);
}

TEST_F(HullGeometry, RandomHullVolumeEqualsTheTetrahedraOfItsCentre)
{
    std::mt19937_64 random(11);
    // Positions on a grid of 0.25, so that the hundredths the hull works in
    // are exact and every point must lie inside or on it.
    std::uniform_int_distribution<int> d(-200, 200);
    std::vector<XYZType> points;
    for (int i = 0; i < 2000; ++i)
        points.push_back({600000 + d(random) * 0.25, 6200000 + d(random) * 0.25, 30 + d(random) * 0.125});
    const ConvexHull hull = convexHull3D(points);
    ASSERT_EQ(hull.shape, HullShape::Solid);
    // Brute force: every point lies on the inner side of every face, and the volume is the sum of the tetrahedra from the
    // mean to each face.
    XYZType m{};
    for (const XYZType &p : points) {
        m.x += p.x / points.size();
        m.y += p.y / points.size();
        m.z += p.z / points.size();
    }
    double volume = 0;
    std::set<std::pair<int, int>> edges;
    for (const auto &f : hull.faces) {
        const XYZType &a = points[f[0]], &b = points[f[1]], &c = points[f[2]];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        for (const XYZType &p : points)
            ASSERT_LE(((p.x - a.x) * nx + (p.y - a.y) * ny + (p.z - a.z) * nz) / length, 1e-6);
        volume += -((m.x - a.x) * nx + (m.y - a.y) * ny + (m.z - a.z) * nz) / 6;
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(edges.insert({f[k], f[(k + 1) % 3]}).second) << "each directed edge once";
    }
    for (const auto &[from, to] : edges)
        EXPECT_TRUE(edges.count({to, from})) << "closed surface";
    EXPECT_NEAR(hull.volume, volume, 1e-6 * volume);
    EXPECT_GT(hull.volume, 0.0);
}

TEST_F(HullGeometry, ALatticeFullOfCoplanarPointsGivesItsBox)
{
    // 125 points of a 5 x 5 x 5 lattice, shuffled: faces full of coplanar
    // and collinear points; the hull is the box of 4 x 4 x 4 m and every
    // point lies inside or on it.
    std::vector<XYZType> lattice;
    for (int i = 0; i < 125; ++i)
        lattice.push_back({712000.0 + i % 5, 6181000.0 + (i / 5) % 5, 10.0 + i / 25});
    std::shuffle(lattice.begin(), lattice.end(), std::mt19937_64(3));
    const ConvexHull hull = convexHull3D(lattice);
    ASSERT_EQ(hull.shape, HullShape::Solid);
    EXPECT_NEAR(hull.volume, 64.0, 1e-9);
    for (const auto &f : hull.faces) {
        const XYZType &a = lattice[f[0]], &b = lattice[f[1]], &c = lattice[f[2]];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        EXPECT_GT(nx * nx + ny * ny + nz * nz, 0.0) << "no flat triangle";
        for (const XYZType &p : lattice)
            ASSERT_LE((p.x - a.x) * nx + (p.y - a.y) * ny + (p.z - a.z) * nz, 1e-9);
    }
}

TEST_F(HullGeometry, FlatAndCollinearSetsHaveNoSolid)
{
    const std::vector<XYZType> flat{{0, 0, 1}, {4, 0, 1}, {0, 3, 1}, {4, 3, 1}, {2, 2, 1}};
    EXPECT_EQ(convexHull3D(flat).shape, HullShape::Flat);
    const std::vector<XYZType> line{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    EXPECT_EQ(convexHull3D(line).shape, HullShape::Collinear);
    // Points closer than 0.01 are one point.
    const std::vector<XYZType> same{{0, 0, 0}, {0.001, 0, 0}, {0, 0.002, 0}, {0, 0, 0.003}};
    EXPECT_EQ(convexHull3D(same).shape, HullShape::Collinear);
}

// Twice the signed area of a polygon.
double earTwiceArea(const std::vector<XYZType> &ring)
{
    double s = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const XYZType &a = ring[i], &b = ring[(i + 1) % ring.size()];
        s += (a.x - ring[0].x) * (b.y - ring[0].y) - (b.x - ring[0].x) * (a.y - ring[0].y);
    }
    return s;
}

// Point in polygon by crossings (the test's own), for a point strictly inside.
bool earInside(const std::vector<XYZType> &ring, double x, double y)
{
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const XYZType &a = ring[i], &b = ring[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

void expectEarClippingCovers(const std::vector<XYZType> &ring, const char *label)
{
    const EarClipping clipped = clipEars(ring);
    EXPECT_TRUE(clipped.complete) << label;
    EXPECT_EQ(clipped.triangles.size(), ring.size() - 2) << label;
    double total = 0;
    for (const auto &t : clipped.triangles) {
        const std::vector<XYZType> tri{ring[t[0]], ring[t[1]], ring[t[2]]};
        const double twice = earTwiceArea(tri);
        EXPECT_GT(twice, 0) << label << ": counter-clockwise, not flat";
        total += twice;
        const double cx = (tri[0].x + tri[1].x + tri[2].x) / 3, cy = (tri[0].y + tri[1].y + tri[2].y) / 3;
        EXPECT_TRUE(earInside(ring, cx, cy)) << label << ": triangle inside";
    }
    EXPECT_NEAR(total, std::abs(earTwiceArea(ring)), 1e-9 * std::abs(earTwiceArea(ring))) << label;
}

TEST_F(EarClippingGeometry, OutlinesAreCutWholeIntoInsideTriangles)
{
    // A convex square, clockwise and counter-clockwise.
    const std::vector<XYZType> square{{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}};
    expectEarClippingCovers(square, "square");
    expectEarClippingCovers({square.rbegin(), square.rend()}, "clockwise square");
    // An L and a comb with reflex corners, far out in UTM with centimetre
    // detail.
    std::vector<XYZType> l{{0, 0, 0}, {6, 0, 0}, {6, 2, 0}, {2, 2, 0}, {2, 5, 0}, {0, 5, 0}};
    for (XYZType &p : l) {
        p.x = 712345.67 + p.x * 0.01;
        p.y = 6181234.56 + p.y * 0.01;
    }
    expectEarClippingCovers(l, "small L far out");
    std::vector<XYZType> comb{{0, 0, 0}};
    for (int k = 0; k < 40; ++k) {
        comb.push_back({k * 2.0 + 1, 0.0, 0});
        comb.push_back({k * 2.0 + 1.5, 5.0, 0});
        comb.push_back({k * 2.0 + 2, 0.0, 0});
    }
    comb.push_back({81, 0, 0});
    comb.push_back({81, -3, 0});
    comb.push_back({0, -3, 0});
    expectEarClippingCovers(comb, "comb");
    // A star of 1200 corners: more than the old pass limit, cut whole.
    std::vector<XYZType> star;
    for (int k = 0; k < 1200; ++k) {
        const double a = 2 * std::numbers::pi * k / 1200, r = (k % 2) ? 500 : 800;
        star.push_back({550000 + r * std::cos(a), 6300000 + r * std::sin(a), 0});
    }
    expectEarClippingCovers(star, "star");
}

TEST_F(EarClippingGeometry, DegenerateOutlines)
{
    // A closing copy and repeated corners are passed over.
    const EarClipping closed = clipEars({{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 0, 0}});
    ASSERT_EQ(closed.triangles.size(), 1u);
    EXPECT_TRUE(closed.complete);
    // Two corners: nothing.
    EXPECT_TRUE(clipEars({{0, 0, 0}, {1, 1, 0}}).triangles.empty());
    // A bow tie crosses itself: not every corner is cut, and that is said.
    const EarClipping bow = clipEars({{0, 0, 0}, {4, 4, 0}, {4, 0, 0}, {0, 4, 0}, {2, 6, 0}, {-2, 6, 0}});
    EXPECT_FALSE(bow.complete);
}

}  // namespace
