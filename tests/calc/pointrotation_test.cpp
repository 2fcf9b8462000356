/*
 * Tests the turning of a lone point's symbol towards the direction point that follows it in the
 * document's list. The angle is checked by itself first, then the whole command on points appended
 * to the list. The command reads the selection and reports through modal windows, so their answers
 * must be queued before it is called. Its effects are then read from the points and from the
 * shared selection count, undo level and change flag.
 */
#include "calc/pointrotation.h"

#include "calc/selection.h"
#include "core/confirmwindows.h"
#include "core/document.h"
#include "core/errorwindow.h"
#include "engine/undo.h"
#include "engine/drawgeometry.h"
#include "engine/objectlists.h"
#include "mainwindow/mainstate.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

#include <QPlainTextEdit>

namespace qeltest {
namespace {

class PointRotation : public GuiLayerTest {
protected:
    static punkttype *add(const char *nr, const char *kode, double x, double y)
    {
        return qeltest::appendPoint(QString::fromLatin1(nr), QString::fromLatin1(kode), x, y);
    }
    // Answers the next information window and keeps its text.
    void answerInfo(ScriptedDialogs &dialogs)
    {
        // A window of another kind fails the test but is still accepted, so the command runs on to
        // its end.
        dialogs.onModal([this](QDialog &dialog) {
            auto *window = qobject_cast<TinfoFrm *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (window)
                m_infos << window->Memo1->toPlainText();
            return int(QDialog::Accepted);
        });
    }

    QStringList m_infos;
};

TEST_F(PointRotation, TheSymbolTurnsTowardsTheDirectionPoint)
{
    // The direction point seen from the lone point, and the rotation in
    // tenths of a degree.
    const struct {
        double dx, dy;
        // A full turn is written 3600, not 0. Both directions along x give it, while those along y
        // differ, 900 and 2700.
        int iRot;
    } cases[] = {
        {1.0, 0.0, 3600}, {0.0, 1.0, 900}, {-1.0, 0.0, 3600}, {0.0, -1.0, 2700}, {1.0, 1.0, 3150}, {-1.0, 1.0, 450},
    };
    for (const auto &c : cases) {
        // No case expects 0, so an angle left unset is noticed.
        int iRot = 0;
        EXPECT_TRUE(uprightRotation(10.0, 20.0, 10.0 + c.dx, 20.0 + c.dy, iRot));
        EXPECT_EQ(iRot, c.iRot) << c.dx << ", " << c.dy;
    }
}

TEST_F(PointRotation, SelectedDirectionPointsTurnTheirLonePoints)
{
    punkttype *lone = add("1", "S.0", 0.0, 0.0);
    punkttype *direction = add("2", "S.7", 0.0, 1.0);
    punkttype *near = add("3", "S.0", 5.0, 5.0);
    // It shares its lone point's position, so there is no direction to turn to.
    punkttype *nearDirection = add("4", "S.7", 5.0, 5.0);
    add("5", "L.1", 7.0, 7.0);
    punkttype *afterVertex = add("6", "L.7", 8.0, 8.0);
    punkttype *unselected = add("7", "S.0", 0.0, 0.0);
    add("8", "S.7", 1.0, 0.0);
    ASSERT_EQ(direction->gkod, gkObjectEnd);
    for (punkttype *p : {lone, direction, nearDirection, afterVertex})
        setSelected(*p, true);

    // Cleared after the points are added, so a true value afterwards comes from the command.
    dataChanged = false;
    ScriptedDialogs dialogs;
    // Two answers are needed: one for the reminder at the start, one for the count at the end.
    answerInfo(dialogs);
    answerInfo(dialogs);
    rotatePkts();
    EXPECT_EQ(m_infos, (QStringList{"Punkter med geom.kode=7 skal være udvalgt", "Antal punkter roteret: 2"}));
    EXPECT_EQ(runningCommand.act_funktion, QStringLiteral("Punkt rotation ud fra retningspunkt"));
    EXPECT_EQ(lone->iRot, 900);
    EXPECT_FALSE(lone->selected);
    EXPECT_TRUE(direction->selected);
    EXPECT_EQ(near->iRot, 0) << "too close to turn, but counted";
    EXPECT_EQ(unselected->iRot, 0);
    // Four points were selected and the turned lone point was released, which leaves the two
    // direction points and the line's end.
    EXPECT_EQ(numSel, 3);
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(undoLevel, 1);
    EXPECT_EQ(undoFunktion[1], QStringLiteral("Punkt rotation ud fra retningspunkt"));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(PointRotation, WithoutASelectionNothingChanges)
{
    punkttype *lone = add("1", "S.0", 0.0, 0.0);
    add("2", "S.7", 0.0, 1.0);
    dataChanged = false;
    ScriptedDialogs dialogs;
    // The reminder comes before the selection is looked at, so one answer is needed here too, and
    // no count follows.
    answerInfo(dialogs);
    rotatePkts();
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
    EXPECT_EQ(lone->iRot, 0);
    EXPECT_EQ(undoLevel, 0);
    EXPECT_FALSE(dataChanged);
    EXPECT_TRUE(dialogs.allAnswered());
}

}  // namespace
}  // namespace qeltest
