/*
 * Drives the height and triangulation commands through the shown main window and checks what they
 * leave in the shared globals, such as runningCommand, defaultZ and numPkt. The height tests put
 * two selected triangles over the view, start a command and click at pixels whose map position
 * gives the expected height. Windows open modally inside a click or a menu trigger, so their
 * answers are queued beforehand, and the texts read from them collect in shown. The last test goes
 * the other way and forms triangles out of selected points.
 */
#include "support/commandmachinefixture.h"

#include "core/confirmwindows.h"
#include "core/formatting.h"
#include "core/pointcodes.h"
#include "params/tyxpar.h"
#include "engine/objectcreation.h"
#include "support/scripteddialogs.h"
#include "terrain/triangulationdialog.h"
#include "toolwindows/toolwindowframe.h"
#include "toolwindows/toolwindows.h"
#include "toolwindows/valuetoolwindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class TinCommands : public qeltest::CommandMachineTest {
protected:
    // Two selected triangles over the view with the height x / 10 + 1.
    static void selectedTerrain()
    {
        // The height depends on x alone, so both triangles lie in one plane: x = 160 gives 17 and
        // x = 270 gives 28. A test can therefore work out the height at an inside point without
        // knowing which triangle holds it.
        auto z = [](double x) { return x / 10.0 + 1.0; };
        // The two share the diagonal from (160, 60) to (270, 150) and together cover that
        // rectangle.
        addTriangle(160, 60, z(160), 270, 60, z(270), 270, 150, z(270));
        addTriangle(160, 60, z(160), 270, 150, z(270), 160, 150, z(160));
        // Points already selected are passed over, so numSel stays in step with the flags. This
        // matters when a test calls the helper a second time.
        for (punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (baseKode(p->pkode) == aktKode && !p->selected) {
                p->selected = true;
                ++numSel;
            }
    }
    // The next information window: its text is kept, OK.
    void answerInfo(qeltest::ScriptedDialogs &dialogs)
    {
        // Must be called before the click that opens the window, since the answer runs inside that
        // click. Several queued answers are used one after the other.
        dialogs.onModal([this](QDialog &dialog) {
            auto *window = qobject_cast<TinfoFrm *>(&dialog);
            EXPECT_NE(window, nullptr) << dialog.metaObject()->className() << " " << dialog.windowTitle().toStdString();
            if (window)
                shown << window->Memo1->toPlainText();
            // Accepted even when the window is of the wrong type, so that the modal call returns
            // and the test goes on to report the failure.
            return int(QDialog::Accepted);
        });
    }
    // Texts of the answered windows, in the order they were shown.
    QStringList shown;
};

TEST_F(TinCommands, ShowHeightReadsTheModelAtEachClickUntilARightClick)
{
    TTyxMainForm &main = shownWithMargin();
    qeltest::ScriptedDialogs dialogs;
    main.menus.item("Viskote1")->trigger();
    EXPECT_NE(runningCommand.cmdState, showHeightState) << "nothing selected and no grid";
    EXPECT_TRUE(errWinShownMessages().contains("Der er ikke indlæst datagrundlag for kote-beregning !"));

    selectedTerrain();
    main.menus.item("Viskote2")->trigger();
    EXPECT_EQ(runningCommand.cmdState, showHeightState);
    EXPECT_EQ(runningCommand.act_funktion, "Vis kote");
    EXPECT_EQ(main.statusPanelText(1), "Udpeg punkt");

    const QPoint inside = pixel(180, 130);  // away from the project's points
    // The expected height is taken from the pixel's own map position, because a whole pixel need
    // not lie exactly at x = 180.
    const QPointF at = world(inside);
    answerInfo(dialogs);
    click(inside);
    answerInfo(dialogs);
    // The triangles end at x = 270, so this is 5 units past their right edge.
    click(pixel(275, 100));  // outside the triangles
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("Kote: ") + QString::number(at.x() / 10.0 + 1.0, 'f', 3));
    EXPECT_TRUE(shown[1].contains("uden for terrænmodellen")) << shown[1].toStdString();
    // Neither a height found nor a miss ends the command; it takes the right click below.
    EXPECT_EQ(runningCommand.cmdState, showHeightState);
    click(inside, Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(TinCommands, ShowHeightOnACornerWithoutSelectedTrianglesSaysTheyAreMissing)
{
    TTyxMainForm &main = shownWithMargin();
    qeltest::ScriptedDialogs dialogs;
    selectedTerrain();
    // Only a point of the project selected: the command starts, but there
    // is no triangle to read.
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->selected = false;
    pktFirst->selected = true;
    // The flags were changed by hand, so the count has to be set to match them.
    numSel = 1;
    main.menus.item("Viskote1")->trigger();
    ASSERT_EQ(runningCommand.cmdState, showHeightState);
    snapPkts = true;  // the click takes the corner itself
    snapLines = false;
    // Takes the snapped point without a separate confirmation.
    runningCommand.autoAcceptOn = true;
    const QPoint corner = pixel(160, 60);
    answerInfo(dialogs);
    click(corner);

    // With the triangles selected, the same corner has its height.
    selectedTerrain();
    // The corner has x = 160, so its height is 160 / 10 + 1 = 17.
    answerInfo(dialogs);
    click(corner);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("Kote: ingen - der er ikke valgt trekanter"));
    EXPECT_EQ(shown[1], QStringLiteral("Kote: 17.000"));
    EXPECT_TRUE(dialogs.allAnswered());
}

// "Peg i kort" of the "Kote" window: each click makes the height there the
// active height, shown in the window; the state stays for the next click.
TEST_F(TinCommands, PegIKortMakesTheHeightThereTheActiveHeight)
{
    TTyxMainForm &main = shownWithMargin();
    selectedTerrain();
    createToolWindows(main);
    auto *kote = dynamic_cast<TKoteFrm *>(findToolWindow(main, QStringLiteral("TKoteFrm")));
    ASSERT_NE(kote, nullptr);
    kote->open();
    ASSERT_TRUE(kote->isVisible());
    ASSERT_TRUE(kote->PegButton->isEnabled());
    kote->PegButton->click();
    EXPECT_EQ(runningCommand.cmdState, pickHeightState);
    // With snapping off the height has to come from the triangle's surface and not from a point
    // near the click.
    snapPkts = false;
    snapLines = false;

    const QPoint inside = pixel(180, 130);
    click(inside);
    // Rounding x to a millimetre moves it by at most 0.0005, which changes the height by 0.00005,
    // well within the tolerance.
    EXPECT_NEAR(defaultZ, world(inside).x() / 10.0 + 1.0, 1e-3);  // the click on the millimetre grid
    EXPECT_EQ(kote->Edit1->text(), fmtZ(defaultZ).trimmed());
    EXPECT_EQ(runningCommand.cmdState, pickHeightState);
    // Outside the model, with nothing to read a height from: 0.
    click(pixel(275, 100));
    // The earlier height must not linger after a miss, so the value is compared exactly.
    EXPECT_EQ(defaultZ, 0.0);
    // A snapped corner gives its own height.
    snapPkts = true;
    runningCommand.autoAcceptOn = true;
    click(pixel(160, 60));
    // The tolerance is tighter than for the free click because no rounded click position enters
    // the height.
    EXPECT_NEAR(defaultZ, 17.0, 1e-9);
    EXPECT_EQ(kote->Edit1->text(), QStringLiteral("17.000"));
}

TEST_F(TinCommands, MakeTrianglesFromTheSelection)
{
    TTyxMainForm &main = shownWithMargin();
    qeltest::ScriptedDialogs dialogs;
    // Nothing is selected yet, so the command reports that and opens no window.
    main.menus.item("Dantrekanter1")->trigger();
    EXPECT_TRUE(errWinShownMessages().contains("Der er ikke valgt punkter !"));

    addPkt(150, 50, 1, QStringLiteral("0"), QStringLiteral("P"));
    addPkt(200, 60, 2, QStringLiteral("0"), QStringLiteral("P"));
    addPkt(180, 120, 3, QStringLiteral("0"), QStringLiteral("P"));
    addPkt(260, 150, 4, QStringLiteral("0"), QStringLiteral("P"));
    // Selects the points of the project along with the four new ones. The number of triangles is
    // therefore not fixed here, only how it relates to the points added.
    for (punkttype *p = pktFirst; p != nullptr; p = p->next) {
        p->selected = true;
        ++numSel;
    }
    // Counted after the four points are in, so that the growth comes from the triangles alone.
    const int before = numPkt;
    dialogs.onModal([](QDialog &dialog) {
        auto *window = dynamic_cast<TqelTrekantF *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_EQ(window->windowTitle(), "Triangulering");
        EXPECT_TRUE(window->CheckBox2->isChecked());
        window->Edit4->setText(QStringLiteral("1000"));
        // The button closes the dialog itself; its own result is passed on, so an OK that was
        // refused would not look accepted.
        window->OKButton->click();
        return dialog.result();
    });
    main.menus.item("Dantrekanter1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_GT(numPkt, before);
    // Each triangle adds four points to the list: 8 new points would be reported as 2 triangles.
    EXPECT_EQ((numPkt - before) % 4, 0);
    EXPECT_EQ(main.statusPanelText(0), QStringLiteral("%1 trekanter dannet").arg((numPkt - before) / 4));
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(baseKode(pktLast->pkode), "TRK");
    EXPECT_EQ(pktLast->gkod, 8);
}

}  // namespace
