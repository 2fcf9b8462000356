/*
 * Starts the main window in a prepared project and checks what start-up leaves behind in the
 * window, its menus and the global variables. Inputs such as the start-up file, tyx.par, the
 * registry values or a global have to be in place first, because createForm() runs the start-up
 * before it returns. The results are then read from the returned form, from the same globals and
 * from the trace. A test that starts several windows in turn drops the old one with form.reset().
 * The MainWindowLayout tests call plain functions and need no window.
 */
#include "support/mainwindowfixture.h"

#include "engine/meridexbinding.h"
#include "mainwindow/mainwindowlayout.h"
#include "mainwindow/mapimage.h"
#include "params/recentfiles.h"
#include "platform/paths.h"
#include "support/scriptedprogress.h"
#include "tests/engine/ownrows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using qeltest::MainWindowTest;

// Whether the lines hold the wanted lines in this order (others between).
::testing::AssertionResult containsInOrder(const QStringList &lines, const QStringList &wanted)
{
    // The search only moves forward. With the lines A, x, B and A, B wanted, A is found at 0, the
    // search goes on from 1 and finds B at 2. With B, A wanted it fails, since no A comes after
    // index 2.
    qsizetype at = 0;
    for (const QString &line : wanted) {
        const qsizetype found = lines.indexOf(line, at);
        if (found < 0)
            return ::testing::AssertionFailure()
                   << "missing in order: \"" << line.toStdString() << "\"\ntrace:\n"
                   << lines.join('\n').toStdString();
        // One past the match, so a line that is wanted twice has to be in the trace twice.
        at = found + 1;
    }
    return ::testing::AssertionSuccess();
}

using FormCreate = MainWindowTest;

TEST_F(FormCreate, StartsUpInItsFixedOrder)
{
    createForm();
    EXPECT_TRUE(containsInOrder(
        trace(), {"170", "FormCreate", "qelplot start", "readparameters", "ReadParameters", "read_code_table",
                  "get_data", "symboler", "qelplot slut", QelPrjDir, "restoreTyxKeys", "updateChecks",
                  "pre ImageListSym", "post ImageListSym", "pre svgSymbListFile", "post svgSymbListFile", "Info"}));
    // Unlike the ordered search above, this pins one line to a fixed place, the third of the
    // trace. Only its beginning is compared, as the value behind it depends on the screen.
    const QStringList lines = trace();
    EXPECT_TRUE(lines.at(2).startsWith("Screen.PixelsPerInch = ")) << lines.at(2).toStdString();
}

TEST_F(FormCreate, LoadsMeridexFromTheProgramFolderUntilTheClose)
{
    TTyxMainForm &main = createForm();
    EXPECT_TRUE(meridexLoaded);
    EXPECT_NE(GDALCoordTransProc, nullptr);
    const QString loaded = "Meridex indlæst: " + platform::programDir() + meridexFileName;
    // Places the loading between two other steps of the start-up: after the symbols and before the
    // Tyx keys.
    EXPECT_TRUE(containsInOrder(trace(), {"symboler", loaded, "restoreTyxKeys"}));
    // The form is not reset here, so the checks below tie the unloading to close() itself and not
    // to the release of the window object.
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(meridexLoaded);
    EXPECT_EQ(GDALCoordTransProc, nullptr);
}

TEST_F(FormCreate, LoadsTheProjectAndItsStartupFile)
{
    TTyxMainForm &main = createForm();
    EXPECT_TRUE(paramsRead);
    EXPECT_EQ(systemName, "S34J");
    EXPECT_EQ(opgave, "Opgave 7");
    EXPECT_EQ(lineWidthScale, 3);
    EXPECT_TRUE(colorTabOn);
    EXPECT_GT(numKode, 0);
    EXPECT_EQ(numPkt, 3);
    EXPECT_EQ(numTxt, 1);
    EXPECT_EQ(dataFileName, pointFile());
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(main.RecentFileList2->files(), QStringList{pointFile()});
    EXPECT_EQ(main.windowTitle(), "Qel Version 6.5.3 - " + pointFile());
    // The view takes the data (widened to the map's shape by the redraw);
    // the previous and the next window take it too.
    EXPECT_LE(curView().xmin, extXMin + 1e-9);
    // Bounds and not equality, because the redraw may widen the view beyond the data in one
    // direction. The slack of 1e-9 lets rounding put an edge a hair inside.
    EXPECT_GE(curView().xmax, extXMax - 1e-9);
    EXPECT_LE(curView().ymin, extYMin + 1e-9);
    EXPECT_GE(curView().ymax, extYMax - 1e-9);
    // One edge stands for each of the two other views. They are compared with the current view as
    // it is after the redraw, so a copy taken before the widening could differ.
    EXPECT_DOUBLE_EQ(views[prevViewIdx].xmax, curView().xmax);
    EXPECT_DOUBLE_EQ(views[nextViewIdx].ymin, curView().ymin);
}

TEST_F(FormCreate, EntersTheIdleStateWithTheStatusLine)
{
    TTyxMainForm &main = createForm();
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(runningCommand.act_funktion, "Info");
    EXPECT_EQ(main.statusPanelText(0), "Info");
    EXPECT_EQ(main.statusPanelText(2), QelPrjDir);
    // The redraw after a resize hangs on this timer: the map is hidden until Timer2Timer() has
    // drawn it anew.
    EXPECT_TRUE(main.Timer2->isActive());
    EXPECT_EQ(main.Timer2->interval(), 200);
    EXPECT_TRUE(hoverAllowed);
    EXPECT_FALSE(main.isVisible());  // start-up shows it after the other windows
}

TEST_F(FormCreate, MissingStartupFileLeavesAnUnnamedDocumentWithDefaultExtents)
{
    // Set before createForm(), which does the loading. No file of this name is written, so the
    // load has nothing to open.
    loadFileName = path("findes_ikke.pkt");
    TTyxMainForm &main = createForm();
    EXPECT_EQ(dataFileName, unnamedDataFile);
    EXPECT_EQ(main.windowTitle(), "Qel Version 6.5.3 - uden_navn.pkt");
    EXPECT_EQ(numPkt, 0);
    EXPECT_DOUBLE_EQ(extYMin, 0.0);
    EXPECT_DOUBLE_EQ(extYMax, 110.0);
    // A name that could not be loaded must not enter the list; after a successful load the list
    // holds exactly that file.
    EXPECT_TRUE(main.RecentFileList2->files().isEmpty());
}

// A large start-up file shows its progress as "Å&bn..." does; stopped
// half-way, the program starts with the empty, unnamed document.
TEST_F(FormCreate, AStartupFileStoppedHalfWayLeavesAnUnnamedDocument)
{
    QStringList lines;
    for (int i = 1; i <= 30000; ++i)
        lines << putPunktLine(QString::number(i), QStringLiteral("K1.0"), 2000.0 + i, 1000.0 + i, 10.0, QString(),
                              undefReal, undefReal, undefReal, undefInt, undefInt, undefInt, undefReal);
    loadFileName = path("stor.pkt");
    writeLines(loadFileName, lines);
    qeltest::ScriptedProgress progress;
    // The stop has to be arranged before the window is made, since the whole load runs inside
    // createForm().
    progress.stopAt(0.5);
    TTyxMainForm &main = createForm();
    EXPECT_TRUE(progress.stopped());
    // An assertion, because back() on an empty list is undefined.
    ASSERT_FALSE(progress.reports().empty());
    EXPECT_EQ(progress.reports().back().title, "Åbn");
    // The total is the size of the file, so the progress is measured in bytes and not in points or
    // lines.
    EXPECT_EQ(progress.reports().back().total, QFileInfo(loadFileName).size());
    // The points read before the stop are dropped as well: 0 is expected here, not some 15000 of
    // the 30000.
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(dataFileName, unnamedDataFile);
    EXPECT_EQ(main.windowTitle(), "Qel Version 6.5.3 - uden_navn.pkt");
    EXPECT_TRUE(trace().contains("Indlæsningen er afbrudt")) << trace().join('\n').toStdString();
}

TEST_F(FormCreate, MapShowsTheBackgroundColour)
{
    TTyxMainForm &main = createForm();
    // Ends the test on a null bitmap, which has no pixel (3, 3) to read.
    ASSERT_FALSE(main.Bitmap.isNull());
    EXPECT_EQ(main.Bitmap.size(), main.Image1->size());
    EXPECT_EQ(main.Bitmap.pixelColor(3, 3), QColor::fromRgba(getColorPlain(15)));
    EXPECT_EQ(main.Image1->picture().pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(FormCreate, TheFirstMapIsDrawnAtTheSizeItIsShownIn)
{
    // Showing the window delivers the resize it got while hidden; the map
    // drawn at start-up must stay, not wait for the timer's redraw.
    TTyxMainForm &main = createForm();
    EXPECT_EQ(main.Image1->picture().size(), main.Image1->size());
    main.show();
    // Pending events have to run before the flag is read; otherwise a resize still in the queue
    // could set it after the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(main.formResized);
    EXPECT_TRUE(main.Image1->isVisible());
    EXPECT_EQ(main.Image1->picture().size(), main.Image1->size());

    // A real resize hides the map until the timer draws it anew. The test
    // ticks the timer itself: a slow machine must not tick it first.
    main.Timer2->stop();
    main.resize(main.width() + 120, main.height() + 80);
    QCoreApplication::processEvents();
    EXPECT_TRUE(main.formResized);
    EXPECT_FALSE(main.Image1->isVisible());
    // Does by hand what a tick does: it draws the map at the new size, clears the flag and shows
    // the image again.
    main.Timer2Timer();
    EXPECT_FALSE(main.formResized);
    EXPECT_TRUE(main.Image1->isVisible());
    EXPECT_EQ(main.Image1->picture().size(), main.Image1->size());
}

TEST_F(FormCreate, RegistrySwitchesOfAFreshUser)
{
    TTyxMainForm &main = createForm();
    // These six are off when the registry holds no value for them, while undo and smoothed lines,
    // checked below, are on.
    for (bool on : {runningCommand.autoAcceptOn, runningCommand.autoSnapOn, runningCommand.autoLabelOn, showSelected,
                    miniViewsOn, functionWindowOn})
        EXPECT_FALSE(on);
    EXPECT_TRUE(undoOn);
    EXPECT_TRUE(main.menus.isChecked("Undotilfra1"));
    EXPECT_TRUE(main.menus.item("Undo1")->isEnabled());
    // Smoothed lines are on until the user switches them off.
    EXPECT_TRUE(antiAliasLines);
    EXPECT_TRUE(main.menus.isChecked("Linjekantudjvning1"));
}

TEST_F(FormCreate, RegistrySwitchesAreRestoredAndChecked)
{
    platform::Registry key("Software\\qel\\tyx");
    // The blanks around the 1 are deliberate: the stored text must count as "1" even so.
    for (const char *name : {"autoAccept", "autoSnap", "autoLabel", "vis_selected", "miniViews", "AALines"})
        key.writeString(name, " 1 ");
    key.writeString("shFunktion", "ja");
    // This value is a number of levels, and none means that undo is off. The flag, the tick and
    // the Undo item must all follow it.
    key.writeString("UndoLevels", "0");
    TTyxMainForm &main = createForm();
    EXPECT_TRUE(runningCommand.autoAcceptOn && runningCommand.autoSnapOn && runningCommand.autoLabelOn &&
                showSelected && miniViewsOn && antiAliasLines);
    EXPECT_FALSE(functionWindowOn);  // only "1" switches on
    EXPECT_FALSE(undoOn);
    for (const char *item : {"Acceptrauto1", "Snapauto1", "Punktnrauto1", "Vis2", "MiniVinduer1", "Linjekantudjvning1"})
        EXPECT_TRUE(main.menus.isChecked(item)) << item;
    EXPECT_FALSE(main.menus.isChecked("Undotilfra1"));
    EXPECT_FALSE(main.menus.item("Undo1")->isEnabled());
}

TEST_F(FormCreate, SmoothedLinesAreOnOnlyWithoutAStoredChoice)
{
    // An empty text is a stored choice and gives off, just like "0" and "ja". Only the nullptr
    // row, which writes nothing, gets the default of on.
    const struct {
        const char *stored;  // nullptr: no value
        bool on;
    } cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"", false}, {"ja", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // Clears the key in each round, so that the row without a value cannot read one stored
        // earlier.
        platform::Registry::deleteKey("Software\\qel\\tyx");
        if (c.stored)
            platform::Registry("Software\\qel\\tyx").writeString("AALines", c.stored);
        // Starts from the opposite of the expected value, so createForm() has to set the switch
        // itself. For "0" it is true beforehand and must become false; a value left from the last
        // round cannot pass.
        antiAliasLines = !c.on;
        TTyxMainForm &main = createForm();
        EXPECT_EQ(antiAliasLines, c.on);
        EXPECT_EQ(main.menus.isChecked("Linjekantudjvning1"), c.on);
        form.reset();
    }
}

TEST_F(FormCreate, RunOnlySwitchesStartAtTheirDefaults)
{
    TTyxMainForm &main = createForm();
    EXPECT_TRUE(polygonEdge && useBlocks);
    EXPECT_FALSE(dimUnselected || runningCommand.grpLock || crossHairOn || runningCommand.retVinkel || snapDTM);
    EXPECT_TRUE(main.menus.isChecked("Polygonkant1"));
    EXPECT_TRUE(main.menus.isChecked("Benytblokke1"));
    EXPECT_TRUE(main.menus.isChecked("Opgave1"));
    EXPECT_FALSE(main.menus.isChecked("Fremhvvalgte1"));
    EXPECT_FALSE(main.menus.isChecked("Gruppels1"));
    // The outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(solidDims, (std::array<double, 3>{10.0, 10.0, 10.0}));
    EXPECT_DOUBLE_EQ(strokeDist, 5.0);
    EXPECT_DOUBLE_EQ(wmsExtendFactor, 1.0);
    // isHidden() and not isVisible(), because the window itself is not shown yet: isVisible()
    // would be false for every child, hidden on purpose or not.
    EXPECT_TRUE(main.Shape1->isHidden());
}

TEST_F(FormCreate, HooksOfTheLowerLayersReachTheWindow)
{
    TTyxMainForm &main = createForm();
    EXPECT_EQ(mainwin::window(), &main);
    EXPECT_EQ(mainwin::shape1(), main.Shape1);
    mainwin::wr_status("Vent...");
    EXPECT_EQ(main.statusPanelText(0), "Vent...");
    // Changes the globals directly; the hooks must report the values of the moment, not those from
    // when the window was made.
    runningCommand.drawingOpen = true;
    runningCommand.act_funktion = "Linje";
    EXPECT_TRUE(mainwin::drawingOpen());
    EXPECT_EQ(mainwin::act_funktion(), "Linje");
    gridShow = true;
    gridDist = 1000.0;
    checkGridMenu();  // the grid is larger than the view: switched off and unticked
    EXPECT_FALSE(main.menus.isChecked("Visnet1"));
    // Destroys the window, so the reference above is dangling from here on and only the hooks may
    // be used.
    form.reset();
    EXPECT_EQ(mainwin::window(), nullptr);
    mainwin::wr_status("efter lukning");  // no window: nothing happens
}

TEST_F(FormCreate, MissingTyxParGivesTheDefaults)
{
    // The fixture's file gives a pen scale of 3, so the 1 expected below can only be the default.
    // If the removal failed, the test would say nothing about a missing file.
    ASSERT_TRUE(QFile::remove(path("tyx.par")));
    TTyxMainForm &main = createForm();
    EXPECT_TRUE(paramsRead);
    EXPECT_EQ(lineWidthScale, 1);
    EXPECT_TRUE(main.menus.isChecked("LinjeBredde11"));
}

TEST_F(FormCreate, ThePenScaleOfTyxParIsKeptWithinOneToSix)
{
    // One value beyond each end: 9 comes down to 6 and 0 goes up to 1.
    for (const auto &[stored, expected] : {std::pair{9, 6}, std::pair{0, 1}}) {
        form.reset();
        lineWidthScale = stored;
        // The file is written from the globals, so the scale has to be set just before this call.
        write_tyx_par_file();
        TTyxMainForm &main = createForm();
        EXPECT_EQ(lineWidthScale, expected) << stored;
        // The last "1" is added after arg(), since "%11" would be read as place marker 11. A scale
        // of 6 gives the name "LinjeBredde61".
        EXPECT_TRUE(main.menus.isChecked(QString("LinjeBredde%1").arg(expected) + "1")) << stored;
    }
}

TEST_F(FormCreate, TheCodeBoxListsTheCodeTableAndChoosesTheActiveCode)
{
    TTyxMainForm &main = createForm();
    ASSERT_EQ(main.kodeComboList.size(), numKode);
    EXPECT_EQ(main.ComboBox2->currentIndex(), main.kodeComboList.indexOf("K1"));
    EXPECT_TRUE(main.ComboBox2->itemText(0).contains(" | "));
    const int row = int(main.kodeComboList.indexOf("200"));
    ASSERT_GE(row, 0);
    main.ComboBox2->setCurrentIndex(row);
    // Qt sends activated() only when the user chooses a row, not for setCurrentIndex(), so the
    // test sends it to run the handler.
    emit main.ComboBox2->activated(row);
    EXPECT_EQ(aktKode, "200");
    EXPECT_TRUE(main.ComboBox2->toolTip().startsWith("Objekt-kode\n\r200 - "));
}

// The row goes in code order ("101" before "200" and "K1"): the document's
// line and text of K1 keep the row of K1.
TEST_F(FormCreate, AnActiveCodeAddedToTheTableLeavesEveryObjectOnTheRowOfItsOwnCode)
{
    TTyxMainForm &main = createForm();
    // Without any points the check of the records below would have too little to look at.
    ASSERT_GT(numPkt, 0);
    aktKode = "101";
    main.updateCodeCombo();
    int row = 0;
    bool found = false;
    findKode("101", row, found);
    ASSERT_TRUE(found);
    EXPECT_LT(row, numKode);
    // The new row pushes "200" and "K1" down by one. A record that kept its old row number would
    // now point at the row above its own code.
    qeltest::expectEveryRecordOnItsOwnRow();
}

TEST_F(FormCreate, AnActiveCodeMissingFromTheCodeTableIsAddedToIt)
{
    // The code reaches the window by way of tyx.par: it is set here, written with the other
    // globals and read back during start-up.
    aktKode = "NY7";
    lineWidthScale = 3;
    write_tyx_par_file();
    TTyxMainForm &main = createForm();
    int row = 0;
    bool found = false;
    findKode("NY7", row, found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(kodeTabChanged);
    // "NY7" sorts behind "K1", so its row is the last one.
    EXPECT_EQ(main.kodeComboList.last(), "NY7");
}

TEST(MainWindowLayout, HighDpiLayoutAboveOneAndAHalfTimesNinetySixPixelsPerInch)
{
    // The limit is 1.5 * 96 = 144 and is itself still normal; 145 is the first whole value above
    // it.
    EXPECT_FALSE(isHighDpi(96.0));
    EXPECT_FALSE(isHighDpi(144.0));
    EXPECT_TRUE(isHighDpi(145.0));
}

TEST(MainWindowLayout, WindowIsFittedToTheScreen)
{
    const QRect screen(0, 0, 1600, 1000);
    EXPECT_EQ(fitWindowToScreen({100, 50, 800, 600}, screen, screen), QRect(100, 50, 800, 600));
    // A side longer than the screen is cut to the screen's length and starts at 1, while the other
    // direction stays as it was: the height 1200 becomes 1000 and the top 1, but the left edge
    // remains 100. The next case does the same with the width.
    EXPECT_EQ(fitWindowToScreen({100, 50, 800, 1200}, screen, screen), QRect(100, 1, 800, 1000));
    EXPECT_EQ(fitWindowToScreen({100, 50, 1800, 600}, screen, screen), QRect(1, 50, 1600, 600));
    // Left beyond the desktop: centred across it.
    EXPECT_EQ(fitWindowToScreen({2000, 50, 800, 600}, screen, screen), QRect(400, 50, 800, 600));
}

TEST(MainWindowLayout, GridSnapIsSwitchedOffWhenTheGridIsLargerThanTheView)
{
    struct Case {
        QString snap;
        double width;
        bool on;
    };
    // The limit is a tenth of the grid, 100 / 10 = 10. A view 8 wide is below it and switches the
    // snap off, one 12 wide keeps it. A stored "N" stays off however wide the view is.
    for (const Case &c : {Case{"J", 8.0, false}, Case{"J", 12.0, true}, Case{"N", 12.0, false}}) {
        const view_type view{0.0, 0.0, c.width, 50.0, 0.0};
        EXPECT_EQ(gridSnapAfterStartCheck(c.snap, 100.0, view), c.on) << c.snap.toStdString() << c.width;
    }
}

TEST_F(FormCreate, GridSnapOfTyxParIsCheckedAgainstTheView)
{
    gridSnap = "J";
    gridDist = 10000.0;
    lineWidthScale = 3;
    write_tyx_par_file();
    TTyxMainForm &main = createForm();  // the view is about 30 wide; a tenth of the grid is 1000
    EXPECT_EQ(gridSnap, "N");
    EXPECT_FALSE(main.menus.isChecked("Snaptilnet1"));
    EXPECT_EQ(main.toolButtons.value("SnapNetButton")->property("imageIndex").toInt(), 19);
}

TEST_F(FormCreate, KeypadDecimalKeyTypesAFullStop)
{
    // The field below is no child of the window, so the keypad rule must hold for the whole
    // application once the window exists.
    createForm();
    QLineEdit edit;
    edit.show();
    QTest::keyClick(&edit, Qt::Key_1);
    // A keyboard layout with a decimal comma sends a comma from the keypad.
    QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, Qt::KeypadModifier, ",");
    // sendEvent() delivers at once and leaves the event with the caller, which is why it may live
    // on the stack.
    QApplication::sendEvent(&edit, &comma);
    QTest::keyClick(&edit, Qt::Key_5);
    // An ordinary comma key stays a comma.
    QTest::keyClick(&edit, Qt::Key_Comma, Qt::NoModifier);
    EXPECT_EQ(edit.text(), "1.5,");
}

TEST_F(FormCreate, KeypadDeleteKeyWithNumLockOffIsNotTouched)
{
    createForm();
    QLineEdit edit("12");
    edit.show();
    // At the front, Delete removes the "1" and leaves "2". At the end it would have nothing to
    // remove, and the test could not tell whether the key arrived.
    edit.setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::KeypadModifier);
    QApplication::sendEvent(&edit, &del);
    EXPECT_EQ(edit.text(), "2");
}

class ThrowingObject : public QObject {
public:
    // Throws on whatever event it gets, so the exception starts inside Qt's delivery and not in
    // the test body.
    bool event(QEvent *) override { throw std::runtime_error("Listeindeks uden for grænser (7)"); }
};

TEST_F(FormCreate, AnExceptionInTheEventLoopGoesToTheErrorWindow)
{
    createForm();
    ThrowingObject thrower;
    // The queue takes ownership of a posted event, so it has to come from new.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // Delivers the event now, inside this call. An exception that was not caught on the way would
    // come out here and fail the test.
    QCoreApplication::sendPostedEvents(&thrower);
    const QStringList shown = errWinShownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains("Listeindeks uden for grænser (7)")) << shown.first().toStdString();
}

}  // namespace
