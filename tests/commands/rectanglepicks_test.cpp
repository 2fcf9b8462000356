// The box of two corners, the extent of the GIS import, the pan and the
// zoom window under each axis order and in a turned view, and the commands
// on the map picture as a whole.

#include "support/commandmachinefixture.h"

#include "commands/view/zoomcommands.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "gisio/gisimportdialog.h"
#include "commands/exchange/importarea.h"
#include "params/tyxpar.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolButton>

namespace {

class RectanglePicks : public qeltest::CommandMachineTest {};

TEST_F(RectanglePicks, ABoxHasFivePointsTheLastACopyOfTheFirstWithCode8)
{
    TTyxMainForm &main = shownForm();
    main.menus.item("Boks1")->trigger();
    EXPECT_EQ(runningCommand.cmdState, rectangleState);
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::box);
    EXPECT_EQ(runningCommand.act_funktion, "Boks");
    EXPECT_EQ(main.statusPanelText(1), " Udpeg 1. hjørne");
    const QPoint c1(150, 120), c2(300, 260);
    const QPointF w1 = world(c1), w2 = world(c2);
    click(c1);
    EXPECT_EQ(nextPick(), 2);
    EXPECT_EQ(main.statusPanelText(1), "Udpeg 2. punkt");
    click(c2);
    ASSERT_EQ(numPkt, 8);
    const QPointF expected[5] = {w1, {w2.x(), w1.y()}, w2, {w1.x(), w2.y()}, w1};
    const punkttype *p = pktLast;
    for (int i = 4; i >= 0; --i, p = p->prev) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p->xp, expected[i].x(), 1e-9);
        EXPECT_NEAR(p->yp, expected[i].y(), 1e-9);
        EXPECT_EQ(p->gkod, i == 4 ? gkClosedEnd : gkVertex);
        EXPECT_EQ(p->pktnr, QString::number(4 + i));
    }
    EXPECT_TRUE(dataChanged);
    // The command stays for the next box; a box of no height is none.
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::box);
    EXPECT_EQ(nextPick(), 1);
    click(QPoint(400, 300));
    click(QPoint(500, 300));
    EXPECT_EQ(numPkt, 8);
    EXPECT_EQ(runningCommand.cmdSubState, rectangleSub::box);
    EXPECT_EQ(nextPick(), 1);
}

TEST_F(RectanglePicks, EachBoxIsOneUndoStepAndClicksThatMakeNoneLeaveNoLevel)
{
    TTyxMainForm &main = shownForm();
    const int levels = undoLevel;
    main.menus.item("Boks1")->trigger();
    click(QPoint(150, 120));
    EXPECT_EQ(undoLevel, levels) << "a first corner changes nothing";
    EXPECT_FALSE(undoStepOpen());
    click(QPoint(300, 260));
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(undoFunktion[size_t(undoLevel)], "Boks");
    click(QPoint(400, 300));
    click(QPoint(500, 300));  // no height: no box
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_FALSE(undoStepOpen());
}

TEST_F(RectanglePicks, TheImportExtentGoesIntoTheFourAreaFields)
{
    TTyxMainForm &main = shownForm();
    QLineEdit minX, minY, maxX, maxY;
    setImportAreaFields(&minX, &minY, &maxX, &maxY);
    // As the import dialog's "Udpeg" starts it.
    main.commandContext().runMenuItem(QLatin1String(importAreaPickCommand));
    ASSERT_EQ(runningCommand.cmdState, rectangleState);
    ASSERT_EQ(runningCommand.cmdSubState, rectangleSub::importArea);
    const QPoint c1(300, 100), c2(120, 260);
    const QPointF w1 = world(c1), w2 = world(c2);
    click(c1);
    click(c2);
    // Eastings (the internal x negated), the smaller first, as the
    // dialog's "Kortvindue" fills them.
    EXPECT_EQ(minX.text(), fmtXY(-std::max(w1.x(), w2.x())));
    EXPECT_EQ(minY.text(), fmtXY(std::min(w1.y(), w2.y())));
    EXPECT_EQ(maxX.text(), fmtXY(-std::min(w1.x(), w2.x())));
    EXPECT_EQ(maxY.text(), fmtXY(std::max(w1.y(), w2.y())));
    EXPECT_EQ(runningCommand.cmdState, idleState);
    setImportAreaFields(nullptr, nullptr, nullptr, nullptr);
}

// Under every axis order and in a turned view, the map follows the mouse:
// the ground under the press lies under the release afterwards.
TEST_F(RectanglePicks, APanKeepsTheGroundUnderTheMouse)
{
    struct Case {
        const char *axisOrder;
        double rotation;
    };
    for (const Case &c : {Case{"NW", 0}, Case{"EN", 0}, Case{"NE", 0}, Case{"NW", 30}, Case{"EN", 125}}) {
        SCOPED_TRACE(std::string(c.axisOrder) + " " + std::to_string(c.rotation));
        TTyxMainForm &main = shownForm();
        axisOrder = QLatin1String(c.axisOrder);
        curView().rot = c.rotation;
        main.redrawMap();
        ASSERT_TRUE(startPan(main.commandContext()));
        const QPoint from(200, 200), to(290, 140);
        const QPointF ground = world(from);
        press(from);
        release(to);
        const QPointF after = world(to);
        EXPECT_NEAR(after.x(), ground.x(), 1e-6);
        EXPECT_NEAR(after.y(), ground.y(), 1e-6);
        EXPECT_DOUBLE_EQ(curView().rot, c.rotation);
        // And a Shift-drag in the idle state does the same.
        main.InfoState();
        const QPointF ground2 = world(to);
        press(to, Qt::LeftButton, Qt::ShiftModifier);
        release(from, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_NEAR(world(from).x(), ground2.x(), 1e-6);
        EXPECT_NEAR(world(from).y(), ground2.y(), 1e-6);
        EXPECT_EQ(runningCommand.cmdState, idleState);
    }
}

// The zoom window shows the dragged window's centre in the middle of the
// map, whatever the axis order.
TEST_F(RectanglePicks, AZoomWindowIsCentredOnItsCentreUnderEveryAxisOrder)
{
    for (const char *order : {"NW", "EN", "NE"}) {
        SCOPED_TRACE(order);
        TTyxMainForm &main = shownForm();
        axisOrder = QLatin1String(order);
        ASSERT_TRUE(startZoomWindow(main.commandContext()));
        const QPoint c1(120, 90), c2(420, 240);
        const QPointF w1 = world(c1), w2 = world(c2);
        press(c1);
        release(c2);
        const QPointF middle = world(QPoint(int(drawXMax / 2), int(drawYMax / 2)));
        const double pixel = (curView().ymax - curView().ymin) / drawYMax;
        EXPECT_NEAR(middle.x(), (w1.x() + w2.x()) / 2, 2 * pixel);
        EXPECT_NEAR(middle.y(), (w1.y() + w2.y()) / 2, 2 * pixel);
        EXPECT_NEAR(curView().ymax - curView().ymin, std::abs(w1.y() - w2.y()), 1e-9);
    }
}

TEST_F(RectanglePicks, RefreshDrawsAgainAndCopyPutsTheMapOnTheClipboard)
{
    TTyxMainForm &main = shownForm();
    int before = redraws();
    main.menus.item("Opdatr1")->trigger();
    EXPECT_EQ(redraws(), before + 1);
    before = redraws();
    main.toolButtons.value("OpdaterButton")->click();
    EXPECT_EQ(redraws(), before + 1);
    // The rubber band is anchored on the last point again.
    int px = 0, py = 0;
    worldToScreen(pktLast->xp, pktLast->yp, px, py);
    EXPECT_EQ(band().anchorPx, QPoint(px, py));

    main.menus.item("Copy1")->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), map().picture().size());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), map().picture().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
