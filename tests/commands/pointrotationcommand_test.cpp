/*
 * Triggers the rotation menu item with one of two points selected, answers the two windows that
 * follow, and checks the reported count and the rotation stored.
 */
#include "support/mainwindowfixture.h"

#include "calc/selection.h"
#include "core/confirmwindows.h"
#include "support/appendpoint.h"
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
    punkttype *lone = qeltest::appendPoint(QStringLiteral("R1"), QStringLiteral("S.0"), 100.0, 100.0);
    punkttype *direction = qeltest::appendPoint(QStringLiteral("R2"), QStringLiteral("S.7"), 100.0, 101.0);
    // Only the S.7 point is selected, yet the rotation is expected on its S.0 partner.
    setSelected(*direction, true);

    QStringList infos;
    qeltest::ScriptedDialogs dialogs;
    for (int i = 0; i < 2; ++i) {
        dialogs.onModal([&infos](QDialog &dialog) {
            if (auto *window = qobject_cast<TinfoFrm *>(&dialog))
                infos << window->Memo1->toPlainText();
            return int(QDialog::Accepted);
        });
    }
    item->trigger();
    // The count is in the second window; value() gives an empty string if fewer texts came, so the
    // check fails without reading past the list.
    EXPECT_EQ(infos.value(1), QStringLiteral("Antal punkter roteret: 1"));
    EXPECT_EQ(lone->iRot, 900);
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
