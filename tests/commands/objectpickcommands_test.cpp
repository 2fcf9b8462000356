// Commands that pick an object and then go on in the edit state 102:
// "Split linje/fl&ade" (the object, then the cut line) and
// "Tilkn&yt foto" (the object, then a photo for it).

#include "support/commandmachinefixture.h"

#include "commands/edit/undocommand.h"
#include "core/document.h"
#include "engine/objectlists.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "pictures/picturetable.h"
#include "support/scripteddialogs.h"
#include "windows/acceptpointwindow.h"

#include <QAction>
#include <QFile>

namespace {

class ObjectPickCommands : public qeltest::CommandMachineTest {
protected:
    // The area 1-5 (a square from (200, 80) to (240, 120), closed by its
    // first corner again) and the lone point 6 at (170, 140), as (xp, yp);
    // a point line holds the second coordinate first.
    void SetUp() override
    {
        CommandMachineTest::SetUp();
        writeLines(pointFile(), {pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 240, 80),
                                 pointAt("3", "K1.1", 240, 120), pointAt("4", "K1.1", 200, 120),
                                 pointAt("5", "K1.8", 200, 80), pointAt("6", "K1.0", 170, 140)});
    }

    TTyxMainForm &pickForm()
    {
        TTyxMainForm &main = shownWithMargin();
        runningCommand.autoAcceptOn = true;
        return main;
    }



    void undo()
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
        UndoData();
        EXPECT_TRUE(dialogs.allAnswered());
    }
};

TEST_F(ObjectPickCommands, SplitPicksTheAreaThenCutsItAlongTwoPicks)
{
    pickForm();
    start("Splitflade1");
    EXPECT_EQ(runningCommand.cmdState, splitObjectState);
    EXPECT_EQ(runningCommand.act_funktion, "Split linie/flade");
    EXPECT_EQ(form->statusPanelText(1), "Udpeg objekt");
    // Nothing under the click, then the lone point: no object.
    click(pixel(180, 60));
    click(pixel(170, 140));
    EXPECT_EQ(runningCommand.cmdState, splitObjectState);
    // The right edge of the area.
    click(pixel(240, 100));
    EXPECT_EQ(runningCommand.cmdState, editState);
    EXPECT_EQ(runningCommand.cmdSubState, editSub::cutLine);
    EXPECT_EQ(nextPick(), 1);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. punkt på skrærings-linie");

    dataChanged = false;
    click(pixel(220, 65));
    EXPECT_EQ(nextPick(), 2);
    EXPECT_TRUE(runningCommand.drawingOpen);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. punkt på skrærings-linie");
    const QPointF from = world(pixel(220, 65)), to = world(pixel(220, 135));
    click(pixel(220, 135));
    EXPECT_EQ(nextPick(), 1);
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(runningCommand.cmdState, editState);  // ready for the next cut line
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. punkt på skrærings-linie");
    // Two new vertices on the edges at y 80 and 120 and one new line
    // between them; the crossing lies where the picked line meets the edge.
    EXPECT_EQ(numPkt, 6 + 2 + 2);
    const double crossX = from.x() + (to.x() - from.x()) * (80 - from.y()) / (to.y() - from.y());
    ASSERT_NE(pkt("1")->next, nullptr);
    EXPECT_NEAR(pkt("1")->next->xp, crossX, 1e-9);
    EXPECT_NEAR(pkt("1")->next->yp, 80.0, 1e-9);
    EXPECT_EQ(pktLast->pkode, "K1.9");
    EXPECT_NEAR(pktLast->yp, 120.0, 1e-9);

    undo();
    EXPECT_EQ(numPkt, 6);
    // The cut line's object is gone with the undo: a click ends the command.
    click(pixel(220, 65));
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(ObjectPickCommands, TheRightButtonLetsGoOfTheCutLineThenEndsTheCommand)
{
    pickForm();
    start("Splitflade1");
    click(pixel(240, 100));
    click(pixel(220, 65));
    ASSERT_EQ(nextPick(), 2);
    click(pixel(220, 65), Qt::RightButton);
    closeMenus(form->popups);
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_EQ(runningCommand.cmdState, editState);
    // Esc ends it.
    key(Qt::Key_Escape);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(numPkt, 6);
}

TEST_F(ObjectPickCommands, APhotoAttachedToAnAreaSurvivesSaveAndOpen)
{
    pickForm();
    const QString photo = path(QStringLiteral("hus.jpg"));
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    fotoList = {path(QStringLiteral("gammel.jpg"))};  // a photo the file had
    photosLoaded = true;

    start("ilknytfoto1");
    EXPECT_EQ(runningCommand.cmdState, editState);
    EXPECT_EQ(runningCommand.cmdSubState, editSub::attachPhoto);
    EXPECT_EQ(runningCommand.act_funktion, "Tilknyt foto");
    EXPECT_EQ(form->statusPanelText(1), "Udpeg objekt");
    {
        // The photo dialog cancelled: nothing changes.
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({});
        dataChanged = false;
        click(pixel(240, 100));
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_FALSE(dataChanged);
        EXPECT_EQ(fotoList.size(), 1);
    }
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({photo});
        click(pixel(240, 100));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(runningCommand.cmdState, editState);  // ready for the next object
    EXPECT_EQ(fotoList.size(), 2);
    for (const char *nr : {"1", "2", "3", "4", "5"})
        EXPECT_EQ(pkt(nr)->photoIdx, 2) << nr;
    EXPECT_LE(pkt("6")->photoIdx, 0);

    form->InfoState();
    form->menus.item("Save1")->trigger();
    ASSERT_FALSE(dataChanged);
    fotoList.clear();
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.answerFiles({pointFile()});
        form->menus.item("Open1")->trigger();
        ASSERT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(fotoList, (QStringList{path(QStringLiteral("gammel.jpg")), photo}));
    for (const char *nr : {"1", "5"})
        EXPECT_EQ(pkt(nr)->photoIdx, 2) << nr;
    EXPECT_LE(pkt("6")->photoIdx, 0);
}

TEST_F(ObjectPickCommands, AnUndoTakesTheAttachedPhotoBack)
{
    pickForm();
    start("ilknytfoto1");
    qeltest::ScriptedDialogs dialogs;
    dialogs.answerFiles({path(QStringLiteral("punkt.jpg"))});
    click(pixel(170, 140));  // the lone point
    ASSERT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(pkt("6")->photoIdx, 1);
    EXPECT_LE(pkt("1")->photoIdx, 0);
    undo();
    EXPECT_LE(pkt("6")->photoIdx, 0);
}

}  // namespace
