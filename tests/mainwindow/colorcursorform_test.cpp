// "&Farver - Cursor": what the dialog shows, what OK and Afbryd store, the
// colour picker of its swatches, and the crosshair after it.

#include "support/commandmachinefixture.h"

#include "mainwindow/colorcursorform.h"
#include "mainwindow/mapoverlay.h"
#include "params/colortableform.h"
#include "params/tyxpar.h"
#include "render/labels.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Gives every test the same known settings, with different numbers for the four colours, so that a
// value landing in the wrong field shows up.
class ColorCursor : public qeltest::CommandMachineTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, so that the values below are the ones in force when a
        // dialog is built.
        CommandMachineTest::SetUp();
        bgColorNr = 15;
        crossColor = 9;
        highlightColor = 12;
        textBgColor = 7;
        transparentText = false;
        pickTolPix = 5;
    }
};

TEST_F(ColorCursor, OkStoresTheNumbersAndTextsAreTransparentOnTheMapBackground)
{
    struct Case {
        bool tick;            // "Transparent tekst"
        int textBackground;   // typed when not ticked
        bool transparent;     // afterwards
    };
    // The third case types 40 as text background, the same number the map background gets. The
    // texts then count as transparent although the box was never ticked.
    for (const Case &c : {Case{true, 0, true}, Case{false, 3, false}, Case{false, 40, true}}) {
        SCOPED_TRACE(testing::Message() << c.tick << " " << c.textBackground);
        // The framework has already run SetUp once, but OK in the case before stored its numbers
        // in the globals. Without this the next dialog would open with 40 and not 15.
        SetUp();
        TcolorFrm dialog;
        EXPECT_EQ(dialog.colourBox(TcolorFrm::Background)->value(), 15);
        EXPECT_EQ(dialog.colourBox(TcolorFrm::TextBackground)->value(), 7);
        EXPECT_TRUE(dialog.colourBox(TcolorFrm::TextBackground)->isEnabled());
        dialog.colourBox(TcolorFrm::Background)->setValue(40);
        dialog.colourBox(TcolorFrm::Grid)->setValue(3);
        dialog.SpinEdit3->setValue(8);
        if (c.tick)
            dialog.CheckBox1->setChecked(true);
        else
            dialog.colourBox(TcolorFrm::TextBackground)->setValue(c.textBackground);
        // Ticked, the text background follows the map background.
        EXPECT_EQ(!dialog.colourBox(TcolorFrm::TextBackground)->isEnabled(), c.tick);
        // Nothing above touches the highlight colour, so OK must store it back as 12.
        dialog.OKButton->click();
        EXPECT_EQ(bgColorNr, 40);
        EXPECT_EQ(crossColor, 3);
        EXPECT_EQ(highlightColor, 12);
        EXPECT_EQ(pickTolPix, 8);
        EXPECT_EQ(textBgColor, c.tick ? 40 : c.textBackground);
        EXPECT_EQ(transparentText, c.transparent);
    }
}

// The colours wait for OK, while the crosshair box writes crossHairOn as soon as it is changed,
// and Afbryd does not take that back.
TEST_F(ColorCursor, AfbrydKeepsTheColoursButNotTheCrosshairSwitch)
{
    // Set before the dialog is built, which then shows 15 for the text background while
    // textBgColor itself stays 7.
    transparentText = true;
    TcolorFrm dialog;
    // Transparent texts show the map background, not to be changed.
    EXPECT_EQ(dialog.colourBox(TcolorFrm::TextBackground)->value(), 15);
    EXPECT_FALSE(dialog.swatch(TcolorFrm::TextBackground)->isEnabled());
    dialog.colourBox(TcolorFrm::Background)->setValue(2);
    dialog.CheckBox2->setChecked(true);
    EXPECT_TRUE(crossHairOn);
    dialog.CancelButton->click();
    EXPECT_EQ(bgColorNr, 15);
    EXPECT_EQ(textBgColor, 7);
    EXPECT_TRUE(crossHairOn);
}

TEST_F(ColorCursor, ASwatchOpensTheColourTableAsAPicker)
{
    TcolorFrm dialog;
    qeltest::ScriptedDialogs dialogs;
    // The answer is registered before the click, since the picker is modal and must be answered
    // while it is open. The chosen colour comes back through selCol.
    dialogs.onModal([](QDialog &window) {
        auto *picker = qobject_cast<TedtcolF *>(&window);
        EXPECT_NE(picker, nullptr);
        if (!picker)
            return int(QDialog::Rejected);
        EXPECT_EQ(picker->windowTitle(), "Vælg farve");
        EXPECT_FALSE(picker->edt);
        picker->selCol = 33;
        return int(QDialog::Accepted);
    });
    QFrame *grid = dialog.swatch(TcolorFrm::Grid);
    // The release alone opens the picker; no press is sent.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), grid->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &release);
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(dialog.colourBox(TcolorFrm::Grid)->value(), 33);
    // rgb() gives an opaque colour, so the alpha bits are added to the value from getColor before
    // the two are compared.
    EXPECT_EQ(grid->palette().color(QPalette::Window).rgb(), getColor(33) | 0xFF000000u);
}

TEST_F(ColorCursor, TheMenuItemHidesTheCrosshairWhenItIsSwitchedOff)
{
    shownForm();
    crossHairOn = true;
    TMapOverlay *overlay = TMapOverlay::of(form->Image1);
    ASSERT_NE(overlay, nullptr);
    // The crosshair is put on the map first; otherwise the last check would hold without the menu
    // item doing anything.
    overlay->showCrosshair(QPoint(50, 50), 0xFF0000);
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &window) {
        auto *dialog = dynamic_cast<TcolorFrm *>(&window);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->CheckBox2->setChecked(false);
        // The dialog is rejected on purpose: the switch takes effect without OK, and the menu item
        // must still clear the overlay afterwards.
        return int(QDialog::Rejected);
    });
    form->menus.item(QStringLiteral("Baggrund1"))->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_FALSE(crossHairOn);
    EXPECT_FALSE(overlay->crosshairShown());
}

}  // namespace
