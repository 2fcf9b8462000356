#include "terrain/delaunay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>

namespace {

using Triangle = std::array<int, 3>;

struct Segment {
    TinVertex a, b;
};

double cross(const TinVertex &o, const TinVertex &a, const TinVertex &b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the two segments cross at a point inside both (touching at an
// end or along a line does not count). An end closer to the other line than
// a billionth of the lengths counts as on it: a vertex made where two break
// lines cross lies on both only as nearly as doubles allow.
bool crossProperly(const Segment &s, const Segment &t)
{
    const double tolerance = 1e-9 * std::hypot(s.b.x - s.a.x, s.b.y - s.a.y) * std::hypot(t.b.x - t.a.x, t.b.y - t.a.y);
    auto side = [tolerance](double d) { return d > tolerance ? 1 : d < -tolerance ? -1 : 0; };
    const int d1 = side(cross(s.a, s.b, t.a));
    const int d2 = side(cross(s.a, s.b, t.b));
    const int d3 = side(cross(t.a, t.b, s.a));
    const int d4 = side(cross(t.a, t.b, s.b));
    return d1 * d2 < 0 && d3 * d4 < 0;
}

// Whether d lies strictly inside the circle through the counter-clockwise
// triangle a, b, c, beyond a relative tolerance.
bool insideCircumcircle(const TinVertex &a, const TinVertex &b, const TinVertex &c, const TinVertex &d)
{
    const double ax = a.x - d.x, ay = a.y - d.y, bx = b.x - d.x, by = b.y - d.y, cx = c.x - d.x, cy = c.y - d.y;
    const double det = (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay)
                       + (cx * cx + cy * cy) * (ax * by - bx * ay);
    const double scale = (ax * ax + ay * ay + bx * bx + by * by + cx * cx + cy * cy);
    return det > 1e-9 * scale * scale;
}

double area(const TinModel &m, const Triangle &t)
{
    return cross(m.vertices[t[0]], m.vertices[t[1]], m.vertices[t[2]]) / 2.0;
}

double totalArea(const TinModel &m)
{
    double sum = 0.0;
    for (const Triangle &t : m.triangles)
        sum += area(m, t);
    return sum;
}

double polygonArea(const std::vector<TinVertex> &ring)
{
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        sum += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
    return std::abs(sum) / 2.0;
}

// The convex hull's area (monotone chain).
double hullArea(std::vector<TinVertex> points)
{
    std::sort(points.begin(), points.end(), [](const TinVertex &a, const TinVertex &b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<TinVertex> hull(2 * points.size());
    std::size_t k = 0;
    for (const TinVertex &p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k);
    return polygonArea(hull);
}

std::vector<TinVertex> randomPoints(int count, unsigned seed, double size = 100.0)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(0.0, size);
    std::vector<TinVertex> points;
    for (int i = 0; i < count; ++i)
        points.push_back({coordinate(random), coordinate(random), coordinate(random) / 10.0});
    return points;
}

TinBarrier barrier(std::initializer_list<TinVertex> vertices, bool closed)
{
    TinBarrier b;
    b.vertices = vertices;
    for (std::size_t i = 0; i < b.vertices.size(); ++i)
        b.gkods.push_back(i + 1 < b.vertices.size() ? 1 : closed ? 8 : 9);
    return b;
}

std::vector<Segment> edgesOf(const TinModel &m)
{
    std::set<std::pair<int, int>> seen;
    std::vector<Segment> edges;
    for (const Triangle &t : m.triangles)
        for (int i = 0; i < 3; ++i) {
            const int a = std::min(t[i], t[(i + 1) % 3]);
            const int b = std::max(t[i], t[(i + 1) % 3]);
            if (seen.insert({a, b}).second)
                edges.push_back({m.vertices[a], m.vertices[b]});
        }
    return edges;
}

// Consecutive vertices, and in a closed object (last code 8) each ring's
// edge from its end (code 6 or 8) back to its first vertex.
std::vector<Segment> barrierSegments(const std::vector<TinBarrier> &barriers)
{
    std::vector<Segment> segments;
    for (const TinBarrier &b : barriers) {
        for (std::size_t i = 0; i + 1 < b.vertices.size(); ++i)
            segments.push_back({b.vertices[i], b.vertices[i + 1]});
        if (b.gkods.empty() || b.gkods.back() != 8)
            continue;
        std::size_t first = 0;
        for (std::size_t i = 0; i < b.vertices.size(); ++i) {
            if (b.gkods[i] != 6 && b.gkods[i] != 8)
                continue;
            segments.push_back({b.vertices[i], b.vertices[first]});
            first = i + 1;
        }
    }
    return segments;
}

// Whether the segment p-q lies on one of the barrier segments.
bool onBarrier(const TinVertex &p, const TinVertex &q, const std::vector<Segment> &segments)
{
    auto onSegment = [](const TinVertex &v, const Segment &s) {
        const double length = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
        if (std::abs(cross(s.a, s.b, v)) > 1e-9 * length * length)
            return false;
        return std::min(s.a.x, s.b.x) - 1e-9 <= v.x && v.x <= std::max(s.a.x, s.b.x) + 1e-9
               && std::min(s.a.y, s.b.y) - 1e-9 <= v.y && v.y <= std::max(s.a.y, s.b.y) + 1e-9;
    };
    for (const Segment &s : segments)
        if (onSegment(p, s) && onSegment(q, s))
            return true;
    return false;
}

// The properties every model has: counter-clockwise triangles, no two
// sides crossing, no side crossing a barrier (when barriers are used), and
// each side that is no barrier locally Delaunay: the corner across it lies
// outside the circle of the triangle on this side.
void expectSoundModel(const TinModel &m, const std::vector<TinBarrier> &barriers, bool barriersUsed)
{
    for (const Triangle &t : m.triangles)
        EXPECT_GT(area(m, t), 0.0);
    const std::vector<Segment> edges = edgesOf(m);
    for (std::size_t i = 0; i < edges.size(); ++i)
        for (std::size_t j = i + 1; j < edges.size(); ++j)
            ASSERT_FALSE(crossProperly(edges[i], edges[j])) << "sides " << i << " and " << j << " cross";
    const std::vector<Segment> walls = barrierSegments(barriers);
    if (barriersUsed) {
        for (const Segment &e : edges)
            for (const Segment &w : walls)
                ASSERT_FALSE(crossProperly(e, w)) << "a side crosses a break line";
    }

    std::map<std::pair<int, int>, std::vector<std::pair<const Triangle *, int>>> sides;
    for (const Triangle &t : m.triangles)
        for (int i = 0; i < 3; ++i) {
            const int a = t[i], b = t[(i + 1) % 3];
            sides[{std::min(a, b), std::max(a, b)}].push_back({&t, t[(i + 2) % 3]});
        }
    for (const auto &[side, faces] : sides) {
        if (faces.size() != 2)
            continue;
        if (barriersUsed && onBarrier(m.vertices[side.first], m.vertices[side.second], walls))
            continue;
        for (int k = 0; k < 2; ++k) {
            const Triangle &t = *faces[k].first;
            const TinVertex &opposite = m.vertices[faces[1 - k].second];
            EXPECT_FALSE(insideCircumcircle(m.vertices[t[0]], m.vertices[t[1]], m.vertices[t[2]], opposite))
                << "side " << side.first << "-" << side.second << " is not Delaunay";
        }
    }
}

TinSettings unlimited()
{
    TinSettings settings;
    settings.maxSide = 1e9;
    return settings;
}

TEST(TinModel, RandomPointsGiveADelaunayTriangulationOfTheirHull)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::vector<TinVertex> points = randomPoints(150, seed);
        const TinModel m = buildTin(points, {}, unlimited());
        SCOPED_TRACE(seed);
        expectSoundModel(m, {}, false);
        EXPECT_EQ(m.vertices.size(), points.size());
        EXPECT_NEAR(totalArea(m), hullArea(points), 1e-6);
        // Euler: a triangulation of n points with h on the hull has 2n - 2 - h triangles.
        EXPECT_GE(m.triangles.size(), points.size() - 2);
    }
}

TEST(TinModel, NoSideCrossesABreakLineAndTheOthersStayDelaunay)
{
    const std::vector<TinVertex> points = randomPoints(200, 7);
    // A zigzag road and a line crossing it; both run between points of
    // their own (as the vertices of break-line objects are selected points).
    std::vector<TinBarrier> barriers = {
        barrier({{5, 5, 1}, {40, 60, 2}, {60, 30, 3}, {95, 90, 4}}, false),
        barrier({{5, 95, 1}, {95, 10, 5}}, false),
    };
    std::vector<TinVertex> all = points;
    for (const TinBarrier &b : barriers)
        all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    const TinModel m = buildTin(all, barriers, unlimited());
    expectSoundModel(m, barriers, true);
    EXPECT_NEAR(totalArea(m), hullArea(all), 1e-6);
    EXPECT_GT(m.vertices.size(), all.size()) << "the crossing of the two lines is a vertex of the model";

    // Without break lines some side does cross the road.
    TinSettings free = unlimited();
    free.useBarriers = false;
    const TinModel unconstrained = buildTin(all, barriers, free);
    bool crossed = false;
    for (const Segment &e : edgesOf(unconstrained))
        for (const Segment &w : barrierSegments(barriers))
            crossed = crossed || crossProperly(e, w);
    EXPECT_TRUE(crossed);
    expectSoundModel(unconstrained, {}, false);
}

TEST(TinModel, CrossingBreakLinesMeetInAVertexAtTheMeanOfTheirHeights)
{
    const std::vector<TinVertex> corners = {{0, 0, 0}, {10, 0, 2}, {10, 10, 10}, {0, 10, 2}};
    const std::vector<TinBarrier> barriers = {barrier({{0, 0, 0}, {10, 10, 10}}, false),
                                              barrier({{10, 0, 2}, {0, 10, 2}}, false)};
    const TinModel m = buildTin(corners, barriers, unlimited());
    ASSERT_EQ(m.vertices.size(), 5u);
    EXPECT_DOUBLE_EQ(m.vertices[4].x, 5.0);
    EXPECT_DOUBLE_EQ(m.vertices[4].y, 5.0);
    EXPECT_DOUBLE_EQ(m.vertices[4].z, 3.5);  // (5 + 2) / 2
    EXPECT_EQ(m.triangles.size(), 4u);
    expectSoundModel(m, barriers, true);
}

// A closed L-shaped boundary of 2700 square metres over random points and
// over a 10 m grid, keyed with a copy of its first vertex at its end and
// without one (as keyed areas are), near the origin and at a survey's
// eastings and northings: the kept triangles' centroids lie inside, and as
// the boundary's edges, its closing edge included, are barriers, the kept
// triangles fill it exactly.
TEST(TinModel, TheBoundaryKeepsTheTrianglesWhoseCentroidLiesInside)
{
    std::vector<TinVertex> grid;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            grid.push_back({5.0 + 10.0 * i, 5.0 + 10.0 * j, 0.0});
    const struct {
        const char *what;
        std::vector<TinVertex> points;
    } pointSets[] = {{"random", randomPoints(200, 11)}, {"10 m grid", grid}};
    const std::vector<TinVertex> corners = {{20, 20, 0}, {80, 20, 0}, {80, 50, 0}, {50, 50, 0}, {50, 80, 0}, {20, 80, 0}};
    constexpr double lArea = 60.0 * 30.0 + 30.0 * 30.0;
    for (const auto &set : pointSets) {
        for (const double east : {0.0, 720000.0}) {
            const double north = east == 0.0 ? 0.0 : 6170000.0;
            for (const bool withCopy : {true, false}) {
                SCOPED_TRACE(std::string(set.what) + (east == 0.0 ? ", near the origin" : ", at survey coordinates") +
                             (withCopy ? ", with a closing copy" : ", without a closing copy"));
                const auto moved = [east, north](const TinVertex &v) { return TinVertex{v.x + east, v.y + north, v.z}; };
                TinBarrier boundary;
                for (const TinVertex &v : corners)
                    boundary.vertices.push_back(moved(v));
                if (withCopy)
                    boundary.vertices.push_back(moved(corners.front()));
                boundary.gkods.assign(boundary.vertices.size(), 1);
                boundary.gkods.back() = 8;
                const std::vector<TinBarrier> barriers{boundary};
                std::vector<TinVertex> all;
                for (const TinVertex &v : set.points)
                    all.push_back(moved(v));
                all.insert(all.end(), boundary.vertices.begin(), boundary.vertices.end());
                TinSettings settings = unlimited();
                settings.useBoundary = true;
                const TinModel m = buildTin(all, barriers, settings);
                ASSERT_FALSE(m.triangles.empty());
                for (const Triangle &t : m.triangles) {
                    const double cx = (m.vertices[t[0]].x + m.vertices[t[1]].x + m.vertices[t[2]].x) / 3.0 - east;
                    const double cy = (m.vertices[t[0]].y + m.vertices[t[1]].y + m.vertices[t[2]].y) / 3.0 - north;
                    EXPECT_TRUE(cx > 20 && cy > 20 && ((cx < 80 && cy < 50) || (cx < 50 && cy < 80)))
                        << "centroid " << cx << " " << cy;
                }
                EXPECT_NEAR(totalArea(m), lArea, 1e-6);
                // No kept side crosses the boundary's closing edge.
                const Segment closing{boundary.vertices[5], boundary.vertices[0]};
                for (const Segment &e : edgesOf(m))
                    EXPECT_FALSE(crossProperly(e, closing));
                expectSoundModel(m, barriers, true);

                // An open boundary object bounds nothing: no triangle is kept.
                std::vector<TinBarrier> open = barriers;
                open[0].gkods.back() = 9;
                EXPECT_TRUE(buildTin(all, open, settings).triangles.empty());
            }
        }
    }
}

// A closed break line keyed without a closing copy bars triangle sides
// along its closing edge as along its other edges; an open one does not
// close.
TEST(TinModel, AClosedBreakLinesClosingEdgeIsABarrier)
{
    std::vector<TinVertex> grid;
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j)
            grid.push_back({10.0 * i, 10.0 * j, 0.0});
    for (const double east : {0.0, 612000.0}) {
        const double north = east == 0.0 ? 0.0 : 6154000.0;
        SCOPED_TRACE(east == 0.0 ? "near the origin" : "at survey coordinates");
        // A quadrilateral whose closing edge (the last vertex back to the
        // first) runs across the grid's diagonals.
        TinBarrier line;
        line.vertices = {{13 + east, 7 + north, 0}, {47 + east, 12 + north, 0}, {52 + east, 49 + north, 0},
                         {8 + east, 53 + north, 0}};
        line.gkods = {1, 1, 1, 8};
        std::vector<TinVertex> all;
        for (const TinVertex &v : grid)
            all.push_back({v.x + east, v.y + north, v.z});
        const TinModel m = buildTin(all, {line}, unlimited());
        const Segment closing{line.vertices[3], line.vertices[0]};
        int crossing = 0;
        for (const Segment &e : edgesOf(m))
            crossing += crossProperly(e, closing);
        EXPECT_EQ(crossing, 0);
        expectSoundModel(m, {line}, true);
    }
}

TEST(TinModel, RingPolygonsTestInsideAcrossTheirEdges)
{
    const TinBarrier square = barrier({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, true);
    const struct {
        double x, y;
        bool inside;
    } cases[] = {{5, 5, true}, {-1, 5, false}, {11, 5, false}, {5, 11, false}, {9.999, 0.001, true}};
    for (const auto &c : cases)
        EXPECT_EQ(inOutPoly(c.x, c.y, square), c.inside) << c.x << " " << c.y;
}

TEST(TinModel, NoSideIsLongerThanTheMaximum)
{
    std::vector<TinVertex> points = randomPoints(100, 5, 20.0);
    // A far cluster of its own.
    for (const TinVertex &p : randomPoints(20, 6, 5.0))
        points.push_back({p.x + 200.0, p.y, p.z});
    TinSettings settings = unlimited();
    settings.maxSide = 6.0;
    const TinModel m = buildTin(points, {}, settings);
    ASSERT_FALSE(m.triangles.empty());
    bool farCluster = false;
    for (const Segment &e : edgesOf(m)) {
        EXPECT_LE(std::hypot(e.b.x - e.a.x, e.b.y - e.a.y), 6.0);
        farCluster = farCluster || e.a.x > 150.0;
    }
    EXPECT_TRUE(farCluster) << "every cluster is triangulated";
    EXPECT_LT(m.triangles.size(), static_cast<std::size_t>(m.triangulated));
}

TEST(TinModel, CoincidentPointsBecomeTheFirstOfThem)
{
    const std::vector<TinVertex> points = {
        {0, 0, 1}, {10, 0, 2}, {0, 10, 3},
        {0, 0, 1},        // a copy (an area's closing vertex): merged, not counted
        {10.005, 0, 9},   // within 0.01 at another height: merged and counted
        {0, 10.02, 4},    // 0.02 away: a point of its own
    };
    const TinModel m = buildTin(points, {}, unlimited());
    EXPECT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.duplicates, 1);
    EXPECT_DOUBLE_EQ(m.vertices[1].z, 2.0) << "the first point keeps its height";
    for (const Triangle &t : m.triangles)
        for (int corner : t)
            EXPECT_LT(corner, 4);
}

TEST(TinModel, PointsAreMergedAcrossCellBordersAndAtNegativeCoordinates)
{
    // Pairs around the borders of the merging grid's cells (every 0.02),
    // on both sides of zero: closer than 0.01 merges, farther does not.
    const struct {
        TinVertex first, second;
        bool merged;
    } cases[] = {
        {{0.019, 5, 1}, {0.021, 5, 2}, true},     {{-0.001, 5, 1}, {0.001, 5, 2}, true},
        {{-0.021, 5, 1}, {-0.019, 5, 2}, true},   {{3, -0.0399, 1}, {3.0069, -0.0331, 2}, true},
        {{0.015, 5, 1}, {0.0251, 5, 2}, false},   {{-0.005, 5, 1}, {0.0051, 5, 2}, false},
        {{1e6 + 0.039, 2, 1}, {1e6 + 0.041, 2, 2}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.x);
        const std::vector<TinVertex> points = {c.first, {c.first.x + 50, c.first.y, 0}, {c.first.x, c.first.y + 50, 0},
                                               c.second};
        const TinModel m = buildTin(points, {}, unlimited());
        EXPECT_EQ(m.vertices.size(), c.merged ? 3u : 4u);
        EXPECT_EQ(m.duplicates, c.merged ? 1 : 0);
    }
}

TEST(TinModel, CollinearPointsGiveNoTriangleUntilOneLiesOffTheLine)
{
    std::vector<TinVertex> points = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
    EXPECT_TRUE(buildTin(points, {}, unlimited()).triangles.empty());
    points.push_back({3, 0, 0});
    const TinModel m = buildTin(points, {}, unlimited());
    EXPECT_EQ(m.triangles.size(), 3u);
    expectSoundModel(m, {}, false);
    EXPECT_NEAR(totalArea(m), 4.5, 1e-12);
}

// Whether the triangle is clockwise beyond the round-off of computing its
// twice-area in doubles (a bound after Shewchuk's orientation test): a
// sliver whose sign the doubles cannot tell passes.
bool clockwiseBeyondRoundOff(const TinModel &m, const Triangle &t)
{
    const TinVertex &a = m.vertices[t[0]], &b = m.vertices[t[1]], &c = m.vertices[t[2]];
    const double left = (b.x - a.x) * (c.y - a.y);
    const double right = (b.y - a.y) * (c.x - a.x);
    return left - right < -3.4e-16 * (std::abs(left) + std::abs(right));
}

// Break lines digitised twice: each line has two twins whose vertices lie on
// it but for an offset across it of up to `offset`, so that the twins cross
// the line and each other at tiny angles. At coordinates of a national grid
// a crossing point rounded to doubles can lie on the wrong side of a sliver
// unless the triangulation is built on the rounded points themselves.
TEST(TinModel, NearlyOverlappingBreakLinesGiveOnlyCounterClockwiseTriangles)
{
    for (const double offset : {1e-9, 1e-7, 1e-5}) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << " seed " << seed);
            std::mt19937 random(seed);
            std::uniform_real_distribution<double> coordinate(0.0, 100.0);
            std::uniform_real_distribution<double> across(-offset, offset);
            std::uniform_real_distribution<double> along(-0.3, 1.3);
            const double east = 700000.0, north = 6200000.0;
            std::vector<TinVertex> points;
            for (int i = 0; i < 40; ++i)
                points.push_back({east + coordinate(random), north + coordinate(random), coordinate(random) / 10.0});
            std::vector<TinBarrier> barriers;
            for (int k = 0; k < 4; ++k) {
                const TinVertex p{east + coordinate(random), north + coordinate(random), 1.0};
                const TinVertex q{east + coordinate(random), north + coordinate(random), 2.0};
                const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
                barriers.push_back(barrier({p, q}, false));
                for (int twin = 0; twin < 2; ++twin) {
                    double at[4] = {along(random), along(random), along(random), along(random)};
                    std::sort(std::begin(at), std::end(at));
                    TinBarrier line;
                    for (int j = 0; j < 4; ++j) {
                        const double e = across(random);
                        line.vertices.push_back(
                            {p.x + at[j] * dx - e * dy / length, p.y + at[j] * dy + e * dx / length, 1.5 + j});
                        line.gkods.push_back(j < 3 ? 1 : 9);
                    }
                    barriers.push_back(line);
                }
            }
            const TinModel m = buildTin(points, barriers, unlimited());
            ASSERT_FALSE(m.triangles.empty());
            int clockwise = 0;
            for (const Triangle &t : m.triangles)
                clockwise += clockwiseBeyondRoundOff(m, t) ? 1 : 0;
            EXPECT_EQ(clockwise, 0) << "of " << m.triangles.size() << " triangles";
        }
    }
}

TEST(TinModel, AGridOfPointsIsCoveredWithoutGapsOrOverlaps)
{
    std::vector<TinVertex> points;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            points.push_back({double(i), double(j), double(i + j)});
    const TinModel m = buildTin(points, {}, unlimited());
    EXPECT_EQ(m.triangles.size(), 2u * 11 * 11);
    EXPECT_NEAR(totalArea(m), 121.0, 1e-9);
    expectSoundModel(m, {}, false);
}

// The Delaunay triangles of points in general position, found the slow way:
// every triple, counter-clockwise, whose circumcircle holds none of the
// other points. Corners as the points' indices, each triangle rotated to
// start at its smallest.
std::set<Triangle> emptyCircleTriangles(const std::vector<TinVertex> &points)
{
    std::set<Triangle> found;
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                const double turn = cross(points[i], points[j], points[k]);
                if (turn == 0.0)
                    continue;
                const Triangle t = turn > 0 ? Triangle{i, j, k} : Triangle{i, k, j};
                bool empty = true;
                for (int q = 0; q < n && empty; ++q)
                    empty = q == i || q == j || q == k ||
                            !insideCircumcircle(points[t[0]], points[t[1]], points[t[2]], points[q]);
                if (empty)
                    found.insert(t);
            }
    return found;
}

Triangle startingAtSmallest(const Triangle &t)
{
    const int first = static_cast<int>(std::min_element(t.begin(), t.end()) - t.begin());
    return {t[first], t[(first + 1) % 3], t[(first + 2) % 3]};
}

// Random points with some closer than a centimetre to an earlier one: the
// model keeps the first of each such group, in the order given, and its
// triangles are exactly those whose circumcircle holds no other kept point.
TEST(TinModel, TrianglesAreThoseWhoseCircumcircleHoldsNoOtherPoint)
{
    for (unsigned seed : {21u, 22u, 23u, 24u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> coordinate(0.0, 50.0);
        std::uniform_real_distribution<double> nudge(-0.006, 0.006);
        std::vector<TinVertex> points;
        for (int i = 0; i < 60; ++i) {
            points.push_back({coordinate(random), coordinate(random), double(i)});
            if (i % 7 == 3)  // a second shot of a point just taken
                points.push_back({points.back().x + nudge(random), points.back().y + nudge(random), 100.0 + i});
        }
        // The points kept: none within a centimetre of an earlier kept one.
        std::vector<TinVertex> kept;
        for (const TinVertex &p : points) {
            bool near = false;
            for (const TinVertex &k : kept)
                near = near || std::hypot(p.x - k.x, p.y - k.y) < 0.01;
            if (!near)
                kept.push_back(p);
        }
        ASSERT_LT(kept.size(), points.size());

        const TinModel m = buildTin(points, {}, unlimited());
        ASSERT_EQ(m.vertices.size(), kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(m.vertices[i].x, kept[i].x);
            EXPECT_EQ(m.vertices[i].y, kept[i].y);
            EXPECT_EQ(m.vertices[i].z, kept[i].z);
        }
        EXPECT_EQ(m.duplicates, static_cast<int>(points.size() - kept.size()));
        std::set<Triangle> made;
        for (const Triangle &t : m.triangles)
            EXPECT_TRUE(made.insert(startingAtSmallest(t)).second) << "a triangle twice";
        EXPECT_EQ(made, emptyCircleTriangles(kept));
    }
}

}  // namespace
