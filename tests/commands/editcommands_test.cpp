// Deleting, moving, copying and turning picked points, objects and texts,
// with and without the group lock, and "&Undo" after each.

#include "support/commandmachinefixture.h"

#include "calc/selection.h"
#include "commands/edit/undocommand.h"
#include "core/confirmwindows.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "core/snapnumberedit.h"
#include "engine/angleunits.h"
#include "engine/coordtexts.h"
#include "engine/groups.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "support/inputanswers.h"
#include "support/scripteddialogs.h"
#include "windows/acceptpointwindow.h"
#include "windows/objectdialogs.h"
#include "windows/snaplinewindow.h"

#include "mainwindow/mapoverlay.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <numbers>

namespace {

class EditCommands : public qeltest::CommandMachineTest {
protected:
    // Lone point 1 at (100, 200), the line 2-3 from (110, 200) to
    // (110, 230), the line 4-5 from (110, 200) (on point 2) to (130, 200),
    // and the text "Vej" at (105, 215), as (xp, yp); a point line holds
    // the second coordinate first.
    void SetUp() override
    {
        CommandMachineTest::SetUp();
        writeLines(pointFile(), {pointAt("1", "K1.0", 100, 200), pointAt("2", "K1.1", 110, 200),
                                 pointAt("3", "K1.9", 110, 230), pointAt("4", "K1.1", 110, 200),
                                 pointAt("5", "K1.9", 130, 200),
                                 putTekstLine("K1", 215.0, 105.0, undefReal, 180.0, 200.0, 2, "Vej")});
    }

    TTyxMainForm &editForm()
    {
        TTyxMainForm &main = shownForm();
        runningCommand.autoAcceptOn = true;
        return main;
    }

    static QPoint pixelOf(const punkttype *p) { return pixel(p->xp, p->yp); }


    // "&Indtast" of the drawing menu (key I).
    void typeEntry() { form->popupItems.value(QStringLiteral("Indtast1"))->trigger(); }
    // A quarter turn in the configured angle unit, as typed.
    static QString quarterTurn() { return QString::number(radToAngle(std::numbers::pi / 2), 'f', 3); }

    // "&Undo", its question answered yes.
    void undo()
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
        UndoData();
        EXPECT_TRUE(dialogs.allAnswered());
    }

    static void putInGroup(int grp, std::initializer_list<const char *> numbers, bool text)
    {
        for (const char *nr : numbers)
            pkt(nr)->grp = grp;
        if (text)
            txtFirst->grp = grp;
    }
};

TEST_F(EditCommands, DeletingAPointOrTheWholeGroupIsUndoneOneClickAtATime)
{
    struct Case {
        bool groupLock;
        int pointsLeft, textsLeft;
    };
    for (const Case &c : {Case{false, 4, 1}, Case{true, 2, 0}}) {
        SCOPED_TRACE(c.groupLock);
        editForm();
        putInGroup(3, {"1", "2", "3"}, true);
        runningCommand.grpLock = c.groupLock;
        dataChanged = false;
        start("SletPunktTekst1");
        EXPECT_EQ(runningCommand.cmdState, deletePointState);
        EXPECT_EQ(runningCommand.act_funktion, "Slet punkt");
        EXPECT_EQ(form->statusPanelText(1), "Udpeg punkt");
        click(pixelOf(pkt("1")));
        EXPECT_EQ(pkt("1"), nullptr);
        EXPECT_EQ(numPkt, c.pointsLeft);
        EXPECT_EQ(numTxt, c.textsLeft);
        EXPECT_TRUE(dataChanged);
        EXPECT_EQ(runningCommand.cmdState, deletePointState);  // ready for the next deletion
        EXPECT_EQ(form->statusPanelText(1), "Udpeg punkt");
        EXPECT_EQ(numWork, 0);
        undo();
        EXPECT_EQ(numPkt, 5);
        EXPECT_EQ(numTxt, 1);
        ASSERT_NE(pkt("1"), nullptr);
    }
}

TEST_F(EditCommands, DeletingTheEndOfALineAsksWhetherItsEndCodeMovesBack)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        editForm();
        start("SletPunktTekst1");
        qeltest::ScriptedDialogs dialogs;
        QStringList asked;
        dialogs.onModal([yes, &asked](QDialog &dialog) {
            asked << qobject_cast<TacceptForm *>(&dialog)->Edit2->text();
            return int(yes ? QDialog::Accepted : QDialog::Rejected);
        });
        click(pixelOf(pkt("3")));
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(asked, QStringList{"Skal Geomtrikode flyttes til før-punkt"});
        EXPECT_EQ(pkt("3"), nullptr);
        EXPECT_EQ(pkt("2")->pkode.trimmed(), yes ? "K1.9" : "K1.1");
    }
}

TEST_F(EditCommands, ATextAtTheClickIsDeletedOnlyWhenTheSurveyorAcceptsIt)
{
    editForm();
    runningCommand.autoAcceptOn = false;
    start("SletPunktTekst1");
    qeltest::ScriptedDialogs dialogs;
    QStringList asked;
    for (const bool yes : {false, true}) {
        dialogs.onModal([yes, &asked](QDialog &dialog) {
            auto *window = qobject_cast<TacceptForm *>(&dialog);
            asked = {window->Edit1->text(), window->Edit2->text(), window->Edit3->text()};
            return int(yes ? QDialog::Accepted : QDialog::Rejected);
        });
        click(pixel(105, 215));
        EXPECT_EQ(asked, QStringList({" Tekst: Vej", " " + headKode + ": " + txtFirst->pkode, " Acceptér J/N ?"}));
        EXPECT_EQ(numTxt, yes ? 0 : 1);
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(EditCommands, DeletingATextAndAMissLeaveThePoints)
{
    editForm();
    start("SletPunktTekst1");
    const QPoint textAt = pixel(105, 215);
    click(pixel(125, 225));  // nothing there
    EXPECT_EQ(numPkt, 5);
    EXPECT_EQ(numTxt, 1);
    EXPECT_EQ(undoLevel, 0);
    click(textAt);
    EXPECT_EQ(numTxt, 0);
    EXPECT_EQ(numPkt, 5);
    undo();
    EXPECT_EQ(numTxt, 1);
    // The right button ends the command.
    click(textAt, Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(EditCommands, MovingASharedVertexMovesTheOtherLineAlongOnlyWithSnapOnMove)
{
    for (bool along : {false, true}) {
        SCOPED_TRACE(along);
        editForm();
        snapOnMove = along;
        start("FlytPunktTekst1");
        EXPECT_EQ(runningCommand.cmdState, editState);
        EXPECT_EQ(runningCommand.cmdSubState, editSub::movePointText);
        EXPECT_EQ(runningCommand.act_funktion, "Flyt punkt/tekst");
        click(pixelOf(pkt("2")));
        EXPECT_EQ(nextPick(), 2);
        EXPECT_TRUE(runningCommand.drawingOpen);
        EXPECT_EQ(form->statusPanelText(1), "Udpeg ny placering");
        const QPoint target = pixelOf(pkt("2")) + QPoint(-40, 30);
        // While the mouse moves, the vertex's one neighbour (point 3) is
        // joined to it.
        TMapOverlay &overlay = *TMapOverlay::of(&map());
        QMouseEvent moved(QEvent::MouseMove, QPointF(target), map().mapToGlobal(QPointF(target)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&map(), &moved);
        EXPECT_TRUE(overlay.hasFigures());
        const QPointF to = world(target);
        click(target);
        EXPECT_FALSE(overlay.hasFigures());  // the new map replaces them
        EXPECT_EQ(nextPick(), 1);
        EXPECT_FALSE(runningCommand.drawingOpen);
        EXPECT_NEAR(pkt("2")->xp, to.x(), 1e-9);
        EXPECT_NEAR(pkt("2")->yp, to.y(), 1e-9);
        EXPECT_NEAR(pkt("4")->xp, along ? to.x() : 110.0, 1e-9);
        EXPECT_NEAR(pkt("4")->yp, along ? to.y() : 200.0, 1e-9);
        EXPECT_TRUE(dataChanged);
        undo();
        EXPECT_NEAR(pkt("2")->xp, 110.0, 1e-9);
        EXPECT_NEAR(pkt("4")->xp, 110.0, 1e-9);
    }
}

TEST_F(EditCommands, MovingAnObjectOrItsGroup)
{
    struct Case {
        bool groupLock, snap;
        bool lonePointMoves, textMoves, otherLineMoves;
    };
    for (const Case &c : {Case{false, false, false, false, false}, Case{false, true, false, false, true},
                          Case{true, false, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.groupLock << c.snap);
        editForm();
        putInGroup(2, {"1", "2", "3"}, true);
        runningCommand.grpLock = c.groupLock;
        snapOnMove = c.snap;
        start("FlytObjekt1");
        EXPECT_EQ(runningCommand.cmdSubState, editSub::moveObject);
        const QPoint from = pixelOf(pkt("3"));
        click(from);
        ASSERT_EQ(nextPick(), 2);
        const QPoint to = from + QPoint(25, 0);
        const double dx = world(to).x() - 110.0, dy = world(to).y() - 230.0;
        click(to);
        EXPECT_NEAR(pkt("2")->xp, 110.0 + dx, 1e-9);
        EXPECT_NEAR(pkt("3")->yp, 230.0 + dy, 1e-9);
        EXPECT_NEAR(pkt("1")->xp, c.lonePointMoves ? 100.0 + dx : 100.0, 1e-9);
        EXPECT_NEAR(txtFirst->xp, c.textMoves ? 105.0 + dx : 105.0, 1e-9);
        // The other line's first vertex lay on the object's.
        EXPECT_NEAR(pkt("4")->xp, c.otherLineMoves ? 110.0 + dx : 110.0, 1e-9);
        EXPECT_NEAR(pkt("5")->xp, 130.0, 1e-9);
        undo();
        EXPECT_NEAR(pkt("3")->yp, 230.0, 1e-9);
        EXPECT_NEAR(pkt("1")->xp, 100.0, 1e-9);
        EXPECT_NEAR(txtFirst->xp, 105.0, 1e-9);
    }
}

TEST_F(EditCommands, AFirstPickIsForgottenWhenAFileReplacesTheLists)
{
    editForm();
    start("FlytObjekt1");
    click(pixelOf(pkt("3")));
    ASSERT_EQ(nextPick(), 2);
    // The right button lets go of the object; the command stays.
    click(pixelOf(pkt("3")), Qt::RightButton);
    qeltest::CommandMachineTest::closeMenus(form->popups);
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_EQ(runningCommand.cmdState, editState);
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({pointFile()});
    form->menus.item("Open1")->trigger();
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(runningCommand.cmdState, editState);
    // The next click is a first pick again, not a move of a freed object.
    const QPoint empty = pixel(125, 225);
    click(empty);
    EXPECT_EQ(nextPick(), 1);
    EXPECT_NEAR(pkt("3")->yp, 230.0, 1e-9);
    click(pixelOf(pkt("3")));
    EXPECT_EQ(nextPick(), 2);
}

TEST_F(EditCommands, AnObjectMovedOntoALineWithADirectionIsTurnedByIt)
{
    editForm();
    snapPkts = false;
    snapLines = true;
    start("FlytObjekt1");
    click(pixelOf(pkt("3")));
    ASSERT_EQ(nextPick(), 2);
    // The new position is on the line 4-5; its window gives the direction 30.
    runningCommand.autoAcceptOn = false;
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *window = qobject_cast<TaccSLFrm *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        window->SnapVinkelBox->setChecked(true);
        window->Edit3->setText("30");
        window->JaButton->click();
        return dialog.result();
    });
    // The foot on the line is that of the clicked pixel's place, within
    // half a pixel of (120, 200).
    const QPoint onLine = pixel(120, 200);
    const double footX = world(onLine).x();
    click(onLine);
    ASSERT_TRUE(dialogs.allAnswered());
    // Moved by the offset from point 3 to the foot (footX, 200), then turned
    // about the foot by 180 - 30 degrees.
    const double turn = 150.0 * std::numbers::pi / 180.0;
    struct Vertex {
        const char *nr;
        double x, y;
    };
    for (const Vertex &v : {Vertex{"2", 110.0, 200.0}, Vertex{"3", 110.0, 230.0}}) {
        const double ox = v.x - 110.0, oy = v.y - 30.0 - 200.0;
        EXPECT_NEAR(pkt(v.nr)->xp, footX + std::cos(turn) * ox - std::sin(turn) * oy, 1e-6) << v.nr;
        EXPECT_NEAR(pkt(v.nr)->yp, 200.0 + std::sin(turn) * ox + std::cos(turn) * oy, 1e-6) << v.nr;
    }
    EXPECT_NEAR(pkt("3")->xp, footX, 1e-6);  // the picked vertex lands on the foot
    EXPECT_NEAR(pkt("3")->yp, 200.0, 1e-6);
    undo();
    EXPECT_NEAR(pkt("3")->yp, 230.0, 1e-9);
}

TEST_F(EditCommands, CopyingAGroupedObjectUnderTheGroupLockMakesANewGroup)
{
    struct Case {
        bool groupLock;
        int copies;
        int newGroup;
    };
    for (const Case &c : {Case{false, 2, 0}, Case{true, 3, 8}}) {
        SCOPED_TRACE(c.groupLock);
        editForm();
        putInGroup(7, {"1", "2", "3"}, false);
        aktGrp = 0;
        runningCommand.grpLock = c.groupLock;
        start("KopierPunktTekst1");
        EXPECT_EQ(runningCommand.cmdSubState, editSub::copyObject);
        const QPoint from = pixelOf(pkt("2"));
        click(from);
        ASSERT_EQ(nextPick(), 2);
        const QPoint to = from + QPoint(0, 40);
        const double dy = world(to).y() - 200.0;
        click(to);
        EXPECT_EQ(numPkt, 5 + c.copies);
        EXPECT_EQ(aktGrp, c.newGroup);
        // The copies follow the last point with new numbers.
        ASSERT_NE(pkt("6"), nullptr);
        EXPECT_EQ(pkt("6")->pkode, c.groupLock ? "K1.0" : "K1.1");
        EXPECT_NEAR(pktLast->yp, 230.0 + dy, 1e-9);
        EXPECT_EQ(pktLast->gkod, gkOpenEnd);
        EXPECT_EQ(pktLast->grp, c.newGroup);
        EXPECT_NEAR(pkt("2")->yp, 200.0, 1e-9);  // the source stays
        EXPECT_EQ(numWork, 0);
        undo();
        EXPECT_EQ(numPkt, 5);
    }
}

TEST_F(EditCommands, MovingOrCopyingTheSelectionByTwoPicks)
{
    struct Case {
        const char *menuItem;
        int subState;
        int points;  // afterwards
    };
    for (const Case &c : {Case{"Flyt2", editSub::moveSelected, 5}, Case{"Kopir1", editSub::copySelected, 7}}) {
        SCOPED_TRACE(c.menuItem);
        editForm();
        // Nothing selected: refused.
        const qsizetype messages = errWinShownMessages().size();
        start(c.menuItem);
        ASSERT_EQ(errWinShownMessages().size(), messages + 1);
        EXPECT_EQ(errWinShownMessages().last(), "Der er ikke valgt punkter !");
        EXPECT_EQ(runningCommand.cmdState, idleState);

        setSelected(*pkt("2"), true);
        setSelected(*pkt("3"), true);
        start(c.menuItem);
        ASSERT_EQ(runningCommand.cmdState, editState);
        EXPECT_EQ(runningCommand.cmdSubState, c.subState);
        const QPoint from = pixel(120, 215), to = from + QPoint(-30, 20);
        const double dx = world(to).x() - world(from).x(), dy = world(to).y() - world(from).y();
        click(from);
        ASSERT_EQ(nextPick(), 2);
        click(to);
        EXPECT_EQ(numPkt, c.points);
        EXPECT_EQ(numSel, 2);
        // The moved points, or the copies after the last point (their
        // sources' numbers and codes kept), are selected.
        const bool moving = c.subState == editSub::moveSelected;
        punkttype *const source2 = pktFirst->next, *const source3 = source2->next;
        const punkttype *moved2 = moving ? source2 : pktLast->prev;
        const punkttype *moved3 = moving ? source3 : pktLast;
        EXPECT_EQ(moved2->pktnr, "2");
        EXPECT_EQ(moved3->pktnr, "3");
        EXPECT_EQ(moved3->pkode, source3->pkode);
        EXPECT_NEAR(moved2->xp, 110.0 + dx, 1e-9);
        EXPECT_NEAR(moved3->yp, 230.0 + dy, 1e-9);
        EXPECT_TRUE(moved2->selected && moved3->selected);
        EXPECT_EQ(source2->selected, moving);
        EXPECT_NEAR(source2->xp, moving ? 110.0 + dx : 110.0, 1e-9);
        EXPECT_NEAR(pkt("1")->xp, 100.0, 1e-9);
        undo();
        EXPECT_EQ(numPkt, 5);
        EXPECT_EQ(pktLast->pktnr, "5");
        EXPECT_NEAR(pkt("2")->xp, 110.0, 1e-9);
    }
}

TEST_F(EditCommands, TurningAnObjectAQuarterTurnTheOrderOfTheAnglePointsGivesTheSense)
{
    struct Case {
        QPoint first, second;  // the angle points, pixels from the centre
        double sense;          // +1: counter-clockwise in world units
    };
    // The first axis grows to the left on the screen and the second up:
    // pixels to the right lie at the world angle pi, pixels up at pi/2.
    for (const Case &c : {Case{{60, 0}, {0, -60}, -1.0}, Case{{0, -60}, {60, 0}, 1.0}}) {
        editForm();
        start("Rotrobjekt1");
        EXPECT_EQ(runningCommand.cmdSubState, editSub::rotateObject);
        click(pixelOf(pkt("3")));
        ASSERT_EQ(nextPick(), 2);
        EXPECT_EQ(form->statusPanelText(1), "Udpeg rotations-punkt");
        const QPoint centrePx = pixel(125, 220);
        const QPointF centre = world(centrePx);
        click(centrePx);
        EXPECT_EQ(nextPick(), 3);
        EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. vinkel-punkt eller Indtast");
        click(centrePx + c.first);
        EXPECT_EQ(nextPick(), 4);
        click(centrePx + c.second);
        EXPECT_EQ(nextPick(), 1);
        EXPECT_EQ(form->statusPanelText(1), "Udpeg objekt");
        struct Vertex {
            const char *nr;
            double x, y;
        };
        for (const Vertex &v : {Vertex{"2", 110.0, 200.0}, Vertex{"3", 110.0, 230.0}}) {
            const double ox = v.x - centre.x(), oy = v.y - centre.y();
            // A quarter turn in the sense s of the picks: (ox, oy) -> s (-oy, ox).
            EXPECT_NEAR(pkt(v.nr)->xp - centre.x(), -c.sense * oy, 1e-6) << v.nr;
            EXPECT_NEAR(pkt(v.nr)->yp - centre.y(), c.sense * ox, 1e-6) << v.nr;
        }
        EXPECT_NEAR(pkt("1")->xp, 100.0, 1e-9);  // another object stays
        undo();
        EXPECT_NEAR(pkt("3")->yp, 230.0, 1e-9);
    }
}

TEST_F(EditCommands, KeyedEntryPlacesAPickedPointOrTurnsAPickedObject)
{
    editForm();
    // Before the pick the entry does nothing.
    start("FlytPunktTekst1");
    {
        qeltest::ScriptedDialogs none;
        typeEntry();
        EXPECT_TRUE(none.allAnswered());
    }

    // The picked point's new position typed in the point dialog.
    click(pixelOf(pkt("3")));
    ASSERT_EQ(nextPick(), 2);
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *window = qobject_cast<TredPunkt *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_EQ(window->windowTitle(), "Indtast ny placering");
        QString first, second;
        fmtKoord(first, 250.0, 1);
        fmtKoord(second, 140.0, 2);
        // Typed, as the dialog only takes what the user typed into.
        for (auto [edit, text] : {std::pair{window->firstEdit, first}, std::pair{window->secondEdit, second}}) {
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        window->okButton->click();
        return dialog.result();
    });
    typeEntry();
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_NEAR(pkt("3")->xp, 140.0, 1e-6);
    EXPECT_NEAR(pkt("3")->yp, 250.0, 1e-6);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    undo();
    EXPECT_NEAR(pkt("3")->xp, 110.0, 1e-9);
    EXPECT_NEAR(pkt("3")->yp, 230.0, 1e-9);

    // An object turned a quarter about its picked centre by a typed angle.
    start("Rotrobjekt1");
    click(pixelOf(pkt("3")));
    const QPoint centrePx = pixel(125, 220);
    const QPointF centre = world(centrePx);
    click(centrePx);
    ASSERT_EQ(nextPick(), 3);
    qeltest::ScriptedDialogs angle;
    qeltest::answerInputWindow(angle, quarterTurn());
    typeEntry();
    ASSERT_TRUE(angle.allAnswered());
    struct Vertex {
        const char *nr;
        double x, y;
    };
    for (const Vertex &v : {Vertex{"2", 110.0, 200.0}, Vertex{"3", 110.0, 230.0}}) {
        const double ox = v.x - centre.x(), oy = v.y - centre.y();
        EXPECT_NEAR(pkt(v.nr)->xp - centre.x(), -oy, 1e-6) << v.nr;
        EXPECT_NEAR(pkt(v.nr)->yp - centre.y(), ox, 1e-6) << v.nr;
    }
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_FALSE(runningCommand.drawingOpen);
    undo();
    EXPECT_NEAR(pkt("3")->yp, 230.0, 1e-9);
}

// A pick that changes nothing leaves the undo levels alone; each change of
// state 102 is one level under the command's name, a turn by a typed angle
// too.
TEST_F(EditCommands, EachChangeIsOneUndoLevelAndAPickNone)
{
    editForm();
    const int levels = undoLevel;
    start("FlytObjekt1");
    const QPoint from = pixelOf(pkt("3"));
    click(from);
    ASSERT_EQ(nextPick(), 2);
    EXPECT_EQ(undoLevel, levels) << "the first pick changes nothing";
    click(from + QPoint(25, 0));
    ASSERT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(undoFunktion[std::size_t(undoLevel)], "Flyt objekt");

    start("Rotrobjekt1");
    click(pixelOf(pkt("3")));
    click(pixel(125, 220));
    ASSERT_EQ(nextPick(), 3);
    EXPECT_EQ(undoLevel, levels + 1) << "picks change nothing";
    qeltest::ScriptedDialogs angle;
    qeltest::answerInputWindow(angle, quarterTurn());
    typeEntry();
    ASSERT_TRUE(angle.allAnswered());
    ASSERT_EQ(undoLevel, levels + 2);
    EXPECT_EQ(undoFunktion[std::size_t(undoLevel)], "Rotér objekt");
    EXPECT_FALSE(undoStepOpen());
}

TEST_F(EditCommands, TheSelectionTurnsAboutAPickedCentreByTwoDirectionsOrATypedAngle)
{
    editForm();
    resetErrorWindow();
    start("Rotr1");
    EXPECT_EQ(errWinShownMessages(), QStringList({"Der er ikke valgt punkter !"}));
    // An undo restores the lists with nothing selected.
    auto selectPointAndText = [] {
        setSelected(*pkt("1"), true);
        setSelected(*txtFirst, true);
    };
    selectPointAndText();
    const double textRot = txtFirst->rot;
    const QPoint centrePx = pixel(100, 220);
    const QPointF centre = world(centrePx);
    auto expectQuarterTurn = [&](const char *how) {
        // Point 1 at (100, 200): a quarter turn counter-clockwise in world units.
        EXPECT_NEAR(pkt("1")->xp - centre.x(), -(200.0 - centre.y()), 1e-6) << how;
        EXPECT_NEAR(pkt("1")->yp - centre.y(), 100.0 - centre.x(), 1e-6) << how;
        EXPECT_NEAR(txtFirst->rot, textRot - 90.0, 1e-6) << how;
        EXPECT_NEAR(pkt("2")->xp, 110.0, 1e-9) << how;  // not selected
        EXPECT_EQ(runningCommand.cmdState, idleState) << how;
    };

    // Typed: nothing before the centre; then the angle.
    start("Rotr1");
    EXPECT_EQ(runningCommand.cmdState, rotateSelectionState);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg rotationspunkt");
    {
        qeltest::ScriptedDialogs early;
        typeEntry();
        EXPECT_TRUE(early.allAnswered());
    }
    click(centrePx, Qt::RightButton);  // ignored at the centre
    EXPECT_EQ(runningCommand.cmdState, rotateSelectionState);
    click(centrePx);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. vinkelpunkt eller indtast");
    qeltest::ScriptedDialogs dialogs;
    qeltest::answerInputWindow(dialogs, quarterTurn());
    typeEntry();
    ASSERT_TRUE(dialogs.allAnswered());
    expectQuarterTurn("typed");
    undo();
    EXPECT_NEAR(pkt("1")->xp, 100.0, 1e-9);
    EXPECT_NEAR(txtFirst->rot, textRot, 1e-9);

    // Picked: the first direction up on the screen (world angle pi/2), the
    // second to the right (pi): a quarter turn counter-clockwise.
    selectPointAndText();
    start("Rotr1");
    click(centrePx);
    click(centrePx + QPoint(0, -60), Qt::RightButton);  // taken as the first direction
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. vinkelpunkt");
    click(centrePx + QPoint(60, 0));
    expectQuarterTurn("picked");
}

}  // namespace
