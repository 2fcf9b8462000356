// The view's rotation, typed or along two picks, and the box coordinates of
// two picks.

#include "commands/viewcommandfixture.h"

#include "commandfacets/commandstate.h"
#include "core/confirmwindows.h"
#include "core/formatting.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QPlainTextEdit>

#include <cmath>
#include <numbers>

namespace {

using ViewPicks = qeltest::ViewCommandTest;

TEST_F(ViewPicks, IndtastVinkelSetsTheRotationAndZeroClearsIt)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 100);
    {
        qeltest::ScriptedDialogs dialogs;
        QString shown;
        answerInput(dialogs, "30", &shown);
        main.menus.item("Rotationudsnit1")->trigger();
        EXPECT_EQ(runningCommand.act_funktion, "Rotér udsnit");
        // The window opens with the rotation in force, which is still 0.
        EXPECT_EQ(shown.toDouble(), 0.0);
    }
    // The input window reads 1e-13 more than the text.
    EXPECT_NEAR(curView().rot, 30, 1e-9);
    // The sine and cosine used for drawing are kept apart from the view's angle and must follow
    // it: sin 30 degrees is 0.5.
    EXPECT_NEAR(rotSin, 0.5, 1e-12);
    {
        qeltest::ScriptedDialogs dialogs;
        answerInput(dialogs, "0");
        main.menus.item("Rotationudsnit1")->trigger();
    }
    // Typing 0 has to reset the stored sine and cosine as well as the angle, or the map would
    // still be drawn turned.
    EXPECT_NEAR(curView().rot, 0, 1e-9);
    EXPECT_NEAR(rotCos, 1, 1e-12);
    EXPECT_NEAR(rotSin, 0, 1e-12);
    // A map position and its pixel agree again without rotation.
    const QPointF p = world(QPoint(10, 10));
    int px = 0, py = 0;
    // Takes pixel (10, 10) to the map and back; a leftover rotation in one of the two directions
    // would shift it.
    worldToScreen(p.x(), p.y(), px, py);
    EXPECT_EQ(QPoint(px, py), QPoint(10, 10));
}

TEST_F(ViewPicks, ACornerOfTheTwoPicksSnapsToAPointNearIt)
{
    TTyxMainForm &main = shownForm();
    showView(205, 110, 100);
    runningCommand.autoAcceptOn = true;  // the snap is taken without asking
    int px = 0, py = 0;
    worldToScreen(200, 100, px, py);  // point 1 of the fixture's file
    const QPoint second(px + 200, py - 120);
    // Read before the clicks, because the finished command turns the view and this pixel then
    // shows another place.
    const QPointF p2 = world(second);
    main.menus.item("Udpeg2punkter1")->trigger();
    // Two pixels off the point in both directions, so an anchor exactly on it can only come from
    // the snap.
    click(QPoint(px + 2, py - 2));
    EXPECT_EQ(band().anchorPx, QPoint(px, py)) << "the corner moved onto the point";
    click(second);
    // Measured from the point's exact position (200, 100), not from the clicked pixel. The
    // tolerance of 1e-9 degrees would show the difference if the snap had only moved the drawn
    // band.
    double expected = bearing(p2.x() - 200, p2.y() - 100) - std::numbers::pi;
    // Brings the angle into the range from 0 up to a full turn: a bearing of 90 degrees gives -90
    // and so 270.
    if (expected < 0)
        expected += 2 * std::numbers::pi;
    EXPECT_NEAR(curView().rot, expected * 180 / std::numbers::pi, 1e-9);
}

TEST_F(ViewPicks, TwoPicksRotateTheViewAlongThem)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 100);
    main.menus.item("Udpeg2punkter1")->trigger();
    // The state is shared with the command for box coordinates; the substate tells what the two
    // picks are for.
    EXPECT_EQ(runningCommand.cmdState, rectangleState);
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::viewRotation);
    EXPECT_EQ(runningCommand.act_funktion, "Rotation (Vindue)");
    EXPECT_EQ(main.statusPanelText(1), " Udpeg 1. punkt ...");
    EXPECT_EQ(map().cursor().shape(), Qt::CrossCursor);
    // The map has no popup menu while the picks are awaited.
    EXPECT_EQ(map().PopupMenu, nullptr);

    const QPoint first(100, 300), second(300, 200);
    // Both positions are taken under the unrotated view; after the second click the same pixels
    // map differently.
    const QPointF p1 = world(first), p2 = world(second);
    click(first);
    EXPECT_EQ(nextPick(), 2);
    EXPECT_EQ(main.statusPanelText(1), "Udpeg 2. punkt");
    click(second);
    // The view's angle is the bearing from the first pick to the second less half a turn, so the
    // order of the picks matters.
    double expected = bearing(p2.x() - p1.x(), p2.y() - p1.y()) - std::numbers::pi;
    if (expected < 0)
        expected += 2 * std::numbers::pi;
    EXPECT_NEAR(curView().rot, expected * 180 / std::numbers::pi, 1e-9);
    // The number is written with Qt's default of six significant digits, so the expected text has
    // to be formed the same way.
    EXPECT_TRUE(trace().contains(QStringLiteral("Map angle; ") + QString::number(curView().rot)));
    EXPECT_EQ(runningCommand.cmdState, idleState);
    // The periodic timer gives the state the crosshair cursor.
    main.menus.item("Udpeg2punkter1")->trigger();
    // The timer's handler is called directly, which spares the test from waiting for it.
    main.Timer2Timer();
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(2)));
}

TEST_F(ViewPicks, TwoPicksOnOneRowDoNothing)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 100);
    main.menus.item("Udpeg2punkter1")->trigger();
    click(QPoint(100, 300));
    // The second pick lies on the same pixel row as the first. The command still ends, but the
    // rotation is not touched, hence the exact comparison with 0.
    click(QPoint(250, 300));
    EXPECT_EQ(curView().rot, 0.0);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(ViewPicks, VisKoordinaterShowsThePickedBox)
{
    TTyxMainForm &main = shownForm();
    // The formatters may pad their text, while the window shows the bare numbers.
    auto xy = [](double v) { return fmtXY(v).trimmed(); };
    auto degrees = [](double v) { return fmtCoord(v).trimmed(); };
    // Map units: the box in both axis orders (e is the east value -x);
    // geographic degrees: min x, min y, max x, max y.
    for (const bool geographic : {false, true}) {
        SCOPED_TRACE(geographic);
        // The view is the one thing that differs between the passes: about (5000, 6000) and 100
        // wide for map units, about (10, 55) and 1 wide for degrees.
        showView(geographic ? 10 : 5000, geographic ? 55 : 6000, geographic ? 1 : 100);
        main.menus.item("VisKoordinater1")->trigger();
        EXPECT_EQ(runningCommand.cmdState, rectangleState);
        EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::boxCoordinates);
        EXPECT_EQ(runningCommand.act_funktion, "Vis koordinater");
        // The picks run from right to left and from top to bottom, so the command has to sort the
        // corners itself.
        const QPoint first(300, 100), second(100, 300);
        // Both corners are read here because they have to be the positions of the view in which
        // the clicks are made.
        const QPointF p1 = world(first), p2 = world(second);
        QStringList lines;
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &dialog) {
            lines = static_cast<TinfoFrm &>(dialog).Memo1->toPlainText().split('\n');
            return int(QDialog::Accepted);
        });
        click(first);
        click(second);
        EXPECT_TRUE(dialogs.allAnswered());
        const double xmin = std::min(p1.x(), p2.x()), xmax = std::max(p1.x(), p2.x());
        const double ymin = std::min(p1.y(), p2.y()), ymax = std::max(p1.y(), p2.y());
        // Negating x swaps the ends of its range: x from 5000 to 5040 is east from -5040 to -5000,
        // so the lower corner uses -xmax and the upper one -xmin.
        const QStringList expected =
            geographic ? QStringList({degrees(xmin) + "," + degrees(ymin) + "," + degrees(xmax) + "," + degrees(ymax)})
                       : QStringList({xy(-xmax) + "," + xy(ymin), xy(-xmin) + "," + xy(ymax),
                                      xy(ymin) + "," + xy(-xmax), xy(ymax) + "," + xy(-xmin)});
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(runningCommand.cmdState, idleState);
    }
}

}  // namespace
