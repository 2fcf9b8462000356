/*
 * Tests the two commands that change the coordinates of a selection: the coordinate system dialog,
 * and the window of common points filled by picks on the map. Both are started from their menu
 * items and must refuse to run without a selection. The system test answers one dialog from inside
 * another, while the common point test alternates between choosing a cell, starting a pick and
 * clicking the map.
 */
#include "support/commandmachinefixture.h"

#include "windows/commonpointwindow.h"
#include "calc/selection.h"
#include "windows/systemtransformdialog.h"
#include "core/errorwindow.h"
#include "engine/meridexbinding.h"
#include "commands/exchange/transformcommands.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace {

// The fixture's file, internal positions (xp, yp): lone point 1 at
// (200, 100), the line 2 (200, 110) to 3 (230, 110), and a text at
// (215, 105); axis order "NW".
class TransformCommands : public qeltest::CommandMachineTest {
protected:
    void trigger(const char *item) { form->menus.item(QLatin1String(item))->trigger(); }

    // Lives as long as the test, so a window that opens without a queued answer is caught wherever
    // it appears.
    qeltest::ScriptedDialogs dialogs;
};

TEST_F(TransformCommands, BothNeedASelection)
{
    TTyxMainForm &main = shownWithMargin();
    for (const char *item : {"Transformation1", "Transformr1"}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(main.menus.item(QLatin1String(item))->isEnabled());
        // Cleared for each item, so that the list below must hold exactly the one message of this
        // command.
        resetErrorWindow();
        trigger(item);
        EXPECT_EQ(errWinShownMessages(), QStringList{QStringLiteral("Der er ikke valgt punkter !")});
    }
    EXPECT_FALSE(commonPointWindow(main)->isVisible());
}

TEST_F(TransformCommands, TheSystemDialogMovesTheSelection)
{
    TTyxMainForm &main = shownWithMargin();
    // Without the library there is nothing to transform with, so the test stops here.
    ASSERT_TRUE(meridexLoaded);
    select_all(true);
    const double x = pktFirst->xp;
    // The button opens a second question while this handler is still running, so the answer to it
    // is queued just before the click.
    dialogs.onModal([this](QDialog &dialog) {
        auto &systems = dynamic_cast<TKMSTransF &>(dialog);
        systems.ComboBox1->setEditText(QStringLiteral("epsg:3857"));
        systems.ComboBox2->setEditText(QStringLiteral("geo"));
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // "Skift koordinatsystem ..."
        systems.Button1->click();
        return dialog.result();
    });
    trigger("Transformation1");
    // One degree at the equator is about 111319.49 m in this projection, so an xp of 200 becomes
    // about -0.0017966.
    EXPECT_TRUE(dialogs.allAnswered());
    // Metres of the web map become degrees; the longitude goes into xp negated.
    EXPECT_NEAR(pktFirst->xp, -x / 111319.49, 1e-6);
    EXPECT_TRUE(dataChanged);
    EXPECT_TRUE(hoverAllowed);
    (void)main;
}

TEST_F(TransformCommands, PicksOnTheMapFillTheCommonPointWindow)
{
    TTyxMainForm &main = shownWithMargin();
    runningCommand.autoAcceptOn = true;
    select_all(true);
    trigger("Transformr1");
    TtransFrm *window = commonPointWindow(main);
    ASSERT_TRUE(window->isVisible());

    // The column of the current cell decides which half of the row the pick fills: column 1 fills
    // cells 1 to 3, column 5 the cells from 5 on.
    window->setCurrentCell(5, 1);
    window->P3UdpegClick();
    EXPECT_EQ(runningCommand.cmdState, pickState);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::commonPoints);
    click(pixel(200, 100));
    EXPECT_EQ(window->cell(5, 1), QStringLiteral("1"));
    // With the axis order "NW" the north value yp comes first, then xp: 100 and 200.
    EXPECT_EQ(window->cell(5, 2), QStringLiteral("100.000"));
    EXPECT_EQ(window->cell(5, 3), QStringLiteral("200.000"));
    // One pick ends the state, so the next one has to be started from the window again.
    EXPECT_EQ(runningCommand.cmdState, idleState);

    window->setCurrentCell(5, 5);
    window->P3UdpegClick();
    const QPoint empty = pixel(260, 140);
    click(empty);
    EXPECT_EQ(window->cell(5, 5), QStringLiteral("5T"));
    // The second pick writes to its own half of the row and must leave the first half as it was.
    EXPECT_NEAR(window->cell(5, 3).toDouble(), 200.0, 1e-9);
    EXPECT_NEAR(window->cell(5, 7).toDouble(), world(empty).x(), 0.001);
    // The click hit no point of the project, so this side holds a bare position.
    EXPECT_FALSE(window->found(5, TtransFrm::systemSide));
    window->Button2Click();
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
