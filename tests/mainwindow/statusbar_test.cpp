/*
 * Drives the status bar with mouse moves and double clicks and checks what the main window makes
 * of the position. A move finds the panel under the mouse and refreshes the selection count for
 * panel 0 or the hint for panel 2. A double click writes the scale into panel 1, and over panel 2
 * it also asks for the coordinate readout in a modal dialog, which a scripted handler answers.
 */
#include "support/commandmachinefixture.h"

#include "core/radioform.h"
#include "engine/objectlists.h"
#include "engine/symbology.h"
#include "render/fullredraw.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QStatusBar>

#include <cmath>

namespace {

class StatusBar : public qeltest::CommandMachineTest {
protected:
    // A pixel of the status bar in the middle of a panel.
    QPoint inPanel(int panel) const
    {
        QLabel *label = form->statusPanels[size_t(panel)];
        return label->mapTo(form->StatusBar1, label->rect().center());
    }
    void move(QPoint at) { QTest::mouseMove(form->StatusBar1, at); }
    void doubleClick(QPoint at)
    {
        // StatusBar1DblClick takes no position, so this move tells the form which panel the mouse
        // is over.
        move(at);
        QTest::mouseDClick(form->StatusBar1, Qt::LeftButton, {}, at);
    }
};

TEST_F(StatusBar, ThePanelsAreFoundByTheirPlaceOnTheBar)
{
    TTyxMainForm &main = shownForm();
    for (int panel = 0; panel < 3; ++panel)
        EXPECT_EQ(main.statusPanelAt(inPanel(panel).x()), panel);
    const QLabel *last = main.statusPanels[2];
    // The panel's pixels run from 0 to its width minus 1, so this point lies to the right of the
    // last panel.
    EXPECT_EQ(main.statusPanelAt(last->mapTo(main.StatusBar1, QPoint(last->width() + 1, 0)).x()), -1);
}

TEST_F(StatusBar, OverPanelZeroTheNumberSelectedIsShown)
{
    TTyxMainForm &main = shownForm();
    move(inPanel(0));
    EXPECT_EQ(main.statusPanelText(0), "Valgte: 0");
    EXPECT_TRUE(trace().contains("Valgte: 0"));
    numSel = 2;
    // One pixel aside makes it a real move, which reads numSel again.
    move(inPanel(0) + QPoint(1, 0));
    EXPECT_EQ(main.statusPanelText(0), "Valgte: 2");
    EXPECT_EQ(mouse.mouseX, inPanel(0).x() + 1);
}

TEST_F(StatusBar, OverPanelTwoTheHintNamesTheProjectionAndTheGrid)
{
    TTyxMainForm &main = shownForm();
    gridShow = false;
    move(inPanel(2));
    EXPECT_EQ(main.StatusBar1->toolTip(), "Projektion: S34J");
    gridShow = true;
    // The hint rounds to whole metres: 99.6 gives 100m.
    gridDist = 99.6;
    move(inPanel(2) + QPoint(1, 0));
    EXPECT_EQ(main.StatusBar1->toolTip(), "Projektion: S34J, Grid: 100m");
    // Panel 1 has no hint.
    move(inPanel(1));
    EXPECT_TRUE(main.StatusBar1->toolTip().isEmpty());
}

TEST_F(StatusBar, ADoubleClickShowsTheScaleAndOverPanelTwoTheReadoutChoice)
{
    TTyxMainForm &main = shownForm();
    // The ground the last redraw showed.
    viewMapW = 120.4;
    // Both sides are rounded for the text: 120.4 x 79.6 becomes 120x80m.
    viewMapH = 79.6;
    mapScale = 500;
    // Panels 0 and 1: the scale only (any dialog would fail the test).
    for (int panel : {0, 1}) {
        // Overwritten in each round, so the scale text of the first double click cannot pass for
        // that of the second.
        main.statusPanels[1]->setText("x");
        doubleClick(inPanel(panel));
        EXPECT_EQ(main.statusPanelText(1), "1:500 (120x80m)");
    }

    qeltest::ScriptedDialogs dialogs;
    QStringList items;
    int preselected = -1;
    dialogs.onModal([&](QDialog &dialog) {
        auto &choice = static_cast<TradioFrm &>(dialog);
        items = choice.items();
        preselected = choice.itemIndex();
        choice.setItemIndex(2);
        return int(QDialog::Accepted);
    });
    coordReadout = 0;
    doubleClick(inPanel(2));
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(items, QStringList({"Kort koord. (S34J)", "Geografiske koord. (GMS)", "Billede koord. (x,y)"}));
    EXPECT_EQ(preselected, 0);
    // The readout number is the index of the chosen item.
    EXPECT_EQ(coordReadout, 2);

    // Closed without OK: the readout stays.
    dialogs.onModal([](QDialog &dialog) {
        // Picks another item before rejecting: a dialog that stored its choice anyway would leave
        // 0 and not 2.
        static_cast<TradioFrm &>(dialog).setItemIndex(0);
        return int(QDialog::Rejected);
    });
    // Called directly; the mouse is still over panel 2 from the double click above.
    main.StatusBar1DblClick();
    EXPECT_EQ(coordReadout, 2);
}

}  // namespace
