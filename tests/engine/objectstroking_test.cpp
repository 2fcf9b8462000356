#include "engine/objectstroking.h"

#include "core/records.h"
#include "support/documentfixture.h"
#include "engine/objectcreation.h"
#include "engine/terrainheight.h"
#include "params/tyxpar.h"

#include <gtest/gtest.h>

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

    // Nearly in line: the second and third vertex as "#" at defaultZ.
    defaultZ = 7.5;
    fill({{3, 0, 0, 1}, {3, 5, 0.1, 1}, {9, 10, 0, 1}});
    strokeObject(step, 1, false);
    EXPECT_EQ(labels(), (QStringList{"#", "#"}));
    EXPECT_EQ(pts3D[0].xp, 5.0);
    EXPECT_EQ(pts3D[1].xp, 10.0);
    EXPECT_EQ(pts3D[0].zp, 7.5);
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
