#include "terrain/heightprojection.h"

#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "engine/undo.h"
#include "engine/objectcreation.h"
#include "terrainfixture.h"

namespace {

// A terrain of two selected triangles over the square (0, 0)-(10, 10) with
// the height z = x + 2y, and a road of code VEJ across it.
class HeightProjection : public qeltest::TerrainTest {
protected:
    static double plane(double x, double y) { return x + 2.0 * y; }
    static void corner(double x, double y, const char *digit)
    {
        addPkt(x, y, plane(x, y), QLatin1String(digit), QStringLiteral("TRK"));
    }
    static void terrain()
    {
        for (const auto &t : {std::array<double, 6>{0, 0, 10, 0, 10, 10}, std::array<double, 6>{0, 0, 10, 10, 0, 10}}) {
            corner(t[0], t[1], "1");
            corner(t[2], t[3], "1");
            corner(t[4], t[5], "1");
            corner(t[0], t[1], "8");
        }
        selectAllPoints();
    }
    // The road from (2, 1) over (4, 7) to (20, 3), the last vertex outside
    // the model; its own heights are 0 but the last one's.
    static void road()
    {
        addPkt(2, 1, 0, QStringLiteral("1"), QStringLiteral("VEJ"));
        addPkt(4, 7, 0, QStringLiteral("1"), QStringLiteral("VEJ"));
        addPkt(20, 3, 99, QStringLiteral("9"), QStringLiteral("VEJ"));
    }
};

TEST_F(HeightProjection, ADrapedCopyKeepsTheObjectAndFollowsTheTerrainBetweenVertices)
{
    terrain();
    road();
    const int before = numPkt;
    EXPECT_EQ(projectCodeHeights(QStringLiteral(" VEJ "), QStringLiteral("VEJ3D"), 0.0), 6);
    ASSERT_EQ(numPkt, before + 6);
    // The copies of the vertices, and between them where the legs cross the
    // triangles' sides (the shared diagonal once): first leg (2.5, 2.5),
    // second leg (6.4, 6.4) and (10, 5.5) where it leaves the model.
    const struct {
        double x, y, z;
        int gkod;
    } wanted[] = {
        {2, 1, plane(2, 1), 1},       {2.5, 2.5, plane(2.5, 2.5), 1}, {4, 7, plane(4, 7), 1},
        {6.4, 6.4, plane(6.4, 6.4), 1}, {10, 5.5, plane(10, 5.5), 1},  {20, 3, 99, 9},
    };
    const auto all = points();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const punkttype &p = *all[before + i];
        EXPECT_NEAR(p.xp, wanted[i].x, 1e-9);
        EXPECT_NEAR(p.yp, wanted[i].y, 1e-9);
        EXPECT_NEAR(p.zp, wanted[i].z, 1e-9);
        EXPECT_EQ(p.gkod, wanted[i].gkod);
        EXPECT_EQ(baseKode(p.pkode), QStringLiteral("VEJ3D"));
        EXPECT_FALSE(p.selected);
    }
    // A code that no point has makes nothing.
    EXPECT_EQ(projectCodeHeights(QStringLiteral("SKEL"), QStringLiteral("SKEL3D"), 0.0), 0);
    EXPECT_EQ(numPkt, before + 6);
}

TEST_F(HeightProjection, TheCommandRefusesTheSourceCodeAsTargetAndTakesAnUndoSnapshot)
{
    terrain();
    road();
    const int before = numPkt;
    const int levels = undoLevel;
    answerInput(QStringLiteral("VEJ"));
    answerInput(QStringLiteral("VEJ"));
    EXPECT_FALSE(projectHeightsToCopies());
    EXPECT_EQ(numPkt, before);
    EXPECT_FALSE(errWinShownMessages().isEmpty());
    EXPECT_EQ(undoLevel, levels);

    answerInput(QStringLiteral("VEJ"));
    answerInput(QStringLiteral("VEJ3D"));
    EXPECT_TRUE(projectHeightsToCopies());
    EXPECT_EQ(numPkt, before + 6);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(undoFunktion[undoLevel], QStringLiteral("Projicér koter"));
    ASSERT_EQ(prompts.size(), 4);
    EXPECT_TRUE(prompts[0].contains("Indtast kode for punkter"));
    EXPECT_TRUE(prompts[1].contains("Indtast kode for projicerede punkter"));
}

TEST_F(HeightProjection, WithoutSelectionHeightsComeFromNearbyPointsOfOtherCodes)
{
    addPkt(0, 0, 12.5, QStringLiteral("0"), QStringLiteral("KOTE"));
    addPkt(100, 0, 40, QStringLiteral("0"), QStringLiteral("KOTE"));
    addPkt(1, 1, 0, QStringLiteral("0"), QStringLiteral("P"));
    addPkt(50, 50, 7, QStringLiteral("0"), QStringLiteral("P"));  // no point within the radius
    dialogs.onModal([this](QDialog &) {  // "Der er ikke valgt 3-kanter!"
        prompts.push_back(QStringLiteral("info"));
        return int(QDialog::Accepted);
    });
    answerInput(QStringLiteral("P"));
    answerInput(QStringLiteral("5"));
    answerInput(QStringLiteral("P3D"));
    EXPECT_TRUE(projectHeightsToCopies());
    ASSERT_EQ(numPkt, 6);
    EXPECT_EQ(prompts.size(), 4);
    const auto all = points();
    EXPECT_DOUBLE_EQ(all[4]->zp, 12.5);
    EXPECT_DOUBLE_EQ(all[5]->zp, 7.0);
    EXPECT_EQ(all[4]->gkod, 0);
}

TEST_F(HeightProjection, SelectedPointsInsideTheModelTakeItsHeight)
{
    terrain();
    addPkt(3, 1, 0, QStringLiteral("0"), QStringLiteral("P"));
    addPkt(30, 1, 5, QStringLiteral("0"), QStringLiteral("P"));
    addPkt(4, 4, 1, QStringLiteral("0"), QStringLiteral("P"));  // not selected
    pktLast->prev->selected = true;
    pktLast->prev->prev->selected = true;
    numSel += 2;
    const int changedAtLeast = 1 + 8;  // the point inside and the triangles' own corners
    EXPECT_GE(projectSelectedHeights(), changedAtLeast);
    const auto all = points();
    EXPECT_DOUBLE_EQ(all[8]->zp, plane(3, 1));
    EXPECT_DOUBLE_EQ(all[9]->zp, 5.0);
    EXPECT_DOUBLE_EQ(all[10]->zp, 1.0);
    EXPECT_TRUE(dataChanged);
}

TEST_F(HeightProjection, TheReadoutSaysWhenThePlaceLiesOutsideTheModel)
{
    terrain();
    EXPECT_EQ(heightReadout(4, 2), QStringLiteral("Kote: 8.000"));
    EXPECT_TRUE(heightReadout(14, 2).contains("uden for"));
    EXPECT_FALSE(heightReadout(14, 2).contains("0.000"));
}

}  // namespace
