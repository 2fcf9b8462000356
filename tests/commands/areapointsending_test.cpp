// "Areal (punkter)" tells how it is ended and is ended through the drawing
// menu that a right click on the map opens, as well as with Esc.

#include "measurefixture.h"

#include <QAction>
#include <QVariant>
#include <QMenu>

namespace {

class AreaPointsEnding : public qeltest::MeasureCommandTest {};

TEST_F(AreaPointsEnding, TheRightClickMenuEndsThePolygonAndThePromptSaysSo)
{
    measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 240, 80), pointAt("3", "K1.1", 240, 120),
                 pointAt("4", "K1.8", 200, 120)});
    resultActive = false;  // no heading asked
    start("Arealpunkter1");
    ASSERT_EQ(runningCommand.cmdState, measureState);
    EXPECT_EQ(form->statusPanelText(1), " Udpeg  1. punkt - afslut med Esc eller højreklik, Afbryd");
    // A right click before the first corner already offers the menu.
    press(pixel(220, 100), Qt::RightButton);
    EXPECT_TRUE(form->popups.PopupMenu2->isVisible());
    closeMenus(form->popups);
    EXPECT_EQ(runningCommand.cmdState, measureState);
    for (const QPointF corner : {QPointF(200, 80), QPointF(240, 80), QPointF(240, 120), QPointF(200, 120)})
        click(pixel(corner.x(), corner.y()));
    EXPECT_EQ(form->statusPanelText(1), " Udpeg  5. punkt - afslut med Esc eller højreklik, Afbryd");
    press(pixel(220, 100), Qt::RightButton);
    QMenu *menu = form->popups.PopupMenu2;
    ASSERT_TRUE(menu->isVisible());
    QAction *afbryd = nullptr;
    for (QAction *item : menu->actions())
        if (item->objectName() == QLatin1String("Afbryd1"))
            afbryd = item;
    ASSERT_NE(afbryd, nullptr);
    EXPECT_EQ(afbryd->text(), QStringLiteral("&Afbryd"));
    EXPECT_TRUE(afbryd->isEnabled());
    EXPECT_EQ(runningCommand.cmdState, measureState) << "the right click itself ends nothing";
    QString asked;
    {
        qeltest::ScriptedDialogs dialogs;
        // " Opret ny flade J/N ?" with the area: "Nej".
        dialogs.onModal([&asked](QDialog &dialog) {
            for (const QObject *child : dialog.findChildren<QObject *>())
                if (const QVariant text = child->property("text"); text.isValid())
                    asked += text.toString();
            return int(QDialog::Rejected);
        });
        menu->hide();
        afbryd->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_TRUE(asked.contains(QStringLiteral("Areal = 1600.000 m²"))) << asked.toStdString();
    EXPECT_FALSE(runningCommand.drawingOpen);
}

}  // namespace
