/*
 * Drives the main form through its command table with simulated clicks, keys, menu items and tool
 * buttons, and checks what they leave behind. A test shows the form, adds rows of its own at
 * states from 7000 up where it needs them, then starts a command or sets the state by hand, sends
 * the input and reads the result back. Results are read from shared state such as runningCommand,
 * mouse and undoLevel, and from the status panel, cursor and pop-up menu of the form. The first
 * group follows input to a running command, the second looks at what happens while a command
 * starts: refusals, warnings, the protocol header and the undo step.
 */
#include "support/commandmachinefixture.h"

#include "commands/view/zoomcommands.h"
#include "engine/undo.h"
#include "engine/objectlists.h"
#include "engine/viewwindows.h"

#include "calc/resultprotocol.h"
#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/texthelpers.h"
#include "params/tyxpar.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// A command of the tests' own at state 7000: what its row saw.
struct SeenClick {
    int calls = 0;
    MapEvent click;
    // Copied from the shared mouse state while the handler runs, apart from the position in the
    // event itself. The value -1 shows that no click has arrived.
    int mouseX = -1, mouseY = -1;
};

// The callbacks of the test rows write into the members below through "this", so a test reads
// there which row was reached and how often.
class CommandDispatch : public qeltest::CommandMachineTest {
protected:
    // Registers state 7000 (sub-state 2, and a row for the others) whose
    // left click takes the clicked position as its first pick.
    void registerTestCommand(TTyxMainForm &main)
    {
        CommandRow own;
        own.state = 7000;
        own.subState = 2;
        own.name = QStringLiteral("Prøve");
        own.prompt = QStringLiteral(" Udpeg 1. punkt");
        own.undo = UndoStep::WholeCommand;
        own.cursor = 9;
        own.popup = MapPopup::PopupMenu2;
        // The row and its click handler share one pick sequence. The handler captures its own
        // pointer to it and so does not depend on the local row, which is gone when this function
        // returns.
        own.picks = std::make_shared<PickSequence>();
        own.leftClick = [this, ownPicks = own.picks](const MapEvent &click) {
            ++left.calls;
            left.click = click;
            left.mouseX = mouse.mouseX;
            left.mouseY = mouse.mouseY;
            // The handler takes the position from the mouse state and not from the event, so the
            // test also proves that the state is updated before the row is called.
            const QPointF at = world(QPoint(mouse.mouseX, mouse.mouseY));
            firstPick = at;
            ownPicks->advance();
        };
        own.rightClick = [this](const MapEvent &click) {
            ++right.calls;
            right.click = click;
        };
        // These two only count. The state therefore stays as it was when they are called, which
        // tells them apart from the form's own way of ending a command.
        own.abort = [this] { ++aborts; };
        own.deleteLast = [this] { ++deletes; };
        main.commandTable.add(own);

        // This row sets no sub-state and so serves those of state 7000 that have no row of their
        // own.
        CommandRow others;
        others.state = 7000;
        others.name = QStringLiteral("Andre");
        others.leftClick = [this](const MapEvent &) { ++otherLeft; };
        main.commandTable.add(others);
    }

    SeenClick left, right;
    QPointF firstPick;  // the test command's own first pick
    int otherLeft = 0, aborts = 0, deletes = 0;
};

TEST_F(CommandDispatch, AStartedCommandsClickReachesItsRowWithTheMousePosition)
{
    TTyxMainForm &main = shownForm();
    registerTestCommand(main);
    // Starting the command must take exactly one undo step, labelled with the name of the row.
    const int undoBefore = undoLevel;

    ASSERT_TRUE(main.startCommand(7000, 2));
    EXPECT_EQ(runningCommand.cmdState, 7000);
    EXPECT_EQ(runningCommand.cmdSubState, 2);
    EXPECT_EQ(nextPick(), 1);
    EXPECT_EQ(runningCommand.act_funktion, "Prøve");
    EXPECT_EQ(main.statusPanelText(0), "Prøve");
    EXPECT_EQ(main.statusPanelText(1), " Udpeg 1. punkt");
    EXPECT_EQ(undoLevel, undoBefore + 1);
    EXPECT_EQ(undoFunktion[size_t(undoLevel)], "Prøve");
    EXPECT_EQ(map().PopupMenu, main.popups.PopupMenu2);
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(9)));

    click(QPoint(210, 140));
    EXPECT_EQ(left.calls, 1);
    EXPECT_EQ(left.mouseX, 210);
    EXPECT_EQ(left.mouseY, 140);
    // Mouse state and event must agree on the position, and the world coordinates must be those of
    // the same pixel.
    EXPECT_EQ(left.click.x, 210);
    EXPECT_EQ(left.click.button, Qt::LeftButton);
    const QPointF at = world(QPoint(210, 140));
    EXPECT_DOUBLE_EQ(firstPick.x(), at.x());
    EXPECT_DOUBLE_EQ(firstPick.y(), at.y());
    // The pick number moves from 1 to 2 because the handler advanced the sequence the row holds.
    EXPECT_EQ(nextPick(), 2);
    EXPECT_TRUE(trace().contains("State Funktion:7000"));

    // Another sub-state of the state reaches the row for any sub-state.
    main.setState(7000, 4);
    // Sub-state 4 has no row of its own, so the general row gets the click; the count of the exact
    // row must stay at 1.
    click(QPoint(20, 20));
    EXPECT_EQ(otherLeft, 1);
    EXPECT_EQ(left.calls, 1);
}

TEST_F(CommandDispatch, AShiftPressStartsAPanInAnyStateAndPicksNothing)
{
    TTyxMainForm &main = shownForm();
    registerTestCommand(main);
    ASSERT_TRUE(main.startCommand(7000, 2));
    const view_type before = curView();
    const QRect home = map().geometry();
    // Both world positions are taken before the drag, since the same pixels stand for other
    // coordinates once the view has moved.
    const QPointF from = world(QPoint(300, 200));
    const QPointF to = world(QPoint(360, 240));

    // The press goes to the pan and not to the row of the running command, hence no call of its
    // handler. The start pixel is kept in rectX1 and rectY1.
    press(QPoint(300, 200), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(left.calls, 0);
    EXPECT_TRUE(mouse.panActive);
    EXPECT_EQ(mouse.rectX1, 300);
    EXPECT_EQ(mouse.rectY1, 200);
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(1)));
    // The map follows the mouse while it moves.
    QTest::mouseMove(&map(), QPoint(360, 240));
    release(QPoint(360, 240), Qt::LeftButton, Qt::ShiftModifier);

    EXPECT_EQ(left.calls, 0);
    EXPECT_FALSE(mouse.panActive);
    // During the drag the map may be displaced, but after the release the widget is back in place
    // with no offset left. The movement then lies in the view alone.
    EXPECT_EQ(map().geometry(), home);
    EXPECT_EQ(map().panOffset(), QPoint(0, 0));
    // The pan is only an interlude: the command is still running and still waits for its first
    // pick.
    EXPECT_EQ(runningCommand.cmdState, 7000);
    EXPECT_EQ(nextPick(), 1);
    // The view moved by the distance dragged, the map with the mouse.
    EXPECT_NEAR(curView().xmin - before.xmin, from.x() - to.x(), 1e-9);
    EXPECT_NEAR(curView().ymax - before.ymax, from.y() - to.y(), 1e-9);
    // The width is unchanged, so the drag moved the view without zooming. The view from before is
    // kept as the previous one.
    EXPECT_NEAR(curView().xmax - curView().xmin, before.xmax - before.xmin, 1e-9);
    EXPECT_DOUBLE_EQ(views[prevViewIdx].xmin, before.xmin);
}

TEST_F(CommandDispatch, AShiftDragKeepsAnObjectBeingDrawnOpenAndClosesOtherCommands)
{
    struct Case {
        int state, newType;
        bool staysOpen;
    };
    // In the drawing state the kind decides: kind 2 stays open, kind 11 is closed. A measurement
    // is closed as well.
    const Case cases[] = {{drawState, 2, true}, {drawState, 11, false}, {measureState, 0, false}};
    TTyxMainForm &main = shownForm();
    for (const Case &c : cases) {
        main.setState(c.state, noSubState);
        runningCommand.new_type = c.newType;
        // Set again for every case, because a case that closes the drawing would otherwise leave
        // false behind for the next.
        runningCommand.drawingOpen = true;
        // Press and release fall on the same pixel, so the rule holds even for a drag of no
        // length.
        press(QPoint(100, 100), Qt::LeftButton, Qt::ShiftModifier);
        release(QPoint(100, 100), Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_EQ(runningCommand.drawingOpen, c.staysOpen) << c.state << " kind " << c.newType;
    }
}

TEST_F(CommandDispatch, TheRightButtonActsByState)
{
    TTyxMainForm &main = shownForm();
    registerTestCommand(main);

    // The idle state opens its menu at the click.
    main.InfoState();
    // Only the press is sent, so the menu has to open on that and not on the release.
    press(QPoint(200, 150), Qt::RightButton);
    EXPECT_TRUE(main.popups.PopupMenu1->isVisible());
    EXPECT_EQ(mouse.mouseX, 200);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    // An open menu would spoil the later checks that PopupMenu1 did not open.
    closeMenus(main.popups);

    // Commands without a right-button action of their own end.
    const std::function<bool()> starters[] = {[&] { return startZoomWindow(main.commandContext()); },
                                               [&] { return startZoomOut(main.commandContext()); },
                                               [&] { return startPan(main.commandContext()); }};
    for (const auto &start : starters) {
        ASSERT_TRUE(start());
        press(QPoint(200, 150), Qt::RightButton);
        // The command falls back to the idle state, but the same click must not go on to open the
        // idle menu as well.
        EXPECT_EQ(runningCommand.cmdState, idleState);
        EXPECT_EQ(runningCommand.act_funktion, "Info");
        EXPECT_FALSE(main.popups.PopupMenu1->isVisible());
    }

    // A command with its own action keeps its state; the drawing menu it
    // carries opens by itself.
    ASSERT_TRUE(main.startCommand(7000, 2));
    press(QPoint(50, 60), Qt::RightButton);
    EXPECT_EQ(right.calls, 1);
    EXPECT_EQ(right.click.button, Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, 7000);
    EXPECT_TRUE(main.popups.PopupMenu2->isVisible());
    closeMenus(main.popups);

    // A state without a row (a redraw pending) ignores the click.
    main.setState(redrawPendingState, 0);
    // The state has to survive the click: it is neither ended like a command nor given a menu.
    press(QPoint(50, 60), Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, redrawPendingState);
    EXPECT_FALSE(main.popups.PopupMenu1->isVisible());
}

TEST_F(CommandDispatch, EscAndAfbrydEndTheCommandAndRedraw)
{
    TTyxMainForm &main = shownForm();
    registerTestCommand(main);
    QAction *afbryd = main.popupItems.value("Afbryd1");
    ASSERT_TRUE(afbryd->isEnabled());

    // Pairs a way to start with a way to end, so that Esc and the menu item are held to the same
    // outcome.
    struct Case {
        std::function<bool()> start;
        std::function<void()> end;
    };
    const std::function<void()> esc = [&] { key(Qt::Key_Escape); };
    const std::function<void()> menuItem = [&] { afbryd->trigger(); };
    const Case cases[] = {
        {[&] { return startZoomWindow(main.commandContext()); }, esc},
        {[&] { return startZoomOut(main.commandContext()); }, menuItem},
        {[&] { return startPan(main.commandContext()); }, esc},
        {[&] { main.InfoState(); return true; }, esc},  // Esc in the idle state redraws
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.start());
        // Counted after the start, so that only redraws caused by ending the command are measured.
        const int before = redraws();
        c.end();
        EXPECT_EQ(runningCommand.cmdState, idleState);
        EXPECT_EQ(main.statusPanelText(0), "Info");
        EXPECT_EQ(map().PopupMenu, main.popups.PopupMenu1);
        EXPECT_EQ(redraws(), before + 1);
    }

    // A command that ends its own way does so.
    ASSERT_TRUE(main.startCommand(7000, 2));
    // The row has an abort action, which is called in place of the usual ending. As that action
    // only counts, the state stays at 7000.
    key(Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(runningCommand.cmdState, 7000);
}

TEST_F(CommandDispatch, SletSidsteTakesBackAVertexOnlyWhileDrawing)
{
    TTyxMainForm &main = shownForm();
    registerTestCommand(main);
    QAction *deleteLast = main.popupItems.value("Sletsidste1");

    // Outside a drawing: the idle state and a redraw.
    ASSERT_TRUE(startZoomWindow(main.commandContext()));
    // Read again before each action, so that redraws from an earlier step are not counted.
    int before = redraws();
    deleteLast->trigger();
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(redraws(), before + 1);

    // Drawing with nothing picked yet: the idle state.
    main.commandTable.rowFor(drawState, noSubState).deleteLast = [this] { ++deletes; };
    main.setState(drawState, noSubState);
    before = redraws();
    main.Sletsidste1Click();
    EXPECT_EQ(runningCommand.cmdState, idleState);
    // Unlike the case above, leaving an empty drawing causes no redraw, and the row's action is
    // not called either.
    EXPECT_EQ(redraws(), before);
    EXPECT_EQ(deletes, 0);

    // With picks the drawing takes back its last one.
    main.setState(drawState, noSubState);
    // One work point is enough for the action to be called. The drawing then goes on, where
    // without a point it ended.
    addWorkPkt(QStringLiteral("1"), 100, 200, 0);
    main.Sletsidste1Click();
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(runningCommand.cmdState, drawState);
}

TEST_F(CommandDispatch, StartersRefuseWhileADrawingIsOpenAndChangeNothing)
{
    TTyxMainForm &main = shownForm();
    registerTestCommand(main);
    // Sets up a half-finished drawing by hand, with values a starter would overwrite: the pick
    // number, the function name, the prompt and the cursor.
    main.setState(drawState, noSubState);
    setNextPick(3);
    runningCommand.drawingOpen = true;
    // The name has blanks around it, as the message below must show it trimmed, as [Linje], while
    // the stored name keeps them.
    runningCommand.act_funktion = QStringLiteral(" Linje ");
    main.wr_prompt(QStringLiteral(" Udpeg 2. punkt"));
    const int undoBefore = undoLevel;
    const QCursor cursorBefore = map().cursor();

    // The same refusal must come whichever way a command is started: main menu, tool button,
    // pop-up menu or a direct call.
    const std::function<void()> starters[] = {
        [&] { main.menus.item("Zoomind1")->trigger(); },
        [&] { main.menus.item("Vindue1")->trigger(); },
        [&] { main.menus.item("Zoomud1")->trigger(); },
        [&] { main.toolButtons.value("VindueButton")->click(); },
        [&] { main.toolButtons.value("ZoomUdButton")->click(); },
        [&] { main.toolButtons.value("PanButton")->click(); },
        [&] { main.popupItems.value("Panorr1")->trigger(); },
        [&] { main.startCommand(7000, 2); },
    };
    int n = 0;
    for (const auto &start : starters) {
        SCOPED_TRACE(n++);
        // Emptied for each starter, so that the list compared below holds just the one message it
        // caused.
        resetErrorWindow();
        start();
        EXPECT_EQ(errWinShownMessages(), QStringList({"Afbryd først [Linje] funktion (højreklik)"}));
        EXPECT_EQ(runningCommand.cmdState, drawState);
        EXPECT_EQ(runningCommand.cmdSubState, noSubState);
        EXPECT_EQ(nextPick(), 3);
        EXPECT_EQ(runningCommand.act_funktion, " Linje ");
        EXPECT_EQ(main.statusPanelText(1), " Udpeg 2. punkt");
        EXPECT_EQ(undoLevel, undoBefore);
        EXPECT_TRUE(sameCursor(map().cursor(), cursorBefore));
        // A click on a tool button could leave it pressed even though its command was refused, so
        // all three must come out unchecked.
        for (const char *button : {"VindueButton", "ZoomUdButton", "PanButton"})
            EXPECT_FALSE(main.toolButtons.value(button)->isChecked()) << button;
    }
}

TEST_F(CommandDispatch, TheClickSetsTheCursorOfTheStateUnlessTheCrosshairIsOn)
{
    TTyxMainForm &main = shownForm();
    ASSERT_TRUE(startPan(main.commandContext()));
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(1)));

    // setCursor leaves a locked cursor alone; a click sets it all the same.
    cursorLocked = true;
    // Cursor 21 differs from the one for panning, so it shows whether setCursor() changed
    // anything.
    map().setCursor(mapCursor(21));
    main.setCursor();
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(21)));
    // The lock is still on here. The click nevertheless puts cursor 7 on the map, the one for
    // selecting a window.
    main.setState(rectangleState, rectangleSub::selectWindow);
    click(QPoint(40, 40));
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(7)));
    // Released again, so that the checks below are not affected by the lock.
    cursorLocked = false;

    // 1/14 takes the platform's cross.
    main.setState(rectangleState, rectangleSub::importArea);
    setNextPick(1);
    click(QPoint(40, 40));
    EXPECT_EQ(map().cursor().shape(), Qt::CrossCursor);

    crossHairOn = true;
    // With the crosshair on, the map's own cursor is blank. The click must leave it so and not
    // bring back the cursor of the idle state.
    map().setCursor(Qt::BlankCursor);
    main.setState(idleState, 0);
    click(QPoint(40, 40));
    EXPECT_EQ(map().cursor().shape(), Qt::BlankCursor);
}

TEST_F(CommandDispatch, TheMapCarriesThePopUpMenuOfTheState)
{
    TTyxMainForm &main = shownForm();
    main.InfoState();
    EXPECT_EQ(map().PopupMenu, main.popups.PopupMenu1);
    for (const auto &start : {std::function<bool()>([&] { return startZoomWindow(main.commandContext()); }),
                              std::function<bool()>([&] { return startZoomOut(main.commandContext()); }),
                              std::function<bool()>([&] { return startPan(main.commandContext()); })}) {
        ASSERT_TRUE(start());
        // Zooming and panning carry no menu, which leaves the right button free to end them.
        EXPECT_EQ(map().PopupMenu, nullptr);
    }

    // Checked while the pan started last is still running, so these items must be enabled outside
    // the idle state too.
    for (const char *item : {"Afbryd1", "Indtast1", "Zoomind2", "Zoomud2", "Zoomind3", "Zoomud3", "Panorr1", "Tilpas2",
                             "Fuldskrm1", "Opdatr2", "Opdatr3", "Menu21"})
        EXPECT_TRUE(main.popupItems.value(item)->isEnabled()) << item;
}

TEST_F(CommandDispatch, TheDrawingMenuOffersSletSidsteForTheKindsThatHaveIt)
{
    struct Case {
        int state, newType;
        bool rightAngleLock;
        bool deleteLastEnabled;
        bool keyedEnabled;  // "Indtast &dx,dy,dz" and "Vi&nkel, afstand"
    };
    // The lock takes away both offers: kind 5 has all three items without it and none with it. A
    // line, kind 2, can be continued by keyed values but offers no deleting of the last point. In
    // the idle state the kind alone enables nothing.
    const Case cases[] = {
        {drawState, 5, false, true, true}, {drawState, 3, false, true, true}, {drawState, 6, false, true, true},
        {drawState, 2, false, false, true},   // not for a line
        {drawState, 4, false, false, false},  // nor a circle
        {drawState, 5, true, false, false},   // nor with the right-angle lock
        {idleState, 5, false, false, false},
    };
    TTyxMainForm &main = shownForm();
    QMenu *menu = main.popups.PopupMenu2;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " kind " << c.newType << " lock " << c.rightAngleLock);
        main.setState(c.state, noSubState);
        runningCommand.new_type = c.newType;
        runningCommand.retVinkel = c.rightAngleLock;
        // Counts as one point already picked, so that the kind, the lock and the state decide and
        // not an empty drawing.
        numWork = 1;
        // The items are read only after the menu has been opened, with state, kind and lock in
        // place before that.
        menu->popup(QPoint(10, 10));
        EXPECT_EQ(main.popupItems.value("Sletsidste1")->isEnabled(), c.deleteLastEnabled);
        EXPECT_EQ(main.popupItems.value("Vinkelafstand1")->isEnabled(), c.keyedEnabled);
        EXPECT_EQ(main.popupItems.value("Indtastdxdydz1")->isEnabled(), c.keyedEnabled);
        EXPECT_TRUE(main.popupItems.value("Afbryd1")->isEnabled());
        // Closed before the next case, so that the menu is opened anew and not left standing with
        // the old settings.
        menu->hide();
    }
    // The count was set by hand with no point behind it, so it is put back to 0 before the test
    // ends.
    numWork = 0;
}

}  // namespace

namespace {

// Needs no counters of its own: these tests look at the start of a command and not at the clicks
// it gets.
class CommandStart : public qeltest::CommandMachineTest {};

TEST_F(CommandStart, ActiveCodeStartersWarnAndRefuseOnlyWhileADrawingIsOpen)
{
    TTyxMainForm &main = shownForm();
    CommandRow drawing;
    drawing.state = 7001;
    drawing.name = QStringLiteral("Prøvetegning");
    // Selects the refusal that also looks at the active code. Its message for an open drawing is
    // worded as a warning, unlike the one the other starters give.
    drawing.refusal = Refusal::ActiveCode;
    main.commandTable.add(drawing);
    int row = 0;
    bool found = false;
    // The row of the active code is looked up in the table. Should it be missing, the assertion
    // stops the test before the index is used.
    findKode(trimBlanks(aktKode), row, found);
    ASSERT_TRUE(found) << "the fixture's project has an active code in its table";
    // Switches the active code off, the condition both halves of the test warn about.
    kodeTab[size_t(row)].vis = false;
    const QString off = QStringLiteral("Advarsel: Aktuel kode(") + trimBlanks(aktKode) + QStringLiteral(") er slukket !");

    // A drawing is open: the warnings, and the starter stops silently.
    main.setState(drawState, noSubState);
    runningCommand.drawingOpen = true;
    runningCommand.act_funktion = QStringLiteral("Linje");
    resetErrorWindow();
    EXPECT_FALSE(main.startCommand(7001, 0));
    // Both warnings appear even though the start is refused, the open drawing first and the code
    // second.
    EXPECT_EQ(errWinShownMessages(), QStringList({"Advarsel: Afbryd først [Linje] funktion", off}));
    EXPECT_EQ(runningCommand.cmdState, drawState);

    // No drawing open: the code is switched off, which only warns.
    runningCommand.drawingOpen = false;
    resetErrorWindow();
    EXPECT_TRUE(main.startCommand(7001, 0));
    EXPECT_EQ(errWinShownMessages(), QStringList({off}));
    EXPECT_EQ(runningCommand.cmdState, 7001);
    EXPECT_EQ(runningCommand.act_funktion, "Prøvetegning");
}

TEST_F(CommandStart, AProtocolCommandWritesItsHeaderBeforeItsUndoSnapshot)
{
    TTyxMainForm &main = shownForm();
    CommandRow measure;
    measure.state = 7002;
    measure.name = QStringLiteral("Prøvemåling");
    measure.writesProtocol = true;
    measure.undo = UndoStep::WholeCommand;
    main.commandTable.add(measure);
    // A copy that differs only in its state and in writing no protocol, so any difference in the
    // result comes from that flag.
    CommandRow quiet = measure;
    quiet.state = 7003;
    quiet.writesProtocol = false;
    main.commandTable.add(quiet);

    // Opened before the size is taken, so that lines written by opening are not counted as the
    // command's header.
    result_open();
    const qsizetype before = resultList.size();
    // The quiet command goes first. It adds nothing, so the size taken above still marks where the
    // header of the second command begins.
    ASSERT_TRUE(main.startCommand(7003, 0));
    EXPECT_EQ(resultList.size(), before) << "a command without a protocol header writes nothing";
    ASSERT_TRUE(main.startCommand(7002, 0));
    const QString indent(7, QLatin1Char(' '));
    // The header is four lines: two of seven blanks, the function name behind the same indent, and
    // one more of blanks.
    EXPECT_EQ(resultList.mid(before), QStringList({indent, indent, indent + "Funktion: Prøvemåling", indent}));
    EXPECT_EQ(undoFunktion[size_t(undoLevel)], "Prøvemåling");
}

TEST_F(CommandStart, TheKeyboardHelpShowsItsFixedLines)
{
    TTyxMainForm &main = shownForm();
    const struct {
        const char *item;
        QStringList lines;
    } cases[] = {
        {"TastaturgenvejeNavigation1",
         {"Navigation - Genveje: ", "<Pile>           - Flyt i pile-retning",
          "<Ctrl><Pile>     - Flyt lidt i pile-retning", "<Page Up>        - Zoom ud", "<Page Down>      - Zoom ind",
          "<Shift> Træk mus - Panorér"}},
        {"TastaturgenvejeTegn1",
         {"Tegn - Genveje: ", "<I> - Indtest koordinater", "<D> - Indtast differens",
          "<V> - Indtast vinkel/afstand", "<S> - Slet sidste"}},
    };
    for (const auto &c : cases) {
        // Filled from inside the dialog. If the dialog has no Memo1 it stays empty, and the
        // comparison below fails.
        QString shown;
        qeltest::ScriptedDialogs dialogs;
        // Registered before the item is triggered, because the help is modal and has to be read
        // and closed while it is open.
        dialogs.onModal([&](QDialog &dialog) {
            if (const auto *memo = dialog.findChild<QPlainTextEdit *>(QStringLiteral("Memo1")))
                shown = memo->toPlainText().remove(QLatin1Char('\r'));
            return int(QDialog::Accepted);
        });
        QAction *item = main.menus.item(QLatin1String(c.item));
        // Asserted before use, since a missing item would be a null pointer in the next statement.
        ASSERT_TRUE(item && item->isEnabled()) << c.item;
        item->trigger();
        EXPECT_EQ(shown, c.lines.join(QLatin1Char('\n'))) << c.item;
        // Confirms that the help really opened and used up its scripted answer.
        EXPECT_TRUE(dialogs.allAnswered());
    }
}

}  // namespace
