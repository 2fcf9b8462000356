// The constructions on picked and given points, near the origin and at a
// survey's eastings and northings, in one table each: a configuration
// whose result is known (written out below as offsets from its origin) is
// placed at each origin, and the result must be that offset from it.
// Formulas on the coordinates themselves (their squares, determinants of
// them) lose the digits of a construction of metres at 6 400 000.

#include "calc/circlegeometry.h"
#include "calc/constructionmath.h"
#include "engine/planegeometry.h"
#include "engine/planeintersections.h"

#include "support/baselayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace qeltest {
namespace {

class ConstructionsAtSurveyCoordinates : public BaseLayerTest {};

// Near the origin, and at a survey's coordinates (digits below the metre
// that no power of two holds exactly).
const QPointF origins[] = {{0.0, 0.0}, {612345.37, 6154321.61}, {899999.13, 6399999.87}};

// Every coordinate of a survey point carries a rounding of some 1e-9; the
// constructions may not add more than a hundred times that.
constexpr double surveyTolerance = 1e-7;

std::string where(QPointF o) { return "at " + std::to_string(o.x()) + ", " + std::to_string(o.y()); }

void expectAt(QPointF got, QPointF o, double dx, double dy, const char *what)
{
    EXPECT_NEAR(got.x() - o.x(), dx, surveyTolerance) << what;
    EXPECT_NEAR(got.y() - o.y(), dy, surveyTolerance) << what;
}

TEST_F(ConstructionsAtSurveyCoordinates, CirclesThroughPointsAndTheirCrossings)
{
    for (const QPointF o : origins) {
        SCOPED_TRACE(where(o));
        // Circles of 25 m and of 5 cm about (3.7, -2.1), through the points at
        // 10, 130 and 250 degrees.
        for (const double r : {25.0, 0.05}) {
            const auto on = [&](double degrees) {
                const double a = degrees * std::numbers::pi / 180;
                return QPointF(o.x() + 3.7 + r * std::cos(a), o.y() - 2.1 + r * std::sin(a));
            };
            const std::optional<Circle> c = circleThrough(on(10), on(130), on(250));
            ASSERT_TRUE(c.has_value()) << r;
            expectAt(c->centre, o, 3.7, -2.1, "the centre");
            EXPECT_NEAR(c->radius, r, surveyTolerance);
        }
        // Radius 5 about (0, 0) and about (6, 0) cross at (3, 4) and (3, -4),
        // the first left of the line of centres.
        const auto crossings = circleCrossings({o, 5}, {o + QPointF(6, 0), 5});
        ASSERT_TRUE(crossings.has_value());
        expectAt(crossings->first, o, 3, 4, "first crossing");
        expectAt(crossings->second, o, 3, -4, "second crossing");
        // The same two circles as given points and distances.
        const std::optional<QPointF> near = circleIntersection(o, o + QPointF(6, 0), 5, 5, o + QPointF(3, 10));
        ASSERT_TRUE(near.has_value());
        expectAt(*near, o, 3, 4, "the crossing near (3, 10)");
        // The arc of radius 5 on the chord (0, 0)-(6, 0): centre (3, 4) on
        // its left, the arc's middle (3, -1) on its right.
        const std::optional<ChordArc> arc = arcOnChord(o, o + QPointF(6, 0), 5);
        ASSERT_TRUE(arc.has_value());
        expectAt(arc->centre, o, 3, 4, "the arc's centre");
        expectAt(arc->middle, o, 3, -1, "the arc's middle");
        // Circles of 2 about (0, 0) and (10, 0), both picked above the line
        // of centres: the outer tangent from (0, 2) to (10, 2).
        const TangentResult tangent = commonTangent({o, 2}, {o + QPointF(10, 0), 2}, o + QPointF(0, 2.5),
                                                    o + QPointF(10, 1.5));
        ASSERT_EQ(tangent.failure, TangentFailure::None);
        expectAt(tangent.tangent.onFirst, o, 0, 2, "tangent on the first");
        expectAt(tangent.tangent.onSecond, o, 10, 2, "tangent on the second");
        // The line along x through (0, 0) cuts the circle of 5 about (3, 4)
        // at (6, 0) and (0, 0).
        const std::array<double, 3> xs{o.x(), o.x() + 10, o.x() + 3}, ys{o.y(), o.y(), o.y() + 4};
        double ax = 0, ay = 0, bx = 0, by = 0;
        int err = geomOk;
        lineCircleIntersect(xs, ys, 5, ax, ay, bx, by, err);
        ASSERT_EQ(err, geomOk);
        expectAt({ax, ay}, o, 6, 0, "line and circle, first");
        expectAt({bx, by}, o, 0, 0, "line and circle, second");
    }
}

TEST_F(ConstructionsAtSurveyCoordinates, PointsFromTwoGivenPoints)
{
    for (const QPointF o : origins) {
        SCOPED_TRACE(where(o));
        // The base from (0, 0) towards (30, 40): its direction (0.6, 0.8), a
        // quarter turn towards the second axis (-0.8, 0.6).
        const QPointF p2 = o + QPointF(30, 40);
        const std::optional<QPointF> orthogonal = orthogonalPoint(o, p2, 10, 5);
        ASSERT_TRUE(orthogonal.has_value());
        expectAt(*orthogonal, o, 6 - 4, 8 + 3, "orthogonal point");
        const std::optional<OrthogonalValues> values = orthogonalValues(o, p2, o + QPointF(2, 11));
        ASSERT_TRUE(values.has_value());
        EXPECT_NEAR(values->foot, 10, surveyTolerance);
        EXPECT_NEAR(values->offset, 5, surveyTolerance);
        for (const double angle : {0.0, std::numbers::pi}) {
            const std::optional<QPointF> polar = polarPoint(o, p2, 10, angle, false);
            ASSERT_TRUE(polar.has_value());
            const double s = angle == 0.0 ? 1.0 : -1.0;
            expectAt(*polar, o, 6 * s, 8 * s, "polar point");
        }
        double fx = 0, fy = 0;
        ASSERT_TRUE(perpFoot(o.x() + 3, o.y() + 7, o.x(), o.y(), o.x() + 10, o.y(), fx, fy));
        expectAt({fx, fy}, o, 3, 0, "the foot");
    }
}

TEST_F(ConstructionsAtSurveyCoordinates, TrilaterationFromThreeSpheres)
{
    for (const QPointF o : origins) {
        SCOPED_TRACE(where(o));
        const auto at = [&o](double dx, double dy, double z) { return XYZType{o.x() + dx, o.y() + dy, z}; };
        // The point (3, 4) at height 62 from centres at height 50: its
        // distances written out.
        const std::array<XYZType, 4> p{at(0, 0, 50), at(10, 0, 50), at(0, 10, 50), at(3, 4, 70)};
        const std::array<double, 3> r{std::sqrt(9.0 + 16 + 144), std::sqrt(49.0 + 16 + 144),
                                      std::sqrt(9.0 + 36 + 144)};
        const std::optional<XYZType> point = trilaterate(p, r);
        ASSERT_TRUE(point.has_value());
        expectAt({point->x, point->y}, o, 3, 4, "trilaterated");
        EXPECT_NEAR(point->z, 62, surveyTolerance);
    }
}

TEST_F(ConstructionsAtSurveyCoordinates, TwoLinesTheirCrossingAndCornerCuts)
{
    for (const QPointF o : origins) {
        SCOPED_TRACE(where(o));
        const std::optional<QPointF> crossing =
            linesIntersection({o, o + QPointF(10, 10)}, {o + QPointF(0, 10), o + QPointF(10, 0)});
        ASSERT_TRUE(crossing.has_value());
        expectAt(*crossing, o, 5, 5, "crossing");
        const std::array<double, 4> xs{o.x(), o.x() + 10, o.x(), o.x() + 10};
        const std::array<double, 4> ys{o.y(), o.y() + 10, o.y() + 10, o.y()};
        double x = 0, y = 0;
        int err = geomOk;
        lineIntersect(xs, ys, x, y, err);
        ASSERT_EQ(err, geomOk);
        expectAt({x, y}, o, 5, 5, "lineIntersect");
        // A right-angled corner at (0, 0) between the lines along x and
        // along y: the arc of radius 3 touches them at (3, 0) and (0, 3)
        // about (3, 3); the cut of length 4·√2 ends at (4, 0) and (0, 4).
        const LineEnds alongX{o + QPointF(20, 0), o + QPointF(5, 0)}, alongY{o + QPointF(0, 20), o + QPointF(0, 5)};
        const std::optional<CornerCut> arc = cornerArc(alongX, alongY, 3);
        ASSERT_TRUE(arc.has_value());
        expectAt(arc->corner, o, 0, 0, "corner");
        expectAt(arc->centre, o, 3, 3, "the arc's centre");
        const QPointF onX = arc->exchanged ? arc->t2 : arc->t1, onY = arc->exchanged ? arc->t1 : arc->t2;
        expectAt(onX, o, 3, 0, "the arc on the line along x");
        expectAt(onY, o, 0, 3, "the arc on the line along y");
        const std::optional<CornerCut> cut = cornerLine(alongX, alongY, 4 * std::sqrt(2.0));
        ASSERT_TRUE(cut.has_value());
        const QPointF cutX = cut->exchanged ? cut->t2 : cut->t1, cutY = cut->exchanged ? cut->t1 : cut->t2;
        expectAt(cutX, o, 4, 0, "the cut on the line along x");
        expectAt(cutY, o, 0, 4, "the cut on the line along y");
    }
}

}  // namespace
}  // namespace qeltest
