/*
 * Runs the rotation menu item on two points and checks that lone is turned according to where
 * direction lies, and that the count is reported. The cur... globals describe the next point, so
 * they are filled before each insertPkt.
 */
#include "mainwindowfixture.h"

#include "calc/selection.h"
#include "core/confirmwindows.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QPlainTextEdit>

namespace {

using PointRotationCommand = qeltest::MainWindowTest;

TEST_F(PointRotationCommand, TheMenuItemTurnsTheSelectedPairs)
{
    TTyxMainForm &main = createForm();
    QAction *item = main.menus.item("Rotrpunktudfraretningspunkt1");
    ASSERT_TRUE(item && item->isEnabled());
    curPktnr = QStringLiteral("R1");
    curKode = QStringLiteral("S.0");
    curX = 100.0;
    curY = 100.0;
    punkttype *lone = pktLast;
    insertPkt(lone);
    curPktnr = QStringLiteral("R2");
    curKode = QStringLiteral("S.7");
    // X stays at 100 while Y grows by 1; seen from lone, this gives the expected iRot of 900.
    curY = 101.0;
    punkttype *direction = pktLast;
    insertPkt(direction);
    setSelected(*direction, true);

    QStringList infos;
    qeltest::ScriptedDialogs dialogs;
    // Two windows come up and the second holds the count.
    for (int i = 0; i < 2; ++i) {
        dialogs.onModal([&infos](QDialog &dialog) {
            if (auto *window = qobject_cast<TinfoFrm *>(&dialog))
                infos << window->Memo1->toPlainText();
            return int(QDialog::Accepted);
        });
    }
    item->trigger();
    EXPECT_EQ(infos.value(1), QStringLiteral("Antal punkter roteret: 1"));
    EXPECT_EQ(lone->iRot, 900);
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
