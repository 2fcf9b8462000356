#include "engine/undo.h"

#include "core/mainwindowhooks.h"
#include "engine/longwork.h"
#include "engine/recordpool.h"
#include "support/documentfixture.h"
#include "support/memorylimit.h"
#include "support/residentmemory.h"
#include "support/waits.h"
#include "platform/application.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <new>

namespace {

class Undo : public qeltest::DocumentTest {
protected:
    // An undo whose question is answered yes or no; the name of the command
    // it asks about goes to *asked.
    static void undo(bool yes = true, QString *asked = nullptr)
    {
        int questions = 0;
        undoNewest([&](const QString &funktion) {
            ++questions;
            if (asked != nullptr)
                *asked = funktion;
            return yes;
        });
        EXPECT_EQ(questions, 1);
    }
    // An undo that asks nothing.
    static Outcome undoUnasked()
    {
        return undoNewest([](const QString &) {
            ADD_FAILURE() << "asked";
            return true;
        });
    }
    // Undo that must be refused before any question.
    static void undoRefused()
    {
        const Outcome done = undoUnasked();
        EXPECT_TRUE(done.isRefused());
        EXPECT_EQ(done.why(), QStringLiteral("Der kan ikke fortrydes"));
    }
};

TEST_F(Undo, SixCommandsThenFiveUndosWalkBackAndDropTheOldest)
{
    for (int i = 1; i <= 6; ++i) {
        copyUndoData(QStringLiteral("Kommando %1").arg(i));
        addPoint(QString::number(i), "K1.0");
    }
    EXPECT_EQ(undoLevel, 5);
    for (int expectedLast = 5; expectedLast >= 1; --expectedLast) {
        SCOPED_TRACE(expectedLast);
        QString asked;
        undo(true, &asked);
        EXPECT_EQ(asked, QStringLiteral("Kommando %1").arg(expectedLast + 1));
        EXPECT_EQ(numPkt, expectedLast);
        EXPECT_EQ(pktLast->pktnr, QString::number(expectedLast));
        expectLinked();
    }
    EXPECT_EQ(undoLevel, 0);
    undoRefused();
    EXPECT_EQ(numPkt, 1) << "the state before the first command was dropped";
}

TEST_F(Undo, AStepThatChangedNothingLeavesTheLevelsAsTheyWere)
{
    for (int i = 1; i <= 5; ++i) {
        copyUndoData(QStringLiteral("Kommando %1").arg(i));
        addPoint(QString::number(i), "K1.0");
    }
    ASSERT_EQ(undoLevel, 5);
    dataChanged = false;
    EXPECT_TRUE(beginUndoStep(QStringLiteral("Afbrudt")));
    EXPECT_TRUE(undoStepOpen());
    EXPECT_EQ(undoLevel, 6) << "an open step is one level more, also beyond five";
    dropUndoStep();
    EXPECT_FALSE(undoStepOpen());
    EXPECT_EQ(undoLevel, 5);
    EXPECT_FALSE(dataChanged);
    dropUndoStep();  // none open: nothing
    EXPECT_EQ(undoLevel, 5);

    // The oldest level is still there: five undos walk back to one point.
    for (int expectedLast = 5; expectedLast >= 1; --expectedLast) {
        QString asked;
        undo(true, &asked);
        EXPECT_EQ(asked, QStringLiteral("Kommando %1").arg(expectedLast));
    }
    EXPECT_EQ(numPkt, 0);
}

TEST_F(Undo, AKeptStepIsTheNewestLevelAndTheDocumentChanged)
{
    for (int i = 1; i <= 5; ++i) {
        copyUndoData(QStringLiteral("Kommando %1").arg(i));
        addPoint(QString::number(i), "K1.0");
    }
    dataChanged = false;
    EXPECT_TRUE(beginUndoStep(QStringLiteral("Flyt")));
    pktLast->xp = 7.0;
    keepUndoStep();
    EXPECT_FALSE(undoStepOpen());
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(undoLevel, 5) << "a sixth level drops the oldest";
    QString asked;
    undo(true, &asked);
    EXPECT_EQ(asked, "Flyt");
    EXPECT_EQ(pktLast->xp, 0.0);
    EXPECT_EQ(numPkt, 5);

    // An undo while a step is open takes the step's snapshot as a level.
    EXPECT_TRUE(beginUndoStep(QStringLiteral("Roter")));
    undo(true, &asked);
    EXPECT_EQ(asked, "Roter");
    EXPECT_FALSE(undoStepOpen());
    EXPECT_EQ(undoLevel, 4);

    // While undo is off a step takes nothing, but a change still counts.
    undoOn = false;
    dataChanged = false;
    EXPECT_TRUE(beginUndoStep(QStringLiteral("Slukket")));
    EXPECT_FALSE(undoStepOpen());
    keepUndoStep();
    EXPECT_EQ(undoLevel, 4);
    EXPECT_TRUE(dataChanged);
}

TEST_F(Undo, RestoreBringsBackTheSnapshotExactly)
{
    addInfoLine(2, "info of the point");
    punkttype *p = addPoint("1", "K1.0", 10.0, 20.0);
    addInfoLine(2, "info of the text");
    addText("T1", "hello");
    punkttype *deletedBefore = addPoint("2", "K1.0");
    deletePkt(deletedBefore, true);
    addPoint("3", "K1.0");
    p->selected = true;
    numSel = 1;
    copyUndoData("Flyt");

    // The command: moves, deletes, adds texts and info lines.
    p->xp = 99.0;
    deletePkt(pktLast, true);
    addInfoLine(3, "more");
    addText("T2", "new");
    dataChanged = false;

    undo();
    ASSERT_EQ(numPkt, 2);
    EXPECT_EQ(numbersForward(), QStringList({"1", "2", "3"}));
    EXPECT_DOUBLE_EQ(pktFirst->xp, 10.0);
    EXPECT_FALSE(pktFirst->selected) << "copies are not selected";
    EXPECT_EQ(numSel, 0);
    EXPECT_NE(pktFirst->next->slettet, 0) << "deleted before the snapshot: still deleted";
    EXPECT_EQ(pktLast->slettet, 0) << "deleted after the snapshot: back";
    EXPECT_TRUE(pktLast->vis);
    EXPECT_EQ(deleteLevel, 1);
    EXPECT_EQ(numTxt, 1);
    EXPECT_EQ(numInfo, 2);
    EXPECT_TRUE(dataChanged) << "the restored document differs from the file";
    expectLinked();

    ASSERT_NE(pktFirst->info, nullptr);
    EXPECT_TRUE(inInfoList(pktFirst->info));
    EXPECT_EQ(pktFirst->info->info, "2 info of the point");
    ASSERT_NE(txtFirst->info, nullptr);
    EXPECT_TRUE(inInfoList(txtFirst->info));
    EXPECT_EQ(txtFirst->info->info, "2 info of the text");
    for (const infotype *i = infoFirst; i != nullptr; i = i->next)
        EXPECT_EQ(i->undoP, nullptr);

    // The delete level fits the restored objects: undelete brings back what
    // was deleted before the snapshot.
    undoDelete();
    EXPECT_EQ(numPkt, 3);
}

TEST_F(Undo, SnapshotWithoutTextsRemovesTextsAddedLater)
{
    addPoint("1", "K1.0");
    copyUndoData("Tekst");
    addText("T1", "a");
    addText("T1", "b");
    undo();
    EXPECT_EQ(txtFirst, nullptr);
    EXPECT_EQ(txtLast, nullptr);
    EXPECT_EQ(numTxt, 0);
    addText("T1", "c");
    EXPECT_EQ(txtFirst, txtLast);
}

TEST_F(Undo, RestoreLeavesNoPointerIntoTheFreedLists)
{
    punkttype *outside = nullptr;
    const int id = addListCursorReset([&outside] { outside = nullptr; });
    addInfoLine(2, "a");
    addObject("K1", {"a", "b", "c"});
    addText("T1", "x");
    copyUndoData("Linje");
    addObject("K2", {"d", "e"});
    addInfoLine(2, "b");
    addText("T1", "y");
    outside = pktLast;
    pktCur = pktLast;
    txtCur = txtLast;
    insAfter = pktLast;
    curObjNr = 2;
    bool closed = false;
    getSelectObject(pktLast, closed);
    ASSERT_NE(workHit, nullptr);

    undo();
    removeListCursorReset(id);
    EXPECT_EQ(outside, nullptr);
    EXPECT_EQ(pktCur, nullptr);
    EXPECT_EQ(txtCur, nullptr);
    EXPECT_EQ(pktNew, nullptr);
    EXPECT_EQ(txtNew, nullptr);
    EXPECT_EQ(workFirst, nullptr);
    EXPECT_EQ(workHit, nullptr);
    EXPECT_EQ(workFirstCopy.next, nullptr);
    EXPECT_EQ(workLastCopy.info, nullptr);
    EXPECT_TRUE(insAfter == nullptr || inPointList(insAfter));
    EXPECT_TRUE(inInfoList(infoBlock));
    EXPECT_TRUE(inInfoList(infoNew));
    EXPECT_FALSE(infoOpen);

    // The lists go on as if nothing happened.
    punkttype *p = addPoint("z", "K1.0");
    EXPECT_EQ(p->info, infoFirst);
    EXPECT_EQ(numbersForward(), QStringList({"a", "b", "c", "z"}));
    expectLinked();
}

TEST_F(Undo, SnapshotsOfAnotherDocumentAreNeverRestored)
{
    struct Case {
        const char *what;
        bool callsResetUndo;
        bool undoOffMeanwhile;
    };
    const Case cases[] = {
        {"load with resetUndo", true, false},
        {"load without resetUndo", false, false},
        {"undo switched off during the load", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::resetBaseLayer();
        addPoint("old", "K1.0");
        copyUndoData("Slet");
        copyUndoData("Flyt");

        if (c.undoOffMeanwhile)
            undoOn = false;
        clearDocumentLists();  // what the loader and new data do
        if (c.callsResetUndo)
            resetUndo();
        undoOn = true;
        addPoint("new", "K1.0");

        undoRefused();
        EXPECT_EQ(undoLevel, 0);
        EXPECT_EQ(numbersForward(), QStringList({"new"}));
    }
}

TEST_F(Undo, AppendingKeepsTheSnapshots)
{
    addPoint("1", "K1.0");
    copyUndoData("Indlæs data");
    addPoint("2", "K1.0");  // points added to the same document
    undo();
    EXPECT_EQ(numbersForward(), QStringList({"1"}));
}

TEST_F(Undo, RefusalsLeaveEverythingAsItWas)
{
    addPoint("1", "K1.0");
    copyUndoData("Linje");
    addPoint("2", "K1.0");

    undo(false);
    EXPECT_EQ(numPkt, 2);
    EXPECT_EQ(undoLevel, 1);

    MainWindowHooks hooks;
    hooks.drawingOpen = [] { return true; };
    setMainWindowHooks(hooks);
    undoRefused();
    resetMainWindowHooks();
    EXPECT_EQ(undoLevel, 1);

    undoOn = false;
    copyUndoData("Mere");
    EXPECT_EQ(undoLevel, 1) << "no snapshot while undo is off";
    EXPECT_FALSE(undoUnasked().isRefused()) << "says nothing, does nothing";
    EXPECT_EQ(numPkt, 2);
    undoOn = true;
    undo();
    EXPECT_EQ(numPkt, 1) << "the snapshot taken before switching off is kept";
}

TEST_F(Undo, RestoreRedrawsAndReturnsToTheIdleState)
{
    QStringList calls;
    setUndoHooks(UndoHooks{[&calls] { calls << "redraw"; }, [&calls] { calls << "info"; }, {}});
    copyUndoData("Punkt");
    addPoint("1", "K1.0");
    undo();
    EXPECT_EQ(calls, QStringList({"redraw", "info"}));
}

TEST_F(Undo, UndeleteCommand)
{
    EXPECT_EQ(undeleteCommand().why(), QStringLiteral("Der kan ikke gendannes flere punkter !"));

    int redraws = 0;
    setUndoHooks(UndoHooks{[&redraws] { ++redraws; }, {}, {}});
    punkttype *p = addPoint("1", "K1.0");
    deletePkt(p, true);
    EXPECT_FALSE(undeleteCommand().isRefused());
    EXPECT_EQ(p->slettet, 0);
    EXPECT_EQ(redraws, 1);
}

TEST_F(Undo, SwitchFromTheRegistry)
{
    struct Case {
        const char *stored;
        bool on;
    };
    const Case cases[] = {{"0", false}, {"1", true}, {"5", true}, {"abc", true}, {nullptr, true}};
    platform::Registry key(QStringLiteral("Software\\qel\\tyx"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        if (c.stored != nullptr)
            key.writeString("UndoLevels", c.stored);
        else
            key.deleteValue("UndoLevels");
        undoOn = true;
        readUndoSetting();
        EXPECT_EQ(undoOn, c.on);
    }
    undoOn = false;
    writeUndoSetting();
    undoOn = true;
    readUndoSetting();
    EXPECT_FALSE(undoOn);
    key.deleteValue("UndoLevels");
}

// After a new document the event loop copies it ahead for the first
// snapshot, a slice at a time, only while the program is idle, undo is on
// and no level is held.
TEST_F(Undo, TheFirstSnapshotIsPreparedWhileTheProgramIsIdle)
{
    auto runEventLoop = [] {
        QEventLoop loop;
        QTimer::singleShot(400, &loop, &QEventLoop::quit);
        loop.exec();
    };
    for (int i = 0; i < 30000; ++i)  // several slices
        addPoint(QString::number(i), "K1.0");
    bool idle = false;
    setUndoIdleCheck([&idle] { return idle; });
    resetUndo();
    runEventLoop();
    EXPECT_TRUE(prepareUndo()) << "nothing was copied while the program was busy";

    idle = true;
    resetUndo();
    runEventLoop();
    EXPECT_FALSE(prepareUndo()) << "the whole document was copied";
    copyUndoData(QStringLiteral("Flyt"));
    pktFirst->xp = 5.0;
    undo();
    EXPECT_EQ(pktFirst->xp, 0.0);
    EXPECT_EQ(numPkt, 30000);

    copyUndoData(QStringLiteral("Flyt"));
    EXPECT_FALSE(prepareUndo()) << "a level is held";
    resetUndo();
    undoOn = false;
    EXPECT_FALSE(prepareUndo()) << "undo is off";
}

// Once the first snapshot is prepared, the idle program lays out room for
// what the next command can use: with nothing selected none for new points;
// with everything selected room for a point per selected object (a copy of
// everything), so that the command finds its memory in place; once the
// selection is given up again, the room goes back.
TEST_F(Undo, RoomForALargeCommandFollowsTheSelection)
{
    if (!qeltest::systemLaysOutMemoryAhead())
        GTEST_SKIP() << "the system lays out no memory on request";
    // Room of more than 32 MB: a block that large comes straight from the
    // system, fresh unless laid out.
    for (int i = 0; i < 220000; ++i)
        addPoint(QString::number(i), "K1.0");
    const std::size_t roomBytes = std::size_t(numPkt) * sizeof(punkttype);
    setUndoIdleCheck([] { return true; });
    auto waitForThePreparation = [] {
        QElapsedTimer waited;
        waited.start();
        while (idlePreparationDue() && waited.elapsed() < qeltest::generousMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_FALSE(idlePreparationDue());
    };
    // The look four times a second whether the room wanted changed, and the
    // slices it starts.
    auto waitForALookAgain = [&] {
        QEventLoop loop;
        QTimer::singleShot(600, &loop, &QEventLoop::quit);
        loop.exec();
        waitForThePreparation();
    };
    resetUndo();
    waitForThePreparation();
    EXPECT_FALSE(prepareUndo()) << "the snapshot came first";
    EXPECT_FALSE(prepareIdleSlice()) << "nothing selected: no room for new points";
    RecordBlock room = allocateRecordBlock(roomBytes);
    EXPECT_LT(qeltest::residentShare(room.memory, room.bytes), 0.5) << "fresh memory, not laid out";
    freeRecordBlock(room);
    releaseSpareRecordBlocks();

    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->selected = true;
    numSel = numPkt;
    waitForALookAgain();
    room = allocateRecordBlock(roomBytes);
    EXPECT_EQ(qeltest::residentShare(room.memory, room.bytes), 1.0) << "every page laid out before it was asked for";
    freeRecordBlock(room);

    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->selected = false;
    numSel = 0;
    waitForALookAgain();
    room = allocateRecordBlock(roomBytes);
    EXPECT_LT(qeltest::residentShare(room.memory, room.bytes), 0.5) << "the room went back with the selection";
    freeRecordBlock(room);
    resetUndoState();
}

// After each step the idle program lays out room for the earlier values of
// the next (the coordinates of every point), a slice at a time; none while
// undo is off.
TEST_F(Undo, RoomForTheNextLevelIsLaidOutAfterEachStep)
{
    if (!qeltest::systemLaysOutMemoryAhead())
        GTEST_SKIP() << "the system lays out no memory on request";
    for (int i = 0; i < 600000; ++i)  // more room than one slice lays out
        addPoint(QString::number(i), "K1.0");
    copyUndoData(QStringLiteral("Flyt"));
    EXPECT_TRUE(prepareUndoRoom()) << "a slice, more to come";
    int slices = 1;
    while (prepareUndoRoom() && slices < 100)
        ++slices;
    EXPECT_LT(slices, 100);
    EXPECT_FALSE(prepareUndoRoom()) << "laid out";
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->xp += 1.0;
    copyUndoData(QStringLiteral("Flyt"));  // takes the room
    EXPECT_TRUE(prepareUndoRoom()) << "room for the level after";
    undoOn = false;
    resetUndo();
    EXPECT_FALSE(prepareUndoRoom());
    undoOn = true;
    resetUndo();
}

// A command outside the frame takes its step from a scope: kept where it
// changes the document, dropped when it ends without, and never the drop
// of a step that it did not open.
TEST_F(Undo, AStepScopeKeepsWhatTheCommandKeptAndDropsTheRest)
{
    addPoint("1", "K1.0");
    copyUndoData(QStringLiteral("Punkt"));
    dataChanged = false;
    {
        UndoStepScope step(QStringLiteral("Afbrudt"));
        EXPECT_EQ(undoLevel, 2);
    }
    EXPECT_EQ(undoLevel, 1) << "cancelled: the levels as they were";
    EXPECT_FALSE(dataChanged);

    {
        UndoStepScope step(QStringLiteral("Flyt"));
        keepUndoStep();
        pktFirst->xp = 3.0;
    }
    EXPECT_EQ(undoLevel, 2);
    EXPECT_TRUE(dataChanged);

    {
        UndoStepScope step(QStringLiteral("Dialog"));
        keepUndoStep();
        EXPECT_TRUE(beginUndoStep(QStringLiteral("Kort")));  // a map command started from it
    }
    EXPECT_TRUE(undoStepOpen()) << "the map command's step is its own";
    dropUndoStep();
    EXPECT_EQ(undoLevel, 3);

    QString asked;
    undo(true, &asked);
    EXPECT_EQ(asked, "Dialog");
    undo(true, &asked);
    EXPECT_EQ(asked, "Flyt");
    EXPECT_EQ(pktFirst->xp, 0.0);

    undoOn = false;
    {
        UndoStepScope step(QStringLiteral("Slukket"));
        EXPECT_FALSE(undoStepOpen());
    }
    EXPECT_EQ(undoLevel, 1);
}

// A command that runs out of memory half-way leaves its scope by the
// exception: the document goes back to where the step began, whether the
// command had kept its step yet or not, with the records that were there
// still selected, dataChanged as it was, and no level more. A rollback left
// the same way puts back what it held.
TEST_F(Undo, AScopeOrRollbackLeftByAnExceptionPutsTheDocumentBack)
{
    addPoint("1", "K1.0", 1.0, 1.0);
    addPoint("2", "K1.0", 2.0, 2.0);
    copyUndoData(QStringLiteral("Punkter"));
    pktLast->selected = true;
    numSel = 1;
    dataChanged = false;
    const QStringList before = numbersForward();
    enum class Kept { Not, Before, Rollback };
    for (const Kept kept : {Kept::Not, Kept::Before, Kept::Rollback}) {
        SCOPED_TRACE(int(kept));
        bool thrown = false;
        try {
            UndoStepScope step(QStringLiteral("Kommando"));
            if (kept == Kept::Before)
                keepUndoStep();
            pktFirst->xp = 7.0;
            addPoint("3", "K1.0");
            pktLast->selected = true;
            ++numSel;
            if (kept == Kept::Rollback) {
                DocumentRollback rollback;
                addPoint("4", "K1.0");
                pktFirst->yp = 9.0;
                throw std::bad_alloc();
            }
            throw std::bad_alloc();
        } catch (const std::bad_alloc &) {
            thrown = true;
        }
        ASSERT_TRUE(thrown);
        EXPECT_EQ(numbersForward(), before);
        EXPECT_EQ(pktFirst->xp, 1.0);
        EXPECT_EQ(pktFirst->yp, 1.0);
        expectLinked();
        EXPECT_EQ(undoLevel, 1);
        EXPECT_FALSE(undoStepOpen());
        EXPECT_FALSE(dataChanged);
        EXPECT_TRUE(pktLast->selected);
        EXPECT_FALSE(pktFirst->selected);
        EXPECT_EQ(numSel, 1);
    }
    // A scope left normally still keeps what it kept.
    {
        UndoStepScope step(QStringLiteral("Flyt"));
        keepUndoStep();
        pktFirst->xp = 3.0;
    }
    EXPECT_EQ(undoLevel, 2);
    EXPECT_EQ(pktFirst->xp, 3.0);
}

// A command has a way back while every step it wanted was had and none of
// its snapshots was forgotten; what an earlier command did to the levels
// does not count against it.
TEST_F(Undo, ACommandKnowsWhetherItHadAWayBackThroughout)
{
    struct Case {
        const char *what;
        std::function<void()> command;
        bool lost;
    };
    const Case cases[] = {
        {"a step kept", [] {
             UndoStepScope step(QStringLiteral("Flyt"));
             keepUndoStep();
             pktFirst->xp += 1.0;
         },
         false},
        {"a step dropped", [] { UndoStepScope step(QStringLiteral("Afbrudt")); }, false},
        {"undo off", [] {
             undoOn = false;
             UndoStepScope step(QStringLiteral("Slukket"));
             keepUndoStep();
             pktFirst->xp += 1.0;
         },
         true},
        {"the levels forgotten while its step is open", [] {
             ASSERT_TRUE(beginUndoStep(QStringLiteral("Kort")));
             pktFirst->xp += 1.0;
             freeUndoLevels();
         },
         true},
        {"its kept level forgotten", [] {
             UndoStepScope step(QStringLiteral("Flyt"));
             keepUndoStep();
             pktFirst->xp += 1.0;
             freeUndoLevels();
         },
         true},
        {"the kept level of the command before forgotten", [] { freeUndoLevels(); }, false},
        {"a rollback without a step", [] {
             DocumentRollback rollback;
             pktFirst->xp += 1.0;
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        qeltest::resetBaseLayer();
        addPoint("1", "K1.0", 1.0, 1.0);
        copyUndoData(QStringLiteral("Før"));  // the command before, kept
        const unsigned mark = commandWayBackMark();
        c.command();
        dropUndoStep();
        EXPECT_EQ(wayBackLostSince(mark), c.lost);
        // The next command begins afresh.
        undoOn = true;
        const unsigned next = commandWayBackMark();
        {
            UndoStepScope step(QStringLiteral("Næste"));
            keepUndoStep();
        }
        EXPECT_FALSE(wayBackLostSince(next));
    }
}

// The step of the frame, still open when its command failed, is taken back
// by whoever caught the exception: the document as the step found it, no
// level more.
TEST_F(Undo, AnOpenStepTakenBackLeavesTheDocumentAsItFoundIt)
{
    addPoint("1", "K1.0", 1.0, 1.0);
    copyUndoData(QStringLiteral("Punkt"));
    dataChanged = false;
    ASSERT_TRUE(beginUndoStep(QStringLiteral("Kort")));
    pktFirst->xp = 5.0;
    addPoint("2", "K1.0");
    takeBackUndoStep();
    EXPECT_EQ(numbersForward(), QStringList{"1"});
    EXPECT_EQ(pktFirst->xp, 1.0);
    EXPECT_EQ(undoLevel, 1);
    EXPECT_FALSE(undoStepOpen());
    EXPECT_FALSE(dataChanged);
    takeBackUndoStep();  // none open: nothing
    EXPECT_EQ(undoLevel, 1);
    EXPECT_EQ(pktFirst->xp, 1.0);
}

// Undo under a memory limit: where the room for a new level cannot be had,
// the older levels are given up for it, or, when even that does not do,
// the command goes on without one and says so; the program never ends and
// undoLevel always counts the levels held. Each case runs in a child
// process whose address space may grow by a megabyte.
TEST_F(Undo, WithoutMemoryForALevelFewerLevelsAreKeptAndNothingAborts)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "the sanitizers end the process where an allocation fails";
    constexpr int points = 300000;
    const struct {
        const char *what;
        int levelsBefore;  // levels held when the limit is set
    } cases[] = {{"two levels held", 2}, {"no level held", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString failure = qeltest::runInChildProcess([&]() -> QString {
            for (int i = 0; i < points; ++i)
                addPoint(QString::number(i + 1), "K1.0", i, 2.0 * i);
            for (int k = 0; k < c.levelsBefore; ++k) {
                copyUndoData(QStringLiteral("Flyt %1").arg(k));
                for (punkttype *p = pktFirst; p != nullptr; p = p->next)
                    p->xp += 1.0;
            }
            const double xBefore = pktFirst->xp;
            resetErrorWindow();
            if (!qeltest::limitAddressSpace(1 << 20))
                return QStringLiteral("cannot set the memory limit");
            const Outcome opened = beginUndoStep(QStringLiteral("Ny"));
            const bool open = undoStepOpen();
            if (undoLevel != undoHistory.size())
                return QStringLiteral("undoLevel %1 with %2 states held").arg(undoLevel).arg(undoHistory.size());
            if (undoLevel > c.levelsBefore)
                return QStringLiteral("no shortage met: %1 levels").arg(undoLevel);
            if (open != (undoLevel > 0))
                return QStringLiteral("a step %1 with %2 levels").arg(open ? "open" : "closed").arg(undoLevel);
            if (open != !opened.isRefused() || (!open && opened.why() != noRoomForUndoMessage))
                return QStringLiteral("a step %1, and the step was refused with: %2")
                    .arg(open ? "open" : "not open", opened.why());
            if (!errWinShownMessages().isEmpty())
                return QStringLiteral("the step opened the error window: ") + errWinShownMessages().join(u'|');
            // The command changes the document; undone, it is as before.
            pktFirst->xp = -5.0;
            keepUndoStep();
            if (undoLevel != undoHistory.size())
                return QStringLiteral("after the step: undoLevel %1 with %2 states held")
                    .arg(undoLevel)
                    .arg(undoHistory.size());
            if (open) {
                undoNewest([](const QString &) { return true; });
                if (pktFirst->xp != xBefore || numPkt != points)
                    return QStringLiteral("undone to x %1 of %2 points").arg(pktFirst->xp).arg(numPkt);
            }
            return QString();
        });
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
}

// A scope (a menu command, a dialog) has no result to hand the refusal of
// its step back through: it goes to the teller the main window installs
// with the undo hooks, never to a window of the engine's; the command goes
// on without a level. In a child process whose address space may grow by a
// megabyte.
TEST_F(Undo, AScopeWithoutMemoryForItsStepTellsItThroughTheHooks)
{
    if (qeltest::underSanitizer())
        GTEST_SKIP() << "the sanitizers end the process where an allocation fails";
    constexpr int points = 300000;
    const QString failure = qeltest::runInChildProcess([&]() -> QString {
        for (int i = 0; i < points; ++i)
            addPoint(QString::number(i + 1), "K1.0", i, 2.0 * i);
        QStringList told;
        UndoHooks hooks;
        hooks.stepRefused = [&told](const QString &why) { told << why; };
        setUndoHooks(hooks);
        resetErrorWindow();
        qeltest::noRoomLeftInTheHeap();
        if (!qeltest::limitAddressSpace(1 << 20))
            return QStringLiteral("cannot set the memory limit");
        const unsigned mark = commandWayBackMark();
        {
            UndoStepScope step(QStringLiteral("Dialog"));
            if (undoStepOpen())
                return QStringLiteral("no shortage met: the step opened");
            pktFirst->xp = -5.0;
            keepUndoStep();
        }
        if (!wayBackLostSince(mark))
            return QStringLiteral("the command is said to have had a way back");
        if (undoLevel != 0 || !dataChanged)
            return QStringLiteral("%1 levels after the command").arg(undoLevel);
        if (told != QStringList{noRoomForUndoMessage})
            return QStringLiteral("told: ") + told.join(u'|');
        if (!errWinShownMessages().isEmpty())
            return QStringLiteral("the step opened the error window: ") + errWinShownMessages().join(u'|');
        return QString();
    });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

// Where the memory for the copy made ahead cannot be had, the idle
// preparation gives it up and rests: nothing escapes the event loop, and
// the next command goes on without a level and says so; its undo is
// refused. In a child process whose address space may grow by four
// megabytes (the copy of these points takes some thirty). The sanitizers
// reserve address space of their own and end the process where an
// allocation fails: under them the same sequence runs without the limit,
// and the command's level is then there to undo.
TEST_F(Undo, WithoutMemoryTheIdlePreparationRestsAndTheCommandSaysItCannotBeUndone)
{
    const bool limited = !qeltest::underSanitizer();
    constexpr int points = 300000;
    const QString failure = qeltest::runInChildProcess([&]() -> QString {
        for (int i = 0; i < points; ++i)
            addPoint(QString::number(i + 1), "K1.0", i, 2.0 * i);
        QStringList reported;
        platform::QelApplication::setExceptionReporter([&reported](const QString &text) { reported << text; });
        setUndoIdleCheck([] { return true; });
        resetErrorWindow();
        if (limited) {
            qeltest::noRoomLeftInTheHeap();
            if (!qeltest::limitAddressSpace(4 << 20))
                return QStringLiteral("cannot set the memory limit");
        }
        resetUndo();  // the preparation starts, as for a new document
        QElapsedTimer waited;
        waited.start();
        while (idlePreparationDue() && waited.elapsed() < qeltest::generousMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!reported.isEmpty())
            return QStringLiteral("the event loop caught: ") + reported.join(u'|');
        if (idlePreparationDue() || prepareIdleSlice())
            return QStringLiteral("the preparation goes on");
        if (!errWinShownMessages().isEmpty())
            return QStringLiteral("the preparation said: ") + errWinShownMessages().join(u'|');

        // The next command.
        const Outcome opened = beginUndoStep(QStringLiteral("Flyt"));
        pktFirst->xp = -5.0;
        keepUndoStep();
        if (opened.isRefused() != limited || (limited && opened.why() != noRoomForUndoMessage))
            return QStringLiteral("the step was refused with: ") + opened.why();
        if (!errWinShownMessages().isEmpty())
            return QStringLiteral("the step opened the error window: ") + errWinShownMessages().join(u'|');
        const Outcome undone = undoNewest([](const QString &) { return true; });
        if (limited && (!undone.isRefused() || undone.why() != QStringLiteral("Der kan ikke fortrydes")))
            return QStringLiteral("the undo was not refused");
        if (pktFirst->xp != (limited ? -5.0 : 0.0) || numPkt != points)
            return QStringLiteral("after the undo x %1 of %2 points").arg(pktFirst->xp).arg(numPkt);
        return QString();
    });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

}  // namespace
