// The menu "&3D skæringer" driven by clicks on a small map: a line meeting
// a face, two lines, a point projected on a face, a line through the faces
// of a group and the cut of a group's faces by a plane, with the new
// points, the status texts, the undo steps and the refusals.

#include "commands/measurefixture.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "mainwindow/mainstate.h"

#include <cmath>

namespace {

// The point line of point nr with code kode at (x, y, z).
QString pointAtHeight(const char *nr, const char *kode, double x, double y, double z)
{
    return putPunktLine(nr, kode, y, x, z, "", undefReal, undefReal, undefReal, undefInt, undefInt, undefInt,
                        undefReal);
}

// The live points after the one numbered nr, as "code x y z".
QStringList pointsAfter3D(const char *nr)
{
    QStringList list;
    bool after = false;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->slettet != 0)
            continue;
        if (after)
            list << QStringLiteral("%1 %2 %3 %4").arg(p->pkode).arg(p->xp, 0, 'f', 3).arg(p->yp, 0, 'f', 3).arg(
                        p->zp, 0, 'f', 3);
        if (p->pktnr == QLatin1String(nr))
            after = true;
    }
    return list;
}

class Intersect3DCommands : public qeltest::MeasureCommandTest {
protected:
    // Line 1-2 from (170, 100, 0) up to (180, 100, 20); the level quad 3-7
    // at height 10 over (160, 70) to (200, 130); the level line 8-9 at
    // height 5; the two-point line 10-11; the polygon 12-15 whose first
    // three corners lie on one line; the level triangle 16-19 at height 10
    // off to the side.
    TTyxMainForm &lineFaceForm()
    {
        TTyxMainForm &main = measureForm({
            pointAtHeight("1", "K1.1", 170, 100, 0), pointAtHeight("2", "K1.9", 180, 100, 20),
            pointAtHeight("3", "K2.1", 160, 70, 10), pointAtHeight("4", "K2.1", 200, 70, 10),
            pointAtHeight("5", "K2.1", 200, 130, 10), pointAtHeight("6", "K2.1", 160, 130, 10),
            pointAtHeight("7", "K2.8", 160, 70, 10), pointAtHeight("8", "K1.1", 220, 60, 5),
            pointAtHeight("9", "K1.9", 240, 70, 5), pointAtHeight("10", "K1.1", 220, 150, 0),
            pointAtHeight("11", "K1.9", 240, 150, 0), pointAtHeight("12", "K2.1", 160, 150, 0),
            pointAtHeight("13", "K2.1", 170, 150, 0), pointAtHeight("14", "K2.1", 180, 150, 0),
            pointAtHeight("15", "K2.8", 170, 155, 0), pointAtHeight("16", "K2.1", 250, 120, 10),
            pointAtHeight("17", "K2.1", 260, 120, 10), pointAtHeight("18", "K2.1", 250, 130, 10),
            pointAtHeight("19", "K2.8", 250, 120, 10),
        });
        aktKode = QStringLiteral("P3");
        return main;
    }
};

TEST_F(Intersect3DCommands, ALineMeetsAFaceInsideItsSecondTriangleAsOneUndoStep)
{
    lineFaceForm();
    start("Linjeflade1");
    ASSERT_EQ(runningCommand.cmdState, lineFaceState);
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg linjefølge"));
    const int levels = undoLevel;
    click(pixel(170, 100));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg flade"));
    click(pixel(200, 130));
    EXPECT_EQ(pointsAfter3D("19"), QStringList{QStringLiteral("P3.0 175.000 100.000 10.000")});
    EXPECT_EQ(pktLast->pktnr, QStringLiteral("20"));
    EXPECT_EQ(form->statusPanelText(0), QStringLiteral("Inde"));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg linje"));
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, lineFaceState);

    // The level line at height 5 runs parallel to the face.
    click(pixel(220, 60));
    click(pixel(160, 70));
    EXPECT_EQ(form->statusPanelText(0), QStringLiteral("Linje og flade er parallelle"));
    EXPECT_EQ(pointsAfter3D("19").size(), 1);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_TRUE(pointsAfter3D("19").isEmpty());
}

TEST_F(Intersect3DCommands, ALineMeetingThePlaneOutsideTheFaceStillGivesItsPointAndBadFacesAreRefused)
{
    lineFaceForm();
    start("Linjeflade1");
    click(pixel(170, 100));  // the rising line 1-2
    click(pixel(170, 150));  // the polygon 12-15: no plane
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Fladens tre første punkter ligger på en ret linje !"));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg flade"));  // still the face
    click(pixel(240, 150));  // a two-point line is no face
    EXPECT_EQ(errWinShownMessages().value(1), QStringLiteral("Objektet har for få punkter til en flade !"));
    EXPECT_TRUE(pointsAfter3D("19").isEmpty());

    click(pixel(260, 120));  // the small triangle's plane, met beside it
    EXPECT_EQ(form->statusPanelText(0), QStringLiteral("Ude"));
    EXPECT_EQ(pointsAfter3D("19"), QStringList{QStringLiteral("P3.0 175.000 100.000 10.000")});
}

TEST_F(Intersect3DCommands, TwoSkewLinesGiveTheirCommonPerpendicularAndMeetingLinesOnePoint)
{
    measureForm({
        pointAtHeight("1", "K1.1", 170, 80, 0), pointAtHeight("2", "K1.9", 190, 80, 0),
        pointAtHeight("3", "K1.1", 180, 70, 5), pointAtHeight("4", "K1.9", 180, 90, 5),
        pointAtHeight("5", "K1.1", 200, 60, -5), pointAtHeight("6", "K1.9", 200, 100, 5),
        pointAtHeight("7", "K1.1", 170, 120, 0), pointAtHeight("8", "K1.9", 190, 120, 0),
        pointAtHeight("9", "K1.0", 230, 120, 0),
    });
    aktKode = QStringLiteral("P3");
    start("LinjeLinje3D1");
    ASSERT_EQ(runningCommand.cmdState, lineLineState);
    const int levels = undoLevel;
    click(pixel(230, 120));  // a lone point is no line
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Objektet har for få punkter til en linje !"));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg linjefølge"));
    click(pixel(170, 80));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg linje"));
    click(pixel(180, 70));
    EXPECT_EQ(pointsAfter3D("9"),
              (QStringList{QStringLiteral("P3.1 180.000 80.000 0.000"), QStringLiteral("P3.9 180.000 80.000 5.000")}));
    EXPECT_EQ(undoLevel, levels + 1);

    // The line 5-6 rises through height 0 at y = 80, where x = 200 lies on
    // the first line's extension.
    click(pixel(170, 80));
    click(pixel(200, 60));
    EXPECT_EQ(pointsAfter3D("9").value(2), QStringLiteral("P3.0 200.000 80.000 0.000"));
    EXPECT_EQ(pointsAfter3D("9").size(), 3);

    click(pixel(170, 80));
    click(pixel(170, 120));
    EXPECT_EQ(form->statusPanelText(0), QStringLiteral("Linjerne er parallelle"));
    EXPECT_EQ(pointsAfter3D("9").size(), 3);
    EXPECT_EQ(undoLevel, levels + 2);
}

TEST_F(Intersect3DCommands, APointProjectedOnAFaceAndAPointWithoutHeightRefused)
{
    lineFaceForm();
    punkttype *p = pkt("8");
    p->pkode = QStringLiteral("K1.0");
    p->gkod = gkLonePoint;
    p->zp = 20;
    start("Projlinjeflade3D1");
    ASSERT_EQ(runningCommand.cmdState, pointFaceState);
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg punkt"));
    click(pixel(220, 60));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg flade"));
    click(pixel(160, 70));
    EXPECT_EQ(pointsAfter3D("19"), QStringList{QStringLiteral("P3.0 220.000 60.000 10.000")});
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg punkt"));

    p->zp = undefReal;
    click(pixel(220, 60));
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Objektet har punkter uden kote !"));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg punkt"));
}

TEST_F(Intersect3DCommands, ALineThroughTheFacesOfAGroup)
{
    // The rising line 1-2; in group 5 a triangle at height 0, a quad at 10,
    // a deleted triangle at 5 and a pentagon at 3; in group 6 a triangle at 7.
    QStringList lines{pointAtHeight("1", "K1.1", 230, 70, -5), pointAtHeight("2", "K1.9", 250, 90, 25)};
    const struct {
        const char *first;
        int corners;
        double z;
    } faces[] = {{"10", 3, 0}, {"20", 4, 10}, {"30", 3, 5}, {"40", 5, 3}, {"50", 3, 7}};
    const double corner[5][2] = {{220, 60}, {260, 60}, {260, 100}, {220, 100}, {215, 80}};
    const double triangle[3][2] = {{220, 60}, {260, 60}, {220, 100}};
    for (const auto &f : faces) {
        const int first = QString::fromLatin1(f.first).toInt();
        for (int i = 0; i <= f.corners; ++i) {
            const double *c = f.corners == 3 ? triangle[i % 3] : corner[i % f.corners];
            const QByteArray nr = QByteArray::number(first + i);
            lines << pointAtHeight(nr.constData(), i == f.corners ? "K2.8" : "K2.1", c[0], c[1], f.z);
        }
    }
    measureForm(lines);
    for (punkttype *p = pktFirst; p; p = p->next) {
        const int nr = p->pktnr.toInt();
        if (nr >= 10)
            p->grp = nr >= 50 ? 6 : 5;
        if (nr >= 30 && nr < 40)
            p->slettet = 1;
    }
    aktKode = QStringLiteral("P3");
    start("LinjefladeGruppe3D1");
    ASSERT_EQ(runningCommand.cmdState, lineFaceGroupState);
    const int levels = undoLevel;
    click(pixel(230, 70));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg flade i gruppe"));
    click(pixel(260, 60));
    EXPECT_EQ(pointsAfter3D("53"), (QStringList{QStringLiteral("P3.0 233.333 73.333 0.000"),
                                                QStringLiteral("P3.0 240.000 80.000 10.000")}));
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg linjefølge"));
}

TEST_F(Intersect3DCommands, ALevelTriangleCutsAGroupOfVerticalQuadsAtItsHeight)
{
    measureForm({
        pointAtHeight("1", "K3.1", 160, 60, 5), pointAtHeight("2", "K3.1", 170, 60, 5),
        pointAtHeight("3", "K3.1", 160, 70, 5), pointAtHeight("4", "K3.8", 160, 60, 5),
        pointAtHeight("5", "K2.1", 200, 60, 0), pointAtHeight("6", "K2.1", 220, 60, 0),
        pointAtHeight("7", "K2.1", 220, 60, 10), pointAtHeight("8", "K2.1", 200, 60, 10),
        pointAtHeight("9", "K2.8", 200, 60, 0), pointAtHeight("20", "K2.1", 160, 150, 0),
        pointAtHeight("21", "K2.1", 170, 150, 0), pointAtHeight("22", "K2.1", 180, 150, 0),
        pointAtHeight("23", "K2.8", 170, 155, 0),
    });
    for (const char *nr : {"5", "6", "7", "8", "9"})
        pkt(nr)->grp = 7;
    aktKode = QStringLiteral("P3");
    start("Skrtrekanter1");
    ASSERT_EQ(runningCommand.cmdState, planeCutState);
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg punkt i skærings-plan"));

    click(pixel(170, 150));  // three corners in one line: no plane
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Fladens tre første punkter ligger på en ret linje !"));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg punkt i skærings-plan"));

    click(pixel(170, 60));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg trekant i gruppe"));
    const int levels = undoLevel;
    click(pixel(220, 60));
    const QStringList made = pointsAfter3D("23");
    ASSERT_EQ(made.size(), 12);  // three triangles of four vertices
    double highest = -1e300;
    for (const punkttype *p = pkt("23")->next; p; p = p->next)
        highest = std::max(highest, p->zp);
    EXPECT_NEAR(highest, 5, 1e-9);
    EXPECT_EQ(made.filter(QStringLiteral("P3.8")).size(), 3);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, planeCutState);  // the next pick cuts with the same plane
}

}  // namespace
