/*
 * Drives the zoom and pan tools with simulated mouse input on the map and checks the view that
 * results. A menu item, a button or a start function sets the running command; for the window and
 * pan tools the press is then the first pick and the release the second, which changes the view.
 * Pixels are turned into world points before the mouse acts, since the same pixel means another
 * place afterwards. The current view, the running command and the system name are shared state
 * that the tests read or set directly.
 */
#include "support/commandmachinefixture.h"

#include "commands/view/zoomcommands.h"
#include "engine/viewwindows.h"
#include "params/zupopar.h"

#include <QAction>
#include <QToolButton>

namespace {

class ZoomCommands : public qeltest::CommandMachineTest {
protected:
    static double width(const view_type &v) { return v.xmax - v.xmin; }
    // The tolerance follows the width of the view, so it suits any scale: a view 1000 wide may be
    // off by 0.001.
    static void expectCentredOn(const view_type &v, QPointF centre)
    {
        EXPECT_NEAR((v.xmin + v.xmax) / 2, centre.x(), 1e-6 * width(v));
        EXPECT_NEAR((v.ymin + v.ymax) / 2, centre.y(), 1e-6 * width(v));
    }
};

TEST_F(ZoomCommands, ZoomIndFromTheMenuZoomsToADraggedWindowUntilEsc)
{
    TTyxMainForm &main = shownForm();
    main.menus.item("Zoomind1")->trigger();
    EXPECT_EQ(runningCommand.cmdState, rectangleState);
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::zoomWindow);
    EXPECT_EQ(runningCommand.act_funktion, "Zoom ind");
    EXPECT_EQ(main.statusPanelText(1), " Udpeg 1. punkt ...");
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(4)));
    EXPECT_TRUE(main.toolButtons.value("VindueButton")->isChecked());
    // Choosing one tool has to release the button of the other.
    EXPECT_FALSE(main.toolButtons.value("InfoButton")->isChecked());

    // The press is the first corner.
    const view_type before = curView();
    const QPoint corner1(100, 120), corner2(400, 270);
    // Both corners are converted while the old view still holds; after the release these pixels
    // lie elsewhere.
    const QPointF c1 = world(corner1), c2 = world(corner2);
    press(corner1);
    EXPECT_EQ(nextPick(), 2);
    EXPECT_EQ(band().anchorPx, corner1);
    EXPECT_EQ(main.statusPanelText(1), "Udpeg 2. punkt");
    release(corner2);

    // The window is wider than high on a landscape map: the new view keeps
    // its height, centred on its centre.
    const double h = c1.y() - c2.y();
    const double surfaceW = drawXMax, surfaceH = drawYMax;
    // The expected values below hold only for a surface wider than high, so the test stops on any
    // other.
    ASSERT_GT(surfaceW, surfaceH);
    const view_type &v = curView();
    EXPECT_NEAR(v.ymax - v.ymin, h, 1e-9);
    EXPECT_NEAR((v.ymax + v.ymin) / 2, (c1.y() + c2.y()) / 2, 1e-9);
    // On a surface of 1200 by 800 with h = 100, xmax lies 1200 / 800 * 100 / 2 = 75 from the
    // centre. The next check makes the stored view as wide as high, which puts xmin 25 on the
    // other side.
    EXPECT_NEAR(v.xmax, (c1.x() + c2.x()) / 2 + surfaceW / surfaceH * h / 2, 1e-9);
    EXPECT_NEAR(v.xmax - v.xmin, h, 1e-9);
    // The view left behind is kept in the slot for the previous view.
    EXPECT_DOUBLE_EQ(views[prevViewIdx].xmin, before.xmin);
    EXPECT_DOUBLE_EQ(views[prevViewIdx].ymax, before.ymax);
    // The command stays for the next window.
    EXPECT_EQ(runningCommand.cmdState, rectangleState);
    EXPECT_EQ(nextPick(), 1);

    key(Qt::Key_Escape);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(ZoomCommands, AClickOrAThinDragZoomsInByTwoAboutTheCursor)
{
    TTyxMainForm &main = shownForm();
    struct Case {
        QPoint from, to;
    };
    // A click, and a drag of 50 by 10 pixels, which counts as one.
    for (const Case &c : {Case{{300, 200}, {300, 200}}, Case{{300, 200}, {350, 210}}}) {
        ASSERT_TRUE(startZoomWindow(main.commandContext()));
        const double before = width(curView());
        // The new centre is the release point, not the press: for the drag it is pixel (350, 210).
        const QPointF at = world(c.to);
        press(c.from);
        release(c.to);
        // The width is read anew in each round, so the second halving starts from the view the
        // first one left.
        EXPECT_NEAR(width(curView()), before / 2, 1e-9 * before);
        expectCentredOn(curView(), at);
        EXPECT_EQ(nextPick(), 1);
        EXPECT_EQ(runningCommand.cmdState, rectangleState);
    }
}

TEST_F(ZoomCommands, AWindowLowerThanATenthIsRefused)
{
    shownForm();
    systemName = QStringLiteral("S34J");
    // A reference, so the assignments change the current view itself; the redraw follows before
    // the mouse is used.
    view_type &v = curView();
    v.xmin = 100;
    v.xmax = 100.3;
    v.ymin = 200;
    v.ymax = 200.3;
    form->redrawMap();
    ASSERT_TRUE(startZoomWindow(form->commandContext()));
    const view_type before = curView();
    // At 50 by 50 pixels this is no thin drag and counts as a window. If the surface is 800 pixels
    // high, it covers 0.3 * 50 / 800, about 0.02, well below a tenth.
    press(QPoint(100, 100));
    release(QPoint(150, 150));
    EXPECT_EQ(errWinShownMessages(), QStringList({"Udsnit kan ikke blive mindre!"}));
    EXPECT_DOUBLE_EQ(curView().xmin, before.xmin);
    EXPECT_DOUBLE_EQ(curView().ymax, before.ymax);

    // In geographic coordinates it is done.
    systemName = QStringLiteral("GEO");
    // The tool is not started again: a refused window leaves it ready for the next press.
    press(QPoint(100, 100));
    release(QPoint(150, 150));
    EXPECT_LT(width(curView()), width(before));
}

TEST_F(ZoomCommands, ZoomUdDoublesTheViewAboutEachClick)
{
    TTyxMainForm &main = shownForm();
    main.toolButtons.value("ZoomUdButton")->click();
    EXPECT_EQ(runningCommand.cmdState, zoomOutState);
    EXPECT_EQ(runningCommand.act_funktion, "Zoom ud");
    EXPECT_TRUE(main.toolButtons.value("ZoomUdButton")->isChecked());
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(5)));
    for (int n = 0; n < 2; ++n) {
        const double before = width(curView());
        // Read in each round, because the first click recentres the map and the same pixel then
        // names another point.
        const QPointF at = world(QPoint(250, 180));
        click(QPoint(250, 180));
        EXPECT_NEAR(width(curView()), 2 * before, 1e-9 * before);
        expectCentredOn(curView(), at);
        EXPECT_EQ(runningCommand.cmdState, zoomOutState);
    }
}

TEST_F(ZoomCommands, TheZoomItemsOfTheIdleMenuCentreOnTheRightClick)
{
    TTyxMainForm &main = shownForm();
    // The right click opens this menu in the idle state, so any running tool is left first.
    main.InfoState();
    const QPoint at(500, 300);
    const QPointF centre = world(at);
    const double before = width(curView());
    press(at, Qt::RightButton);
    ASSERT_TRUE(main.popups.PopupMenu1->isVisible());
    main.popupItems.value("Zoomind2")->trigger();
    // trigger() runs the action without closing the menu, so it is closed here.
    closeMenus(main.popups);
    EXPECT_NEAR(width(curView()), before / 2, 1e-9 * before);
    expectCentredOn(curView(), centre);
}

TEST_F(ZoomCommands, ThePanToolMovesTheViewWithEachDrag)
{
    TTyxMainForm &main = shownForm();
    main.popupItems.value("Panorr1")->trigger();
    EXPECT_EQ(runningCommand.cmdState, dragState);
    EXPECT_EQ(runningCommand.cmdSubState, dragSub::pan);
    EXPECT_EQ(main.statusPanelText(1), " Udpeg punkt og træk ...");
    for (int n = 0; n < 2; ++n) {
        // Taken inside the loop, so the second drag is measured from where the first one ended,
        // with the tool still active.
        const view_type before = curView();
        const QPointF from = world(QPoint(200, 200)), to = world(QPoint(260, 180));
        press(QPoint(200, 200));
        EXPECT_EQ(nextPick(), 2);
        release(QPoint(260, 180));
        EXPECT_EQ(nextPick(), 1);
        EXPECT_EQ(runningCommand.cmdState, dragState);
        // The view moves against the drag, so the grabbed point follows the mouse: from x 1000 to
        // x 940, xmin grows by 60.
        EXPECT_NEAR(curView().xmin - before.xmin, from.x() - to.x(), 1e-9);
        EXPECT_NEAR(curView().ymin - before.ymin, from.y() - to.y(), 1e-9);
    }
}

}  // namespace
