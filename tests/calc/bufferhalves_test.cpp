// Area buffers made in two halves and stitched along their cut, compared
// with one buffer of the whole made here straight through GEOS's C API and
// with analytic areas: a big circle, a square with holes (one closes when
// grown, one lies across the cut), a dumbbell that a shrink splits in two,
// combs whose teeth cross the cut many times, all at UTM magnitudes. The
// stitched result must have the very vertices of the one buffer: a cut point
// left in, a lost hole or a lost piece changes the count, the area or the
// vertex set.

#include "calc/bufferhalves.h"
#include "calc/polygonopsgeos.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace qeltest {
namespace {

constexpr double bhTestEast = 612345.0, bhTestNorth = 6123456.0;

double bhTestSignedArea(const PlaneRing &ring, PlanePoint origin)
{
    double twice = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        twice += ((ring[j].x - origin.x) - (ring[i].x - origin.x)) * ((ring[j].y - origin.y) + (ring[i].y - origin.y));
    return twice / 2;
}

double bhTestArea(const std::vector<PlaneRing> &rings)
{
    double area = 0;
    for (const PlaneRing &ring : rings)
        area += bhTestSignedArea(ring, {bhTestEast, bhTestNorth});
    return area;
}

bool bhTestInside(const PlanePoint &p, const PlaneRing &ring)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const PlanePoint &a = ring[i], &b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

PlaneRing bhTestRectangle(double x0, double y0, double x1, double y1, bool clockwise = false)
{
    PlaneRing ring{{bhTestEast + x0, bhTestNorth + y0},
                   {bhTestEast + x1, bhTestNorth + y0},
                   {bhTestEast + x1, bhTestNorth + y1},
                   {bhTestEast + x0, bhTestNorth + y1}};
    if (clockwise)
        std::reverse(ring.begin(), ring.end());
    return ring;
}

PlaneRing bhTestCircle(double cx, double cy, double radius, int n)
{
    PlaneRing ring;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * std::numbers::pi * k / n;
        ring.push_back({bhTestEast + cx + radius * std::cos(a), bhTestNorth + cy + radius * std::sin(a)});
    }
    return ring;
}

// A comb: a spine left of x = 0, teeth of width 1 every 2 units reaching
// from x = 0 to x = length (the tips' x vary a little), each long edge with
// a position at x = length / 2 as well: the median x of the positions.
PlaneRing bhTestComb(int teeth, double length)
{
    PlaneRing ring{{bhTestEast - 3, bhTestNorth}};
    for (int t = 0; t < teeth; ++t) {
        const double y = 2.0 * t, tip = length + 0.37 * (t % 3);
        ring.push_back({bhTestEast + length / 2, bhTestNorth + y});
        ring.push_back({bhTestEast + tip, bhTestNorth + y});
        ring.push_back({bhTestEast + tip, bhTestNorth + y + 1});
        ring.push_back({bhTestEast + length / 2, bhTestNorth + y + 1});
        ring.push_back({bhTestEast, bhTestNorth + y + 1});
        if (t + 1 < teeth)
            ring.push_back({bhTestEast, bhTestNorth + y + 2});
    }
    ring.push_back({bhTestEast - 3, bhTestNorth + 2.0 * teeth - 1});
    return ring;
}

// One plain GEOS buffer of rings that nest (a ring inside an odd number of
// others is a hole of the smallest of them), positions taken relative to an
// origin; the result polygons as outer ring then holes, in map units.
class BhTestGeos {
public:
    BhTestGeos(BufferEnds ends, double distance, PlanePoint origin = {bhTestEast, bhTestNorth})
        : m_handle(GEOS_init_r()), m_distance(distance), m_origin(origin)
    {
        m_params = GEOSBufferParams_create_r(m_handle);
        const bool round = ends == BufferEnds::Rund;
        GEOSBufferParams_setJoinStyle_r(m_handle, m_params, round ? GEOSBUF_JOIN_ROUND : GEOSBUF_JOIN_MITRE);
        GEOSBufferParams_setMitreLimit_r(m_handle, m_params, ends == BufferEnds::Miter ? 2.0 : 1.0);
        GEOSBufferParams_setEndCapStyle_r(m_handle, m_params, round ? GEOSBUF_CAP_ROUND : GEOSBUF_CAP_SQUARE);
        GEOSBufferParams_setQuadrantSegments_r(m_handle, m_params,
                                               geosQuadrantSegments(distance, bufferArcToleranceAt(distance)));
    }
    ~BhTestGeos()
    {
        GEOSBufferParams_destroy_r(m_handle, m_params);
        GEOS_finish_r(m_handle);
    }
    BhTestGeos(const BhTestGeos &) = delete;
    BhTestGeos &operator=(const BhTestGeos &) = delete;

    PolygonOpsResult buffer(const std::vector<PlaneRing> &rings) const
    {
        const std::size_t count = rings.size();
        std::vector<int> depth(count, 0), parent(count, -1);
        for (std::size_t k = 0; k < count; ++k) {
            double parentArea = INFINITY;
            for (std::size_t r = 0; r < count; ++r) {
                if (r == k || !bhTestInside(rings[k].front(), rings[r]))
                    continue;
                ++depth[k];
                const double area = std::fabs(bhTestSignedArea(rings[r], rings[r].front()));
                if (area < parentArea) {
                    parentArea = area;
                    parent[k] = int(r);
                }
            }
        }
        std::vector<GEOSGeometry *> polygons;
        for (std::size_t k = 0; k < count; ++k) {
            if (depth[k] % 2 == 1)
                continue;
            std::vector<GEOSGeometry *> holes;
            for (std::size_t h = 0; h < count; ++h) {
                if (depth[h] % 2 == 1 && parent[h] == int(k))
                    holes.push_back(ring(rings[h]));
            }
            polygons.push_back(
                GEOSGeom_createPolygon_r(m_handle, ring(rings[k]), holes.data(), unsigned(holes.size())));
        }
        GEOSGeometry *area =
            GEOSGeom_createCollection_r(m_handle, GEOS_MULTIPOLYGON, polygons.data(), unsigned(polygons.size()));
        GEOSGeometry *grown = GEOSBufferWithParams_r(m_handle, area, m_params, m_distance);
        GEOSGeom_destroy_r(m_handle, area);
        PolygonOpsResult result;
        if (!grown) {
            result.outOfRange = true;
            return result;
        }
        for (int i = 0; i < GEOSGetNumGeometries_r(m_handle, grown); ++i) {
            const GEOSGeometry *polygon = GEOSGetGeometryN_r(m_handle, grown, i);
            if (GEOSisEmpty_r(m_handle, polygon) == 1)
                continue;
            result.paths.push_back(positions(GEOSGetExteriorRing_r(m_handle, polygon), true));
            for (int h = 0; h < GEOSGetNumInteriorRings_r(m_handle, polygon); ++h)
                result.paths.push_back(positions(GEOSGetInteriorRingN_r(m_handle, polygon, h), false));
        }
        GEOSGeom_destroy_r(m_handle, grown);
        return result;
    }

private:
    GEOSGeometry *ring(const PlaneRing &ring) const
    {
        GEOSCoordSequence *seq = GEOSCoordSeq_create_r(m_handle, unsigned(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i) {
            const PlanePoint &p = ring[i % ring.size()];
            GEOSCoordSeq_setXY_r(m_handle, seq, unsigned(i), p.x - m_origin.x, p.y - m_origin.y);
        }
        return GEOSGeom_createLinearRing_r(m_handle, seq);
    }

    // Outer rings counter-clockwise, holes clockwise.
    PlaneRing positions(const GEOSGeometry *ringGeometry, bool outer) const
    {
        const GEOSCoordSequence *seq = GEOSGeom_getCoordSeq_r(m_handle, ringGeometry);
        unsigned size = 0;
        GEOSCoordSeq_getSize_r(m_handle, seq, &size);
        PlaneRing ring;
        for (unsigned i = 0; i + 1 < size; ++i) {
            double x = 0, y = 0;
            GEOSCoordSeq_getXY_r(m_handle, seq, i, &x, &y);
            ring.push_back({x + m_origin.x, y + m_origin.y});
        }
        if ((bhTestSignedArea(ring, m_origin) > 0) != outer)
            std::reverse(ring.begin(), ring.end());
        return ring;
    }

    GEOSContextHandle_t m_handle;
    GEOSBufferParams *m_params;
    double m_distance;
    PlanePoint m_origin;
};

// Every position of the rings, sorted.
std::vector<PlanePoint> bhTestVertices(const std::vector<PlaneRing> &rings)
{
    std::vector<PlanePoint> all;
    for (const PlaneRing &ring : rings)
        all.insert(all.end(), ring.begin(), ring.end());
    std::sort(all.begin(), all.end(), [](const PlanePoint &a, const PlanePoint &b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    return all;
}

// The outer rings' areas (in falling order) and the area of the holes each
// one holds, as the rings come: outer ring, then its holes.
std::vector<std::pair<double, double>> bhTestPolygons(const std::vector<PlaneRing> &rings)
{
    std::vector<std::pair<double, double>> polygons;
    const PlanePoint origin{bhTestEast, bhTestNorth};
    for (const PlaneRing &ring : rings) {
        const double area = bhTestSignedArea(ring, origin);
        if (area > 0)
            polygons.push_back({area, 0.0});
        else if (!polygons.empty())
            polygons.back().second += -area;
        else
            polygons.push_back({0.0, -area});  // a hole before any outer ring
    }
    std::sort(polygons.begin(), polygons.end(), std::greater<>());
    return polygons;
}

// The halves' result against the one buffer: the same vertices (each
// within 1e-6), the same area to 1e-9 relative, the same polygons with the
// same holes each.
void bhTestExpectSame(const std::vector<PlaneRing> &halves, const std::vector<PlaneRing> &whole)
{
    const std::vector<PlanePoint> ours = bhTestVertices(halves), theirs = bhTestVertices(whole);
    ASSERT_EQ(ours.size(), theirs.size());
    double worst = 0;
    for (std::size_t k = 0; k < ours.size(); ++k)
        worst = std::max(worst, std::hypot(ours[k].x - theirs[k].x, ours[k].y - theirs[k].y));
    EXPECT_LE(worst, 1e-6);
    const double area = bhTestArea(whole);
    EXPECT_NEAR(bhTestArea(halves), area, 1e-9 * std::fabs(area));
    const auto ourPolygons = bhTestPolygons(halves), theirPolygons = bhTestPolygons(whole);
    ASSERT_EQ(ourPolygons.size(), theirPolygons.size());
    for (std::size_t k = 0; k < ourPolygons.size(); ++k) {
        EXPECT_NEAR(ourPolygons[k].first, theirPolygons[k].first, 1e-9 * std::fabs(area)) << k;
        EXPECT_NEAR(ourPolygons[k].second, theirPolygons[k].second, 1e-9 * std::fabs(area)) << k;
    }
}

std::vector<PlaneRing> bhTestHalves(const std::vector<PlaneRing> &rings, BufferEnds ends, double distance)
{
    const std::optional<std::vector<PlaneRing>> halves =
        bufferInHalves(rings, distance, ends == BufferEnds::Miter ? 2.0 : 1.0,
                       [&](const std::vector<PlaneRing> &half) { return BhTestGeos(ends, distance).buffer(half); });
    EXPECT_TRUE(halves.has_value());
    return halves.value_or(std::vector<PlaneRing>{});
}

struct BhTestCase {
    const char *name;
    std::vector<PlaneRing> rings;
    BufferEnds ends;
    double distance;
    std::size_t polygons;  // in the result
    std::size_t holes;     // in the result
};

std::vector<BhTestCase> bhTestCases()
{
    const PlaneRing square = bhTestRectangle(0, 0, 100, 60);
    // Holes: one of 2 x 2 left of the middle (closes at 5 m), one of 30 x 20
    // across the middle, one of 12 x 40 on the right; the even-odd fill makes
    // them holes whichever way they turn.
    const std::vector<PlaneRing> holed{square, bhTestRectangle(10, 10, 12, 12, true), bhTestRectangle(35, 20, 65, 40),
                                       bhTestRectangle(80, 10, 92, 50, true)};
    // Two squares of 40 m joined by a bar 4 m wide.
    const std::vector<PlaneRing> dumbbell{{{bhTestEast, bhTestNorth},
                                           {bhTestEast + 40, bhTestNorth},
                                           {bhTestEast + 40, bhTestNorth + 18},
                                           {bhTestEast + 70, bhTestNorth + 18},
                                           {bhTestEast + 70, bhTestNorth},
                                           {bhTestEast + 110, bhTestNorth},
                                           {bhTestEast + 110, bhTestNorth + 40},
                                           {bhTestEast + 70, bhTestNorth + 40},
                                           {bhTestEast + 70, bhTestNorth + 22},
                                           {bhTestEast + 40, bhTestNorth + 22},
                                           {bhTestEast + 40, bhTestNorth + 40},
                                           {bhTestEast, bhTestNorth + 40}}};
    const std::vector<PlaneRing> comb{bhTestComb(60, 30)};
    PlaneRing star;
    for (int k = 0; k < 400; ++k) {
        const double a = 2 * std::numbers::pi * k / 400, r = k % 2 ? 80 : 95;
        star.push_back({bhTestEast + r * std::cos(a), bhTestNorth + r * std::sin(a)});
    }
    // A star of 400 points with a round hole, an island in the hole and a
    // hole in the island.
    const std::vector<PlaneRing> starred{star, bhTestCircle(0, 10, 45, 300), bhTestCircle(0, 10, 30, 200),
                                         bhTestCircle(0, 10, 15, 150)};
    return {
        {"holes, round", holed, BufferEnds::Rund, 5.0, 1, 2},
        {"holes, mitre", holed, BufferEnds::Miter, 5.0, 1, 2},
        {"holes, shrunk", holed, BufferEnds::Rund, -3.0, 1, 3},
        {"dumbbell, shrunk round", dumbbell, BufferEnds::Rund, -3.0, 2, 0},
        {"dumbbell, shrunk square", dumbbell, BufferEnds::Kantet, -3.0, 2, 0},
        {"comb, round", comb, BufferEnds::Rund, 0.4, 1, 0},
        {"comb, mitre", comb, BufferEnds::Miter, 0.3, 1, 0},
        {"comb, shrunk", comb, BufferEnds::Rund, -0.2, 1, 0},
        {"comb, teeth close up", comb, BufferEnds::Miter, 0.6, 1, 0},
        {"star with island, round", starred, BufferEnds::Rund, 5.0, 2, 2},
        {"star with island, shrunk", starred, BufferEnds::Miter, -4.0, 2, 2},
    };
}

TEST(BufferHalves, HalvesGiveTheVerticesOfOneBufferOfTheWhole)
{
    for (const BhTestCase &c : bhTestCases()) {
        SCOPED_TRACE(c.name);
        const PolygonOpsResult whole = BhTestGeos(c.ends, c.distance).buffer(c.rings);
        ASSERT_FALSE(whole.outOfRange);
        const std::vector<PlaneRing> halves = bhTestHalves(c.rings, c.ends, c.distance);
        bhTestExpectSame(halves, whole.paths);
        const auto polygons = bhTestPolygons(halves);
        EXPECT_EQ(polygons.size(), c.polygons);
        std::size_t holes = 0;
        for (const PlaneRing &ring : halves)
            holes += bhTestSignedArea(ring, {bhTestEast, bhTestNorth}) < 0;
        EXPECT_EQ(holes, c.holes);
    }
}

TEST(BufferHalves, CallersAtOnceEachGetTheirOwnBuffer)
{
    // More callers than kept threads: those that find a thread busy make
    // their halves on threads of their own and on their own thread; every
    // one gets the buffer of its own rings.
    const std::vector<BhTestCase> cases = bhTestCases();
    std::vector<std::vector<PlaneRing>> results(cases.size());
    std::vector<std::thread> callers;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        callers.emplace_back([&, k] {
            const BhTestCase &c = cases[k];
            results[k] = bufferInHalves(c.rings, c.distance, c.ends == BufferEnds::Miter ? 2.0 : 1.0,
                                        [&](const std::vector<PlaneRing> &half) {
                                            return BhTestGeos(c.ends, c.distance).buffer(half);
                                        })
                             .value_or(std::vector<PlaneRing>{});
        });
    }
    for (std::thread &caller : callers)
        caller.join();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        bhTestExpectSame(results[k], BhTestGeos(cases[k].ends, cases[k].distance).buffer(cases[k].rings).paths);
    }
}

TEST(BufferHalves, CombTeethCrossTheCutManyTimes)
{
    // The cut lies at the median x of the positions, halfway along the
    // teeth: the one result ring crosses it twice at every tooth.
    const std::vector<PlaneRing> comb{bhTestComb(60, 30)};
    const std::vector<PlaneRing> halves = bhTestHalves(comb, BufferEnds::Rund, 0.4);
    ASSERT_EQ(halves.size(), 1u);
    const double cut = bhTestEast + 15;
    int crossings = 0;
    const PlaneRing &ring = halves.front();
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        crossings += (ring[i].x < cut) != (ring[j].x < cut);
    EXPECT_EQ(crossings, 120);
    bhTestExpectSame(halves, BhTestGeos(BufferEnds::Rund, 0.4).buffer(comb).paths);
}

TEST(BufferHalves, BigCircleGrowsToTheAnalyticArea)
{
    const double radius = 300, distance = 5;
    const std::vector<PlaneRing> circle{bhTestCircle(0, 0, radius, 20000)};
    const std::vector<PlaneRing> halves = bhTestHalves(circle, BufferEnds::Rund, distance);
    const double expected = std::numbers::pi * (radius + distance) * (radius + distance);
    // The polygon lies within its chords' sagitta and the arc tolerance of
    // the true circle: the area within that band of the perimeter.
    const double band = 2 * std::numbers::pi * (radius + distance) * (bufferArcTolerance + 1e-3);
    EXPECT_NEAR(bhTestArea(halves), expected, band);
    bhTestExpectSame(halves, BhTestGeos(BufferEnds::Rund, distance).buffer(circle).paths);
}

TEST(BufferHalves, DenseSmoothRingsGiveTheVerticesOfOneBuffer)
{
    // Vertices a few millimetres apart along long gentle bends: GEOS drops
    // many of them before it offsets, in sweeps along the ring that carry
    // over from corner to corner, so the halves agree with the whole only
    // where they are cut clear of such runs.
    PlaneRing star;
    const int n = 160000;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        const double r = 160 * (1 + 0.08 * std::sin(7 * t) + 0.03 * std::sin(23 * t));
        star.push_back({bhTestEast + r * std::cos(t), bhTestNorth + r * std::sin(t)});
    }
    const std::vector<PlaneRing> rings{star};
    for (const BufferEnds ends : {BufferEnds::Rund, BufferEnds::Miter}) {
        for (const double distance : {5.0, -2.0}) {
            SCOPED_TRACE(::testing::Message() << int(ends) << " " << distance);
            const PolygonOpsResult whole = BhTestGeos(ends, distance).buffer(rings);
            ASSERT_FALSE(whole.outOfRange);
            EXPECT_LT(bhTestVertices(whole.paths).size(), std::size_t(n));  // GEOS dropped some
            bhTestExpectSame(bhTestHalves(rings, ends, distance), whole.paths);
        }
    }
}

TEST(BufferHalves, ClippingKeepsTheEvenOddAreaOnItsSide)
{
    // A 100 x 60 square with a 30 x 20 hole across x = 50: left of 50 lie
    // 50 x 60 less 15 x 20; right of 50 the same.
    const std::vector<PlaneRing> holed{bhTestRectangle(0, 0, 100, 60), bhTestRectangle(35, 20, 65, 40, true)};
    for (const bool keepBelow : {true, false}) {
        const std::optional<std::vector<PlaneRing>> part = bufferHalvesClip(holed, bhTestEast + 50, keepBelow);
        ASSERT_TRUE(part.has_value());
        // The cut opens the hole into the outer ring: one ring, no hole.
        ASSERT_EQ(part->size(), 1u);
        EXPECT_NEAR(std::fabs(bhTestArea(*part)), 50 * 60 - 15 * 20, 1e-6);
        for (const PlanePoint &p : part->front())
            EXPECT_TRUE(keepBelow ? p.x <= bhTestEast + 50 : p.x >= bhTestEast + 50);
    }
    // A position on the line itself, or one that is no number: no halves.
    EXPECT_FALSE(bufferHalvesClip(holed, bhTestEast + 35, true).has_value());
    std::vector<PlaneRing> bad = holed;
    bad[0][1].x = NAN;
    EXPECT_FALSE(bufferHalvesClip(bad, bhTestEast + 50, true).has_value());
}

TEST(BufferHalves, HalvesThatDoNotMeetGiveNoResult)
{
    // Two halves of a square whose segments across the cut differ (the
    // right one's corner moved by a micrometre): no stitched result.
    const double cut = bhTestEast + 5;
    const PlaneRing square = bhTestRectangle(0, 0, 10, 10);
    PlaneRing moved = square;
    moved[1].y += 1e-6;
    EXPECT_TRUE(bufferHalvesStitch({square}, {square}, cut, 6).has_value());
    EXPECT_FALSE(bufferHalvesStitch({square}, {moved}, cut, 6).has_value());
    // A left half that lost a ring across the cut.
    const PlaneRing other = bhTestRectangle(0, 20, 10, 30);
    EXPECT_FALSE(bufferHalvesStitch({square}, {square, other}, cut, 6).has_value());
    // The stitched squares are the squares themselves, without cut points.
    const auto stitched = bufferHalvesStitch({square, other}, {square, other}, cut, 6);
    ASSERT_TRUE(stitched.has_value());
    bhTestExpectSame(*stitched, {square, other});
}

TEST(BufferHalves, SegmentsLongerThanTheBandJoinAtTheirTrueEnds)
{
    // A square 0..10 cut at 5 with a band of 1: each half's clipping ended
    // the square's long edges at positions of its own (x = 7 on the left,
    // x = 3 on the right, a micrometre off the edge's line); the stitched
    // ring keeps the true corners only.
    const double cut = bhTestEast + 5;
    const PlaneRing square = bhTestRectangle(0, 0, 10, 10);
    const PlaneRing leftHalf{square[0], {bhTestEast + 7, bhTestNorth + 1e-7}, {bhTestEast + 7, bhTestNorth + 10},
                             square[3]};
    const PlaneRing rightHalf{{bhTestEast + 3, bhTestNorth}, square[1], square[2],
                              {bhTestEast + 3, bhTestNorth + 10 - 1e-7}};
    const auto stitched = bufferHalvesStitch({leftHalf}, {rightHalf}, cut, 1);
    ASSERT_TRUE(stitched.has_value());
    bhTestExpectSame(*stitched, {square});
    // Ends that cross the cut a millimetre apart are no one segment.
    PlaneRing skewed = rightHalf;
    skewed[0].y -= 2e-3;
    EXPECT_FALSE(bufferHalvesStitch({leftHalf}, {skewed}, cut, 1).has_value());
}

TEST(BufferHalves, BigAreaBufferMatchesOneGeosCall)
{
    // Through the buffer itself, large enough to be made in halves: a
    // circle with a hole, round and mitred, grown and shrunk.
    const std::vector<PlaneRing> rings{bhTestCircle(0, 0, 400, 60000), bhTestCircle(100, 0, 150, 3000)};
    const PlanePoint centre = ringsCentre(rings);
    for (const BufferEnds ends : {BufferEnds::Rund, BufferEnds::Miter}) {
        for (const double distance : {5.0, -5.0}) {
            SCOPED_TRACE(::testing::Message() << int(ends) << " " << distance);
            const PolygonOpsResult ours = geosBufferRings(rings, distance, ends, false, centre);
            ASSERT_FALSE(ours.outOfRange);
            const PolygonOpsResult whole = BhTestGeos(ends, distance, centre).buffer(rings);
            bhTestExpectSame(ours.paths, whole.paths);
            const double r0 = 400 + distance, r1 = 150 - distance;
            EXPECT_NEAR(bhTestArea(ours.paths), std::numbers::pi * (r0 * r0 - r1 * r1),
                        2 * std::numbers::pi * (r0 + r1) * (bufferArcTolerance + 1e-3));
        }
    }
    // A position that is no number still gives no result.
    std::vector<PlaneRing> bad = rings;
    bad[0][30000].y = NAN;
    EXPECT_TRUE(geosBufferRings(bad, 5.0, BufferEnds::Rund, false, ringsCentre(rings)).outOfRange);
}

}  // namespace
}  // namespace qeltest
