/*
 * Drives the view commands the way a user does, by wheel turns, menu items, tool buttons, map
 * clicks and answers to modal windows, then checks the limits, rotation and scale of the current
 * view. A typical test shows the form, sets a known square view, takes the map positions it needs,
 * queues answers for the windows to come, and only then runs the command. That order matters: a
 * command moves the view, so the same pixel shows another position afterwards, and a modal window
 * runs inside the call that opens it. The view, command state and mouse position are shared with
 * the program's own code, so tests set them directly where no user action is under test.
 */
#include "commandmachinefixture.h"

#include "core/confirmwindows.h"
#include "core/formatting.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/viewwindows.h"
#include "mainwindow/getcoordform.h"
#include "render/drawcontext.h"
#include "support/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace {

class ViewCommands : public qeltest::CommandMachineTest {
protected:
    static double width(const view_type &v) { return v.xmax - v.xmin; }

    // A square view of the side about (cx, cy), drawn.
    void showView(double cx, double cy, double side)
    {
        // A reference, so the limits of the live view are changed in place, without any zoom
        // command. The rotation is left as it was.
        view_type &v = curView();
        v.xmin = cx - side / 2;
        v.xmax = cx + side / 2;
        v.ymin = cy - side / 2;
        v.ymax = cy + side / 2;
        form->redrawMap();
    }

    // A wheel turn with the pointer at a pixel of the map. The window gets
    // it as it gets the map's, which passes a turn on to its parent.
    void wheel(QPoint at, int delta)
    {
        // Both positions are given, the local one in the form's coordinates because the form
        // receives the event. The pixel delta stays null and only the vertical angle is set; 120
        // is one notch of an ordinary wheel.
        QWheelEvent event(map().mapTo(form.get(), at), map().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the event may live on the stack and a test can
        // check the view right after the call.
        QApplication::sendEvent(form.get(), &event);
    }

    // The next input window gets the answer (or is cancelled).
    static void answerInput(qeltest::ScriptedDialogs &dialogs, const QString &answer, QString *shown = nullptr,
                            bool accept = true)
    {
        // Captured by value, because the handler runs after this function has returned. The
        // pointer is copied too, so the string it points to must outlive the window.
        dialogs.onModal([=](QDialog &dialog) {
            auto *window = qobject_cast<TinputFrm *>(&dialog);
            // An ASSERT cannot be used in a lambda that returns a value; a wrong window is
            // reported and then rejected, so that the command still comes to an end.
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            // The suggestion must be read before the answer overwrites it.
            if (shown)
                *shown = window->RzMRUComboBox1->currentText().trimmed();
            // Filled in even when the window is to be cancelled, so a command that took the text
            // in spite of the cancel would show itself.
            window->RzMRUComboBox1->setEditText(answer);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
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
    // One notch moves the side of 100 by 20: in to 80, out to 120.
    for (const Case &c : {Case{120, 80.0}, Case{-120, 120.0}}) {
        SCOPED_TRACE(c.delta);
        showView(105, 215, 100);
        const QPoint at(150, 200);
        // Zooming about the pointer means that this pixel shows the same map position before and
        // after the turn.
        const QPointF before = world(at);
        wheel(at, c.delta);
        EXPECT_NEAR(width(curView()), c.side, 1e-9);
        EXPECT_NEAR(curView().ymax - curView().ymin, c.side, 1e-9);
        const QPointF after = world(at);
        EXPECT_NEAR(after.x(), before.x(), 1e-6);
        EXPECT_NEAR(after.y(), before.y(), 1e-6);
        // The zoom must leave the view it replaced in the previous slot, which is what the step
        // back uses.
        EXPECT_NEAR(views[prevViewIdx].xmax - views[prevViewIdx].xmin, 100, 1e-9);
    }
}

TEST_F(ViewCommands, TheWheelDoesNothingWhileARedrawRunsAndRefusesTooSmallAView)
{
    shownForm();
    showView(105, 215, 100);
    // Set by hand in place of a running redraw, and cleared before the checks so that the next
    // turn is judged on the size of the view alone.
    modalBusy = true;
    wheel(QPoint(100, 100), 120);
    modalBusy = false;
    EXPECT_NEAR(width(curView()), 100, 1e-9);

    // The test project's system is metric.
    showView(105, 215, 0.09);
    // A step of 20 percent would take 0.09 to 0.072, far outside the tolerance below.
    wheel(QPoint(100, 100), 120);
    EXPECT_NEAR(width(curView()), 0.09, 1e-12);
    // Exactly one message: the turn ignored while busy must not have reported anything.
    EXPECT_EQ(errWinShownMessages(), QStringList({"Der kan ikke zoomes mere ind !"}));
}

TEST_F(ViewCommands, AWheelZoomKeepsAnObjectBeingDrawnOpenAndClosesOtherCommands)
{
    shownForm();
    struct Case {
        int state, newType;
        bool openBefore, openAfter;
    };
    // The same state 2 keeps the drawing open for kind 2 but not for kind 11, and state 201 keeps
    // it open with kind 0. The fourth case guards against a turn that opens a drawing where none
    // was open.
    const Case cases[] = {
        {2, 2, true, true},   {2, 11, true, false},        {201, 0, true, true},
        {2, 2, false, false}, {idleState, 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " kind " << c.newType << " open " << c.openBefore);
        // Starts each case from the same view, since the outward turn of the case before has
        // widened it.
        showView(105, 215, 100);
        cmdState = c.state;
        new_type = c.newType;
        drawingOpen = c.openBefore;
        wheel(QPoint(100, 100), -120);
        EXPECT_EQ(drawingOpen, c.openAfter);
    }
}

TEST_F(ViewCommands, ZoomSkalaShowsTheTypedScaleAboutTheCentre)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 40);
    // Read before the command changes the scale; the window suggests it as a whole number.
    const double scaleBefore = std::rint(mapScale);
    qeltest::ScriptedDialogs dialogs;
    QString shown;
    answerInput(dialogs, "500", &shown);
    main.menus.item("Zoomskala1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(shown, QString::number(scaleBefore));
    // The side that the surface's height shows at 1:500.
    const double side = drawYMax / (pixPerCmY * 100.0 / 500.0);
    // With map units of a metre, one unit is 100/500 = 0.2 cm at 1:500. A surface 800 pixels high
    // at 40 pixels per cm would thus show 800 / (40 * 0.2) = 100 units.
    EXPECT_NEAR(curView().ymax - curView().ymin, side, 1e-9);
    EXPECT_NEAR((curView().ymax + curView().ymin) / 2, 215, 1e-9);
    EXPECT_NEAR(mapScale, 500, 1e-6);
    EXPECT_NEAR(views[prevViewIdx].ymax - views[prevViewIdx].ymin, 40, 1e-9);
}

TEST_F(ViewCommands, ZoomSkalaRefusesWhatIsNoScale)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 40);
    struct Case {
        const char *answer, *message;
    };
    // Two kinds of refusal: the first two answers are not whole numbers, and 12.5 is not cut down
    // to 12; the last two are read as numbers but fail the limit.
    for (const Case &c : {Case{"abc", "'abc' er ikke et gyldigt heltal"}, Case{"12.5", "'12.5' er ikke et gyldigt heltal"},
                          Case{"0", "Målestok skal være større end 0"}, Case{"-500", "Målestok skal være større end 0"}}) {
        SCOPED_TRACE(c.answer);
        // Clears the message of the answer before, so the list compared below holds this one
        // alone.
        resetErrorWindow();
        qeltest::ScriptedDialogs dialogs;
        answerInput(dialogs, c.answer);
        main.Zoomskala1Click();
        EXPECT_EQ(errWinShownMessages(), QStringList({c.message}));
        EXPECT_NEAR(width(curView()), 40, 1e-9);
    }
    qeltest::ScriptedDialogs dialogs;
    // 500 is a valid scale, so only the cancel can keep the view as it was.
    answerInput(dialogs, "500", nullptr, false);
    main.Zoomskala1Click();
    EXPECT_NEAR(width(curView()), 40, 1e-9);
}

TEST_F(ViewCommands, VindueCenterCentresOnTheRightClickKeepingTheSize)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 60);
    const QPoint at(200, 150);
    const QPointF centre = world(at);
    // The item is triggered without opening the popup menu, so the pixel of the right click has to
    // be put here first.
    mouse.mouseX = at.x();
    mouse.mouseY = at.y();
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
        // The internal x is the negated east value, so with NE the second field shows -x: an
        // internal 110 reads -110 there.
        double sign;  // of the internal x in the second field
    };
    for (const Case &c : {Case{"NW", 1.0}, Case{"NE", -1.0}}) {
        SCOPED_TRACE(c.order);
        axisOrder = c.order;
        showView(105, 215, 60);
        const QPoint at(200, 150);
        const QPointF clicked = world(at);
        mouse.mouseX = at.x();
        mouse.mouseY = at.y();
        qeltest::ScriptedDialogs dialogs;
        // Capturing by reference is enough here, as the window runs inside the trigger below while
        // these locals are alive.
        dialogs.onModal([&](QDialog &dialog) {
            auto *window = qobject_cast<TgetCoordF *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            EXPECT_EQ(window->windowTitle(), "Vindue center");
            EXPECT_EQ(window->Label5->text(), "Min. str.");
            EXPECT_NEAR(window->Edit3->text().toDouble(), clicked.y(), 1e-3);
            EXPECT_NEAR(window->Edit4->text().toDouble(), c.sign * clicked.x(), 1e-3);
            EXPECT_NEAR(window->Edit5->text().toDouble(), 60, 1e-3);
            window->Edit3->setText("230");
            // Typed with the sign of the order, so both cases name the same internal point, x 110
            // and y 230.
            window->Edit4->setText(QString::number(c.sign * 110));
            window->Edit5->setText("20");
            return int(QDialog::Accepted);
        });
        main.popupItems.value("VindueCenterIndtast1")->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_NEAR(curView().ymax - curView().ymin, 20, 1e-9);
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
    // A copy: curView() gives a reference, and through that the view would be compared with
    // itself.
    const view_type before = curView();
    // 0.009 is a proper positive number, yet too small to be taken, so the limit lies above zero.
    // The two position fields keep their suggestions, which leaves the size as the reason for the
    // refusal.
    for (const char *size : {"", "0", "0.009", "-5", "abc", "5 6"}) {
        SCOPED_TRACE(size);
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &dialog) {
            static_cast<TgetCoordF &>(dialog).Edit5->setText(size);
            return int(QDialog::Accepted);
        });
        main.VindueCenterIndtast1Click();
        EXPECT_DOUBLE_EQ(curView().xmin, before.xmin);
        EXPECT_DOUBLE_EQ(curView().ymax, before.ymax);
    }
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    main.VindueCenterIndtast1Click();
    EXPECT_DOUBLE_EQ(curView().xmin, before.xmin);
}

TEST_F(ViewCommands, ForrigeGoesBackOnceAndNaesteReturnsUntilTheNextZoom)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 100);
    // Each limit lands 0.25 of the old side from the centre: 25 on either side of it, so 50 in
    // all. By the same rule 1.0 doubles the side.
    main.zoomInOut(0.25);  // 50 wide
    QToolButton *back = main.toolButtons.value("ToolButton20");
    QToolButton *forward = main.toolButtons.value("ToolButton21");
    // click() does nothing on a disabled button, and the checks for an unchanged view below would
    // then pass for the wrong reason.
    ASSERT_TRUE(back->isEnabled());
    ASSERT_TRUE(forward->isEnabled());

    back->click();
    EXPECT_NEAR(width(curView()), 100, 1e-9);
    back->click();  // only one step back
    EXPECT_NEAR(width(curView()), 100, 1e-9);
    forward->click();
    EXPECT_NEAR(width(curView()), 50, 1e-9);
    forward->click();
    EXPECT_NEAR(width(curView()), 50, 1e-9);

    back->click();
    // Starts from the 100 wide view that the step back has just restored. The new zoom must drop
    // the 50 wide view, so forward has nowhere to go and the width stays 200.
    main.zoomInOut(1.0);  // 200 wide: the step back is over
    forward->click();
    EXPECT_NEAR(width(curView()), 200, 1e-9);
}

TEST_F(ViewCommands, TilpasFitsAllDataAndTilpasValgteOnlyTheSelection)
{
    TTyxMainForm &main = shownForm();
    // Point 1 of the fixture's file, at (200, 100), lies outside this small view, so the fit has
    // to move it.
    showView(0, 0, 5);
    main.toolButtons.value("BitBtn1")->click();
    const view_type all = curView();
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

TEST_F(ViewCommands, IndtastVinkelSetsTheRotationAndZeroClearsIt)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 100);
    {
        qeltest::ScriptedDialogs dialogs;
        QString shown;
        answerInput(dialogs, "30", &shown);
        main.menus.item("Rotationudsnit1")->trigger();
        EXPECT_EQ(act_funktion, "Rotér udsnit");
        EXPECT_EQ(shown.toDouble(), 0.0);
    }
    // The input window reads 1e-13 more than the text.
    EXPECT_NEAR(curView().rot, 30, 1e-9);
    // The angle is typed in degrees: the sine of 30 degrees is 0.5.
    EXPECT_NEAR(rotSin, 0.5, 1e-12);
    {
        qeltest::ScriptedDialogs dialogs;
        answerInput(dialogs, "0");
        main.Rotationudsnit1Click();
    }
    EXPECT_NEAR(curView().rot, 0, 1e-9);
    EXPECT_NEAR(rotCos, 1, 1e-12);
    EXPECT_NEAR(rotSin, 0, 1e-12);
    // A map position and its pixel agree again without rotation.
    const QPointF p = world(QPoint(10, 10));
    int px = 0, py = 0;
    worldToScreen(p.x(), p.y(), px, py);
    EXPECT_EQ(QPoint(px, py), QPoint(10, 10));
}

TEST_F(ViewCommands, ACornerOfTheTwoPicksSnapsToAPointNearIt)
{
    TTyxMainForm &main = shownForm();
    showView(205, 110, 100);
    autoAcceptOn = true;  // the snap is taken without asking
    int px = 0, py = 0;
    worldToScreen(200, 100, px, py);  // point 1 of the fixture's file
    const QPoint second(px + 200, py - 120);
    // Taken before the picks, because the rotation changes which position a pixel shows.
    const QPointF p2 = world(second);
    main.menus.item("Udpeg2punkter1")->trigger();
    click(QPoint(px + 2, py - 2));
    EXPECT_EQ(mouse.anchorPx, QPoint(px, py)) << "the corner moved onto the point";
    click(second);
    // Measured from the point itself and not from the clicked pixel two off it, so the angle also
    // proves that the snapped corner is used. Turning by half a circle can go below zero: 45
    // degrees gives -135, which becomes 225.
    double expected = bearing(p2.x() - 200, p2.y() - 100) - std::numbers::pi;
    if (expected < 0)
        expected += 2 * std::numbers::pi;
    EXPECT_NEAR(curView().rot, expected * 180 / std::numbers::pi, 1e-9);
}

TEST_F(ViewCommands, TwoPicksRotateTheViewAlongThem)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 100);
    main.menus.item("Udpeg2punkter1")->trigger();
    EXPECT_EQ(cmdState, 1);
    EXPECT_EQ(cmdSubState, 15);
    EXPECT_EQ(act_funktion, "Rotation (Vindue)");
    EXPECT_EQ(main.statusPanelText(1), " Udpeg 1. punkt ...");
    EXPECT_EQ(map().cursor().shape(), Qt::CrossCursor);
    // The map has no popup menu while the picks are being made.
    EXPECT_EQ(map().PopupMenu, nullptr);

    const QPoint first(100, 300), second(300, 200);
    const QPointF p1 = world(first), p2 = world(second);
    click(first);
    EXPECT_EQ(nextPick(), 2);
    EXPECT_EQ(main.statusPanelText(1), "Udpeg 2. punkt");
    click(second);
    double expected = bearing(p2.x() - p1.x(), p2.y() - p1.y()) - std::numbers::pi;
    if (expected < 0)
        expected += 2 * std::numbers::pi;
    EXPECT_NEAR(curView().rot, expected * 180 / std::numbers::pi, 1e-9);
    EXPECT_TRUE(trace().contains(QStringLiteral("Map angle; ") + QString::number(curView().rot)));
    EXPECT_EQ(cmdState, idleState);
    // The periodic timer gives the state the crosshair cursor.
    main.Udpeg2punkter1Click();
    // Called directly so the test need not wait for the timer to run out.
    main.Timer2Timer();
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(2)));
}

TEST_F(ViewCommands, TwoPicksOnOneRowDoNothing)
{
    TTyxMainForm &main = shownForm();
    showView(105, 215, 100);
    main.Udpeg2punkter1Click();
    click(QPoint(100, 300));
    // Same pixel row as the first pick. The command must still end and go idle, with the rotation
    // left at exactly zero.
    click(QPoint(250, 300));
    EXPECT_EQ(curView().rot, 0.0);
    EXPECT_EQ(cmdState, idleState);
}

TEST_F(ViewCommands, VisKoordinaterShowsThePickedBox)
{
    TTyxMainForm &main = shownForm();
    auto xy = [](double v) { return fmtXY(v).trimmed(); };
    auto degrees = [](double v) { return fmtCoord(v).trimmed(); };
    // Map units: the box in both axis orders (e is the east value -x);
    // geographic degrees: min x, min y, max x, max y.
    for (const bool geographic : {false, true}) {
        SCOPED_TRACE(geographic);
        // Nothing but the place and size of the view differs between the two passes, and that
        // alone must bring out the other form of the text.
        showView(geographic ? 10 : 5000, geographic ? 55 : 6000, geographic ? 1 : 100);
        main.menus.item("VisKoordinater1")->trigger();
        EXPECT_EQ(cmdState, 1);
        EXPECT_EQ(cmdSubState, 11);
        EXPECT_EQ(act_funktion, "Vis koordinater");
        // Picked from upper right to lower left, so the command has to sort the corners itself.
        const QPoint first(300, 100), second(100, 300);
        const QPointF p1 = world(first), p2 = world(second);
        QStringList lines;
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &dialog) {
            lines = static_cast<TinfoFrm &>(dialog).Memo1->toPlainText().split('\n');
            return int(QDialog::Accepted);
        });
        click(first);
        click(second);
        EXPECT_TRUE(dialogs.allAnswered());
        const double xmin = std::min(p1.x(), p2.x()), xmax = std::max(p1.x(), p2.x());
        const double ymin = std::min(p1.y(), p2.y()), ymax = std::max(p1.y(), p2.y());
        // Negating x swaps the ends: for x from 4980 to 5020 the east value runs from -5020 to
        // -4980, so the least one comes from xmax. The lines give the lower then the upper corner,
        // first as east,north and then as north,east.
        const QStringList expected =
            geographic ? QStringList({degrees(xmin) + "," + degrees(ymin) + "," + degrees(xmax) + "," + degrees(ymax)})
                       : QStringList({xy(-xmax) + "," + xy(ymin), xy(-xmin) + "," + xy(ymax),
                                      xy(ymin) + "," + xy(-xmax), xy(ymax) + "," + xy(-xmin)});
        EXPECT_EQ(lines, expected);
        EXPECT_EQ(cmdState, idleState);
    }
}

TEST_F(ViewCommands, VindueStoerrelseGivesTheMapTheTypedSize)
{
    TTyxMainForm &main = shownForm();
    {
        qeltest::ScriptedDialogs dialogs;
        QString shownWidth, shownHeight;
        // The answers are used in the order they are queued: the width is asked for first, then
        // the height.
        answerInput(dialogs, "400", &shownWidth);
        answerInput(dialogs, "300", &shownHeight);
        const QSize before = map().size();
        main.menus.item("VindueStrrelse1")->trigger();
        EXPECT_EQ(shownWidth, QString::number(before.width()));
        EXPECT_EQ(shownHeight, QString::number(before.height()));
    }
    // Lets pending layout and resize events run before the size is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(map().size(), QSize(400, 300));

    // A cancelled height changes nothing.
    qeltest::ScriptedDialogs dialogs;
    // The width is accepted here, so it must not be applied until the height has been accepted
    // too.
    answerInput(dialogs, "500");
    answerInput(dialogs, "200", nullptr, false);
    main.VindueStrrelse1Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(map().size(), QSize(400, 300));
}

TEST_F(ViewCommands, FuldSkaermTogglesAndGivesTheBoundsBack)
{
    TTyxMainForm &main = shownForm();
    const QRect before = main.geometry();
    main.popupItems.value("Fuldskrm1")->trigger();
    EXPECT_TRUE(main.isFullScreen());
    main.popupItems.value("Fuldskrm1")->trigger();
    EXPECT_FALSE(main.isFullScreen());
    EXPECT_EQ(main.geometry(), before);
}

}  // namespace
