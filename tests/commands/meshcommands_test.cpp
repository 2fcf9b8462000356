/*
 * Drives the mesh menu commands through the main window and judges them by how the global point
 * count numPkt changes. Dialogs are scripted: each answer is queued before the step that opens its
 * window, because that step returns only after the window is answered. Both tests compare with a
 * count taken beforehand, so points already in the document do not matter.
 */
#include "support/mainwindowfixture.h"

#include "core/confirmwindows.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "commands/edit/undocommand.h"
#include "engine/undo.h"
#include "engine/mesharrays.h"
#include "engine/objectcreation.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

using TerrainCommands = qeltest::MainWindowTest;

TEST_F(TerrainCommands, TheMeshBecomesObjectsOrPointsAndUndoTakesThemBack)
{
    TTyxMainForm &main = createForm();
    qeltest::ScriptedDialogs dialogs;
    QStringList questions;
    // "Fortryd: <name>" is answered Ja.
    auto answerUndo = [&dialogs, &questions] {
        dialogs.onModal([&questions](QDialog &dialog) {
            auto *window = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            questions << window->Edit2->text() + window->Edit3->text();
            window->JaButton->click();
            return dialog.result();
        });
    };
    const int before = numPkt;
    meshVertices = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}};
    meshFaces = {{0, 1, 2, -1}, {0, 2, 3, -1}};
    main.menus.item("Flader1")->trigger();
    EXPECT_EQ(runningCommand.act_funktion, "Flader");
    // Two triangles give eight points, four for each face.
    EXPECT_EQ(numPkt, before + 8);
    main.menus.item("Punkter1")->trigger();
    // One more point for each of the four mesh vertices: 8 + 4 = 12.
    EXPECT_EQ(numPkt, before + 12);
    // One answer serves one undo, so it is queued again before the second call.
    answerUndo();
    UndoData();
    EXPECT_EQ(numPkt, before + 8);
    answerUndo();
    UndoData();
    EXPECT_EQ(numPkt, before);
    // Stops here on a wrong count, as the lines below index both entries.
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].contains("Punkter")) << questions[0].toStdString();
    EXPECT_TRUE(questions[1].contains("Flader")) << questions[1].toStdString();
}

TEST_F(TerrainCommands, SimplifyAsksForTheFactorAndRefusesWhileDrawing)
{
    TTyxMainForm &main = createForm();
    qeltest::ScriptedDialogs dialogs;
    // Differs from the 6 answered below, so the group check cannot pass by default.
    aktGrp = 5;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Two triangles for each of the 4 x 4 cells, 32 in all.
            addTriangle(i, j, 0, i + 1, j, 0, i + 1, j + 1, 0);
            addTriangle(i, j, 0, i + 1, j + 1, 0, i, j + 1, 0);
        }
    const int before = numPkt;
    // Answered in order: first the factor, then the group of the new points.
    for (const char *answer : {"2", "6"}) {
        dialogs.onModal([answer](QDialog &dialog) {
            auto *window = qobject_cast<TinputFrm *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (window) {
                window->RzMRUComboBox1->setEditText(QString::fromLatin1(answer));
                window->Button1->click();
            }
            return dialog.result();
        });
    }
    main.menus.item("Simplificr1")->trigger();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_GT(numPkt, before);
    EXPECT_EQ(pktLast->grp, 6);

    runningCommand.drawingOpen = true;
    runningCommand.act_funktion = " Linje ";
    const int after = numPkt;
    main.menus.item("Simplificr1")->trigger();
    EXPECT_EQ(numPkt, after) << "refused while a drawing is open";
}

}  // namespace
