#include "engine/objectstroking.h"

#include "core/records.h"
#include "support/documentfixture.h"
#include "support/flatarcs.h"
#include "engine/objectcreation.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct StrokeVertex {
    int kod;
    double x, y, z;
};

class ObjectStroking : public qeltest::DocumentTest {
protected:
    static void fill(std::initializer_list<StrokeVertex> vertices)
    {
        objCoords.clear();
        for (const StrokeVertex &v : vertices) {
            coord_type c;
            c.kod = v.kod;
            c.xp = v.x;
            c.yp = v.y;
            c.zp = v.z;
            objCoords.push_back(c);
        }
    }
    static QStringList labels()
    {
        QStringList all;
        for (const coord_type &c : pts3D)
            all << c.pktnr;
        return all;
    }
};

TEST_F(ObjectStroking, AStraightLineGetsAPointEveryStepAndItsEndAsHash)
{
    fill({{1, 0, 0, 0}});
    strokeObject(3, 1, false);
    EXPECT_TRUE(pts3D.empty()) << "a single vertex";

    fill({{1, 0, 0, 0}, {9, 10, 0, 10}});
    strokeObject(3, 1, false);
    EXPECT_EQ(labels(), (QStringList{"0.000", "3.000", "6.000", "9.000", "#"}));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(pts3D[i].xp, 3.0 * double(i), 1e-12);
        EXPECT_NEAR(pts3D[i].zp, 3.0 * double(i), 1e-12) << "heights run along";
        EXPECT_EQ(pts3D[i].kod, 1);
    }
    EXPECT_EQ(pts3D.back().xp, 10.0);
    EXPECT_EQ(pts3D.back().kod, 9) << "the end keeps its own code";

    // The carry of 2 goes on into the next segment, and so does the chainage.
    fill({{1, 0, 0, 0}, {1, 10, 0, 0}, {9, 20, 0, 0}});
    strokeObject(3, 1, false);
    EXPECT_EQ(labels(), (QStringList{"0.000", "3.000", "6.000", "9.000", "#", "12.000", "15.000", "18.000", "#"}));
    EXPECT_NEAR(pts3D[5].xp, 12.0, 1e-12);
}

TEST_F(ObjectStroking, ShortSegmentsAreSkippedInThePlaneAndStrokedInSpace)
{
    fill({{1, 5, 5, 0}, {9, 5, 5, 6}});
    strokeObject(2, 1, false);
    EXPECT_TRUE(pts3D.empty()) << "no plane length";
    strokeObject(2, 1, true);
    EXPECT_EQ(labels(), (QStringList{"0.000", "2.000", "4.000", "#"}));
    for (const coord_type &c : pts3D) {
        EXPECT_EQ(c.xp, 5.0);
        EXPECT_EQ(c.yp, 5.0);
    }
    EXPECT_NEAR(pts3D[2].zp, 4.0, 1e-12);
    EXPECT_TRUE(std::isfinite(objCoords[0].tx));
}

TEST_F(ObjectStroking, ArcsAndCirclesFollowTheirCircle)
{
    constexpr double r = 5.0;
    const double step = 0.5;
    // Codes 3, 3, 8: a full circle from (kx, ky + r).
    fill({{3, r, 0, 1}, {3, 0, r, 1}, {8, -r, 0, 1}});
    strokeObject(step, 1, false);
    const int m = int(std::rint(2.0 * std::numbers::pi * r / step));
    ASSERT_EQ(int(pts3D.size()), m);
    EXPECT_NEAR(pts3D[0].xp, 0.0, 1e-9);
    EXPECT_NEAR(pts3D[0].yp, r, 1e-9);
    for (const coord_type &c : pts3D)
        EXPECT_NEAR(std::hypot(c.xp, c.yp), r, 1e-9);

    // Codes 3, 3, 9: from the first through the second to the third, ending
    // on the third exactly.
    fill({{3, r, 0, 2}, {3, 0, r, 2}, {9, -r, 0, 2}});
    strokeObject(step, 1, false);
    ASSERT_GT(pts3D.size(), 10u);
    EXPECT_NEAR(pts3D.front().xp, r, 1e-9);
    EXPECT_NEAR(pts3D.front().yp, 0.0, 1e-9);
    EXPECT_EQ(pts3D.back().xp, -r);
    EXPECT_EQ(pts3D.back().yp, 0.0);
    for (const coord_type &c : pts3D) {
        EXPECT_NEAR(std::hypot(c.xp, c.yp), r, 1e-9);
        EXPECT_GE(c.yp, -1e-9) << "through the second vertex, not round the other side";
        EXPECT_EQ(c.zp, 2.0);
    }

    // Nearly in line (the middle 1.1 degrees off the chord): still an arc,
    // on the circle through the three, r = (c²/4 + s²) / 2s about
    // (5, s - r) for the chord c = 10 and the bulge s = 0.1.
    fill({{3, 0, 0, 1}, {3, 5, 0.1, 1}, {9, 10, 0, 1}});
    strokeObject(step, 1, false);
    const double flatR = (25.0 + 0.01) / 0.2;
    ASSERT_GE(pts3D.size(), 20u);
    EXPECT_EQ(pts3D.back().xp, 10.0);
    for (const coord_type &c : pts3D) {
        EXPECT_NEAR(std::hypot(c.xp - 5.0, c.yp - (0.1 - flatR)), flatR, 1e-9);
        EXPECT_GE(c.yp, -1e-12);
    }
}

TEST_F(ObjectStroking, ArcVerticesThatGiveNoCircleAreStrokedStraight)
{
    // Three arc vertices on one line: two straight legs, stroked as any.
    fill({{3, 0, 0, 1}, {3, 5, 0, 1}, {9, 10, 0, 1}});
    strokeObject(2, 1, false);
    EXPECT_EQ(labels(), (QStringList{"0.000", "2.000", "4.000", "#", "6.000", "8.000", "#"}));
    for (const coord_type &c : pts3D)
        EXPECT_EQ(c.yp, 0.0);
    EXPECT_EQ(pts3D.back().xp, 10.0);
}

TEST_F(ObjectStroking, SmallFlatAndLoneArcVerticesFollowTheOutline)
{
    // A 1 cm chord with a 2 mm bulge is an arc: r = (c²/4 + s²) / 2s =
    // 7.25 mm about (12 mm - r, 5 mm).
    fill({{3, 0.01, 0, 1}, {3, 0.012, 0.005, 1}, {9, 0.01, 0.01, 1}});
    strokeObject(0.0005, 1, false);
    const double r = (0.01 * 0.01 / 4 + 0.002 * 0.002) / (2 * 0.002);
    ASSERT_GE(pts3D.size(), 10u);
    for (const coord_type &c : pts3D)
        EXPECT_NEAR(std::hypot(c.xp - (0.012 - r), c.yp - 0.005), r, 1e-12);

    // A lone arc vertex is a corner: the stroke runs both legs to the end,
    // 2 × √(50² + 20²) = 107.70 m.
    fill({{1, 0, 0, 0}, {3, 50, 20, 0}, {9, 100, 0, 0}});
    strokeObject(10, 1, false);
    ASSERT_FALSE(pts3D.empty());
    EXPECT_EQ(pts3D.back().xp, 100.0);
    EXPECT_EQ(pts3D.back().yp, 0.0);
    EXPECT_EQ(pts3D[pts3D.size() - 2].pktnr, "100.000") << "the last station before the end";

    // A closing "3,3,8" at the end of a longer area is its arc side (a half
    // circle about (10, 5) of radius 5 through (15, 5)), not a whole circle.
    fill({{1, 0, 10, 0}, {1, 0, 0, 0}, {3, 10, 0, 0}, {3, 15, 5, 0}, {8, 10, 10, 0}});
    strokeObject(0.5, 1, false);
    for (const coord_type &c : pts3D) {
        if (c.xp > 10.0 + 1e-9) {
            EXPECT_NEAR(std::hypot(c.xp - 10, c.yp - 5), 5, 1e-9);
        }
        EXPECT_GE(c.xp, -1e-9) << "nothing of a circle west of the area";
    }
    EXPECT_EQ(pts3D.back().xp, 10.0);
    EXPECT_EQ(pts3D.back().yp, 10.0);
}

// --- The outline of arcs and circles to a tolerance -----------------------

// The circle through three points, by the perpendicular bisectors, for the
// outline tests.
struct OutlineTestCircle {
    double cx, cy, r;
};
OutlineTestCircle outlineTestCircle(QPointF a, QPointF b, QPointF c)
{
    const double d = 2 * (a.x() * (b.y() - c.y()) + b.x() * (c.y() - a.y()) + c.x() * (a.y() - b.y()));
    const double a2 = a.x() * a.x() + a.y() * a.y(), b2 = b.x() * b.x() + b.y() * b.y(),
                 c2 = c.x() * c.x() + c.y() * c.y();
    const double cx = (a2 * (b.y() - c.y()) + b2 * (c.y() - a.y()) + c2 * (a.y() - b.y())) / d;
    const double cy = (a2 * (c.x() - b.x()) + b2 * (a.x() - c.x()) + c2 * (b.x() - a.x())) / d;
    return {cx, cy, std::hypot(a.x() - cx, a.y() - cy)};
}

double outlineTestArea(const std::vector<QPointF> &ring)
{
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const QPointF &a = ring[i], &b = ring[(i + 1) % ring.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

bool outlineHolds(const std::vector<QPointF> &outline, QPointF p)
{
    return std::any_of(outline.begin(), outline.end(), [p](QPointF q) { return q == p; });
}

TEST(ObjectOutline, AWholeCircleKeepsWithinTheToleranceOfItsCircle)
{
    // Codes 3, 3, 8 about (1000, 2000), r = 10, at three tolerances: every
    // point on the circle, every chord's middle within the tolerance of it,
    // the area short of πr² by no more than the tolerance times the
    // circumference, and the three vertices kept.
    const double r = 10, cx = 1000, cy = 2000;
    const QPointF a(cx + r, cy), b(cx, cy + r), c(cx - r, cy);
    std::size_t previousSize = 0;
    for (const double tolerance : {0.1, 0.01, 0.001}) {
        SCOPED_TRACE(tolerance);
        const auto outline = strokeOutline({{a.x(), a.y(), 3}, {b.x(), b.y(), 3}, {c.x(), c.y(), 8}}, true, tolerance);
        EXPECT_EQ(outline.front(), a);
        EXPECT_TRUE(outlineHolds(outline, b));
        EXPECT_TRUE(outlineHolds(outline, c));
        EXPECT_NE(outline.back(), a) << "the first point is not repeated";
        double worst = 0;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const QPointF p = outline[i], q = outline[(i + 1) % outline.size()];
            EXPECT_NEAR(std::hypot(p.x() - cx, p.y() - cy), r, 1e-9);
            const double middle = std::hypot((p.x() + q.x()) / 2 - cx, (p.y() + q.y()) / 2 - cy);
            worst = std::max(worst, r - middle);
        }
        EXPECT_LE(worst, tolerance + 1e-12);
        const double exact = std::numbers::pi * r * r;
        const double area = outlineTestArea(outline);
        EXPECT_LE(area, exact);
        EXPECT_GE(area, exact - tolerance * 2 * std::numbers::pi * r);
        EXPECT_GT(outline.size(), previousSize) << "a finer tolerance takes more points";
        previousSize = outline.size();
    }
    // No tolerance at all: as many pieces as one arc or circle may have.
    const auto finest = strokeOutline({{a.x(), a.y(), 3}, {b.x(), b.y(), 3}, {c.x(), c.y(), 8}}, true, 0.0);
    EXPECT_LE(finest.size(), std::size_t(maxOutlinePiecesPerArc) + 3);
    EXPECT_GE(finest.size(), std::size_t(maxOutlinePiecesPerArc) - 3);
}

TEST(ObjectOutline, FlatArcsKeepWithinTheToleranceWhateverTheirRadius)
{
    // Every point on the true circle, every chord's middle within the
    // tolerance of it, and the segment between the outline and its chord
    // short of r²/2 (θ - sin θ) by no more than the tolerance along the arc.
    for (const qeltest::FlatArc &arc : qeltest::flatArcs) {
        for (const double tolerance : {0.001, 0.01}) {
            SCOPED_TRACE(testing::Message() << arc.what << " at " << tolerance);
            const qeltest::FlatArcCircle k = qeltest::flatArcCircle(arc);
            const auto outline = strokeOutline(
                {{k.a.x(), k.a.y(), 3}, {k.b.x(), k.b.y(), 3}, {k.c.x(), k.c.y(), 9}}, false, tolerance);
            ASSERT_GE(outline.size(), 3u);
            EXPECT_EQ(outline.front(), k.a);
            EXPECT_TRUE(outlineHolds(outline, k.b));
            EXPECT_EQ(outline.back(), k.c);
            const qeltest::FlatArcFit fit = qeltest::flatArcFit(outline, false, k, -1.0);
            EXPECT_LE(fit.vertexOff, 1e-6);
            EXPECT_LE(fit.chordInside, tolerance + 1e-9);
            EXPECT_LE(fit.area, k.segment() * (1 + 1e-9) + 1e-6);
            EXPECT_GE(fit.area, k.segment() - tolerance * k.length());
        }
    }

    // The limit holds one arc, not a whole turn: a half circle of 1000 km
    // at a micrometre takes the most pieces one arc may have, and no more.
    const double r = 1e6;
    const auto half = strokeOutline({{r, 0, 3}, {0, r, 3}, {-r, 0, 9}}, false, 1e-6);
    EXPECT_LE(half.size(), std::size_t(maxOutlinePiecesPerArc) + 3);
    EXPECT_GE(half.size(), std::size_t(maxOutlinePiecesPerArc) - 3);
}

TEST(ObjectOutline, AnOpenArcRunsThroughItsMiddleOnItsOwnSide)
{
    // Codes 3, 3, 9 through (0,0), (50,20), (100,0): chord c = 100, rise
    // s = 20, so r = (c²/4 + s²) / 2s = 72.5 about (50, 20 - r).
    const double r = (100.0 * 100.0 / 4 + 20.0 * 20.0) / (2 * 20.0);
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned);
        std::vector<CurveVertex> arc{{0, 0, 3}, {50, 20, 3}, {100, 0, 9}};
        if (turned)
            arc = {{100, 0, 3}, {50, 20, 3}, {0, 0, 9}};
        const auto outline = strokeOutline(arc, false, 0.01);
        ASSERT_GT(outline.size(), 10u);
        EXPECT_EQ(outline.front(), QPointF(arc[0].x, arc[0].y));
        EXPECT_EQ(outline.back(), QPointF(arc[2].x, arc[2].y));
        EXPECT_TRUE(outlineHolds(outline, {50, 20}));
        for (std::size_t i = 0; i < outline.size(); ++i) {
            EXPECT_NEAR(std::hypot(outline[i].x() - 50, outline[i].y() - (20 - r)), r, 1e-9);
            EXPECT_GE(outline[i].y(), -1e-9) << "round the bulge, not the rest of the circle";
            if (i > 0) {
                EXPECT_EQ(outline[i].x() > outline[i - 1].x(), !turned) << i;
            }
        }
    }
}

TEST(ObjectOutline, StraightVerticesJoinedArcsAndArcsWithoutACircle)
{
    struct Case {
        const char *what;
        std::vector<CurveVertex> vertices;
        bool closed;
        std::vector<QPointF> corners;  // points the outline has, in order
        std::size_t size;              // 0: more than the corners
    } cases[] = {
        {"straight vertices only", {{0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 8}}, true,
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 4},
        {"three arc vertices in line", {{0, 0, 3}, {5, 0, 3}, {10, 0, 9}}, false, {{0, 0}, {5, 0}, {10, 0}}, 3},
        {"a lone arc vertex is a corner", {{0, 0, 1}, {5, 5, 3}, {10, 0, 9}}, false, {{0, 0}, {5, 5}, {10, 0}}, 3},
        {"two joined arcs keep their vertices", {{0, 0, 3}, {5, 5, 3}, {10, 0, 3}, {15, -5, 3}, {20, 0, 9}}, false,
         {{0, 0}, {5, 5}, {10, 0}, {15, -5}, {20, 0}}, 0},
        {"an arc in a square's side", {{0, 0, 1}, {10, 0, 3}, {15, 5, 3}, {10, 10, 1}, {0, 10, 8}}, true,
         {{0, 0}, {10, 0}, {15, 5}, {10, 10}, {0, 10}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto outline = strokeOutline(c.vertices, c.closed, 0.01);
        if (c.size != 0)
            EXPECT_EQ(outline.size(), c.size);
        else
            EXPECT_GT(outline.size(), c.corners.size());
        std::size_t at = 0;
        for (const QPointF &corner : c.corners) {
            while (at < outline.size() && outline[at] != corner)
                ++at;
            EXPECT_LT(at, outline.size()) << corner.x() << " " << corner.y();
        }
    }
    // The arc of the square's side bulges out to x = 15 on its circle.
    const auto side = strokeOutline(cases[4].vertices, true, 0.01);
    // So does a closing "3,3,8" at the end of the square: an arc side too,
    // not a whole circle through the last three vertices.
    const auto closing = strokeOutline({{0, 10, 1}, {0, 0, 1}, {10, 0, 3}, {15, 5, 3}, {10, 10, 8}}, true, 0.01);
    for (const QPointF &p : closing) {
        EXPECT_GE(p.x(), 0.0);
        if (p.x() > 10) {
            EXPECT_NEAR(std::hypot(p.x() - 10, p.y() - 5), 5, 1e-9);
        }
    }
    EXPECT_NEAR(outlineTestArea(closing), 100 + std::numbers::pi * 25 / 2, 0.01 * std::numbers::pi * 5);
    // A 1 cm chord with a 2 mm bulge is an arc of r = (c²/4 + s²) / 2s.
    const double smallR = (0.01 * 0.01 / 4 + 0.002 * 0.002) / (2 * 0.002);
    const auto small = strokeOutline({{0.01, 0, 3}, {0.012, 0.005, 3}, {0.01, 0.01, 9}}, false, 1e-6);
    EXPECT_GT(small.size(), 10u);
    for (const QPointF &p : small)
        EXPECT_NEAR(std::hypot(p.x() - (0.012 - smallR), p.y() - 0.005), smallR, 1e-12);
    const OutlineTestCircle circle = outlineTestCircle({10, 0}, {15, 5}, {10, 10});
    for (const QPointF &p : side) {
        if (p.x() > 10) {
            EXPECT_NEAR(std::hypot(p.x() - circle.cx, p.y() - circle.cy), circle.r, 1e-9);
        }
    }
}

TEST_F(ObjectStroking, ASplineRunsFromVertexToVertexAtMostAStepApart)
{
    fill({{2, 0, 0, 0}, {2, 10, 5, 0}, {2, 20, 0, 0}, {9, 30, 5, 0}});
    strokeObject(1.0, 4, false);
    ASSERT_FALSE(pts3D.empty());
    EXPECT_EQ(pts3D.front().xp, 0.0);
    EXPECT_EQ(pts3D.front().yp, 0.0);
    EXPECT_EQ(pts3D.back().pktnr, "#");
    EXPECT_EQ(pts3D.back().xp, 30.0);
    int hashes = 0;
    for (std::size_t i = 1; i < pts3D.size(); ++i) {
        hashes += pts3D[i].pktnr == "#";
        const double gap = std::hypot(pts3D[i].xp - pts3D[i - 1].xp, pts3D[i].yp - pts3D[i - 1].yp);
        EXPECT_LT(gap, 1.5) << "point " << i;
    }
    EXPECT_EQ(hashes, 3) << "each segment end once";
}

TEST_F(ObjectStroking, TheCurrentObjectIsCopiedAndTerrainHeightsAreTaken)
{
    aktKode = QStringLiteral("K4");
    addLine2(0, 0, 1, 4, 0, 1);
    addLine4(0, 10, 0, 4, 10, 0, 4, 14, 0, 0, 14, 0);
    addTriangle(-10, -10, 100, 20, -10, 100, 0, 30, 100);
    curObjNr = 2;
    getObjectCoords();
    ASSERT_EQ(objCoords.size(), 4u);
    EXPECT_EQ(objCoords[0].yp, 10.0);
    EXPECT_EQ(objCoords[3].kod, gkOpenEnd);
    // Hidden points count for no object.
    pktFirst->vis = false;
    pktFirst->next->vis = false;
    curObjNr = 1;
    getObjectCoords();
    ASSERT_EQ(objCoords.size(), 4u);
    EXPECT_EQ(objCoords[0].yp, 10.0);

    // The triangle is terrain at 100 where it is selected.
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->selected = p->grp == 0 && p->pktnr.toInt() >= 7;
    snapDTM = true;
    strokeObject(2.0, 1, false);
    ASSERT_FALSE(pts3D.empty());
    for (const coord_type &c : pts3D)
        EXPECT_EQ(c.zp, 100.0);
    add3DPkt(QStringLiteral("x"), 500, 500, 3.5, 0, 1);
    EXPECT_EQ(pts3D.back().zp, 3.5) << "no terrain there: the height given";
}

}  // namespace
