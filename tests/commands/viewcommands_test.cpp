/*
 * Tests the commands that change what the map shows or how large it is: wheel zoom, centring,
 * stepping back and forward, fitting to the data, map size and full screen. Most tests set a known
 * square view, send a wheel turn or trigger a menu item, popup item or button, and compare the
 * current view with numbers worked out beforehand. Typed values go through dialog answers queued
 * before the command starts. The view, the axis order and the running command are shared global
 * state, so loops over cases set what they depend on anew in each pass.
 */
#include "commands/viewcommandfixture.h"

#include "commands/view/viewcommands.h"
#include "core/confirmwindows.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"
#include "windows/getcoordform.h"
#include "render/drawcontext.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {

class ViewCommands : public qeltest::ViewCommandTest {
protected:
    // A wheel turn with the pointer at a pixel of the map. The window gets
    // it as it gets the map's, which passes a turn on to its parent.
    void wheel(QPoint at, int delta)
    {
        // The event carries the same spot twice, in the form's coordinates and on the screen; both
        // come from the map pixel so that they agree. The angle delta is in Qt's units, where 120
        // is one notch of an ordinary wheel.
        QWheelEvent event(map().mapTo(form.get(), at), map().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent and not posted, so the zoom is finished when the helper returns and the view can be
        // checked at once.
        QApplication::sendEvent(form.get(), &event);
    }

    // The map position that the middle of the drawing surface shows.
    static QPointF surfaceMiddle() { return world(QPoint(drawXMax / 2, drawYMax / 2)); }
};

TEST_F(ViewCommands, TheWheelZoomsInAndOutAboutThePointer)
{
    shownForm();
    struct Case {
        int delta;
        double side;
    };
    // One notch changes the side by a fifth of its length: 100 becomes 80 going in and 120 going
    // out.
    for (const Case &c : {Case{120, 80.0}, Case{-120, 120.0}}) {
        SCOPED_TRACE(c.delta);
        showView(105, 215, 100);
        const QPoint at(150, 200);
        // The position under the pointer is read before the turn, because the same pixel maps
        // through the new view afterwards.
        const QPointF before = world(at);
        wheel(at, c.delta);
        EXPECT_NEAR(width(curView()), c.side, 1e-9);
        EXPECT_NEAR(curView().ymax - curView().ymin, c.side, 1e-9);
        const QPointF after = world(at);
        EXPECT_NEAR(after.x(), before.x(), 1e-6);
        EXPECT_NEAR(after.y(), before.y(), 1e-6);
        // The view from before the turn is kept as the previous one, so a wheel zoom can be
        // stepped back.
        EXPECT_NEAR(views[prevViewIdx].xmax - views[prevViewIdx].xmin, 100, 1e-9);
    }
}

TEST_F(ViewCommands, TheWheelDoesNothingWhileARedrawRunsAndRefusesTooSmallAView)
{
    shownForm();
    showView(105, 215, 100);
    // Set by hand in place of a running redraw. It is global and has to be cleared again, or the
    // later turn would be ignored too.
    modalBusy = true;
    wheel(QPoint(100, 100), 120);
    modalBusy = false;
    EXPECT_NEAR(width(curView()), 100, 1e-9);

    // The test project's system is metric.
    showView(105, 215, 0.09);
    // A notch inwards would give a side of 0.072; the refusal leaves it at 0.09.
    wheel(QPoint(100, 100), 120);
    EXPECT_NEAR(width(curView()), 0.09, 1e-12);
    // Exactly one message: the turn ignored during the redraw must not have reported anything.
    EXPECT_EQ(errWinShownMessages(), QStringList({"Der kan ikke zoomes mere ind !"}));
}

TEST_F(ViewCommands, AWheelZoomKeepsAnObjectBeingDrawnOpenAndClosesOtherCommands)
{
    shownForm();
    struct Case {
        int state, newType;
        bool openBefore, openAfter;
    };
    // An open drawing of kind 2 and an open measurement survive the zoom, while kind 11 and the
    // idle state are closed. The fourth case makes sure that a zoom does not open a drawing that
    // was not open.
    const Case cases[] = {
        {drawState, 2, true, true},   {drawState, 11, true, false}, {measureState, 0, true, true},
        {drawState, 2, false, false}, {idleState, 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " kind " << c.newType << " open " << c.openBefore);
        showView(105, 215, 100);
        // The state is written directly, without starting a command, so only the wheel turn can
        // change drawingOpen.
        runningCommand.cmdState = c.state;
        runningCommand.new_type = c.newType;
        runningCommand.drawingOpen = c.openBefore;
        wheel(QPoint(100, 100), -120);
        EXPECT_EQ(runningCommand.drawingOpen, c.openAfter);
    }
}

TEST_F(ViewCommands, VindueCenterCentresOnTheRightClickKeepingTheSize)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 60);
    const QPoint at(200, 150);
    // Worked out before the command runs, since centring changes the position this pixel shows.
    const QPointF centre = world(at);
    // Stands for the right click: the popup item takes its position from the pointer pixel stored
    // here.
    main.commandContext().setPointerPixel(at);
    main.popupItems.value("VindueCenter2")->trigger();
    EXPECT_NEAR(width(curView()), 60, 1e-9);
    EXPECT_NEAR((curView().xmin + curView().xmax) / 2, centre.x(), 1e-9);
    EXPECT_NEAR((curView().ymin + curView().ymax) / 2, centre.y(), 1e-9);
}

TEST_F(ViewCommands, VindueCenterIndtastPutsTheTypedPointInTheMiddleOfTheMap)
{
    TTyxMainForm &main = shownForm();
    struct Case {
        const char *order;
        double sign;  // of the internal x in the second field
    };
    // The first field is the internal y in both orders. With "NE" the second is the east value,
    // which is -x, so the internal 110 is typed as -110.
    for (const Case &c : {Case{"NW", 1.0}, Case{"NE", -1.0}}) {
        SCOPED_TRACE(c.order);
        axisOrder = c.order;
        showView(105, 215, 60);
        const QPoint at(200, 150);
        const QPointF clicked = world(at);
        main.commandContext().setPointerPixel(at);
        qeltest::ScriptedDialogs dialogs;
        // Captures by reference, which holds because the dialog opens and closes inside the
        // trigger below, within the same pass.
        dialogs.onModal([&](QDialog &dialog) {
            auto *window = qobject_cast<TgetCoordF *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            EXPECT_EQ(window->windowTitle(), "Vindue center");
            EXPECT_EQ(window->Label5->text(), "Min. str.");
            // The window opens filled with the clicked position and the present size, so accepting
            // it untouched would centre there.
            EXPECT_NEAR(window->Edit3->text().toDouble(), clicked.y(), 1e-3);
            EXPECT_NEAR(window->Edit4->text().toDouble(), c.sign * clicked.x(), 1e-3);
            EXPECT_NEAR(window->Edit5->text().toDouble(), 60, 1e-3);
            window->Edit3->setText("230");
            window->Edit4->setText(QString::number(c.sign * 110));
            window->Edit5->setText("20");
            return int(QDialog::Accepted);
        });
        main.popupItems.value("VindueCenterIndtast1")->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
        // The typed size is checked on the height of the view; the width is left open.
        EXPECT_NEAR(curView().ymax - curView().ymin, 20, 1e-9);
        // The tolerance is the map length of one pixel: on a surface 400 pixels high it would be
        // 20 / 400 = 0.05.
        const QPointF middle = surfaceMiddle();
        // Within a pixel: the middle pixel is rounded.
        EXPECT_NEAR(middle.x(), 110, 20.0 / drawYMax);
        EXPECT_NEAR(middle.y(), 230, 20.0 / drawYMax);
    }
}

TEST_F(ViewCommands, ACancelledOrBadCentreChangesNothing)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 60);
    const view_type before = curView();
    // Sizes that are empty, zero, too small, negative or not a single number. Each is confirmed
    // with OK and must still leave the view alone.
    for (const char *size : {"", "0", "0.009", "-5", "abc", "5 6"}) {
        SCOPED_TRACE(size);
        qeltest::ScriptedDialogs dialogs;
        // One answer is queued for each pass, so a command that asked again after a bad size would
        // fail the test.
        dialogs.onModal([&](QDialog &dialog) {
            static_cast<TgetCoordF &>(dialog).Edit5->setText(size);
            return int(QDialog::Accepted);
        });
        askViewCentre(main.commandContext());
        // xmin and ymax belong to opposite edges, so both a shift and a change of size would show.
        EXPECT_DOUBLE_EQ(curView().xmin, before.xmin);
        EXPECT_DOUBLE_EQ(curView().ymax, before.ymax);
    }
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    askViewCentre(main.commandContext());
    EXPECT_DOUBLE_EQ(curView().xmin, before.xmin);
}

TEST_F(ViewCommands, ForrigeGoesBackOnceAndNaesteReturnsUntilTheNextZoom)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 100);
    // The new width is twice the factor times the old one: 2 * 0.25 * 100 = 50, and further down 2
    // * 1.0 * 100 = 200.
    zoomInOut(main.commandContext(), 0.25);  // 50 wide
    QToolButton *back = main.toolButtons.value("ToolButton20");
    QToolButton *forward = main.toolButtons.value("ToolButton21");
    // Both buttons are enabled after a zoom, even though there is nothing to go forward to yet.
    ASSERT_TRUE(back->isEnabled());
    ASSERT_TRUE(forward->isEnabled());

    back->click();
    EXPECT_NEAR(width(curView()), 100, 1e-9);
    back->click();  // only one step back
    EXPECT_NEAR(width(curView()), 100, 1e-9);
    forward->click();
    EXPECT_NEAR(width(curView()), 50, 1e-9);
    // A second step forward has nowhere to go and must keep the 50 wide view.
    forward->click();
    EXPECT_NEAR(width(curView()), 50, 1e-9);

    back->click();
    zoomInOut(main.commandContext(), 1.0);  // 200 wide: the step back is over
    // The new zoom started from the 100 wide view, so going forward must not bring back the 50
    // wide one.
    forward->click();
    EXPECT_NEAR(width(curView()), 200, 1e-9);
}

TEST_F(ViewCommands, TilpasFitsAllDataAndTilpasValgteOnlyTheSelection)
{
    TTyxMainForm &main = shownForm();
    // A small view about the origin, away from the project's points, so that the fit really has to
    // move and widen it.
    showView(0, 0, 5);
    main.toolButtons.value("BitBtn1")->click();
    const view_type all = curView();
    // The edges may touch a point but not cut it off; how much margin is added is not fixed here.
    for (const punkttype *p = pktFirst; p; p = p->next) {
        EXPECT_LE(all.xmin, p->xp);
        EXPECT_GE(all.xmax, p->xp);
        EXPECT_LE(all.ymin, p->yp);
        EXPECT_GE(all.ymax, p->yp);
    }
    // Nothing selected: the view stays.
    main.menus.item("Tilpasvalgte1")->trigger();
    EXPECT_DOUBLE_EQ(curView().xmin, all.xmin);
    EXPECT_DOUBLE_EQ(curView().ymax, all.ymax);
}

TEST_F(ViewCommands, VindueStoerrelseGivesTheMapTheTypedSize)
{
    TTyxMainForm &main = shownForm();
    {
        qeltest::ScriptedDialogs dialogs;
        QString shownWidth, shownHeight;
        // The width is asked for first and the height second, so the answers are queued in that
        // order. The values the windows open with are kept for comparison.
        answerInput(dialogs, "400", &shownWidth);
        answerInput(dialogs, "300", &shownHeight);
        // Read before the command, because the windows should offer the size the map has at that
        // moment.
        const QSize before = map().size();
        main.menus.item("VindueStrrelse1")->trigger();
        EXPECT_EQ(shownWidth, QString::number(before.width()));
        EXPECT_EQ(shownHeight, QString::number(before.height()));
    }
    // Lets Qt deliver the pending resize and layout events before the size is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(map().size(), QSize(400, 300));

    // A cancelled height changes nothing.
    qeltest::ScriptedDialogs dialogs;
    // The width is accepted before the height is cancelled; it must not be applied on its own.
    answerInput(dialogs, "500");
    answerInput(dialogs, "200", nullptr, false);
    askMapSize(main.commandContext());
    QCoreApplication::processEvents();
    EXPECT_EQ(map().size(), QSize(400, 300));
}

TEST_F(ViewCommands, VindueStoerrelseRefusesASideBeyondTheLargestPictureByName)
{
    TTyxMainForm &main = shownForm();
    {
        qeltest::ScriptedDialogs dialogs;
        answerInput(dialogs, "400");
        answerInput(dialogs, "300");
        main.menus.item("VindueStrrelse1")->trigger();
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(map().size(), QSize(400, 300));
    // A null height means that the width is refused, so the height is never reached. The value
    // 2000000000 still fits a 32-bit int and so has to be stopped by the limit itself, not by a
    // failed conversion.
    const struct {
        const char *width, *height, *message;
    } cases[] = {
        {"20001", nullptr, "Bredde i pixels: Der skal indtastes et helt tal fra 1 til 20000 - Prøv igen!"},
        {"2000000000", nullptr, "Bredde i pixels: Der skal indtastes et helt tal fra 1 til 20000 - Prøv igen!"},
        {"0", nullptr, "Bredde i pixels: Der skal indtastes et helt tal fra 1 til 20000 - Prøv igen!"},
        {"abc", nullptr, "Bredde i pixels: Der skal indtastes et helt tal fra 1 til 20000 - Prøv igen!"},
        {"500", "20001", "Højde i pixels: Der skal indtastes et helt tal fra 1 til 20000 - Prøv igen!"},
        {"500", "-3", "Højde i pixels: Der skal indtastes et helt tal fra 1 til 20000 - Prøv igen!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + (c.height ? c.height : "-"));
        // Cleared in each pass, so that the comparison below finds only the message of this case.
        resetErrorWindow();
        qeltest::ScriptedDialogs dialogs;
        // The refused answer is asked again; the question is then cancelled.
        answerInput(dialogs, QString::fromLatin1(c.width));
        if (c.height)
            answerInput(dialogs, QString::fromLatin1(c.height));
        // For "500" and "20001" the answers are thus width, refused height, then cancel; for
        // "20001" alone they are refused width, then cancel.
        answerInput(dialogs, QString(), nullptr, false);
        main.menus.item("VindueStrrelse1")->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
        QCoreApplication::processEvents();
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)});
        // In the cases with a refused height the width 500 had been accepted, and it must not have
        // been applied either.
        EXPECT_EQ(map().size(), QSize(400, 300));
    }
}

TEST_F(ViewCommands, FuldSkaermTogglesAndGivesTheBoundsBack)
{
    TTyxMainForm &main = shownForm();
    // The bounds are compared as a whole, so position as well as size has to return.
    const QRect before = main.geometry();
    main.popupItems.value("Fuldskrm1")->trigger();
    EXPECT_TRUE(main.isFullScreen());
    main.popupItems.value("Fuldskrm1")->trigger();
    EXPECT_FALSE(main.isFullScreen());
    EXPECT_EQ(main.geometry(), before);
}

}  // namespace
