#include "render/splines.h"

#include "outlinetestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using outlinetest::distance;
using outlinetest::distanceToPolyline;
using outlinetest::tenPixelsPerUnit;
using outlinetest::unitPixels;

struct Vertex {
    double x, y;
    int kod;
};

std::vector<coord_type> object(const std::vector<Vertex> &vertices)
{
    std::vector<coord_type> v;
    for (const Vertex &p : vertices) {
        coord_type c;
        c.xp = p.x;
        c.yp = p.y;
        c.kod = p.kod;
        v.push_back(c);
    }
    return v;
}

OutlinePixels outline(std::vector<coord_type> v, bool splinesOn, WorldToPixelFn toPixel = unitPixels)
{
    return show_spline(v, splinesOn, toPixel);
}

bool contains(const std::vector<QPoint> &points, QPoint q)
{
    return std::find(points.begin(), points.end(), q) != points.end();
}

// ---- straight and spline vertices ----

TEST(ShowSpline, StraightVerticesFollowTheFirstOne)
{
    const OutlinePixels px = outline(object({{0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 8}}), true);
    EXPECT_FALSE(px.restart);
    // The first vertex's pixel is the caller's.
    EXPECT_EQ(px.points, (std::vector<QPoint>{{10, 0}, {10, 10}, {0, 10}}));
}

TEST(ShowSpline, SplineVerticesAreStraightWhileSplinesAreOff)
{
    const OutlinePixels px = outline(object({{0, 0, 2}, {10, 5, 2}, {20, 0, 2}, {30, 5, 9}}), false);
    EXPECT_EQ(px.points, (std::vector<QPoint>{{10, 5}, {20, 0}, {30, 5}}));
}

TEST(ShowSpline, SplineSpanIsSampledFiveTimesOrOncePerMapUnit)
{
    struct Case {
        double length;
        std::vector<double> stations;
    };
    const Case cases[] = {
        {4, {0, 0.8, 1.6, 2.4, 3.2}},
        {5, {0, 1, 2, 3, 4}},
        {20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {7.5, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        // A straight spline span: its samples lie at their stations.
        const OutlinePixels px = outline(object({{0, 0, 2}, {c.length, 0, 9}}), true, tenPixelsPerUnit);
        std::vector<QPoint> want;
        for (const double s : c.stations)
            want.emplace_back(int(std::rint(10 * s)), 0);
        want.emplace_back(int(std::rint(10 * c.length)), 0);  // the end vertex
        EXPECT_EQ(px.points, want);
    }
}

TEST(ShowSpline, SplinePassesThroughEveryVertexAndBendsSmoothly)
{
    const std::vector<Vertex> vertices{{0, 0, 2}, {10, 6, 2}, {20, 0, 2}, {30, 8, 2}, {40, 0, 9}};
    const OutlinePixels px = outline(object(vertices), true, tenPixelsPerUnit);
    for (const Vertex &p : vertices)
        EXPECT_TRUE(contains(px.points, QPoint(int(10 * p.x), int(10 * p.y)))) << p.x;
    // Between two vertices the curve is not the chord: at the middle of the
    // second span it lies off the straight line.
    const std::vector<QPoint> chord{{100, 60}, {200, 0}};
    double farthest = 0;
    for (const QPoint &q : px.points) {
        if (q.x() > 100 && q.x() < 200)
            farthest = std::max(farthest, distanceToPolyline(chord, q));
    }
    EXPECT_GT(farthest, 3);
    // No sample jumps: neighbours lie at most a map unit and a half apart.
    for (std::size_t i = 1; i < px.points.size(); ++i)
        EXPECT_LE(distance(px.points[i], px.points[i - 1]), 15) << i;
}

TEST(ShowSpline, SplineStaysStraightAlongAStraightRun)
{
    // Two collinear segments, then a bend: the first span must not bulge.
    const OutlinePixels px =
        outline(object({{0, 0, 2}, {10, 0, 2}, {20, 0, 2}, {30, 10, 2}, {40, 20, 9}}), true, tenPixelsPerUnit);
    for (const QPoint &q : px.points) {
        if (q.x() <= 100) {
            EXPECT_EQ(q.y(), 0) << q.x();
        }
    }
}

TEST(SplineTangents, ShortSegmentTakesThePreviousDirection)
{
    std::vector<coord_type> v = object({{0, 0, 2}, {5, 0, 2}, {5, 0, 2}, {5, 5, 2}, {9, 9, 9}});
    splineTangents(v);
    EXPECT_DOUBLE_EQ(v[0].afs, 5);
    EXPECT_DOUBLE_EQ(v[1].afs, 0);
    EXPECT_DOUBLE_EQ(v[1].mx, 1);
    EXPECT_DOUBLE_EQ(v[1].my, 0);
    EXPECT_DOUBLE_EQ(v[4].afs, 0);
    for (const coord_type &c : v) {
        EXPECT_TRUE(std::isfinite(c.tx) && std::isfinite(c.ty));
        EXPECT_TRUE(std::isfinite(c.mx) && std::isfinite(c.my));
    }
    // The first segment short: no direction yet.
    std::vector<coord_type> w = object({{0, 0, 2}, {0, 0, 2}, {4, 3, 9}});
    splineTangents(w);
    EXPECT_EQ(w[0].mx, 0);
    EXPECT_EQ(w[0].my, 0);
    EXPECT_DOUBLE_EQ(w[1].mx, 0.8);
    for (const coord_type &c : w)
        EXPECT_TRUE(std::isfinite(c.tx) && std::isfinite(c.ty));
}

TEST(ShowSpline, RepeatedSplineVertexAddsNothingOfItsOwn)
{
    const OutlinePixels px = outline(object({{0, 0, 2}, {5, 0, 2}, {5, 0, 2}, {10, 0, 9}}), true);
    for (const QPoint &q : px.points)
        EXPECT_EQ(q.y(), 0);
    EXPECT_EQ(px.points.back(), QPoint(10, 0));
}

// ---- arcs and circles ----

TEST(ShowSpline, ArcVerticesBecomeAnArc)
{
    const OutlinePixels px = outline(object({{100, 0, 3}, {0, 100, 3}, {-100, 0, 9}}), true);
    EXPECT_FALSE(px.restart);
    EXPECT_EQ(px.points.front(), QPoint(100, 0));
    EXPECT_EQ(px.points.back(), QPoint(-100, 0));
    // A half circle of 100 pixels: 16 chords, each within half a pixel of it.
    EXPECT_GT(px.points.size(), 15u);
    for (const QPoint &q : px.points)
        EXPECT_GE(q.y(), 0);
    for (std::size_t i = 0; i + 1 < px.points.size(); ++i)
        EXPECT_NEAR(distance((QPointF(px.points[i]) + QPointF(px.points[i + 1])) / 2, QPointF(0, 0)), 100, 1.0);
}

TEST(ShowSpline, ConsecutiveArcsShareTheirJoiningVertex)
{
    // Vertices 1-2-3 and 3-4-5: an S of two half circles.
    const OutlinePixels px =
        outline(object({{100, 0, 3}, {0, 100, 3}, {-100, 0, 3}, {-200, -100, 3}, {-300, 0, 9}}), true);
    EXPECT_TRUE(contains(px.points, QPoint(-100, 0)));
    EXPECT_LE(distanceToPolyline(px.points, QPointF(0, 100)), 1.5);
    EXPECT_LE(distanceToPolyline(px.points, QPointF(-200, -100)), 1.5);
    EXPECT_EQ(px.points.back(), QPoint(-300, 0));
    // The first arc lies above, the second below the axis.
    for (const QPoint &q : px.points) {
        if (q.x() > -100) {
            EXPECT_GE(q.y(), 0);
        } else if (q.x() < -100) {
            EXPECT_LE(q.y(), 0);
        }
    }
}

TEST(ShowSpline, ArcVerticesThatCannotCurveAreJoinedStraight)
{
    struct Case {
        const char *name;
        std::vector<coord_type> v;
        std::vector<QPoint> want;
    };
    const Case cases[] = {
        {"on one line", object({{0, 0, 1}, {10, 0, 3}, {20, 0, 3}, {30, 0, 9}}), {{10, 0}, {20, 0}, {30, 0}}},
        {"radius of 5 pixels", object({{-20, 0, 1}, {5, 0, 3}, {0, 5, 3}, {-5, 0, 9}}),
         {{5, 0}, {0, 5}, {-5, 0}}},
        // A lone arc vertex makes no arc; nothing after it is lost.
        {"lone arc vertex", object({{0, 0, 1}, {10, 0, 3}, {20, 10, 1}, {30, 0, 9}}),
         {{10, 0}, {20, 10}, {30, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outline(c.v, true).points, c.want);
    }
}

TEST(ShowSpline, VertexAfterAnArcIsKept)
{
    struct Case {
        const char *name;
        std::vector<coord_type> v;
    };
    const Case cases[] = {
        {"straight end", object({{100, 0, 3}, {0, 100, 3}, {-100, 0, 1}, {-100, -50, 9}})},
        // The third arc vertex has no arc of its own to start.
        {"odd arc vertex", object({{100, 0, 3}, {0, 100, 3}, {-100, 0, 3}, {-100, -50, 9}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QPoint> px = outline(c.v, true).points;
        ASSERT_GE(px.size(), 2u);
        EXPECT_EQ(px[px.size() - 2], QPoint(-100, 0));
        EXPECT_EQ(px.back(), QPoint(-100, -50));
        EXPECT_LE(distanceToPolyline(px, QPointF(0, 100)), 1.5);
    }
}

TEST(ShowSpline, OnlyThreeArcVerticesAloneMakeAWholeCircle)
{
    // "3,3,8" alone: the circle about (100, 100) of r = 80, replacing the
    // polyline.
    const OutlinePixels circle = outline(object({{180, 100, 3}, {100, 180, 3}, {20, 100, 8}}), true);
    EXPECT_TRUE(circle.restart);
    EXPECT_EQ(circle.points.front(), circle.points.back());
    for (const QPoint &q : circle.points)
        EXPECT_NEAR(distance(q, QPointF(100, 100)), 80, 1.0);

    // "3,3,8" closing a longer area is its side: the arc from (180, 100)
    // through (100, 180) to (20, 100), after the straight vertices.
    const OutlinePixels side =
        outline(object({{0, 0, 1}, {50, 0, 1}, {180, 100, 3}, {100, 180, 3}, {20, 100, 8}}), true);
    EXPECT_FALSE(side.restart);
    EXPECT_TRUE(contains(side.points, QPoint(50, 0)));
    EXPECT_EQ(side.points.back(), QPoint(20, 100));
    for (const QPoint &q : side.points) {
        if (q.y() > 100) {
            EXPECT_NEAR(distance(q, QPointF(100, 100)), 80, 1.0);
        }
    }
    EXPECT_FALSE(contains(side.points, QPoint(100, 20))) << "nothing of the circle's lower half";
}

TEST(ShowSpline, AFlatArcIsDrawnAsAnArc)
{
    // A chord of 1000 pixels with the middle 20 off it (2.3 degrees seen
    // from the first vertex): the circle of r = (c²/4 + s²) / 2s about
    // (500, 20 - r), every pixel within a pixel of it.
    const double r = (1000.0 * 1000.0 / 4 + 20.0 * 20.0) / (2 * 20.0);
    const OutlinePixels px = outline(object({{0, 0, 3}, {500, 20, 3}, {1000, 0, 9}}), true);
    ASSERT_GT(px.points.size(), 3u);
    for (const QPoint &q : px.points)
        EXPECT_NEAR(distance(q, QPointF(500, 20 - r)), r, 1.0);
    // So is each chord between them, to its middle.
    for (std::size_t i = 0; i + 1 < px.points.size(); ++i)
        EXPECT_NEAR(distance((QPointF(px.points[i]) + QPointF(px.points[i + 1])) / 2, QPointF(500, 20 - r)), r, 1.0);
    EXPECT_LE(distanceToPolyline(px.points, QPointF(250, 20 - r + std::sqrt(r * r - 250.0 * 250.0))), 1.0);
}

TEST(ShowSpline, CircleOfFivePixelsAddsNothing)
{
    const OutlinePixels px = outline(object({{5, 0, 3}, {0, 5, 3}, {-5, 0, 8}}), true);
    EXPECT_FALSE(px.restart);
    EXPECT_TRUE(px.points.empty());
}

TEST(ShowSpline, SplineAfterAnArcStartsAtTheArcsEnd)
{
    const OutlinePixels px =
        outline(object({{100, 0, 3}, {0, 100, 3}, {-100, 0, 2}, {-150, -30, 2}, {-200, 0, 9}}), true);
    const auto end = std::find(px.points.begin(), px.points.end(), QPoint(-100, 0));
    ASSERT_NE(end, px.points.end());
    EXPECT_TRUE(contains(px.points, QPoint(-150, -30)));
    EXPECT_EQ(px.points.back(), QPoint(-200, 0));
    // Past the arc's end every point belongs to the spline, left of it.
    for (auto it = end; it != px.points.end(); ++it)
        EXPECT_LE(it->x(), -100);
}

// A mistyped vertex far off the map (a northing with one digit too many)
// must not make the redraw sample the curve once per map unit all the way
// there and back; what can be seen stays exactly as it was.
TEST(ShowSpline, AFarOffVertexIsSampledNoFinerThanCanBeSeen)
{
    const std::vector<coord_type> v = object({{100, 100, 2}, {500, 400, 2}, {600, 300000, 2}, {700, 200, 9}});
    SplineSampling surface;
    surface.unitsPerPixel = 1.0;  // unitPixels: one pixel per map unit
    surface.drawing = QRect(0, 0, 1001, 801);
    const OutlinePixels everyUnit = outline(v, true);
    std::vector<coord_type> copy = v;
    const OutlinePixels bySurface = show_spline(copy, true, unitPixels, surface);

    EXPECT_GT(everyUnit.points.size(), 500000u);
    EXPECT_LT(bySurface.points.size(), 5000u);
    auto nearDrawing = [](const std::vector<QPoint> &points) {
        std::vector<QPoint> near;
        const QRect seen = QRect(0, 0, 1001, 801).adjusted(-32, -32, 32, 32);
        std::copy_if(points.begin(), points.end(), std::back_inserter(near),
                     [&seen](const QPoint &p) { return seen.contains(p); });
        return near;
    };
    EXPECT_EQ(nearDrawing(bySurface.points), nearDrawing(everyUnit.points));
}

TEST(ShowSpline, ZoomedOutASplineIsSampledAboutTwicePerPixel)
{
    // A span of 1000 map units over 100 pixels: a sample every half pixel.
    std::vector<coord_type> v = object({{0, 0, 2}, {1000, 500, 2}, {2000, 0, 9}});
    SplineSampling surface;
    surface.unitsPerPixel = 10.0;
    surface.maxStep = 5.0;
    surface.drawing = QRect(-10, -10, 230, 80);
    const auto tenUnitsPerPixel = [](double x, double y, int &px, int &py) {
        px = int(std::lround(x / 10));
        py = int(std::lround(y / 10));
    };
    const OutlinePixels pixels = show_spline(v, true, tenUnitsPerPixel, surface);
    EXPECT_NEAR(double(pixels.points.size()), 2 * 1118.0 / 5.0 + 1, 12.0);
}

}  // namespace
