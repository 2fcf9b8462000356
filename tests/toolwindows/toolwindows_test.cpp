/*
 * Tests that the tool windows' buttons, openers and menus drive the same commands as the main form
 * and stay in step with its menu items. Where a form is needed, a test calls formWithToolWindows
 * first, finds windows by class name and buttons by window and hint, and then acts by clicking or
 * triggering. The outcome is read from widgets and from globals such as runningCommand, numSel and
 * wmsServices. Those globals are shared with the program, so the tests set the values they depend
 * on themselves.
 */
#include "toolwindowfixture.h"

#include "commands/web/wmscommands.h"
#include "core/errorwindow.h"
#include "engine/objectlists.h"
#include "params/servicelists.h"
#include "support/scripteddialogs.h"
#include "toolwindows/menuchooser.h"
#include "toolwindows/toolicons.h"
#include "toolwindows/toolwindowarrangement.h"
#include "webservices/wmslistwindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QCheckBox>
#include <QMenu>
#include <QToolBar>

namespace {

using ToolWindows = qeltest::ToolWindowTest;

// Each row names a button by window and hint and gives the command state its click must leave. The
// hint and the command's name are separate texts and may differ, as "Linie" and "Linje" do.
TEST_F(ToolWindows, AButtonStartsTheSameCommandAsTheMenu)
{
    TTyxMainForm &main = formWithToolWindows();
    const struct {
        const char *window, *hint;
        // A subState of -1 means that the row makes no claim about the sub-state.
        int state, subState;
        // Null where the name of the running command is not checked.
        const char *function;
    } cases[] = {
        {"TtegnTFrm", "Linie", drawState, -1, "Linje"},
        {"TtegnTFrm", "Boks", rectangleState, rectangleSub::box, "Boks"},
        {"TUdvTFrm", "Vælg i vindue", rectangleState, rectangleSub::selectWindow, nullptr},
        {"TredObjTfrm", "Kopiér objekt", editState, editSub::copyObject, "Kopier objekt/tekst"},
        {"TredObjTfrm", "Flyt objekt", editState, editSub::moveObject, "Flyt objekt"},
        {"TredObjTfrm", "Rotér objekt", editState, editSub::rotateObject, "Rotér objekt"},
        {"TNavTF", "Zoom ind", rectangleState, rectangleSub::zoomWindow, "Zoom ind"},
        {"TNavTF", "Zoom ud", zoomOutState, -1, "Zoom ud"},
        {"TNavTF", "Panorér", dragState, dragSub::pan, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.hint);
        // Cancels before each row, so that a command left from the row before cannot meet the
        // expectation: "Boks" and "Vælg i vindue" both expect rectangleState, and the three edit
        // rows all expect editState.
        main.Afbryd1Click();
        main.InfoState();
        QToolButton *b = button(c.window, c.hint);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled());
        b->click();
        EXPECT_EQ(runningCommand.cmdState, c.state);
        if (c.subState >= 0) {
            EXPECT_EQ(runningCommand.cmdSubState, c.subState);
        }
        if (c.function) {
            EXPECT_EQ(runningCommand.act_funktion, QString::fromUtf8(c.function));
        }
        // A tool window's button does not stay pressed while its command runs.
        EXPECT_FALSE(b->isChecked());
    }
    // The tool-bar button the navigation window ran shows its command.
    main.InfoState();
    button("TNavTF", "Panorér")->click();
    EXPECT_TRUE(main.toolButtons.value("PanButton")->isChecked());
}

TEST_F(ToolWindows, SelectionButtonsActOnTheSelection)
{
    formWithToolWindows();
    button("TUdvTFrm", "Vælg Alle")->click();
    // numSel counts points and texts together, so everything selected is the sum of both lists.
    EXPECT_EQ(numSel, numPkt + numTxt);
    button("TUdvTFrm", "Fravælg Alle")->click();
    EXPECT_EQ(numSel, 0);
    // The button toggles, so the test compares with the value found here and does not depend on
    // how showSelected starts.
    const bool before = showSelected;
    button("TUdvTFrm", "Vis")->click();
    EXPECT_NE(showSelected, before);
}

TEST_F(ToolWindows, AButtonIsEnabledExactlyWhileItsCommandIs)
{
    TTyxMainForm &main = formWithToolWindows();
    for (const QString &name : toolWindowNames()) {
        auto *buttons = dynamic_cast<TButtonToolWindow *>(findToolWindow(main, name));
        // The cast gives null for a window that is not a TButtonToolWindow, and such a window is
        // passed over because its buttons cannot be listed this way.
        if (!buttons)
            continue;
        for (QToolButton *b : buttons->buttons())
            EXPECT_FALSE(b->icon().isNull()) << name.toStdString() << " " << b->objectName().toStdString();
    }
    // A menu command switched off takes its button with it, and back.
    QAction *item = main.menus.item("Vlgalle1");
    QToolButton *selectAll = button("TUdvTFrm", "Vælg Alle");
    // Enabled must be the starting point, or the check after switching the item off would prove
    // nothing.
    ASSERT_TRUE(selectAll->isEnabled());
    item->setEnabled(false);
    EXPECT_FALSE(selectAll->isEnabled());
    item->setEnabled(true);
    EXPECT_TRUE(selectAll->isEnabled());
    // A menu item without a command leaves its button disabled.
    for (const char *target : {"Ortogonal2", "Polr1", "CirkCirk21"}) {
        // The claim holds only while the item has no command. One that has been connected is
        // skipped, so connecting it does not break this test.
        if (main.menus.isConnected(target))
            continue;
        // The button is found by its hint, not by the menu item's name, so each item is paired
        // with its hint here.
        const char *hint = QLatin1String(target) == QLatin1String("Ortogonal2") ? "Ortogonal"
                           : QLatin1String(target) == QLatin1String("Polr1")    ? "Polær"
                                                                               : "Skæring: Cirk./Cirk. 2";
        EXPECT_FALSE(button("TkonstruTFrm", hint)->isEnabled()) << target;
    }
}

TEST_F(ToolWindows, PickPointButtonsWaitForTheirClicks)
{
    TTyxMainForm &main = formWithToolWindows();
    QToolButton *pick = button("TUdvTFrm", "Vælg punkt");
    // The state has its clicks (commands/text/textpicks.cpp): the button starts
    // it without testing for an open drawing.
    ASSERT_NE(main.commandTable.find(778, 0), nullptr);
    TToolWindowFrame *udv = window("TUdvTFrm");
    udv->open();
    ASSERT_TRUE(pick->isEnabled());
    // With a drawing marked as open, the click must still start the pick, which shows that the
    // button does not ask about it.
    runningCommand.drawingOpen = true;
    pick->click();
    EXPECT_EQ(runningCommand.cmdState, selectPointState);
    EXPECT_EQ(runningCommand.cmdSubState, noSubState);
    EXPECT_EQ(runningCommand.act_funktion, "Vælg punkt");
    EXPECT_EQ(main.statusPanelText(0), "Vælg punkt");
    // The first panel repeats the command's name and the second holds its prompt. The leading
    // space belongs to the prompt text.
    EXPECT_EQ(main.statusPanelText(1), " Udpeg punkt ...");
    // The flag is global and would otherwise stay set after this test. Only EXPECTs stand between
    // setting and clearing it, so this line is reached even when one of them fails.
    runningCommand.drawingOpen = false;
}

TEST_F(ToolWindows, AnOpenerShowsItsWindowAndTicksItsItem)
{
    TTyxMainForm &main = formWithToolWindows();
    const struct {
        const char *item, *window, *caption;
    } openers[] = {
        {"egn1", "TtegnTFrm", "Tegn"},           {"Mlefunktioner2", "TmaalTFrm", "Målefunktioner"},
        {"Udvlg2", "TUdvTFrm", "Udvælg"},        {"Redigr2", "TredTfrm", "Redigér Punkt"},
        {"N3D3", "TD3TFrm", "3D"},               {"Panorrvalgte1", "TZoomVaTFrm", "Panorér Valgte"},
        {"Redigrobjekt1", "TredObjTfrm", "Redigér"}, {"Skitsering1", "TskiterparTFrm", "Skitsering"},
        {"Konstruktion2", "TkonstruTFrm", "Konstruktion"}, {"Web1", "TwebTFrm", "WEB"},
        {"Nav1", "TNavTF", "Navigér"},           {"Aktivkote1", "TKoteFrm", "Kote"},
        {"Aktivsymbolrotation1", "TsymbRotFrm", "Symbol rotation"},
    };
    for (const auto &o : openers) {
        SCOPED_TRACE(o.item);
        TToolWindowFrame *w = window(o.window);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(o.caption));
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QAction *item = main.menus.item(o.item);
        ASSERT_TRUE(item && item->isEnabled());
        // Hidden before the first trigger, so that the window seen afterwards was opened by the
        // item.
        EXPECT_FALSE(w->isVisible());
        item->trigger();
        EXPECT_TRUE(w->isVisible());
        // Chosen again while shown: still shown, still ticked.
        item->trigger();
        EXPECT_TRUE(w->isVisible());
        // Not each opener has to be checkable, so the tick is asked for only where the item can
        // show one.
        if (item->isCheckable()) {
            EXPECT_TRUE(item->isChecked());
        }
        // The link works the other way too: closing the window itself must clear the item's tick.
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(item->isChecked());
    }
}

TEST_F(ToolWindows, TheSizesFollowTheButtons)
{
    formWithToolWindows();
    // The expected sizes are built from the class's own button size, so they follow when that
    // changes.
    const int bw = TButtonToolWindow::buttonWidth, bh = TButtonToolWindow::buttonHeight;
    const struct {
        const char *window;
        // Button widths plus a few pixels for the rest of the window: "TtegnTFrm" is nine buttons
        // wide plus 2.
        int width;
    } sizes[] = {
        {"TtegnTFrm", 9 * bw + 2}, {"TmaalTFrm", 4 * bw + 10}, {"TUdvTFrm", 12 * bw + 12},
        {"TZoomVaTFrm", 3 * bw + 5}, {"TD3TFrm", 2 * bw + 2}, {"TNavTF", 7 * bw + 10},
        {"TkonstruTFrm", 12 * bw + 12},
    };
    for (const auto &s : sizes) {
        TToolWindowFrame *w = window(s.window);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->size(), QSize(s.width, bh + 2)) << s.window;
    }
    // "WEB": its three buttons, the first with its drop-down arrow, and 15.
    auto *web = window<TButtonToolWindow>("TwebTFrm");
    int buttons = 0;
    // Adds up the real widths because the buttons are not equally wide: the first must be wider
    // than buttonWidth.
    for (const QToolButton *b : web->buttons())
        buttons += b->width();
    EXPECT_GT(web->buttons().front()->width(), bw);
    EXPECT_EQ(web->width(), buttons + 15);
}

TEST_F(ToolWindows, TheWmsMenuListsTheServicesEachTimeItOpens)
{
    TTyxMainForm &main = formWithToolWindows();
    auto *web = window<TButtonToolWindow>("TwebTFrm");
    QMenu *menu = web->buttons().front()->menu();
    ASSERT_TRUE(menu);
    // wmsHigh is the index of the last service in use, so -1 is an empty list and 1 means two
    // services.
    wmsHigh = -1;
    emit menu->aboutToShow();
    EXPECT_TRUE(menu->actions().isEmpty());

    wmsServices[0].Navn = QStringLiteral("Ortofoto");
    wmsServices[1].Navn = QStringLiteral("Skærmkort");
    wmsHigh = 1;
    // Emitting the signal runs the code that fills the menu without a popup on the screen.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), "Skærmkort");
    // The object name ends in the service's index, here 1 for the second one.
    EXPECT_EQ(menu->actions()[1]->objectName(), "SM1");
    EXPECT_FALSE(menu->actions()[1]->isEnabled());  // no fetch of one service yet

    std::vector<int> fetched;
    setWMSUpdateOne(main, [&](int service) { fetched.push_back(service); });
    // The menu must open again after the fetch function is set, since its entries are made at that
    // moment. A size of still 2 shows that the old entries were replaced and not added to.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    // Triggered in reverse order, so that the result {1, 0} shows each entry passing its own index
    // and not its turn.
    menu->actions()[1]->trigger();
    menu->actions()[0]->trigger();
    EXPECT_EQ(fetched, std::vector<int>({1, 0}));
}

// The main part of "WMS administration" opens the WMS list window.
TEST_F(ToolWindows, WmsAdministrationOpensTheWmsList)
{
    formWithToolWindows();
    wmsServices[0].Navn = QStringLiteral("Ortofoto");
    wmsHigh = 0;
    QToolButton *wms = button("TwebTFrm", "WMS administration");
    // Both pointers are used below, so the test stops here if the button or the list window does
    // not exist.
    ASSERT_TRUE(wms && wmsListWindow());
    EXPECT_TRUE(wms->isEnabled());
    EXPECT_FALSE(wmsListWindow()->isVisible());
    wms->click();
    EXPECT_TRUE(wmsListWindow()->isVisible());
    // One row for the one service, since wmsHigh is 0. The names set above must have reached the
    // list by the time it shows.
    ASSERT_EQ(wmsListWindow()->CListBox1->count(), 1);
    EXPECT_EQ(wmsListWindow()->CListBox1->item(0)->text(), QStringLiteral("Ortofoto"));
}

TEST_F(ToolWindows, TheChooserShowsAndHidesTheTickedWindows)
{
    TTyxMainForm &main = formWithToolWindows();
    window("TtegnTFrm")->open();
    window("TNavTF")->open();
    main.keepMenuPlacements = true;
    const QPoint movedTegn(37, 41);
    // Moves "Tegn" to a place of its own, so that the last check can tell whether arranging moved
    // it back.
    window("TtegnTFrm")->placeAt(movedTegn);

    // Afbryd changes nothing.
    {
        // Each opening of the chooser has its own script, and the block ends it before the next
        // one begins.
        qeltest::ScriptedDialogs dialogs;
        // Runs while the chooser is open. The returned value is the result the dialog closes with.
        dialogs.onModal([](QDialog &dialog) {
            auto &chooser = dynamic_cast<TselMenuF &>(dialog);
            EXPECT_EQ(chooser.windowTitle(), "Menuer");
            EXPECT_EQ(chooser.CheckListBox1->count(), 11);
            EXPECT_EQ(chooser.CheckListBox1->item(1)->text(), "Tegn");
            EXPECT_EQ(chooser.CheckListBox1->item(1)->checkState(), Qt::Checked);
            EXPECT_EQ(chooser.CheckListBox1->item(10)->checkState(), Qt::Checked);
            // Row 0 is "Målefunktioner", which is not open, while rows 1 and 10 are the two
            // windows opened above.
            EXPECT_EQ(chooser.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
            EXPECT_FALSE(chooser.ArrangeBox->isChecked());
            EXPECT_TRUE(chooser.KeepBox->isChecked());
            // Changes a window and a setting before rejecting, so that the checks after the block
            // would notice if either were applied.
            chooser.CheckListBox1->item(0)->setCheckState(Qt::Checked);
            chooser.KeepBox->setChecked(false);
            return int(QDialog::Rejected);
        });
        main.popupItems.value("Menu21")->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_FALSE(window("TmaalTFrm")->isVisible());
    EXPECT_TRUE(main.keepMenuPlacements);

    // OK: "Målefunktioner" shown, "Tegn" hidden, arranged, placements loose.
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto &chooser = dynamic_cast<TselMenuF &>(dialog);
            chooser.CheckListBox1->item(0)->setCheckState(Qt::Checked);
            chooser.CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
            chooser.ArrangeBox->setChecked(true);
            chooser.KeepBox->setChecked(false);
            return int(QDialog::Accepted);
        });
        // A right click on the tool bar opens it too.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), main.ToolBar1->mapToGlobal(QPoint(5, 5)));
        // sendEvent returns only after the event is handled, so the modal chooser has been
        // answered by the next line.
        QApplication::sendEvent(main.ToolBar1, &click);
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(window("TmaalTFrm")->isVisible());
    EXPECT_TRUE(main.menus.isChecked("Mlefunktioner2"));
    EXPECT_FALSE(window("TtegnTFrm")->isVisible());
    EXPECT_FALSE(main.menus.isChecked("egn1"));
    EXPECT_TRUE(window("TNavTF")->isVisible());
    EXPECT_FALSE(main.keepMenuPlacements);
    // "Tegn" is hidden by now, yet arranging must have given it its place: it has left (37, 41).
    EXPECT_EQ(window("TtegnTFrm")->pos(), *arrangedPlace(main, "TtegnTFrm"));
}

TEST_F(ToolWindows, DrawnIconsShowTheirFigureOrLabel)
{
    for (const char *name : {"line", "circle", "zoomin", "Afs"}) {
        const QImage icon = toolIconImage(QLatin1String(name));
        EXPECT_EQ(icon.size(), QSize(32, 32));
        int inked = 0;
        // Counts the pixels that are not fully transparent. More than 20 of the 1024 means that
        // something was drawn.
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                inked += qAlpha(icon.pixel(x, y)) > 0;
        EXPECT_GT(inked, 20) << name;
    }
    // A single fallback picture for all names would pass the ink count above, so different names
    // must also give different pictures.
    EXPECT_NE(toolIconImage("line"), toolIconImage("circle"));
    EXPECT_NE(toolIconImage("Afs"), toolIconImage("Vkl"));
}

}  // namespace
