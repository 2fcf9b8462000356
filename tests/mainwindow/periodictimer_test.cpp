/*
 * Drives the form's Timer2Timer by hand, one call per tick, and reads the results back from
 * program-wide state such as dataFileAge, runningCommand, modalBusy and cursorLocked. A tick can
 * warn about a data file whose time stamp has moved, carry out a pending redraw, choose the map
 * cursor for the running command or finish a resize. The tests set up such a condition, tick, and
 * in places tick again to show that the work is done once. The answer to a warning window must be
 * queued before the tick that opens it.
 */
#include "support/commandmachinefixture.h"

#include "core/confirmwindows.h"
#include "core/document.h"
#include "engine/objectlists.h"
#include "support/scripteddialogs.h"

#include <QPlainTextEdit>

namespace {

class PeriodicTimer : public qeltest::CommandMachineTest {
protected:
    // Gives the point file another time stamp, as another program's save does.
    void touch(int secondsLater)
    {
        // setFileTime needs an open file, and ReadWrite opens it without emptying it, so the
        // points stay as they are.
        QFile file(pointFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Counting from the present stamp gives a new age at once, with no waiting: two calls with
        // 5 leave the file 10 seconds ahead.
        ASSERT_TRUE(file.setFileTime(QFileInfo(pointFile()).lastModified().addSecs(secondsLater),
                                     QFileDevice::FileModificationTime));
    }
    // Expects one information window about the changed file.
    static void expectChangeWarning(qeltest::ScriptedDialogs &dialogs, int &warnings)
    {
        // One call answers one window, so each expected warning needs its own. The counter is held
        // by reference and must outlive the queued answer.
        dialogs.onModal([&warnings](QDialog &dialog) {
            ++warnings;
            EXPECT_TRUE(modalBusy);  // no other tick meanwhile
            const auto *info = qobject_cast<TinfoFrm *>(&dialog);
            EXPECT_NE(info, nullptr);
            if (info) {
                EXPECT_EQ(info->Memo1->toPlainText(),
                          "Filen blev ændret af et andet program!\n"
                          "Genindlæs evt. filen, hvis aktuelle rettelser ikke ønskes gemt.");
            }
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(PeriodicTimer, AFileChangedByAnotherProgramIsNoticedOncePerChange)
{
    TTyxMainForm &main = shownForm();
    ASSERT_EQ(dataFileName, pointFile());
    main.Timer2Timer();  // unchanged: nothing (a dialog would fail the test)

    int warnings = 0;
    qeltest::ScriptedDialogs dialogs;
    expectChangeWarning(dialogs, warnings);
    touch(5);
    main.Timer2Timer();
    // The tick before has taken over the new stamp, so this one finds no difference and the count
    // stays at 1.
    main.Timer2Timer();
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(modalBusy);
    EXPECT_EQ(dataFileAge, QFileInfo(pointFile()).lastModified());
    EXPECT_GT(numPkt, 0);  // the data in memory stays

    expectChangeWarning(dialogs, warnings);
    touch(5);
    main.Timer2Timer();
    main.Timer2Timer();
    EXPECT_EQ(warnings, 2);
}

TEST_F(PeriodicTimer, ANewFileOrAMissingFileIsNotCompared)
{
    TTyxMainForm &main = shownForm();
    const QString file = pointFile();
    // The file gone: no age to compare, no warning, no failure.
    ASSERT_TRUE(QFile::rename(file, path("elsewhere.pkt")));
    main.Timer2Timer();
    main.Timer2Timer();

    // Back with another time stamp: one warning.
    ASSERT_TRUE(QFile::rename(path("elsewhere.pkt"), file));
    // A rename keeps the modification time, so without this step the returned file would still
    // match the remembered age.
    touch(7);
    int warnings = 0;
    {
        qeltest::ScriptedDialogs dialogs;
        expectChangeWarning(dialogs, warnings);
        main.Timer2Timer();
        main.Timer2Timer();
    }
    EXPECT_EQ(warnings, 1);

    // A new document is never compared, whatever lies on disk under its name.
    dataFileName = path(unnamedDataFile);
    QFile unnamed(dataFileName);
    ASSERT_TRUE(unnamed.open(QIODevice::WriteOnly));
    unnamed.close();
    main.Timer2Timer();
}

TEST_F(PeriodicTimer, NothingTicksWhileARedrawOrALoadRuns)
{
    TTyxMainForm &main = shownForm();
    touch(5);
    // The newer stamp and the pending redraw are both waiting here, and either flag alone must
    // hold back both.
    for (bool *busy : {&modalBusy, &loadBusy}) {
        *busy = true;
        runningCommand.cmdState = redrawPendingState;
        main.Timer2Timer();  // no warning, no redraw
        EXPECT_EQ(runningCommand.cmdState, redrawPendingState);
        *busy = false;
    }
    // The pending redraw comes first and ends the tick.
    const int before = redraws();
    // No answer is queued yet, so this tick must stop after the redraw and leave the file change
    // to the next one.
    main.Timer2Timer();
    EXPECT_EQ(redraws(), before + 1);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(main.statusPanelText(0), "Info");

    int warnings = 0;
    qeltest::ScriptedDialogs dialogs;
    expectChangeWarning(dialogs, warnings);
    main.Timer2Timer();
    EXPECT_EQ(warnings, 1);
}

TEST_F(PeriodicTimer, TheCursorFollowsTheStateUnlessItIsHeld)
{
    TTyxMainForm &main = shownForm();
    struct Case {
        int state, subState, newType, cursor;
    };
    const Case cases[] = {
        {dragState, dragSub::pan, 0, 1},
        {dragState, dragSub::movePrintArea, 0, 2},
        {rectangleState, rectangleSub::zoomWindow, 0, 4},
        {rectangleState, rectangleSub::selectWindow, 0, 7},
        {rectangleState, rectangleSub::box, 0, 17},
        {rectangleState, rectangleSub::viewRotation, 0, 2},
        {idleState, noSubState, 0, 3},
        {placeTextState, placeTextSub::place, 0, 11},
        {measureState, measureSub::selectInPolygon, 0, 9},
        {selectObjectState, noSubState, 0, 6},
        {polygonOperationsState, noSubState, 0, 6},
        {drawState, noSubState, 9, 18},
        {drawState, noSubState, 8, 19},
        {drawState, noSubState, 3, 14},
        {drawState, noSubState, 4, 16},
        {drawState, noSubState, 5, 12},
        {drawState, noSubState, 6, 15},
        {drawState, noSubState, 7, 13},
        {zoomOutState, noSubState, 0, 5},
        {deleteObjectState, noSubState, 0, 2},
    };
    // Each row starts with the cursor the row before left behind, so neighbours with different
    // cursors prove a change. The two rows with 6 stand together, and the second shows only that 6
    // is kept.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.subState << " kind " << c.newType);
        runningCommand.cmdState = c.state;
        runningCommand.cmdSubState = c.subState;
        runningCommand.new_type = c.newType;
        main.Timer2Timer();
        EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(c.cursor)));
    }
    // A drawing kind without a cursor of its own keeps the one there is.
    runningCommand.cmdState = drawState;
    runningCommand.new_type = 11;
    main.Timer2Timer();
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(13)));
    // While the hover label holds the cursor, the tick leaves it.
    cursorLocked = true;
    // Idle gives cursor 3 in the table above, so staying at 13 shows that the lock wins.
    runningCommand.cmdState = idleState;
    main.Timer2Timer();
    EXPECT_TRUE(sameCursor(map().cursor(), mapCursor(13)));
}

TEST_F(PeriodicTimer, AfterAResizeTheMapComesBackWithTheBandOnTheLastPoint)
{
    TTyxMainForm &main = shownForm();
    main.resize(800, 600);
    EXPECT_TRUE(main.formResized);
    // An anchor left from before could match by chance; this value makes the check below depend on
    // the tick.
    band().anchorPx = QPoint(-1, -1);
    main.Timer2Timer();
    EXPECT_FALSE(main.formResized);
    EXPECT_TRUE(map().isVisible());
    EXPECT_EQ(main.Bitmap.size(), map().size());
    int px = 0, py = 0;
    // The expected pixel is computed after the tick, with the view that the resize has left.
    worldToScreen(pktLast->xp, pktLast->yp, px, py);
    EXPECT_EQ(band().anchorPx, QPoint(px, py));
    EXPECT_EQ(mainWidth, main.width());
    EXPECT_EQ(mainHeight, main.height());
}

}  // namespace
