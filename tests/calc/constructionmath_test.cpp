// The computations of the construction windows: the cases of a new point
// from two given points, of two lines and of corner cuts as tables, and the
// trilateration against a least-squares solution of the test's own.

#include "calc/constructionmath.h"

#include "support/guilayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double gon = pi / 200.0;

using ConstructionMath = qeltest::GuiLayerTest;

void expectNear(std::optional<QPointF> got, std::optional<QPointF> want, const char *label)
{
    ASSERT_EQ(got.has_value(), want.has_value()) << label;
    if (!want)
        return;
    EXPECT_NEAR(got->x(), want->x(), 1e-6) << label;
    EXPECT_NEAR(got->y(), want->y(), 1e-6) << label;
}

TEST_F(ConstructionMath, NewPointFromTwoGivenPoints)
{
    const QPointF p1(0, 0), p2(10, 0);
    const double h5001 = std::sqrt(5.001 * 5.001 - 25.0);
    struct Case {
        const char *label;
        std::optional<QPointF> got;
        std::optional<QPointF> want;
    } cases[] = {
        {"touching circles give nothing", circleIntersection(p1, p2, 5, 5, {5, 1}), std::nullopt},
        {"circles apart give nothing", circleIntersection(p1, p2, 3, 4, {5, 1}), std::nullopt},
        {"one inside the other gives nothing", circleIntersection(p1, p2, 20, 5, {5, 1}), std::nullopt},
        {"the candidate nearer the click", circleIntersection(p1, p2, 6, 8, {0, 10}), QPointF(3.6, 4.8)},
        {"the other side", circleIntersection(p1, p2, 6, 8, {1, -3}), QPointF(3.6, -4.8)},
        {"a tie takes the negative side", circleIntersection(p1, p2, 6, 8, {3.6, 0}), QPointF(3.6, -4.8)},
        {"nearly touching: the nearer of two close ones", circleIntersection(p1, p2, 5.001, 5.001, {5, 1}),
         QPointF(5, h5001)},
        {"coinciding given points", circleIntersection(p1, p1, 6, 8, {0, 1}), std::nullopt},
        {"foot behind point 1", orthogonalPoint(p1, p2, -3, 2), QPointF(-3, 2)},
        {"offset 0 lies on the base line", orthogonalPoint(p1, p2, 4, 0), QPointF(4, 0)},
        {"negative offset on the other side", orthogonalPoint(p1, p2, 4, -1), QPointF(4, -1)},
        {"orthogonal without a base direction", orthogonalPoint(p1, {0.00001, 0.00002}, 4, 1), std::nullopt},
        {"polar angle 0 points at point 2", polarPoint(p1, p2, 5, 0, false), QPointF(5, 0)},
        {"polar quarter turn", polarPoint(p1, p2, 5, 100 * gon, false), QPointF(0, 5)},
        {"polar in EN: angle 0 is the base turned back", polarPoint(p1, p2, 5, 0, true), QPointF(0, -5)},
    };
    for (const Case &c : cases)
        expectNear(c.got, c.want, c.label);
}

TEST_F(ConstructionMath, AShortBaseNearlyAlongAnAxisKeepsItsDirection)
{
    // A 0.5 m base whose points differ by 0.09 mm in one coordinate: points
    // 200 m out lie on the base's own direction, whichever axis it is near
    // (36 mm off when the small difference counted as none).
    struct Case {
        const char *label;
        QPointF p1, p2;
    } cases[] = {
        {"nearly along the second axis", {0, 0}, {0.00009, 0.5}},
        {"nearly along the second axis, backwards", {0, 0}, {-0.00009, -0.5}},
        {"nearly along the first axis", {0, 0}, {0.5, 0.00009}},
        {"at UTM magnitudes", {712345.5, 6123456.25}, {712345.50009, 6123456.75}},
    };
    const double out = 200.0, across = 3.0, angle = 50 * gon;
    for (const Case &c : cases) {
        const double dx = c.p2.x() - c.p1.x(), dy = c.p2.y() - c.p1.y();
        const double base = std::atan2(dy, dx);
        const QPointF along(std::cos(base), std::sin(base));
        const QPointF left(-std::sin(base), std::cos(base));
        expectNear(orthogonalPoint(c.p1, c.p2, out, across), c.p1 + out * along + across * left, c.label);
        expectNear(polarPoint(c.p1, c.p2, out, angle, false),
                   c.p1 + out * QPointF(std::cos(base + angle), std::sin(base + angle)), c.label);
        const std::optional<PolarValues> back = polarValues(c.p1, c.p2, c.p1 + out * along, false);
        ASSERT_TRUE(back) << c.label;
        EXPECT_NEAR(std::min(back->angle, 2 * pi - back->angle), 0.0, 1e-9) << c.label;
    }
}

TEST_F(ConstructionMath, InverseValuesGiveThePointBack)
{
    const QPointF p1(100, 200), p2(130, 240);
    for (const QPointF p : {QPointF(90, 250), QPointF(140, 180), QPointF(115, 220), QPointF(60, 150)}) {
        const std::optional<OrthogonalValues> ortho = orthogonalValues(p1, p2, p);
        ASSERT_TRUE(ortho);
        expectNear(orthogonalPoint(p1, p2, ortho->foot, ortho->offset), p, "orthogonal");
        for (bool en : {false, true}) {
            const std::optional<PolarValues> polar = polarValues(p1, p2, p, en);
            ASSERT_TRUE(polar);
            EXPECT_GT(polar->angle, 0.0);
            EXPECT_LE(polar->angle, 2 * pi);
            expectNear(polarPoint(p1, p2, polar->distance, polar->angle, en), p, "polar");
        }
    }
    // Behind point 1 the foot is negative; on the right the offset.
    const std::optional<OrthogonalValues> behind = orthogonalValues({0, 0}, {10, 0}, {-3, -2});
    ASSERT_TRUE(behind);
    EXPECT_NEAR(behind->foot, -3, 1e-9);
    EXPECT_NEAR(behind->offset, -2, 1e-9);
    // A point on the base direction gives the full circle, not 0.
    const std::optional<PolarValues> onBase = polarValues({0, 0}, {10, 0}, {5, 0}, false);
    ASSERT_TRUE(onBase);
    EXPECT_DOUBLE_EQ(onBase->angle, 2 * pi);
}

TEST_F(ConstructionMath, TwoLines)
{
    const LineEnds base{{0, 0}, {10, 0}};
    const LineEnds up = parallelLine(base, 2), down = parallelLine(base, -2);
    EXPECT_NEAR(up.a.y(), 2, 1e-12);
    EXPECT_NEAR(up.b.y(), 2, 1e-12);
    EXPECT_NEAR(down.a.y(), -2, 1e-12);
    EXPECT_NEAR(up.b.x(), 10, 1e-12);

    struct Case {
        const char *label;
        std::optional<QPointF> got;
        std::optional<QPointF> want;
    } cases[] = {
        {"lines sharing an end meet there", linesIntersection(base, {{10, 0}, {10, 10}}), QPointF(10, 0)},
        {"beyond the ends", linesIntersection(base, {{20, 5}, {20, 10}}), QPointF(20, 0)},
        {"moved lines", linesIntersection(up, parallelLine({{20, 5}, {20, 10}}, 3)), QPointF(17, 2)},
        {"parallel lines", linesIntersection(base, {{0, 5}, {10, 5}}), std::nullopt},
        {"antiparallel lines", linesIntersection(base, {{10, 5}, {0, 5}}), std::nullopt},
        {"directions 1e-7 apart", linesIntersection(base, {{0, 5}, {10, 5 + 1e-6}}), std::nullopt},
        {"forward ray, angle 0 at the sighting", forwardRay({0, 0}, {10, 0}, 0, false).b, QPointF(100, 0)},
        {"forward ray in NE, angle 0 a quarter back", forwardRay({0, 0}, {10, 0}, 0, true).b, QPointF(0, -100)},
    };
    for (const Case &c : cases)
        expectNear(c.got, c.want, c.label);

    // The angle never exceeds a half turn: 30 and 250 gon give 180.
    const LineEnds at30{{0, 0}, {std::cos(30 * gon), std::sin(30 * gon)}};
    const LineEnds at250{{0, 0}, {std::cos(250 * gon), std::sin(250 * gon)}};
    EXPECT_NEAR(angleBetweenLines(at30, at250) / gon, 180, 1e-9);
    EXPECT_NEAR(angleBetweenLines(at250, at30) / gon, 180, 1e-9);
}

TEST_F(ConstructionMath, ExtensionMovesTheNearerEndOrKeepsTheShorterPart)
{
    const LineEnds line{{0, 0}, {10, 0}};
    struct Case {
        QPointF s;
        bool keepShorter;
        bool movesFirst;
    } cases[] = {
        {{15, 0}, false, false},  // beyond point 2: point 2 moves
        {{-4, 0}, false, true},   // before point 1
        {{3, 0}, false, true},    // between: the nearer end
        {{3, 0}, true, false},    // between, shorter part kept: the farther end
        {{15, 0}, true, false},   // beyond: the check box changes nothing
        {{5, 0}, false, false},   // a tie moves point 2
    };
    for (const Case &c : cases)
        EXPECT_EQ(extendMovesFirstEnd(line, c.s, c.keepShorter), c.movesFirst) << c.s.x() << " " << c.keepShorter;
}

TEST_F(ConstructionMath, CornerCuts)
{
    // A right-angled corner at the origin, the lines given either way round.
    const LineEnds east{{20, 0}, {0, 0}}, north{{0, 20}, {0, 0}};
    for (const auto &[first, second] : {std::pair{east, north}, std::pair{north, east},
                                        std::pair{LineEnds{{0, 0}, {20, 0}}, north}}) {
        const std::optional<CornerCut> line = cornerLine(first, second, 10);
        ASSERT_TRUE(line);
        EXPECT_NEAR(std::hypot(line->t1.x(), line->t1.y()), 10 / std::sqrt(2.0), 1e-9);
        EXPECT_NEAR(std::hypot(line->t2.x(), line->t2.y()), 10 / std::sqrt(2.0), 1e-9);
        EXPECT_NEAR(std::hypot(line->t1.x() - line->t2.x(), line->t1.y() - line->t2.y()), 10, 1e-9);

        const std::optional<CornerCut> arc = cornerArc(first, second, 5);
        ASSERT_TRUE(arc);
        expectNear(arc->centre, QPointF(5, 5), "centre");
        const double m = 5 - 5 / std::sqrt(2.0);
        expectNear(arc->mid, QPointF(m, m), "middle");
        // t1 lies on the line that is first after the exchange.
        const LineEnds &lineOfT1 = arc->exchanged ? second : first;
        const bool t1OnEast = lineOfT1.a.y() == 0 && lineOfT1.b.y() == 0;
        expectNear(arc->t1, t1OnEast ? QPointF(5, 0) : QPointF(0, 5), "t1");
    }
    // Any corner: the arc touches both lines, its middle lies between the
    // centre and the corner.
    for (double degrees : {20.0, 60.0, 95.0, 150.0, 200.0, 300.0}) {
        const double a = degrees * pi / 180.0;
        const LineEnds first{{30, 10}, {0, 10}};
        const LineEnds second{{30 * std::cos(a), 10 + 30 * std::sin(a)}, {0, 10}};
        const std::optional<CornerCut> arc = cornerArc(first, second, 4);
        ASSERT_TRUE(arc) << degrees;
        const QPointF toCorner = arc->corner - arc->centre;
        const QPointF toMid = arc->mid - arc->centre;
        EXPECT_NEAR(std::hypot(toMid.x(), toMid.y()), 4, 1e-9) << degrees;
        EXPECT_NEAR(toCorner.x() * toMid.y() - toCorner.y() * toMid.x(), 0, 1e-9) << degrees;
        EXPECT_GT(toCorner.x() * toMid.x() + toCorner.y() * toMid.y(), 0) << degrees;
        for (const QPointF t : {arc->t1, arc->t2})
            EXPECT_NEAR(std::hypot(t.x() - arc->centre.x(), t.y() - arc->centre.y()), 4, 1e-9) << degrees;
    }
    EXPECT_FALSE(cornerArc({{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}, 2));
    EXPECT_FALSE(cornerLine({{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}, 2));
}

// The point nearest in the least-squares sense to the three distances,
// by Gauss-Newton from a start of its own.
XYZType leastSquaresTrilateration(const std::array<XYZType, 4> &p, const std::array<double, 3> &r, XYZType x)
{
    for (int iteration = 0; iteration < 100; ++iteration) {
        // Normal equations J^T J dx = -J^T f.
        double n[3][3] = {}, g[3] = {};
        for (std::size_t i = 0; i < 3; ++i) {
            const double d[3] = {x.x - p[i].x, x.y - p[i].y, x.z - p[i].z};
            const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            const double f = length - r[i];
            for (int a = 0; a < 3; ++a) {
                g[a] -= d[a] / length * f;
                for (int b = 0; b < 3; ++b)
                    n[a][b] += d[a] / length * d[b] / length;
            }
        }
        // Cramer's rule.
        const auto det = [](const double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        const double d0 = det(n);
        double step[3];
        for (int c = 0; c < 3; ++c) {
            double m[3][3];
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b)
                    m[a][b] = b == c ? g[a] : n[a][b];
            step[c] = det(m) / d0;
        }
        x = XYZType{x.x + step[0], x.y + step[1], x.z + step[2]};
        if (std::fabs(step[0]) + std::fabs(step[1]) + std::fabs(step[2]) < 1e-12)
            break;
    }
    return x;
}

TEST_F(ConstructionMath, TrilaterationMatchesALeastSquaresSolution)
{
    const XYZType truth{512.25, 1031.5, 44.125};
    const std::array<std::array<XYZType, 3>, 3> stations = {{
        {XYZType{500, 1000, 40}, XYZType{540, 1010, 41}, XYZType{520, 1060, 39}},
        {XYZType{0, 0, 0}, XYZType{700, 900, 100}, XYZType{300, 1500, -20}},
        {XYZType{511, 1030, 30}, XYZType{514, 1030, 31}, XYZType{512, 1034, 29}},
    }};
    for (const auto &given : stations) {
        std::array<double, 3> r{};
        for (std::size_t i = 0; i < 3; ++i)
            r[i] = std::hypot(truth.x - given[i].x, truth.y - given[i].y, truth.z - given[i].z);
        // The fourth point a little off the truth, far nearer to it than to
        // its mirror image.
        const XYZType fourth{truth.x + 0.3, truth.y - 0.2, truth.z + 0.5};
        const std::optional<XYZType> solved = trilaterate({given[0], given[1], given[2], fourth}, r);
        ASSERT_TRUE(solved);
        const XYZType reference =
            leastSquaresTrilateration({given[0], given[1], given[2], fourth}, r, XYZType{truth.x + 3, truth.y + 4, truth.z + 5});
        EXPECT_NEAR(solved->x, reference.x, 1e-6);
        EXPECT_NEAR(solved->y, reference.y, 1e-6);
        EXPECT_NEAR(solved->z, reference.z, 1e-6);
        EXPECT_NEAR(solved->z, truth.z, 1e-6);
    }
}

TEST_F(ConstructionMath, TrilaterationEdges)
{
    const XYZType a{0, 0, 0}, b{10, 0, 0}, c{0, 10, 0};
    // The spheres touch: their one point.
    const std::optional<XYZType> touching = trilaterate({a, b, c, XYZType{5, 5, 5}}, {std::sqrt(50.0), std::sqrt(50.0), std::sqrt(50.0)});
    ASSERT_TRUE(touching);
    EXPECT_NEAR(touching->z, 0, 1e-6);
    // They do not meet.
    EXPECT_FALSE(trilaterate({a, b, c, XYZType{}}, {1, 1, 1}));
    // Coinciding first points.
    EXPECT_FALSE(trilaterate({a, a, c, XYZType{}}, {1, 1, 1}));
    // Centres on one line: only a point of the line fits.
    EXPECT_FALSE(trilaterate({a, b, XYZType{20, 0, 0}, XYZType{}}, {5, 6, 16}));
    const std::optional<XYZType> onLine = trilaterate({a, b, XYZType{20, 0, 0}, XYZType{}}, {5, 5, 15});
    ASSERT_TRUE(onLine);
    EXPECT_NEAR(onLine->x, 5, 1e-6);
    // The fourth point decides; in the plane of the three the second
    // solution (against the normal (b - a) x (c - a), which points up) wins.
    const std::array<double, 3> r{std::sqrt(75.0), std::sqrt(75.0), std::sqrt(75.0)};
    EXPECT_GT(trilaterate({a, b, c, XYZType{5, 5, 9}}, r)->z, 0);
    EXPECT_LT(trilaterate({a, b, c, XYZType{5, 5, -9}}, r)->z, 0);
    EXPECT_LT(trilaterate({a, b, c, XYZType{50, 50, 0}}, r)->z, 0);
}

}  // namespace
