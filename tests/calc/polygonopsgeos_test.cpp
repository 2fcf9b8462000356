// The polygon operations and buffers through GEOS: the four operations'
// exact areas on squares (also at UTM magnitudes down to the millimetre),
// the even-odd fill of several rings (holes, islands, crossing and
// self-touching rings), empty results, lines cut by areas, the buffers'
// areas against their analytic figures, and smooth polygons whose results
// obey inclusion and exclusion.

#include "calc/polygonopsgeos.h"
#include "platform/progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <numbers>
#include <thread>

#include <time.h>
#include <unistd.h>

namespace qeltest {
namespace {

double geosTestSignedArea(const PlaneRing &ring)
{
    double twice = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        twice += (ring[j].x - ring[i].x) * (ring[j].y + ring[i].y);
    return twice / 2;
}

// Outer rings count positive, holes negative.
double geosTestArea(const std::vector<PlaneRing> &rings)
{
    double area = 0;
    for (const PlaneRing &ring : rings)
        area += geosTestSignedArea(ring);
    return area;
}

double geosTestLength(const std::vector<PlaneRing> &lines)
{
    double length = 0;
    for (const PlaneRing &line : lines) {
        for (std::size_t k = 1; k < line.size(); ++k)
            length += std::hypot(line[k].x - line[k - 1].x, line[k].y - line[k - 1].y);
    }
    return length;
}

PlaneRing geosTestSquare(double x0, double y0, double side)
{
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

PlaneRing geosTestReversed(PlaneRing ring)
{
    std::reverse(ring.begin(), ring.end());
    return ring;
}

struct GeosTestAreaCase {
    PolygonOperation operation;
    double area;
    std::size_t rings;
};

// The squares (0,0)-(10,10) and (5,5)-(15,15).
const GeosTestAreaCase geosTestSquareCases[] = {
    {PolygonOperation::Klip, 75.0, 1},
    {PolygonOperation::Faelles, 25.0, 1},
    {PolygonOperation::IkkeFaelles, 150.0, 2},
    {PolygonOperation::Samlet, 175.0, 1},
};

TEST(PolygonOpsGeos, TwoSquaresGiveTheExactAreaOfEachOperationAtAnyMagnitude)
{
    for (const PlanePoint origin : {PlanePoint{0, 0}, PlanePoint{6123456.789, 712345.678}}) {
        const double x0 = origin.x, y0 = origin.y;
        const std::vector<PlaneRing> a{geosTestSquare(x0, y0, 10)}, b{geosTestSquare(x0 + 5, y0 + 5, 10)};
        for (const GeosTestAreaCase &c : geosTestSquareCases) {
            const PolygonOpsResult result = geosClipRings(a, true, b, c.operation, ringsCentre(a));
            EXPECT_FALSE(result.outOfRange);
            EXPECT_EQ(result.paths.size(), c.rings) << int(c.operation);
            EXPECT_NEAR(geosTestArea(result.paths), c.area, 1e-6) << int(c.operation);
            for (const PlaneRing &ring : result.paths) {
                EXPECT_GT(geosTestSignedArea(ring), 0);  // no holes here: every ring outer
                for (const PlanePoint &p : ring) {
                    // Every corner is a corner of the data, to far below a mm.
                    const double fx = std::fmod(std::fabs(p.x - x0), 5.0), fy = std::fmod(std::fabs(p.y - y0), 5.0);
                    EXPECT_LT(std::min(fx, 5.0 - fx), 1e-6) << p.x;
                    EXPECT_LT(std::min(fy, 5.0 - fy), 1e-6) << p.y;
                }
            }
        }
    }
}

TEST(PolygonOpsGeos, AMillimetreStripAtUtmMagnitudesStaysAMillimetre)
{
    const double x0 = 6123456.789, y0 = 712345.678;
    const std::vector<PlaneRing> a{geosTestSquare(x0, y0, 10)};
    const std::vector<PlaneRing> overlapping{geosTestSquare(x0 + 9.999, y0, 10)};
    const PolygonOpsResult strip = geosClipRings(a, true, overlapping, PolygonOperation::Faelles, ringsCentre(a));
    ASSERT_EQ(strip.paths.size(), 1u);
    EXPECT_NEAR(geosTestArea(strip.paths), 0.001 * 10, 1e-8);
    for (const PlanePoint &p : strip.paths.front()) {
        EXPECT_TRUE(std::fabs(p.x - (x0 + 9.999)) < 1e-7 || std::fabs(p.x - (x0 + 10)) < 1e-7) << p.x;
        EXPECT_TRUE(std::fabs(p.y - y0) < 1e-7 || std::fabs(p.y - (y0 + 10)) < 1e-7) << p.y;
    }
    const std::vector<PlaneRing> apart{geosTestSquare(x0 + 10.001, y0, 10)};
    const PolygonOpsResult two = geosClipRings(a, true, apart, PolygonOperation::Samlet, ringsCentre(a));
    EXPECT_EQ(two.paths.size(), 2u);
    EXPECT_NEAR(geosTestArea(two.paths), 200.0, 1e-6);
}

// One operand of several rings, filled even-odd, intersected with the
// square (5,5)-(15,15) and united with a far square of 100.
struct GeosTestFillCase {
    const char *name;
    std::vector<PlaneRing> rings;
    double area;       // the operand alone
    double withQuarter;  // its part inside (5,5)-(15,15)
};

TEST(PolygonOpsGeos, SeveralRingsOfOneOperandAreFilledEvenOdd)
{
    const PlaneRing outer = geosTestSquare(0, 0, 10), hole = geosTestSquare(2, 2, 6), island = geosTestSquare(4, 4, 2);
    // A square 0-10 notched by a triangle whose apex touches its top edge at
    // (5,10): one ring that touches itself.
    const PlaneRing notched{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {6, 5}, {4, 5}, {5, 10}, {0, 10}};
    // A bow tie: two triangles of 25 meeting at (5,5).
    const PlaneRing bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const GeosTestFillCase cases[] = {
        {"hole", {outer, hole}, 100 - 36, 25 - 9},
        {"hole given first, both clockwise", {geosTestReversed(hole), geosTestReversed(outer)}, 100 - 36, 25 - 9},
        {"island in the hole", {outer, hole, island}, 100 - 36 + 4, 25 - 9 + 1},
        // Two squares overlapping in (5,5)-(10,10): the overlap is out.
        {"crossing rings", {outer, geosTestSquare(5, 5, 10)}, 100 + 100 - 2 * 25, 100 - 25},
        // Two squares meeting at the corner (10,10).
        {"rings touching at a corner", {outer, geosTestSquare(10, 10, 10)}, 200, 25 + 25},
        // The notch (area 5, inside the quarter from y = 5 up) is out.
        {"ring touching itself", {notched}, 100 - 5, 25 - 2.5},
        // Only the right triangle reaches into the quarter, with (5,5)-(10,5)-(10,10).
        {"bow tie", {bowTie}, 50, 12.5},
    };
    const std::vector<PlaneRing> quarter{geosTestSquare(5, 5, 10)}, far{geosTestSquare(100, 100, 10)};
    for (const GeosTestFillCase &c : cases) {
        const PolygonOpsResult alone = geosClipRings(c.rings, true, far, PolygonOperation::Samlet, ringsCentre(c.rings));
        EXPECT_FALSE(alone.outOfRange) << c.name;
        EXPECT_NEAR(geosTestArea(alone.paths), c.area + 100, 1e-9) << c.name;
        const PolygonOpsResult part = geosClipRings(c.rings, true, quarter, PolygonOperation::Faelles, ringsCentre(c.rings));
        EXPECT_NEAR(geosTestArea(part.paths), c.withQuarter, 1e-9) << c.name;
        // The same rings as the clip operand fill the same way.
        const PolygonOpsResult asClip = geosClipRings(quarter, true, c.rings, PolygonOperation::Faelles, {0, 0});
        EXPECT_NEAR(geosTestArea(asClip.paths), c.withQuarter, 1e-9) << c.name;
    }
}

TEST(PolygonOpsGeos, AHoleComesAfterItsOuterRingTurningTheOtherWay)
{
    const std::vector<PlaneRing> rings{geosTestSquare(0, 0, 10), geosTestSquare(2, 2, 6)};
    const std::vector<PlaneRing> far{geosTestSquare(100, 0, 1)};
    const PolygonOpsResult result = geosClipRings(rings, true, far, PolygonOperation::Klip, {0, 0});
    ASSERT_EQ(result.paths.size(), 2u);
    EXPECT_NEAR(geosTestSignedArea(result.paths[0]), 100, 1e-12);
    EXPECT_NEAR(geosTestSignedArea(result.paths[1]), -36, 1e-12);
    for (const PlaneRing &ring : result.paths)
        EXPECT_EQ(ring.size(), 4u);  // no repeated first position
}

TEST(PolygonOpsGeos, EmptyResultsAndEmptyOperandsGiveNoRingsAndNoError)
{
    const std::vector<PlaneRing> a{geosTestSquare(0, 0, 10)}, apart{geosTestSquare(20, 0, 10)},
        cover{geosTestSquare(-1, -1, 12)}, none, degenerate{{{0, 0}, {5, 5}, {0, 0}}};
    struct Case {
        const char *name;
        const std::vector<PlaneRing> &subject, &clip;
        PolygonOperation operation;
        double area;
    };
    const Case cases[] = {
        {"disjoint intersection", a, apart, PolygonOperation::Faelles, 0},
        {"covered difference", a, cover, PolygonOperation::Klip, 0},
        {"itself exclusive", a, a, PolygonOperation::IkkeFaelles, 0},
        {"no clip rings, union", a, none, PolygonOperation::Samlet, 100},
        {"no clip rings, intersection", a, none, PolygonOperation::Faelles, 0},
        {"a ring of two positions", degenerate, a, PolygonOperation::Samlet, 100},
    };
    for (const Case &c : cases) {
        const PolygonOpsResult result = geosClipRings(c.subject, true, c.clip, c.operation, {0, 0});
        EXPECT_FALSE(result.outOfRange) << c.name;
        EXPECT_NEAR(geosTestArea(result.paths), c.area, 1e-12) << c.name;
        if (c.area == 0) {
            EXPECT_TRUE(result.paths.empty()) << c.name;
        }
    }
}

TEST(PolygonOpsGeos, LinesKeepTheirPiecesInsideForTheIntersectionAndOutsideOtherwise)
{
    // In at (0,5), out at (5,10), in again at (7,10), out at (7,0): 20 inside
    // in two pieces, 5 + 5 + 5 outside in three.
    const std::vector<PlaneRing> line{{{-5, 5}, {5, 5}, {5, 15}, {7, 15}, {7, -5}}};
    const std::vector<PlaneRing> area{geosTestSquare(0, 0, 10)};
    struct Case {
        PolygonOperation operation;
        std::size_t pieces;
        double length;
    };
    const Case cases[] = {
        {PolygonOperation::Faelles, 2, 5 + 5 + 10},
        {PolygonOperation::Klip, 3, 5 + (5 + 2 + 5) + 5},
        {PolygonOperation::Samlet, 3, 5 + (5 + 2 + 5) + 5},
        {PolygonOperation::IkkeFaelles, 3, 5 + (5 + 2 + 5) + 5},
    };
    for (const Case &c : cases) {
        const PolygonOpsResult result = geosClipRings(line, false, area, c.operation, ringsCentre(line));
        EXPECT_EQ(result.paths.size(), c.pieces) << int(c.operation);
        EXPECT_NEAR(geosTestLength(result.paths), c.length, 1e-9) << int(c.operation);
    }
}

TEST(PolygonOpsGeos, PositionsThatAreNoNumbersAreRefused)
{
    const std::vector<PlaneRing> nan{{{0, 0}, {std::nan(""), 0}, {1, 1}}}, square{geosTestSquare(0, 0, 1)};
    EXPECT_TRUE(geosClipRings(nan, true, square, PolygonOperation::Samlet, {0, 0}).outOfRange);
    EXPECT_TRUE(geosClipRings(square, true, nan, PolygonOperation::Samlet, {0, 0}).outOfRange);
    EXPECT_TRUE(geosClipRings(nan, false, square, PolygonOperation::Faelles, {0, 0}).outOfRange);
    EXPECT_TRUE(geosBufferRings(nan, 1, BufferEnds::Rund, false, {0, 0}).outOfRange);
    EXPECT_TRUE(geosBufferRings(nan, 1, BufferEnds::Rund, true, {0, 0}).outOfRange);
    EXPECT_TRUE(geosBufferRings(square, INFINITY, BufferEnds::Rund, true, {0, 0}).outOfRange);
}

TEST(PolygonOpsGeos, QuadrantSegmentsKeepTheArcWithinTheTolerance)
{
    for (const double distance : {0.05, 0.5, 1.0, 5.0, 37.0, 500.0}) {
        for (const double tolerance : {0.001, 0.01}) {
            const int segments = geosQuadrantSegments(distance, tolerance);
            // The chord of a quarter circle cut in `segments` lies inside the
            // arc by the sagitta r (1 - cos(a / 2)).
            auto sagitta = [&](int n) { return distance * (1 - std::cos(std::numbers::pi / 4 / n)); };
            EXPECT_LE(sagitta(segments), tolerance * (1 + 1e-12)) << distance << " " << tolerance;
            if (segments > 1) {
                EXPECT_GT(sagitta(segments - 1), tolerance) << distance << " " << tolerance;
            }
        }
    }
    EXPECT_EQ(geosQuadrantSegments(5.0, 0.01), 13);
    EXPECT_EQ(geosQuadrantSegments(0.005, 0.01), 1);
}

TEST(PolygonOpsGeos, RoundBuffersOfMillimetresStayRound)
{
    // A disc about a point and a stadium about a 1 cm segment, at widths
    // from a millimetre: their chords keep within a hundredth of the width
    // of the arc, so the area lost is at most 2 % of the round part.
    for (const double r : {0.001, 0.002, 0.005, 0.02, 0.5}) {
        SCOPED_TRACE(r);
        const std::vector<PlaneRing> point{{{6123456.789, 712345.678}}};
        const double disc = geosTestArea(geosBufferRings(point, r, BufferEnds::Rund, true, ringsCentre(point)).paths);
        EXPECT_LE(disc, std::numbers::pi * r * r * (1 + 1e-9));
        EXPECT_GE(disc, std::numbers::pi * r * r * 0.98);
        const std::vector<PlaneRing> segment{{{0, 0}, {0.006, 0.008}}};
        const double stadium =
            geosTestArea(geosBufferRings(segment, r, BufferEnds::Rund, true, ringsCentre(segment)).paths);
        EXPECT_LE(stadium, std::numbers::pi * r * r + 2 * r * 0.01 + 1e-15);
        EXPECT_GE(stadium, std::numbers::pi * r * r * 0.98 + 2 * r * 0.01 - 1e-15);
    }
}

TEST(PolygonOpsGeos, BuffersHaveTheirAnalyticAreas)
{
    const double r = 2, length = 10;
    const double arcLoss = 2 * std::numbers::pi * r * bufferArcTolerance;
    for (const PlanePoint origin : {PlanePoint{0, 0}, PlanePoint{6123456.789, 712345.678}}) {
        const double x0 = origin.x, y0 = origin.y;
        // A stadium around a slanted segment.
        const std::vector<PlaneRing> segment{{origin, {x0 + length * 0.6, y0 + length * 0.8}}};
        const PolygonOpsResult stadium = geosBufferRings(segment, r, BufferEnds::Rund, true, ringsCentre(segment));
        ASSERT_EQ(stadium.paths.size(), 1u);
        const double exactStadium = std::numbers::pi * r * r + 2 * r * length;
        EXPECT_LE(geosTestArea(stadium.paths), exactStadium + 1e-6);
        EXPECT_GE(geosTestArea(stadium.paths), exactStadium - arcLoss);
        EXPECT_GT(stadium.paths.front().size(), 25u);  // round, not a few facets

        // Square ends reach r beyond each end.
        const PolygonOpsResult square = geosBufferRings(segment, r, BufferEnds::Kantet, true, ringsCentre(segment));
        EXPECT_NEAR(geosTestArea(square.paths), (length + 2 * r) * 2 * r, 1e-6);

        // One position alone is a point: a disc.
        const std::vector<PlaneRing> point{{origin}};
        const PolygonOpsResult disc = geosBufferRings(point, r, BufferEnds::Rund, true, ringsCentre(point));
        EXPECT_LE(geosTestArea(disc.paths), std::numbers::pi * r * r + 1e-6);
        EXPECT_GE(geosTestArea(disc.paths), std::numbers::pi * r * r - arcLoss);

        // A 10 x 10 area grown and shrunk by 1.
        const std::vector<PlaneRing> area{geosTestSquare(x0, y0, 10)};
        const PlanePoint c = ringsCentre(area);
        EXPECT_NEAR(geosTestArea(geosBufferRings(area, 1, BufferEnds::Miter, false, c).paths), 144.0, 1e-6);
        EXPECT_NEAR(geosTestArea(geosBufferRings(area, -1, BufferEnds::Miter, false, c).paths), 64.0, 1e-6);
        const double roundGrown = geosTestArea(geosBufferRings(area, 1, BufferEnds::Rund, false, c).paths);
        EXPECT_LE(roundGrown, 100 + 40 + std::numbers::pi + 1e-6);
        EXPECT_GE(roundGrown, 100 + 40 + std::numbers::pi - 2 * std::numbers::pi * bufferArcTolerance);
        // Square joins cut each corner square at the distance: the corner's
        // unit square loses the triangle beyond x + y = sqrt 2.
        const double cut = (2 - std::numbers::sqrt2) * (2 - std::numbers::sqrt2) / 2;
        EXPECT_NEAR(geosTestArea(geosBufferRings(area, 1, BufferEnds::Kantet, false, c).paths),
                    100 + 40 + 4 * (1 - cut), 1e-6);

        // With a hole (2..8), filled even-odd: the hole shrinks as the
        // outside grows.
        const std::vector<PlaneRing> holed{geosTestSquare(x0, y0, 10), geosTestSquare(x0 + 2, y0 + 2, 6)};
        const PolygonOpsResult ring = geosBufferRings(holed, 1, BufferEnds::Miter, false, ringsCentre(holed));
        ASSERT_EQ(ring.paths.size(), 2u);
        EXPECT_NEAR(geosTestArea(ring.paths), 144.0 - 16.0, 1e-6);
    }
}

// A smooth star of n vertices around (cx, cy).
PlaneRing geosTestStar(int n, double cx, double cy, double radius, double phase)
{
    PlaneRing ring;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        const double r = radius * (1 + 0.2 * std::sin(5 * t + phase) + 0.05 * std::sin(17 * t + 2 * phase));
        ring.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return ring;
}

TEST(PolygonOpsGeos, SmoothPolygonsObeyInclusionAndExclusion)
{
    for (const PlanePoint origin : {PlanePoint{0, 0}, PlanePoint{6123456.789, 712345.678}}) {
        const std::vector<PlaneRing> a{geosTestStar(4000, origin.x, origin.y, 100, 0)};
        const std::vector<PlaneRing> b{geosTestStar(3000, origin.x + 40, origin.y + 15, 90, 1)};
        const double areaA = geosTestSignedArea(a[0]), areaB = geosTestSignedArea(b[0]);
        const PlanePoint c = ringsCentre(a);
        auto area = [&](PolygonOperation operation) {
            return geosTestArea(geosClipRings(a, true, b, operation, c).paths);
        };
        const double both = area(PolygonOperation::Faelles);
        EXPECT_GT(both, 0.2 * std::min(areaA, areaB));
        EXPECT_NEAR(area(PolygonOperation::Samlet), areaA + areaB - both, 1e-6);
        EXPECT_NEAR(area(PolygonOperation::Klip), areaA - both, 1e-6);
        EXPECT_NEAR(area(PolygonOperation::IkkeFaelles), areaA + areaB - 2 * both, 1e-6);
    }
}

TEST(PolygonOpsGeos, LargeOperandsAreFilledEvenOddToo)
{
    // Tens of thousands of vertices: the fill is checked beside the
    // operation, which runs again when the rings turn out to cross.
    const int n = 24000;
    const PlaneRing a = geosTestStar(n, 0, 0, 100, 0), b = geosTestStar(n, 40, 15, 90, 1);
    const std::vector<PlaneRing> far{geosTestSquare(1000, 1000, 10)};
    const double areaA = geosTestSignedArea(a), areaB = geosTestSignedArea(b);
    const double both = geosTestArea(geosClipRings({a}, true, {b}, PolygonOperation::Faelles, {0, 0}).paths);
    ASSERT_GT(both, 1000);
    // The two crossing stars as one operand: what lies in one of them only.
    const PolygonOpsResult crossing = geosClipRings({a, b}, true, far, PolygonOperation::Samlet, {0, 0});
    EXPECT_NEAR(geosTestArea(crossing.paths), areaA + areaB - 2 * both + 100, 1e-6);

    // A figure of eight x = 10 cos t, y = 10 sin t cos t: two lobes of
    // 200/3 each; its quarter x, y >= 0 holds half a lobe.
    PlaneRing eight;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        eight.push_back({10 * std::cos(t), 10 * std::sin(t) * std::cos(t)});
    }
    const std::vector<PlaneRing> quarter{geosTestSquare(0, 0, 20)};
    EXPECT_NEAR(geosTestArea(geosClipRings({eight}, true, far, PolygonOperation::Samlet, {0, 0}).paths),
                400.0 / 3 + 100, 1e-3);
    EXPECT_NEAR(geosTestArea(geosClipRings({eight}, true, quarter, PolygonOperation::Faelles, {0, 0}).paths),
                100.0 / 3, 1e-3);
    EXPECT_NEAR(geosTestArea(geosClipRings(quarter, true, {eight}, PolygonOperation::Faelles, {0, 0}).paths),
                100.0 / 3, 1e-3);

    // A hole well inside the star shrinks by the distance as the star grows.
    const std::vector<PlaneRing> holed{a, geosTestSquare(-10, -10, 20)};
    const double grown = geosTestArea(geosBufferRings({a}, 1, BufferEnds::Miter, false, {0, 0}).paths);
    EXPECT_GT(grown, areaA);
    EXPECT_NEAR(geosTestArea(geosBufferRings(holed, 1, BufferEnds::Miter, false, {0, 0}).paths), grown - 18 * 18,
                1e-6);
    // The figure of eight shrunk: two lobes again, each smaller.
    const double shrunk = geosTestArea(geosBufferRings({eight}, -0.5, BufferEnds::Rund, false, {0, 0}).paths);
    EXPECT_GT(shrunk, 100);
    EXPECT_LT(shrunk, 400.0 / 3 - 10);
}

// A circle of n vertices, counter-clockwise.
PlaneRing geosTestCircle(int n, double cx, double cy, double radius)
{
    PlaneRing ring;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        ring.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t)});
    }
    return ring;
}

TEST(PolygonOpsGeos, LargeCirclesGiveTheAreasOfTheirLens)
{
    // Two circles of radius r whose centres lie d apart overlap in a lens
    // of 2 r^2 acos(d / 2r) - (d / 2) sqrt(4 r^2 - d^2). Fine enough that
    // the polygons lose less than 1e-4 of a circle's area, large enough that
    // the operands are checked beside the operation, also at a quarter of a
    // million vertices.
    const double r = 100, d = 60;
    const double lens = 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d);
    const double disc = std::numbers::pi * r * r;
    const GeosTestAreaCase cases[] = {
        {PolygonOperation::Klip, disc - lens, 1},
        {PolygonOperation::Faelles, lens, 1},
        {PolygonOperation::IkkeFaelles, 2 * disc - 2 * lens, 2},
        {PolygonOperation::Samlet, 2 * disc - lens, 1},
    };
    const double x0 = 712345.678, y0 = 6123456.789;
    for (const int large : {30000, 260000}) {
        const std::vector<PlaneRing> a{geosTestCircle(large, x0, y0, r)}, b{geosTestCircle(large, x0 + d, y0, r)};
        for (const GeosTestAreaCase &c : cases) {
            const PolygonOpsResult result = geosClipRings(a, true, b, c.operation, ringsCentre(a));
            EXPECT_FALSE(result.outOfRange) << large << " " << int(c.operation);
            EXPECT_EQ(result.paths.size(), c.rings) << large << " " << int(c.operation);
            EXPECT_NEAR(geosTestArea(result.paths), c.area, 1e-2) << large << " " << int(c.operation);
        }
        // A position of the clip that is no number is refused, however the
        // clip is built.
        std::vector<PlaneRing> broken = b;
        broken[0][large / 3].y = std::nan("");
        EXPECT_TRUE(geosClipRings(a, true, broken, PolygonOperation::Samlet, ringsCentre(a)).outOfRange) << large;
    }
    const int n = 30000;
    const std::vector<PlaneRing> a{geosTestCircle(n, x0, y0, r)}, b{geosTestCircle(n, x0 + d, y0, r)};
    for (const GeosTestAreaCase &c : cases) {
        const PolygonOpsResult result = geosClipRings(a, true, b, c.operation, ringsCentre(a));
        EXPECT_FALSE(result.outOfRange) << int(c.operation);
        EXPECT_EQ(result.paths.size(), c.rings) << int(c.operation);
        EXPECT_NEAR(geosTestArea(result.paths), c.area, 1e-2) << int(c.operation);
        for (const PlaneRing &ring : result.paths) {
            EXPECT_GT(geosTestSignedArea(ring), 0) << int(c.operation);
            // Every result position lies on one of the circles, to far below
            // a millimetre: none was left relative to the centre.
            for (const PlanePoint &p : ring) {
                const double onA = std::fabs(std::hypot(p.x - x0, p.y - y0) - r);
                const double onB = std::fabs(std::hypot(p.x - x0 - d, p.y - y0) - r);
                ASSERT_LT(std::min(onA, onB), 1e-4) << p.x << " " << p.y;
            }
        }
    }

    // A circle of half the radius on the same centre cut out: the outer
    // ring counter-clockwise, then the hole clockwise.
    const std::vector<PlaneRing> inner{geosTestCircle(n + 1, x0, y0, r / 2)};
    const PolygonOpsResult ring = geosClipRings(a, true, inner, PolygonOperation::Klip, ringsCentre(a));
    ASSERT_EQ(ring.paths.size(), 2u);
    EXPECT_NEAR(geosTestSignedArea(ring.paths[0]), disc, 1e-2);
    EXPECT_NEAR(geosTestSignedArea(ring.paths[1]), -disc / 4, 1e-2);

    // Grown by 5 with round joins: the disc of radius r + 5, its arcs
    // within the buffer's tolerance.
    const double grown = geosTestArea(geosBufferRings(a, 5, BufferEnds::Rund, false, ringsCentre(a)).paths);
    const double exactGrown = std::numbers::pi * (r + 5) * (r + 5);
    EXPECT_LE(grown, exactGrown + 1e-2);
    EXPECT_GE(grown, exactGrown - 2 * std::numbers::pi * (r + 5) * bufferArcTolerance);
}

TEST(PolygonOpsGeos, LargeRingsThatTouchOrRunBackOverThemselvesAreFilledEvenOdd)
{
    // One ring round a circle of 100, in along a spoke to a circle of 50,
    // round that and back out along the same spoke: the inner disc is
    // wound twice, so its even-odd fill is the annulus between them.
    const int n = 15000;
    const double outer = 100, inner = 50;
    PlaneRing twice = geosTestCircle(n, 0, 0, outer);
    twice.push_back({outer, 0});
    for (const PlanePoint &p : geosTestCircle(n, 0, 0, inner))
        twice.push_back(p);
    twice.push_back({inner, 0});
    const double annulus = std::numbers::pi * (outer * outer - inner * inner);
    // Two discs of 50 that touch at (0, 0), drawn as one ring that passes
    // through it twice: round the left one from (0, 0), then round the
    // right one from (0, 0).
    PlaneRing touching = geosTestCircle(n, -50, 0, 50);
    PlaneRing right = geosTestCircle(n, 50, 0, 50);
    std::rotate(right.begin(), right.begin() + n / 2, right.end());
    right.front() = {0, 0};  // exactly, as the left one starts
    touching.insert(touching.end(), right.begin(), right.end());
    const double twoDiscs = 2 * std::numbers::pi * 50 * 50;
    const std::vector<PlaneRing> far{geosTestSquare(1000, 1000, 10)};
    struct Case {
        const char *name;
        PlaneRing ring;
        double area;
    };
    const Case cases[] = {{"wound twice", twice, annulus}, {"touching itself", touching, twoDiscs}};
    for (const Case &c : cases) {
        const PolygonOpsResult result = geosClipRings({c.ring}, true, far, PolygonOperation::Samlet, {0, 0});
        EXPECT_NEAR(geosTestArea(result.paths), c.area + 100, 0.05) << c.name;
        const PolygonOpsResult grown = geosBufferRings({c.ring}, 0.5, BufferEnds::Miter, false, {0, 0});
        EXPECT_FALSE(grown.outOfRange) << c.name;
    }

    // Several large rings of one operand, nested or side by side, in any
    // order and turn: a disc of 100 with a hole of 50 holding an island of
    // 20, and a disc of 30 beside it. Then a disc of 50 round (-30, 0) in
    // place of the island, crossing the hole: the even-odd fill keeps what
    // lies in one or three of the rings, the big disc less both smaller
    // ones and twice their lens (d = 30, r = 50).
    const double pi = std::numbers::pi;
    const PlaneRing disc = geosTestCircle(n, 0, 0, 100), hole = geosTestReversed(geosTestCircle(n, 0, 0, 50)),
                    island = geosTestCircle(n, 0, 0, 20), beside = geosTestCircle(n, 300, 0, 30),
                    crossing = geosTestCircle(n, -30, 0, 50);
    const double lens50 = 2 * 50 * 50 * std::acos(30.0 / 100) - 15 * std::sqrt(4 * 50 * 50 - 30 * 30);
    const double nested = pi * (100 * 100 - 50 * 50 + 20 * 20 + 30 * 30);
    struct RingsCase {
        const char *name;
        std::vector<PlaneRing> rings;
        double area;
    };
    const RingsCase ringsCases[] = {
        {"nested", {disc, hole, island, beside}, nested},
        {"nested, smallest first", {island, beside, hole, disc}, nested},
        {"crossing the hole", {disc, hole, crossing}, pi * (100 * 100 - 50 * 50 - 50 * 50) + 2 * lens50},
    };
    for (const RingsCase &c : ringsCases) {
        const PolygonOpsResult result = geosClipRings(c.rings, true, far, PolygonOperation::Samlet, {0, 0});
        EXPECT_NEAR(geosTestArea(result.paths), c.area + 100, 0.05) << c.name;
    }
}

TEST(PolygonOpsGeos, LargeOperationsOnSeveralThreadsAtOnceGiveTheirOwnResults)
{
    // Four operations started together share the checking thread, or
    // check on threads of their own when they find it busy.
    const int n = 20000;
    const double r = 100, d = 60;
    const double lens = 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d);
    const double disc = std::numbers::pi * r * r;
    const std::vector<PlaneRing> a{geosTestCircle(n, 0, 0, r)}, b{geosTestCircle(n, d, 0, r)};
    const GeosTestAreaCase cases[] = {
        {PolygonOperation::Klip, disc - lens, 1},
        {PolygonOperation::Faelles, lens, 1},
        {PolygonOperation::IkkeFaelles, 2 * disc - 2 * lens, 2},
        {PolygonOperation::Samlet, 2 * disc - lens, 1},
    };
    for (int round = 0; round < 3; ++round) {
        double areas[std::size(cases)] = {};
        std::vector<std::thread> threads;
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            threads.emplace_back([&, k] {
                areas[k] = geosTestArea(geosClipRings(a, true, b, cases[k].operation, {0, 0}).paths);
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        for (std::size_t k = 0; k < std::size(cases); ++k)
            EXPECT_NEAR(areas[k], cases[k].area, 1e-2) << int(cases[k].operation);
    }
}

// The threads of this process, as the system lists them.
int geosTestThreadCount()
{
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++count;
    }
    return count;
}

// In a process of its own (the kept threads live as long as it): the
// threads start once, at the call, and the first big buffer after it finds
// them and gives its analytic area. Exit code 0 when all holds, else the
// number of the first check that failed.
[[noreturn]] void geosTestStartedThreadsChecks()
{
    const int before = geosTestThreadCount();
    startPolygonThreads();
    const int started = geosTestThreadCount();
    startPolygonThreads();
    const int again = geosTestThreadCount();
    const double r = 1000, d = 5;
    const PolygonOpsResult grown =
        geosBufferRings({geosTestCircle(60000, 0, 0, r)}, d, BufferEnds::Rund, false, {0, 0});
    const double expected = std::numbers::pi * (r + d) * (r + d);
    int failed = 0;
    if (started != before + 3)
        failed = 1;
    else if (again != started)
        failed = 2;
    else if (grown.outOfRange || std::fabs(geosTestArea(grown.paths) - expected) > 1e-4 * expected)
        failed = 3;
    else if (geosTestThreadCount() != started)
        failed = 4;
    std::_Exit(failed);
}

TEST(PolygonOpsGeos, ThreadsStartedAheadServeTheFirstBigBuffer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(geosTestStartedThreadsChecks(), testing::ExitedWithCode(0), "");
}

// A saw of n teeth 30 wide and 0.5 apart: its square buffer at 25 overlaps
// a hundred corners at each: 2000 teeth take GEOS minutes.
PlaneRing geosTestSaw(int n)
{
    PlaneRing saw;
    for (int i = 0; i < n; ++i)
        saw.push_back({0.5 * (i / 2), (i % 2) * 30.0 + 0.01 * (i % 7)});
    return saw;
}

// A stop asked makes GEOS give up at its next look, on whatever thread it
// computes, with no result; once the stop has gone, GEOS computes again.
TEST(PolygonOpsGeos, AStopMakesGeosGiveUpWithoutAResult)
{
    const std::vector<PlaneRing> small{geosTestCircle(200, 0, 0, 10)};
    const std::vector<PlaneRing> saw{geosTestSaw(2000)};
    {
        GeosStop stop;
        stop.ask();
        const PolygonOpsResult given = geosBufferRings(saw, 25, BufferEnds::Kantet, true, {0, 0});
        EXPECT_TRUE(given.outOfRange);
        EXPECT_TRUE(given.paths.empty());
    }
    {
        // Asked from another thread while GEOS computes.
        GeosStop stop;
        PolygonOpsResult given;
        std::atomic<bool> started = false;
        std::thread work([&] {
            started = true;
            given = geosBufferRings(saw, 25, BufferEnds::Kantet, true, {0, 0});
        });
        for (const auto given = std::chrono::steady_clock::now() + std::chrono::seconds(30); !started;) {
            if (std::chrono::steady_clock::now() > given) {
                ADD_FAILURE() << "the buffer's thread had not begun within 30 s";
                break;
            }
            std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop.ask();
        work.join();
        EXPECT_TRUE(given.outOfRange);
        EXPECT_TRUE(given.paths.empty());
    }
    const PolygonOpsResult again = geosBufferRings(small, 1, BufferEnds::Kantet, false, {0, 0});
    EXPECT_FALSE(again.outOfRange);
    EXPECT_NEAR(geosTestArea(again.paths), std::numbers::pi * 11 * 11, 3.0);
}

// The processor ticks every thread but the calling one has used so far
// (utime and stime of /proc/self/task/<id>/stat).
long geosTestOtherThreadsTicks()
{
    const std::string self = std::to_string(::gettid());
    long ticks = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/task")) {
        if (entry.path().filename() == self)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        long utime = 0, stime = 0;
        // From the state (field 3) on: utime and stime are fields 14 and 15.
        for (int f = 3; f <= 15 && fields >> field; ++f) {
            if (f == 14)
                utime = std::atol(field.c_str());
            if (f == 15)
                stime = std::atol(field.c_str());
        }
        ticks += utime + stime;
    }
    return ticks;
}

// The processor time every thread of this process has used so far, those
// that have ended included, in seconds.
double geosTestProcessSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// "Afbryd" on the buffer of many rings, run aside as the buffer window runs
// it: the call comes back after little more work once stopped, with no
// result, and no thread goes on computing after it. The work after the stop
// is counted in processor time, not on the clock: on a machine busy with
// other work (or under the sanitizers) the threads wait for a processor,
// and a stop that is looked at soon still takes long on the clock. A
// hundred and fifty thousand small squares that lie apart: every stage
// between GEOS's calls (the nesting of the rings, the proof that they lie
// apart, the halves) has work enough to outlast a stop.
TEST(PolygonOpsGeos, AfbrydOnTheBufferOfManyRingsReturnsAtOnceAndNoWorkGoesOn)
{
    std::vector<PlaneRing> squares;
    for (int i = 0; i < 150000; ++i)
        squares.push_back(geosTestSquare(3.0 * (i % 400) + 0.001 * (i % 7), 3.0 * (i / 400), 1.0 + 0.01 * (i % 5)));
    const PlanePoint centre = ringsCentre(squares);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begun = Clock::now();
    double stoppedAt = -1;
    platform::setProgressObserver([&](const platform::ProgressReport &) {
        if (Clock::now() - begun < std::chrono::milliseconds(300))
            return false;
        if (stoppedAt < 0)
            stoppedAt = geosTestProcessSeconds();
        return true;
    });
    PolygonOpsResult result;
    bool cancelled = false;
    {
        GeosStop stop;
        platform::WorkProgress progress(QStringLiteral("Buffer"), QStringLiteral("Beregner buffer ..."), 0);
        progress.runAside([&] { result = geosBufferRings(squares, 5, BufferEnds::Kantet, false, centre); },
                          [&] { stop.ask(); });
        cancelled = progress.cancelled();
    }
    const double returned = geosTestProcessSeconds();
    platform::setProgressObserver({});
    ASSERT_TRUE(cancelled) << "the buffer ended before the stop";
    EXPECT_TRUE(result.outOfRange);
    EXPECT_TRUE(result.paths.empty());
    EXPECT_LT(returned - stoppedAt, 5.0);
    // Every thread but this one idle: over half a second they use no more
    // than a few ticks (a thread still computing would use some fifty).
    const long ticks = geosTestOtherThreadsTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LE(geosTestOtherThreadsTicks() - ticks, 5);
    // The stop gone, the operations compute again.
    const std::vector<PlaneRing> one{geosTestSquare(0, 0, 10)};
    EXPECT_NEAR(geosTestArea(geosBufferRings(one, 1, BufferEnds::Miter, false, {5, 5}).paths), 144.0, 1e-6);
}

// Many parts are buffered in groups of parts near each other and the
// groups' buffers joined again: the whole is the one buffer of all parts,
// here squares of side 1 (or segments of length 1) on a grid, mitred at 1
// (each corner reaches out square): a square grows to side 3, a segment to
// a 3 x 2 rectangle; at a spacing of 2 the grown squares overlap into one
// square from -1 to 2 (n - 1) + 2 on each side.
TEST(PolygonOpsGeos, ManyPartsBufferedInGroupsGiveTheOneBufferOfAll)
{
    struct Case {
        const char *name;
        double spacing;
        bool segments;
        double area;  // of the buffer, n parts a side
    };
    constexpr int n = 70;  // 4900 parts, 19600 positions: several groups
    static_assert(n * n >= 4 * bufferGroupsMinParts && 4 * n * n > 4 * bufferGroupVertices);
    const Case cases[] = {
        {"squares apart", 10.0, false, n * n * 9.0},
        {"squares whose buffers overlap", 2.0, false, std::pow(2.0 * (n - 1) + 3.0, 2)},
        {"segments apart", 10.0, true, n * n * 6.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlaneRing> parts;
        for (int i = 0; i < n * n; ++i) {
            const double x = c.spacing * (i % n), y = c.spacing * (i / n);
            parts.push_back(c.segments ? PlaneRing{{x, y}, {x + 1, y}} : geosTestSquare(x, y, 1));
        }
        PolygonWorkShare share{0};
        const PolygonOpsResult grown =
            geosBufferRings(parts, 1.0, BufferEnds::Miter, c.segments, ringsCentre(parts), &share);
        ASSERT_FALSE(grown.outOfRange);
        EXPECT_NEAR(geosTestArea(grown.paths), c.area, 1e-6 * c.area);
        // Every outer ring counter-clockwise: the parts apart stay apart.
        std::size_t outer = 0;
        for (const PlaneRing &ring : grown.paths)
            outer += geosTestSignedArea(ring) > 0 ? 1 : 0;
        EXPECT_EQ(outer, c.spacing > 3.0 ? std::size_t(n * n) : 1u);
        EXPECT_EQ(share.load(), polygonWorkScale);
    }
}

}  // namespace
}  // namespace qeltest
