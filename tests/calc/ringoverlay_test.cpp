// The quick road of the polygon operations against a plain GEOS call made
// here on the same polygons: for areas whose rings cross cleanly (two or many
// crossings, holes crossed and uncrossed, islands in holes, an area wholly in
// the other, areas apart, rings given either way round) every operation
// gives GEOS's area, rings and vertices, at UTM magnitudes. Where two rings
// touch, run along each other or cross themselves the quick road gives no
// answer.

#include "calc/ringoverlay.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace qeltest {
namespace {

constexpr double overlayTestEast = 560123.25, overlayTestNorth = 6170456.75;

struct OverlayTestPolygon {
    PlaneRing shell;
    std::vector<PlaneRing> holes;
};
using OverlayTestArea = std::vector<OverlayTestPolygon>;

double overlayTestSignedArea(const PlaneRing &ring)
{
    double twice = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        twice += (ring[j].x - ring[i].x) * (ring[j].y + ring[i].y);
    return twice / 2;
}

PlaneRing overlayTestReversed(PlaneRing ring)
{
    std::reverse(ring.begin(), ring.end());
    return ring;
}

// n positions around (cx, cy) (relative to the test's origin) at the radius
// the function gives for each angle; counter-clockwise unless clockwise.
template <typename Radius>
PlaneRing overlayTestRound(double cx, double cy, std::size_t n, Radius radius, bool clockwise = false)
{
    PlaneRing ring;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * double(i) / double(n) * (clockwise ? -1 : 1);
        const double r = radius(t);
        ring.push_back({overlayTestEast + cx + r * std::cos(t), overlayTestNorth + cy + r * std::sin(t)});
    }
    return ring;
}

PlaneRing overlayTestCircle(double cx, double cy, double r, std::size_t n, bool clockwise = false)
{
    return overlayTestRound(cx, cy, n, [r](double) { return r; }, clockwise);
}

// A rectangle from (x0, y0) to (x1, y1), turned by a small angle about its
// first corner so that none of its edges runs along an axis.
PlaneRing overlayTestBar(double x0, double y0, double x1, double y1)
{
    const double turn = 0.0123, c = std::cos(turn), s = std::sin(turn);
    PlaneRing ring;
    for (const PlanePoint &p : {PlanePoint{x0, y0}, PlanePoint{x1, y0}, PlanePoint{x1, y1}, PlanePoint{x0, y1}}) {
        const double dx = p.x - x0, dy = p.y - y0;
        ring.push_back({overlayTestEast + x0 + c * dx - s * dy, overlayTestNorth + y0 + s * dx + c * dy});
    }
    return ring;
}

// A comb of `teeth` teeth 2 m wide and 20 m long on a back 4 m high,
// counter-clockwise.
PlaneRing overlayTestComb(int teeth)
{
    PlaneRing ring{{0, 0}, {4.0 * teeth, 0}};
    for (int k = teeth; k-- > 0;) {
        ring.push_back({4.0 * k + 3, 24});
        ring.push_back({4.0 * k + 1, 24});
        ring.push_back({4.0 * k + 1, 4});
        if (k > 0)
            ring.push_back({4.0 * k - 1, 4});
    }
    ring.back() = {0, 4};
    for (PlanePoint &p : ring)
        p = {overlayTestEast + p.x + 0.01 * p.y, overlayTestNorth + p.y};
    return ring;
}

std::vector<PlaneRing> overlayTestRings(const OverlayTestArea &area)
{
    std::vector<PlaneRing> rings;
    for (const OverlayTestPolygon &polygon : area) {
        rings.push_back(polygon.shell);
        rings.insert(rings.end(), polygon.holes.begin(), polygon.holes.end());
    }
    return rings;
}

// GEOS on the same polygons, as a plain caller would use it.
class OverlayTestGeos {
public:
    OverlayTestGeos() : m_handle(GEOS_init_r()) {}
    ~OverlayTestGeos() { GEOS_finish_r(m_handle); }

    // The result's rings, each outer ring followed by its holes (GEOS's own
    // turn), without the repeated first position.
    std::vector<PlaneRing> run(const OverlayTestArea &a, const OverlayTestArea &b, PolygonOperation operation)
    {
        GEOSGeometry *ga = area(a), *gb = area(b);
        GEOSGeometry *made = nullptr;
        switch (operation) {
        case PolygonOperation::Klip: made = GEOSDifference_r(m_handle, ga, gb); break;
        case PolygonOperation::Faelles: made = GEOSIntersection_r(m_handle, ga, gb); break;
        case PolygonOperation::IkkeFaelles: made = GEOSSymDifference_r(m_handle, ga, gb); break;
        case PolygonOperation::Samlet: made = GEOSUnion_r(m_handle, ga, gb); break;
        }
        std::vector<PlaneRing> rings;
        if (made)
            collect(made, rings);
        GEOSGeom_destroy_r(m_handle, ga);
        GEOSGeom_destroy_r(m_handle, gb);
        if (made)
            GEOSGeom_destroy_r(m_handle, made);
        return rings;
    }

private:
    GEOSGeometry *ring(const PlaneRing &positions)
    {
        GEOSCoordSequence *seq = GEOSCoordSeq_create_r(m_handle, unsigned(positions.size() + 1), 2);
        for (std::size_t i = 0; i <= positions.size(); ++i) {
            const PlanePoint &p = positions[i % positions.size()];
            GEOSCoordSeq_setXY_r(m_handle, seq, unsigned(i), p.x, p.y);
        }
        return GEOSGeom_createLinearRing_r(m_handle, seq);
    }

    GEOSGeometry *area(const OverlayTestArea &polygons)
    {
        std::vector<GEOSGeometry *> parts;
        for (const OverlayTestPolygon &polygon : polygons) {
            std::vector<GEOSGeometry *> holes;
            for (const PlaneRing &hole : polygon.holes)
                holes.push_back(ring(hole));
            parts.push_back(GEOSGeom_createPolygon_r(m_handle, ring(polygon.shell), holes.data(), unsigned(holes.size())));
        }
        return GEOSGeom_createCollection_r(m_handle, GEOS_MULTIPOLYGON, parts.data(), unsigned(parts.size()));
    }

    void appendRing(const GEOSGeometry *ring, std::vector<PlaneRing> &out)
    {
        const GEOSCoordSequence *seq = GEOSGeom_getCoordSeq_r(m_handle, ring);
        unsigned size = 0;
        GEOSCoordSeq_getSize_r(m_handle, seq, &size);
        PlaneRing positions;
        for (unsigned i = 0; i + 1 < size; ++i) {
            double x = 0, y = 0;
            GEOSCoordSeq_getXY_r(m_handle, seq, i, &x, &y);
            positions.push_back({x, y});
        }
        out.push_back(std::move(positions));
    }

    void collect(const GEOSGeometry *geometry, std::vector<PlaneRing> &out)
    {
        const int type = GEOSGeomTypeId_r(m_handle, geometry);
        if (type == GEOS_POLYGON && GEOSisEmpty_r(m_handle, geometry) != 1) {
            appendRing(GEOSGetExteriorRing_r(m_handle, geometry), out);
            for (int i = 0, n = GEOSGetNumInteriorRings_r(m_handle, geometry); i < n; ++i)
                appendRing(GEOSGetInteriorRingN_r(m_handle, geometry, i), out);
        } else if (type == GEOS_MULTIPOLYGON || type == GEOS_GEOMETRYCOLLECTION) {
            for (int i = 0, n = GEOSGetNumGeometries_r(m_handle, geometry); i < n; ++i)
                collect(GEOSGetGeometryN_r(m_handle, geometry, i), out);
        }
    }

    GEOSContextHandle_t m_handle;
};

// Ours turns outer rings counter-clockwise and holes clockwise: the signed
// sum of its rings is the area.
double overlayTestOursArea(const std::vector<PlaneRing> &rings)
{
    double area = 0;
    for (const PlaneRing &ring : rings)
        area += overlayTestSignedArea(ring);
    return area;
}

double overlayTestGeosArea(const std::vector<PlaneRing> &rings)
{
    // GEOS turns every outer ring one way and every hole the other: the
    // signed sum, taken positive.
    double area = 0;
    for (const PlaneRing &ring : rings)
        area += overlayTestSignedArea(ring);
    return std::fabs(area);
}

std::size_t overlayTestVertices(const std::vector<PlaneRing> &rings)
{
    std::size_t n = 0;
    for (const PlaneRing &ring : rings)
        n += ring.size();
    return n;
}

// The farthest of our vertices from its nearest vertex of GEOS's.
double overlayTestFarthest(const std::vector<PlaneRing> &ours, const std::vector<PlaneRing> &geos)
{
    std::vector<PlanePoint> theirs;
    for (const PlaneRing &ring : geos)
        theirs.insert(theirs.end(), ring.begin(), ring.end());
    std::sort(theirs.begin(), theirs.end(), [](const PlanePoint &a, const PlanePoint &b) { return a.x < b.x; });
    double farthest = 0;
    for (const PlaneRing &ring : ours) {
        for (const PlanePoint &p : ring) {
            double nearest = INFINITY;
            auto it = std::lower_bound(theirs.begin(), theirs.end(), p.x - 1e-3,
                                       [](const PlanePoint &a, double x) { return a.x < x; });
            for (; it != theirs.end() && it->x <= p.x + 1e-3; ++it)
                nearest = std::min(nearest, std::hypot(it->x - p.x, it->y - p.y));
            farthest = std::max(farthest, nearest);
        }
    }
    return farthest;
}

struct OverlayTestCase {
    std::string name;
    OverlayTestArea a, b;
};

std::vector<OverlayTestCase> overlayTestCases()
{
    auto circle = [](double cx, double cy, double r, std::size_t n) { return overlayTestCircle(cx, cy, r, n); };
    auto hole = [](double cx, double cy, double r, std::size_t n) { return overlayTestCircle(cx, cy, r, n, true); };
    const PlaneRing star = overlayTestRound(3, -2, 4000, [](double t) { return 60 + 25 * std::sin(12 * t + 0.3); });
    std::vector<OverlayTestCase> cases;
    cases.push_back({"two crossings", {{circle(0, 0, 50, 3000), {}}}, {{circle(60, 7, 40, 2500), {}}}});
    cases.push_back({"a star through a circle", {{star, {}}}, {{circle(0, 0, 62, 3001), {}}}});
    cases.push_back({"a bar through two holes and the outer ring",
                     {{circle(0, 0, 100, 5000), {hole(-40, 0, 20, 700), hole(40, 3, 20, 700)}}},
                     {{overlayTestBar(-50, -8, 130, 8), {}}}});
    cases.push_back({"an island in a hole",
                     {{circle(0, 0, 100, 2000), {hole(0, 0, 50, 1000)}}},
                     {{circle(1, 2, 20, 500), {}}}});
    cases.push_back({"one inside the other", {{circle(0, 0, 100, 2000), {}}}, {{circle(40, 1, 20, 500), {}}}});
    cases.push_back({"apart", {{circle(0, 0, 10, 300), {}}}, {{circle(30, 1, 10, 300), {}}}});
    cases.push_back({"a comb and a bar", {{overlayTestComb(40), {}}}, {{overlayTestBar(-5, 10, 170, 14), {}}}});
    cases.push_back({"two areas each", {{circle(0, 0, 30, 900), {}}, {circle(100, 0, 30, 900), {}}},
                     {{overlayTestBar(-50, -5, 150, 5), {}}, {circle(75, 45, 30, 1500), {}}}});
    // The first as before, its rings given the other way round: the fill
    // does not depend on the turn.
    cases.push_back({"rings either way round",
                     {{overlayTestReversed(circle(0, 0, 100, 5000)),
                       {overlayTestReversed(hole(-40, 0, 20, 700)), hole(40, 3, 20, 700)}}},
                     {{overlayTestReversed(overlayTestBar(-50, -8, 130, 8)), {}}}});
    return cases;
}

const PolygonOperation overlayTestOperations[] = {PolygonOperation::Klip, PolygonOperation::Faelles,
                                                  PolygonOperation::IkkeFaelles, PolygonOperation::Samlet};

TEST(QuickRingOverlay, CleanCrossingsGiveGeosResultForEveryOperation)
{
    OverlayTestGeos geos;
    for (const OverlayTestCase &c : overlayTestCases()) {
        const std::vector<PlaneRing> a = overlayTestRings(c.a), b = overlayTestRings(c.b);
        const PlanePoint centre{overlayTestEast + 1.5, overlayTestNorth - 2.5};
        for (const PolygonOperation operation : overlayTestOperations) {
            SCOPED_TRACE(c.name + ", operation " + std::to_string(int(operation)));
            const std::optional<std::vector<PlaneRing>> ours = quickRingOverlay(a, b, operation, centre);
            ASSERT_TRUE(ours.has_value());
            const std::vector<PlaneRing> reference = geos.run(c.a, c.b, operation);
            const double area = overlayTestGeosArea(reference);
            EXPECT_NEAR(overlayTestOursArea(*ours), area, 1e-9 * std::max(area, 1.0));
            EXPECT_EQ(ours->size(), reference.size());
            EXPECT_EQ(overlayTestVertices(*ours), overlayTestVertices(reference));
            EXPECT_LT(overlayTestFarthest(*ours, reference), 1e-6);
            EXPECT_LT(overlayTestFarthest(reference, *ours), 1e-6);
        }
    }
}

TEST(QuickRingOverlay, OuterRingsRunCounterClockwiseEachFollowedByItsHoles)
{
    // A bar cuts a circle with two holes, one above it and one below, in two.
    const std::vector<PlaneRing> a{overlayTestCircle(0, 0, 100, 4000), overlayTestCircle(-40, 40, 20, 700, true),
                                   overlayTestCircle(40, -45, 15, 600, true)};
    const std::vector<PlaneRing> b{overlayTestBar(-120, -5, 120, 5)};
    const std::optional<std::vector<PlaneRing>> difference =
        quickRingOverlay(a, b, PolygonOperation::Klip, {overlayTestEast, overlayTestNorth});
    ASSERT_TRUE(difference.has_value());
    // Two halves, each keeping its hole: outer, hole, outer, hole.
    ASSERT_EQ(difference->size(), 4u);
    EXPECT_GT(overlayTestSignedArea((*difference)[0]), 0);
    EXPECT_LT(overlayTestSignedArea((*difference)[1]), 0);
    EXPECT_GT(overlayTestSignedArea((*difference)[2]), 0);
    EXPECT_LT(overlayTestSignedArea((*difference)[3]), 0);
    // Each hole lies in the outer ring before it: on the same side of the bar.
    for (std::size_t k : {0u, 2u})
        EXPECT_EQ((*difference)[k].front().y > overlayTestNorth, (*difference)[k + 1].front().y > overlayTestNorth);
}

TEST(QuickRingOverlay, RingsThatTouchRunAlongOrCrossThemselvesGetNoAnswer)
{
    auto square = [](double x0, double y0, double side) {
        return PlaneRing{{overlayTestEast + x0, overlayTestNorth + y0},
                         {overlayTestEast + x0 + side, overlayTestNorth + y0},
                         {overlayTestEast + x0 + side, overlayTestNorth + y0 + side},
                         {overlayTestEast + x0, overlayTestNorth + y0 + side}};
    };
    const PlaneRing bowTie{{overlayTestEast, overlayTestNorth}, {overlayTestEast + 10, overlayTestNorth + 10},
                           {overlayTestEast + 10, overlayTestNorth}, {overlayTestEast, overlayTestNorth + 10}};
    const PlaneRing notANumber{{overlayTestEast, overlayTestNorth}, {NAN, overlayTestNorth},
                               {overlayTestEast, overlayTestNorth + 1}};
    struct Refused {
        const char *name;
        std::vector<PlaneRing> a, b;
    } const refused[] = {
        {"a shared edge", {square(0, 0, 10)}, {square(10, 0, 10)}},
        {"the same area", {square(0, 0, 10)}, {square(0, 0, 10)}},
        {"a corner on an edge", {square(0, 0, 10)}, {square(5, 10, 4)}},
        {"a ring crossing itself", {bowTie}, {square(2, 2, 4)}},
        {"no number", {notANumber}, {square(2, 2, 4)}},
        {"an empty operand", {square(0, 0, 10)}, {}},
    };
    for (const Refused &c : refused) {
        for (const PolygonOperation operation : overlayTestOperations) {
            EXPECT_FALSE(quickRingOverlay(c.a, c.b, operation, {overlayTestEast, overlayTestNorth}).has_value())
                << c.name << ", operation " << int(operation);
        }
    }
}

}  // namespace
}  // namespace qeltest
