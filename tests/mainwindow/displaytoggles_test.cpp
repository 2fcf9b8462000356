/*
 * Works the display and snap switches of the main window as a user would, through menu items, tool
 * buttons and the grid and label pop-ups, and checks the global settings behind them. Every test
 * but the restart one begins with shownForm(), which draws the map; redraws() then counts full
 * redraws in the trace, and a test compares it with a count taken just before the trigger. The
 * settings are globals shared by the steps of a test, so the order of the cases matters. The
 * restart test builds the form twice to see which settings come back.
 */
#include "support/commandmachinefixture.h"

#include "core/confirmwindows.h"
#include "windows/pkttextform.h"
#include "engine/blocknumbers.h"
#include "engine/viewwindows.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

class DisplayToggles : public qeltest::CommandMachineTest {
protected:
    // A switch as the user sees it: a flag or a "J"/"N" text.
    struct Switch {
        const char *item;
        // One of flag and yesNo is set in each row and the other is null. isOn() looks at flag
        // first and reads yesNo without a further test, so a row with neither would crash.
        bool *flag;
        QString *yesNo;
        // True if the setting shows on the map, so that each flip must add one full redraw to the
        // trace.
        bool redraws;
    };
    // Only "J" counts as on; any other text reads as off.
    static bool isOn(const Switch &s) { return s.flag ? *s.flag : *s.yesNo == "J"; }

    QMenu *gridPopup() const { return form->toolButtons.value("NetButton")->menu(); }
};

TEST_F(DisplayToggles, EachSwitchFlipsItsSettingTicksItsItemAndRedrawsWhenItShows)
{
    TTyxMainForm &main = shownForm();
    // The view is wide enough for the grid, and lines are shown, so that no
    // warning comes.
    showLines = "J";
    // The rows hold addresses, not values, so isOn() reads the setting afresh after each trigger.
    const Switch switches[] = {
        {"Punktmarkering1", &showPointMarks, nullptr, true}, {"Fladeudfyldning1", nullptr, &fillAreas, true},
        {"Linjerflader1", nullptr, &showLines, true},       {"Linjetyper1", &showLineTypes, nullptr, true},
        {"Linjebredder1", &showLineWidths, nullptr, true},  {"Linjekantudjvning1", &antiAliasLines, nullptr, true},
        {"Spline2", nullptr, &showSplines, true},           {"Symboler1", &showSymbols, nullptr, true},
        {"Tekster1", &showTexts, nullptr, true},            {"Billeder1", &showPictures, nullptr, true},
        {"Farver1", nullptr, &colorsOn, true},              {"Visafhafskala1", &scaleCheck, nullptr, true},
        {"Fremhvvalgte1", &dimUnselected, nullptr, true},
        {"Punktnrauto1", &runningCommand.autoLabelOn, nullptr, false},
        {"Visnet1", &gridShow, nullptr, true},              {"Netlinjer1", &gridAsLines, nullptr, true},
        {"Tal1", &gridValues, nullptr, true},               {"Polygonkant1", &polygonEdge, nullptr, true},
        {"Snappunkt1", &snapPkts, nullptr, false},          {"Snaplinje1", &snapLines, nullptr, false},
        {"Snapvedflyt1", &snapOnMove, nullptr, false},      {"SnapZ1", &snapZ, nullptr, false},
        {"SnapDTM1", &snapDTM, nullptr, false},             {"Retvinkels1", &runningCommand.retVinkel, nullptr, false},
        {"Gruppels1", &runningCommand.grpLock, nullptr, false},
        {"Acceptrauto1", &runningCommand.autoAcceptOn, nullptr, false},
        {"Snapauto1", &runningCommand.autoSnapOn, nullptr, false},
        {"Benytblokke1", &useBlocks, nullptr, true},
        {"Fremhv1", &textFrames, nullptr, true},
    };
    for (const Switch &s : switches) {
        SCOPED_TRACE(s.item);
        // Flipping a switch must leave the running command alone, so the state is compared with
        // this one after each flip.
        const int command = runningCommand.cmdState;
        // Lines back on before the fills are turned on again.
        showLines = "J";
        // Two flips take a setting away from its start value and back, whichever that was, so the
        // next row finds it as it was.
        for (int flip = 0; flip < 2; ++flip) {
            const bool before = isOn(s);
            const int redrawsBefore = redraws();
            main.menus.item(s.item)->trigger();
            EXPECT_EQ(isOn(s), !before);
            EXPECT_EQ(main.menus.isChecked(s.item), !before);
            // One redraw for a switch that shows on the map, none for the others, such as the snap
            // switches.
            EXPECT_EQ(redraws(), redrawsBefore + (s.redraws ? 1 : 0));
            EXPECT_EQ(runningCommand.cmdState, command);
            // This row puts "J" back after each flip, so both of its flips go from "J" to "N".
            if (s.item == QLatin1String("Linjerflader1"))
                showLines = "J";
        }
    }
}

TEST_F(DisplayToggles, FillsTurnedOnWithoutLinesAskForLinesAndTurnOnAnyway)
{
    TTyxMainForm &main = shownForm();
    fillAreas = "N";
    showLines = "N";
    QStringList shown;
    {
        // The block ends the life of the script, so it answers for the first trigger only.
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&](QDialog &dialog) {
            // The cast is unchecked and relies on the trigger opening a TinfoFrm. The text is
            // copied out here, while the window still exists.
            shown = static_cast<TinfoFrm &>(dialog).Memo1->toPlainText().split('\n');
            return int(QDialog::Accepted);
        });
        main.menus.item("Fladeudfyldning1")->trigger();
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(shown, QStringList({"Slå også linier til for at vise flader"}));
    EXPECT_EQ(fillAreas, "J");
    // Turning them off says nothing (no dialog is expected).
    main.menus.item("Fladeudfyldning1")->trigger();
    EXPECT_EQ(fillAreas, "N");
}

TEST_F(DisplayToggles, GridSnapOnAViewNarrowerThanATenthOfTheGridWarnsAndTurnsOn)
{
    TTyxMainForm &main = shownForm();
    main.menus.item("N10001")->trigger();
    EXPECT_EQ(gridDist, 1000.0);
    EXPECT_TRUE(main.menus.isChecked("N10001"));
    view_type &v = curView();
    // The view is held by reference, so these lines change the live one. It becomes 50 wide, and a
    // tenth of the grid distance of 1000 is 100, which brings the warning.
    v.xmin = 0;
    v.xmax = 50;
    main.menus.item("Snaptilnet1")->trigger();
    EXPECT_EQ(gridSnap, "J");
    EXPECT_EQ(errWinShownMessages(), QStringList({"Net-størrelse er større end kort-størrelse."}));
    EXPECT_TRUE(main.toolButtons.value("SnapNetButton")->isChecked());
    // Off: no warning.
    resetErrorWindow();
    main.menus.item("Snaptilnet1")->trigger();
    EXPECT_EQ(gridSnap, "N");
    // The view is still 50 wide here, so the warning belongs to turning the snap on.
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(DisplayToggles, ASwitchButtonActsByItsImage)
{
    TTyxMainForm &main = shownForm();
    struct Case {
        const char *button, *item;
        bool *flag;
    };
    for (const Case &c : {Case{"SnapPunktButton", "Snappunkt1", &snapPkts}, Case{"SnapLinjeButton", "Snaplinje1", &snapLines},
                          Case{"GruppeLasButton", "Gruppels1", &runningCommand.grpLock}}) {
        SCOPED_TRACE(c.button);
        QToolButton *button = main.toolButtons.value(c.button);
        // A click on a disabled button does nothing, so the checks below would then fail for
        // another reason.
        ASSERT_TRUE(button->isEnabled());
        *c.flag = true;
        // The flag was written directly, so updateChecks() has to carry it to the button's image
        // before the click, which goes by that image.
        main.updateChecks();
        // Image 18 goes with on and 19 with off.
        EXPECT_EQ(button->property("imageIndex").toInt(), 18);
        button->click();
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(button->property("imageIndex").toInt(), 19);
        EXPECT_FALSE(button->isChecked());
        EXPECT_FALSE(main.menus.isChecked(c.item));
        button->click();
        EXPECT_TRUE(*c.flag);
        EXPECT_EQ(button->property("imageIndex").toInt(), 18);
        EXPECT_TRUE(main.menus.isChecked(c.item));
    }
    // The grid button's "Snap net" goes by its image as well.
    QToolButton *snapNet = main.toolButtons.value("SnapNetButton");
    gridSnap = "N";
    main.updateChecks();
    snapNet->click();
    EXPECT_EQ(gridSnap, "J");
    EXPECT_EQ(snapNet->property("imageIndex").toInt(), 18);
}

TEST_F(DisplayToggles, TheRadioFamiliesTakeTheTagOfTheItem)
{
    TTyxMainForm &main = shownForm();
    main.menus.item("Punktstrrelse51")->trigger();
    EXPECT_EQ(pointSize, 5);
    main.menus.item("LinjeBredde61")->trigger();
    EXPECT_EQ(lineWidthScale, 6);
    EXPECT_TRUE(main.menus.isChecked("LinjeBredde61"));
    // Picking width 6 must not leave the item of another width ticked.
    EXPECT_FALSE(main.menus.isChecked("LinjeBredde31"));

    // The grid menu of the tool bar sets the distance and ticks both menus.
    const int before = redraws();
    // findChild looks an action up by object name, so these names must match the ones the pop-up
    // gives its actions.
    gridPopup()->findChild<QAction *>("NetPop2")->trigger();
    EXPECT_DOUBLE_EQ(gridDist, 0.1);
    EXPECT_TRUE(main.menus.isChecked("N011"));
    EXPECT_TRUE(gridPopup()->findChild<QAction *>("NetPop2")->isChecked());
    EXPECT_EQ(redraws(), before + 1);
    // Its "&Vis net" is the menu's.
    const bool shown = gridShow;
    // The result is compared with the value before, so the check holds whether the grid was shown
    // or not at the start.
    gridPopup()->findChild<QAction *>("Visnet2")->trigger();
    EXPECT_EQ(gridShow, !shown);
    EXPECT_EQ(main.menus.isChecked("Visnet1"), gridShow);
    EXPECT_EQ(gridPopup()->findChild<QAction *>("Visnet2")->isChecked(), gridShow);
}

TEST_F(DisplayToggles, TheFillModesSetBrushAndTransparency)
{
    TTyxMainForm &main = shownForm();
    struct Case {
        const char *item;
        int mode;
        Qt::BrushStyle brush;
        // Zero for the patterns and for no fill; 20, 60, 75 and 90 for the four transparent fills.
        int alpha;
    };
    // In this order: the transparent fills keep the brush of the mode before.
    const Case cases[] = {
        {"Solid1", 1, Qt::SolidPattern, 0},          {"Kryds1", 3, Qt::CrossPattern, 0},
        {"N100Gennemsigtig1", 5, Qt::CrossPattern, 20}, {"N75Gennemsigtig1", 6, Qt::CrossPattern, 60},
        {"Diagonalkryds1", 2, Qt::DiagCrossPattern, 0}, {"N50Gennemsigtig1", 7, Qt::DiagCrossPattern, 75},
        {"N25Gennemsigtig1", 8, Qt::DiagCrossPattern, 90}, {"Diagonal1", 4, Qt::BDiagPattern, 0},
        {"Ingenudfyldning1", 9, Qt::NoBrush, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        main.menus.item(c.item)->trigger();
        EXPECT_EQ(fillMode, c.mode);
        // Kryds1 sets CrossPattern, which the two transparent items after it must still show;
        // Diagonalkryds1 then sets DiagCrossPattern for the two after that.
        EXPECT_EQ(fillBrushStyle, c.brush);
        EXPECT_EQ(fillAlpha, c.alpha);
        EXPECT_TRUE(main.menus.isChecked(c.item));
    }
}

TEST_F(DisplayToggles, TheLabelMenuOfTheToolBarSetsTheLabelType)
{
    TTyxMainForm &main = shownForm();
    QToolButton *button = main.toolButtons.value("PunktteksterButton");
    const QList<QAction *> items = button->menu()->actions();
    // Stops the test here if the menu has another length, since the loop below indexes both the
    // items and the six letters.
    ASSERT_EQ(items.size(), 6);
    const char *const letters[] = {"P", "K", "L", "Z", "O", "I"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const int before = redraws();
        items.at(i)->trigger();
        EXPECT_EQ(labelType, letters[i]);
        // The button takes over the text of the picked item, so the tool bar tells which label
        // type is in force.
        EXPECT_EQ(button->text(), items.at(i)->text());
        EXPECT_TRUE(items.at(i)->isChecked());
        EXPECT_EQ(redraws(), before + 1);
    }
}

TEST_F(DisplayToggles, BenytBlokkeOnRebuildsTheBlocksAtTheNextRedraw)
{
    TTyxMainForm &main = shownForm();
    // Counts the trace lines equal to this text, one for each start of a rebuild.
    auto rebuilds = [this] { return trace().count(QStringLiteral("cr_blokke start")); };
    main.menus.item("Benytblokke1")->trigger();
    EXPECT_FALSE(useBlocks);
    // Taken after the blocks were switched off, since that trigger redraws the map too and must
    // not enter the count.
    const qsizetype before = rebuilds();
    main.menus.item("Benytblokke1")->trigger();
    EXPECT_TRUE(useBlocks);
    // The redraw after the switch has rebuilt them.
    EXPECT_EQ(rebuilds(), before + 1);
}

TEST_F(DisplayToggles, TyxParSwitchesSurviveARestartAndRunOnlyOnesDoNot)
{
    // Declared outside the block because the start value is needed after the first form is gone.
    bool lineTypes = false;
    {
        // createForm() is enough here, as this test counts no redraws.
        TTyxMainForm &main = createForm();
        lineTypes = showLineTypes;
        // These three must start off: one trigger then turns each on, and the second form can tell
        // a kept setting from a forgotten one.
        ASSERT_FALSE(textFrames);
        ASSERT_FALSE(runningCommand.retVinkel);
        ASSERT_FALSE(runningCommand.autoSnapOn);
        main.menus.item("Linjetyper1")->trigger();     // tyx.par 37
        main.menus.item("Punktstrrelse61")->trigger(); // tyx.par 35
        main.menus.item("Fremhv1")->trigger();         // this run only
        main.menus.item("Retvinkels1")->trigger();     // this run only
        main.menus.item("Snapauto1")->trigger();       // the registry
        ASSERT_TRUE(textFrames);
        // Closing stores the settings, and the reset destroys the window, so the second
        // createForm() starts from what was stored. The reference main is dead after the reset,
        // which is why it lives in this block.
        main.close();
        form.reset();
    }
    TTyxMainForm &again = createForm();
    EXPECT_EQ(showLineTypes, !lineTypes);
    EXPECT_EQ(again.menus.isChecked("Linjetyper1"), !lineTypes);
    EXPECT_EQ(pointSize, 6);
    EXPECT_TRUE(again.menus.isChecked("Punktstrrelse61"));
    EXPECT_FALSE(textFrames);
    EXPECT_FALSE(again.menus.isChecked("Fremhv1"));
    EXPECT_FALSE(runningCommand.retVinkel);
    EXPECT_FALSE(again.menus.isChecked("Retvinkels1"));
    // This one comes back although it sits in runningCommand beside retVinkel, because it is kept
    // in the registry.
    EXPECT_TRUE(runningCommand.autoSnapOn);
    EXPECT_TRUE(again.menus.isChecked("Snapauto1"));
}

TEST_F(DisplayToggles, PunktTeksterSetsTheLabelsAndRedraws)
{
    TTyxMainForm &main = shownForm();
    // Starts from a type other than the "K" picked below, so that the change can be seen.
    labelType = QStringLiteral("I");
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto &window = static_cast<TPkttextF &>(dialog);
        window.Tekst[1]->setChecked(true);  // "Punkt&kode"
        window.OKButton->click();
        // The window's own result is handed back, so the OK button's handler decides whether the
        // choice counts.
        return window.result();
    });
    const int before = redraws();
    main.menus.item("PunktTekster1")->trigger();
    EXPECT_EQ(labelType, QStringLiteral("K"));
    EXPECT_EQ(redraws(), before + 1);
    EXPECT_TRUE(dialogs.allAnswered());

    // Cancelled: nothing changes and nothing is drawn.
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    main.menus.item("PunktTekster1")->trigger();
    EXPECT_EQ(labelType, QStringLiteral("K"));
    // The count before was taken ahead of the accepted round, whose single redraw is the one seen
    // here.
    EXPECT_EQ(redraws(), before + 1);
}

}  // namespace
