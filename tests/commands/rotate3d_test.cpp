// "Rotér &3D" driven by clicks on a small map: the angle typed, two picks
// on points give the axis, the selection turns about it as one undo step;
// the refusals; and the swept faces the same turn leaves for a solid of
// revolution.

#include "commands/measurefixture.h"

#include "calc/rotate3d.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/angleunits.h"
#include "mainwindow/mainstate.h"

#include <cmath>

namespace {

QString rotate3DPointLine(const char *nr, const char *kode, double x, double y, double z)
{
    return putPunktLine(nr, kode, y, x, z, "", undefReal, undefReal, undefReal, undefInt, undefInt, undefInt,
                        undefReal);
}

class Rotate3DCommand : public qeltest::MeasureCommandTest {
protected:
    // The axis points 1 (180, 100, 10) and 2 (190, 100, 10); the lone
    // point 3 at (180, 120, 10), the line 4-5 and the lone point 6 without
    // height, selected.
    // With an origin, all of them moved by it in the plane.
    TTyxMainForm &rotate3DForm(double x0 = 0, double y0 = 0)
    {
        TTyxMainForm &main = measureForm({
            rotate3DPointLine("1", "K1.0", x0 + 180, y0 + 100, 10), rotate3DPointLine("2", "K1.0", x0 + 190, y0 + 100, 10),
            rotate3DPointLine("3", "K1.0", x0 + 180, y0 + 120, 10), rotate3DPointLine("4", "K2.1", x0 + 200, y0 + 130, 10),
            rotate3DPointLine("5", "K2.9", x0 + 210, y0 + 130, 10),
            rotate3DPointLine("6", "K1.0", x0 + 220, y0 + 110, undefReal),
        });
        for (const char *nr : {"3", "4", "5", "6"})
            pkt(nr)->selected = true;
        numSel = 4;
        return main;
    }
};

TEST_F(Rotate3DCommand, TwoPicksTurnTheSelectionAboutTheirAxisAsOneUndoStep)
{
    rotate3DForm();
    qeltest::ScriptedDialogs dialogs;
    qeltest::answerInputWindow(dialogs, QStringLiteral("100"));
    const int levels = undoLevel;
    start("Rotr3D1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(runningCommand.cmdState, rotate3DState);
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg 1. punkt på rotation-linie"));
    click(pixel(180, 100));
    EXPECT_EQ(form->statusPanelText(1), QStringLiteral("Udpeg 2. punkt på rotations-linie"));
    click(pixel(190, 100));

    // About the internal x axis at y = 100, z = 10: (y - 100, z - 10) turns
    // to ((y - 100)·cos a, 10 - (y - 100)·sin a).
    const double a = angleToRad(100);
    const struct {
        const char *nr;
        double x, y, z;
    } want[] = {
        {"1", 180, 100, 10},  // not selected
        {"3", 180, 100 + 20 * std::cos(a), 10 - 20 * std::sin(a)},
        {"4", 200, 100 + 30 * std::cos(a), 10 - 30 * std::sin(a)},
        {"5", 210, 100 + 30 * std::cos(a), 10 - 30 * std::sin(a)},
        // Without height: turned as at height 0, so (10, -10) about the axis.
        {"6", 220, 100 + 10 * std::cos(a) - 10 * std::sin(a), 10 - 10 * std::sin(a) - 10 * std::cos(a)},
    };
    for (const auto &w : want) {
        SCOPED_TRACE(w.nr);
        const punkttype *p = pkt(w.nr);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->xp, w.x, 1e-9);
        EXPECT_NEAR(p->yp, w.y, 1e-9);
        EXPECT_NEAR(p->zp, w.z, 1e-9);
    }
    EXPECT_EQ(numPkt, 6);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, idleState);

    undoOnce();
    EXPECT_NEAR(pkt("3")->yp, 120, 1e-9);
    EXPECT_NEAR(pkt("3")->zp, 10, 1e-9);
}

// The same turn at a survey's eastings and northings: the points turn about
// the axis through the picks as near the origin.
TEST_F(Rotate3DCommand, TheTurnAtSurveyCoordinates)
{
    const double x0 = 612345.37, y0 = 6154321.61;
    rotate3DForm(x0, y0);
    curView() = view_type{x0 + 150.0, y0 + 50.0, x0 + 280.0, y0 + 160.0, 0.0};
    updateView();
    form->redrawMap();
    qeltest::ScriptedDialogs dialogs;
    qeltest::answerInputWindow(dialogs, QStringLiteral("100"));
    start("Rotr3D1");
    EXPECT_TRUE(dialogs.allAnswered());
    click(pixel(x0 + 180, y0 + 100));
    click(pixel(x0 + 190, y0 + 100));
    const double a = angleToRad(100);
    const struct {
        const char *nr;
        double dx, dy, z;
    } want[] = {
        {"3", 180, 100 + 20 * std::cos(a), 10 - 20 * std::sin(a)},
        {"5", 210, 100 + 30 * std::cos(a), 10 - 30 * std::sin(a)},
    };
    for (const auto &w : want) {
        SCOPED_TRACE(w.nr);
        const punkttype *p = pkt(w.nr);
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->xp - x0, w.dx, 1e-7);
        EXPECT_NEAR(p->yp - y0, w.dy, 1e-7);
        EXPECT_NEAR(p->zp, w.z, 1e-7);
    }
}

TEST_F(Rotate3DCommand, RefusedWithoutSelectionOnACancelledAngleAndForOneAxisPoint)
{
    rotate3DForm();
    for (punkttype *p = pktFirst; p; p = p->next)
        p->selected = false;
    numSel = 0;
    qeltest::ScriptedDialogs dialogs;
    start("Rotr3D1");
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Der er ikke valgt punkter !"));
    EXPECT_EQ(runningCommand.cmdState, idleState);

    pkt("3")->selected = true;
    numSel = 1;
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    start("Rotr3D1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(runningCommand.cmdState, idleState);

    qeltest::answerInputWindow(dialogs, QStringLiteral("100"));
    const int levels = undoLevel;
    start("Rotr3D1");
    ASSERT_EQ(runningCommand.cmdState, rotate3DState);
    click(pixel(180, 100));
    click(pixel(180, 100));
    EXPECT_EQ(errWinShownMessages().value(1), QStringLiteral("Punkter er sammenfaldende"));
    EXPECT_NEAR(pkt("3")->yp, 120, 1e-9);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(Rotate3DCommand, TheSweptFacesOfALineAndTheSweptPathOfALonePoint)
{
    rotate3DForm();
    pkt("6")->selected = false;
    const int before = numPkt;
    // A quarter turn about the vertical axis through (200, 100).
    ASSERT_TRUE(rotate3d_selected(200, 100, 0, 200, 100, 10, std::acos(0.0), true));
    QStringList made;
    for (const punkttype *p = pkt("6")->next; p; p = p->next)
        made << p->pkode;
    // Point 3: its path; the line 4-5: one closed face of four corners.
    EXPECT_EQ(made, (QStringList{QStringLiteral("K1.1"), QStringLiteral("K1.9"), QStringLiteral("K2.1"),
                                 QStringLiteral("K2.1"), QStringLiteral("K2.1"), QStringLiteral("K2.1"),
                                 QStringLiteral("K2.8")}));
    EXPECT_EQ(numPkt, before + 7);
    // The face: 4 before, 4 after, 5 after, 5 before, 4 before again.
    const punkttype *face = pkt("6")->next->next->next;
    EXPECT_NEAR(face->xp, 200, 1e-9);
    EXPECT_NEAR(face->yp, 130, 1e-9);
    EXPECT_NEAR(face->next->next->next->xp, 210, 1e-9);
    // The vertical axis leaves heights as they are, an undefined one too.
    EXPECT_NEAR(pkt("4")->zp, 10, 1e-9);
    pkt("6")->selected = true;
    ASSERT_TRUE(rotate3d_selected(200, 100, 0, 200, 100, 10, std::acos(0.0), false));
    EXPECT_TRUE(isUndef(pkt("6")->zp));
}

}  // namespace
