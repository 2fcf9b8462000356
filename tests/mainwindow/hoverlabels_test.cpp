// The hover label: the points under the resting cursor named beside it,
// the hover menu and cursor, and the held snap of automatic snapping.

#include "support/commandmachinefixture.h"

#include "commands/view/zoomcommands.h"
#include "engine/coordtexts.h"
#include "mainwindow/hoverlabels.h"
#include "params/tyxpar.h"

#include "windows/objectdialogs.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class HoverLabels : public qeltest::CommandMachineTest {
protected:
    // Twelve lone points a millimetre apart at (100, 200), numbered 1 to
    // 12, and point 13 far from them at (130, 230), as (xp, yp); a point
    // line holds the second coordinate first.
    void SetUp() override
    {
        CommandMachineTest::SetUp();
        QStringList lines;
        for (int i = 1; i <= 12; ++i)
            lines << putPunktLine(QString::number(i), "K1.0", 200.0, 100.0 + 0.001 * i, 10.0, "", undefReal,
                                  undefReal, undefReal, undefInt, undefInt, undefInt, undefReal);
        lines << putPunktLine("13", "K1.0", 230.0, 130.0, 12.5, "", undefReal, undefReal, undefReal, undefInt,
                              undefInt, undefInt, undefReal);
        writeLines(pointFile(), lines);
    }

    // The mouse rests at the pixel of (x, y); then one tick of the timer.
    void restAt(double x, double y)
    {
        int px = 0, py = 0;
        worldToScreen(x, y, px, py);
        mouse.mouseX = px;
        mouse.mouseY = py;
        form->Timer1->start();
        Timer1Timer(*form);
    }
};

TEST_F(HoverLabels, TwelvePointsGiveNineLinesAndFlere)
{
    TTyxMainForm &main = shownForm();
    runningCommand.autoLabelOn = true;
    restAt(100.006, 200.0);
    QStringList expected;
    for (int i = 1; i <= 9; ++i)
        expected << QString::number(i) + ",K1.0";
    expected << "Flere ....";
    EXPECT_EQ(main.Label1->text(), expected.join('\n'));
    EXPECT_TRUE(main.Label1->isVisible());
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(hoverPkts[std::size_t(i)]->pktnr, QString::number(i));
    EXPECT_EQ(map().PopupMenu, main.popups.PopupMenu3);
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(20)));
    EXPECT_TRUE(cursorLocked);
    EXPECT_FALSE(main.Timer1->isActive());  // one scan, then it stops
    EXPECT_EQ(hoverPkt, nullptr);

    // Away from the points the label goes and the idle menu comes back.
    restAt(115.0, 215.0);
    EXPECT_FALSE(main.Label1->isVisible());
    EXPECT_EQ(main.Label1->text(), "");
    EXPECT_EQ(map().PopupMenu, main.popups.PopupMenu1);
    EXPECT_FALSE(cursorLocked);
    EXPECT_EQ(hoverPkts[1], nullptr);
}

TEST_F(HoverLabels, TheHoverMenuOffersTheNamedPointsInThePointDialog)
{
    TTyxMainForm &main = shownForm();
    restAt(100.006, 200.0);
    QMenu *menu = main.popups.PopupMenu3;
    emit menu->aboutToShow();
    const QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(items[i]->objectName(), "SM" + QString::number(i + 1));
        EXPECT_EQ(items[i]->text(), QString::number(i + 1) + ",K1.0");
    }
    qeltest::ScriptedDialogs dialogs;
    QString shown;
    dialogs.onModal([&shown](QDialog &dialog) {
        auto *point = qobject_cast<TredPunkt *>(&dialog);
        EXPECT_NE(point, nullptr);
        if (point) {
            shown = point->pktnrEdit->text();
            point->oprindEdit->clear();
            QTest::keyClicks(point->oprindEdit, "Felt");
            point->okButton->click();
        }
        return dialog.result();
    });
    items[2]->trigger();
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(pktFirst->next->next->oprind, "Felt");
    EXPECT_EQ(runningCommand.cmdState, redrawPendingState);
}

TEST_F(HoverLabels, OnePointIsNamedButTheLabelShowsOnlyWithPunktnrAuto)
{
    TTyxMainForm &main = shownForm();
    runningCommand.autoLabelOn = false;
    restAt(130.0, 230.0);
    EXPECT_EQ(main.Label1->text(), "13,K1.0");
    EXPECT_FALSE(main.Label1->isVisible());
    EXPECT_EQ(hoverPkts[1]->pktnr, "13");
    EXPECT_EQ(hoverPkts[2], nullptr);
}

TEST_F(HoverLabels, TheViewCommandsNeverLabelPoints)
{
    TTyxMainForm &main = shownForm();
    runningCommand.autoLabelOn = true;
    restAt(130.0, 230.0);
    ASSERT_TRUE(main.Label1->isVisible());
    // "Zoom ud" takes the label away.
    ASSERT_TRUE(startZoomOut(main.commandContext()));
    EXPECT_FALSE(main.Label1->isVisible());
    restAt(130.0, 230.0);
    EXPECT_FALSE(main.Label1->isVisible());
    ASSERT_TRUE(startZoomWindow(main.commandContext()));
    // No scan runs: the twelve points are not named.
    restAt(100.006, 200.0);
    EXPECT_EQ(main.Label1->text(), "13,K1.0");
    EXPECT_EQ(hoverPkts[1]->pktnr, "13");
    EXPECT_FALSE(main.Label1->isVisible());
    EXPECT_FALSE(main.Timer1->isActive());
}

TEST_F(HoverLabels, AutomaticSnappingWhileDrawingHoldsTheMouseOnThePoint)
{
    TTyxMainForm &main = shownForm();
    runningCommand.autoSnapOn = true;
    main.setState(drawState, noSubState);
    restAt(130.0, 230.0);
    ASSERT_NE(hoverPkt, nullptr);
    EXPECT_EQ(hoverPkt->pktnr, "13");
    QString north, east, height;
    fmtKoord(north, 230.0, 1);
    fmtKoord(east, 130.0, 2);
    fmtKoord(height, 12.5, 3);
    EXPECT_EQ(main.statusPanelText(2), "[13] [K1.0] [" + north + " , " + east + " , " + height + "]");
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(21)));
    // The timer keeps running while the point is held.
    EXPECT_TRUE(main.Timer1->isActive());

    // Moved away, the point is let go.
    restAt(115.0, 215.0);
    EXPECT_EQ(hoverPkt, nullptr);
    EXPECT_FALSE(main.Timer1->isActive());
}

}  // namespace
