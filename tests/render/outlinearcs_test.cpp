#include "render/outlinearcs.h"

#include "outlinetestsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using outlinetest::distance;
using outlinetest::distanceToPolyline;
using outlinetest::unitPixels;

using Three = std::array<QPointF, 3>;

// The pixels of the arc "3,3,9" through p, or of the whole circle "3,3,8"
// through them.
std::vector<QPoint> arcPixels(const Three &p, bool wholeCircle = false)
{
    const std::vector<CurveVertex> v{{p[0].x(), p[0].y(), 3}, {p[1].x(), p[1].y(), 3},
                                     {p[2].x(), p[2].y(), wholeCircle ? 8 : 9}};
    const std::vector<OutlinePiece> pieces = outlinePieces(v, wholeCircle);
    std::vector<QPoint> out;
    EXPECT_EQ(pieces.size(), 1u);
    if (pieces.size() != 1 || !pieces[0].curved())
        return out;
    const OutlinePiece &piece = pieces[0];
    appendArcPixels(v, piece, outlineCircleOf(piece.cx, piece.cy, piece.r, unitPixels), unitPixels, out);
    return out;
}

TEST(OutlineArc, RunsFromFirstThroughMiddleToLastPoint)
{
    const double d = 100 / std::sqrt(2.0);
    struct Case {
        const char *name;
        Three p;
        std::vector<QPointF> passes;  // on the arc
        std::vector<QPointF> avoids;  // on the circle, not on the arc
    };
    const Case cases[] = {
        {"upper half", {QPointF(100, 0), QPointF(0, 100), QPointF(-100, 0)}, {{d, d}, {-d, d}}, {{0, -100}}},
        {"upper half backwards", {QPointF(-100, 0), QPointF(0, 100), QPointF(100, 0)}, {{d, d}}, {{0, -100}}},
        {"lower half", {QPointF(100, 0), QPointF(0, -100), QPointF(-100, 0)}, {{d, -d}}, {{0, 100}}},
        {"three quarters", {QPointF(100, 0), QPointF(0, -100), QPointF(0, 100)}, {{-100, 0}, {-d, d}}, {{d, d}}},
        {"one quarter", {QPointF(100, 0), QPointF(d, d), QPointF(0, 100)}, {{d, d}}, {{-100, 0}, {0, -100}}},
        // Across direction 0 of the centre.
        {"across east", {QPointF(0, -100), QPointF(100, 0), QPointF(0, 100)}, {{d, -d}, {d, d}}, {{-100, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QPoint> px = arcPixels(c.p);
        ASSERT_GE(px.size(), 3u);
        EXPECT_EQ(px.front(), c.p[0].toPoint());
        EXPECT_EQ(px.back(), c.p[2].toPoint());
        EXPECT_LE(distanceToPolyline(px, c.p[1]), 1.5);
        for (const QPointF &q : c.passes)
            EXPECT_LE(distanceToPolyline(px, q), 1.5) << q.x() << " " << q.y();
        for (const QPointF &q : c.avoids)
            EXPECT_GT(distanceToPolyline(px, q), 50) << q.x() << " " << q.y();
        for (const QPoint &q : px)
            EXPECT_NEAR(distance(q, QPointF(0, 0)), 100, 1.0);
    }
}

TEST(OutlineArc, KeepsPointsFivePixelsApart)
{
    const std::vector<QPoint> px = arcPixels({QPointF(100, 0), QPointF(0, 100), QPointF(-100, 0)});
    // Every point but the end point lies 5 pixels or more, in x or in y,
    // from the one before.
    for (std::size_t i = 1; i + 1 < px.size(); ++i) {
        const QPoint step = px[i] - px[i - 1];
        EXPECT_TRUE(std::abs(step.x()) >= 5 || std::abs(step.y()) >= 5) << i;
    }
    // A half circle of radius 100 is cut where no chord lies more than half
    // a pixel inside it (steps of 2 acos(1 - 0.5 / 100), 11.5 degrees): 16
    // pieces, whose middles keep within a pixel of it after rounding.
    EXPECT_GE(px.size(), 16u);
    EXPECT_LE(px.size(), 19u);
    for (std::size_t i = 0; i + 1 < px.size(); ++i)
        EXPECT_NEAR(distance((QPointF(px[i]) + QPointF(px[i + 1])) / 2, QPointF(0, 0)), 100, 1.0) << i;
}

TEST(OutlineArc, NearlyStraightArcIsStillAnArc)
{
    // The middle point lies 2.3 degrees off the chord seen from the first:
    // the arc of r = (c²/4 + s²) / 2s, not two straight lines.
    const Three p{QPointF(0, 0), QPointF(500, 20), QPointF(1000, 0)};
    const double r = (1000.0 * 1000.0 / 4 + 20.0 * 20.0) / (2 * 20.0);
    const std::vector<QPoint> px = arcPixels(p);
    ASSERT_GT(px.size(), 3u);
    EXPECT_EQ(px.front(), QPoint(0, 0));
    EXPECT_EQ(px.back(), QPoint(1000, 0));
    for (std::size_t i = 0; i + 1 < px.size(); ++i) {
        const QPointF middle = (QPointF(px[i]) + QPointF(px[i + 1])) / 2;
        EXPECT_NEAR(distance(middle, QPointF(500, 20 - r)), r, 1.0) << i;
    }
}

TEST(OutlineArc, AVeryFlatArcKeepsWithinHalfAPixelOfItsCircle)
{
    // A chord of 2000 pixels rising 1 pixel: r is about 500000 pixels, on
    // which half-degree steps would give the chord alone; the arc keeps its
    // top.
    const Three p{QPointF(-1000, 0), QPointF(0, 1), QPointF(1000, 0)};
    const double r = (2000.0 * 2000.0 / 4 + 1.0) / 2.0;
    const std::vector<QPoint> px = arcPixels(p);
    EXPECT_GE(px.size(), 3u);
    for (const QPoint &q : px)
        EXPECT_NEAR(distance(q, QPointF(0, 1 - r)), r, 1.0);
    for (std::size_t i = 0; i + 1 < px.size(); ++i) {
        const QPointF middle = (QPointF(px[i]) + QPointF(px[i + 1])) / 2;
        EXPECT_NEAR(distance(middle, QPointF(0, 1 - r)), r, 0.5) << i;
    }
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](const QPoint &q) { return q.y() == 1; }));
}

TEST(OutlineCircle, ScreenRadiusDecidesWhetherACurveIsDrawn)
{
    struct Case {
        double r;
        bool curve;
    };
    for (const Case c : {Case{5, false}, Case{6, true}, Case{100, true}}) {
        OutlineCircle circle;
        ASSERT_TRUE(outlineCircle({QPointF(c.r, 0), QPointF(0, c.r), QPointF(-c.r, 0)}, unitPixels, circle));
        EXPECT_EQ(drawableAsCurve(circle), c.curve) << c.r;
    }
}

TEST(OutlineCircle, RadiusOnTheScreenDoesNotDependOnTheViewTurn)
{
    // A view turned by 90 degrees: map x runs down the screen.
    const auto turned = [](double x, double y, int &px, int &py) {
        px = int(std::rint(-y));
        py = int(std::rint(x));
    };
    OutlineCircle circle;
    ASSERT_TRUE(outlineCircle({QPointF(50, 0), QPointF(0, 50), QPointF(-50, 0)}, turned, circle));
    EXPECT_NEAR(circle.radiusPix, 50, 1e-9);
    EXPECT_TRUE(drawableAsCurve(circle));
}

TEST(OutlineCircle, PointsOnOneLineMakeNoCircle)
{
    OutlineCircle circle;
    EXPECT_FALSE(outlineCircle({QPointF(0, 0), QPointF(10, 10), QPointF(30, 30)}, unitPixels, circle));
    EXPECT_FALSE(outlineCircle({QPointF(0, 0), QPointF(0, 0), QPointF(30, 30)}, unitPixels, circle));
}

TEST(OutlineFullCircle, ClosesOnItsFirstPixelAndStaysOnTheRadius)
{
    const std::vector<QPoint> px = arcPixels({QPointF(180, 100), QPointF(100, 180), QPointF(20, 100)}, true);
    ASSERT_GE(px.size(), 10u);
    EXPECT_LE(px.size(), 182u);
    EXPECT_EQ(px.front(), QPoint(180, 100));  // its first vertex
    EXPECT_EQ(px.back(), px.front());
    for (const QPoint &q : px)
        EXPECT_NEAR(distance(q, QPointF(100, 100)), 80, 1.0);
    // All the way round through its vertices: every quarter has points.
    for (const QPointF q : {QPointF(100, 180), QPointF(20, 100), QPointF(100, 20)})
        EXPECT_LE(distanceToPolyline(px, q), 1.5);
}

TEST(OutlineFullCircle, ALargeCircleKeepsWithinAPixelOnFewerPointsThanDegrees)
{
    // r = 1000 pixels: steps of 2 acos(1 - 0.5 / 1000), 3.6 degrees, keep
    // every chord within half a pixel of the circle, a pixel once rounded.
    const std::vector<QPoint> px = arcPixels({QPointF(1000, 0), QPointF(0, 1000), QPointF(-1000, 0)}, true);
    EXPECT_GE(px.size(), 100u);
    EXPECT_LE(px.size(), 104u);
    EXPECT_EQ(px.back(), px.front());
    for (std::size_t i = 0; i + 1 < px.size(); ++i) {
        EXPECT_NEAR(distance(px[i], QPointF(0, 0)), 1000, 0.75) << i;
        EXPECT_NEAR(distance((QPointF(px[i]) + QPointF(px[i + 1])) / 2, QPointF(0, 0)), 1000, 1.0) << i;
    }
}

}  // namespace
