// "Spe&jling", "Ska&lering" and "&Matrix" of "V&algte" > "&Redigér" driven
// from their menu items on a small selection: the picks on the map, the
// questions and dialogs, orto points and texts, and one undo step each.

#include "measurefixture.h"

#include "calc/selection.h"
#include "windows/selectionmatrixform.h"
#include "calc/selectionoperations.h"
#include "calc/selectiontransforms.h"
#include "params/zupopar.h"
#include "core/planecoords.h"
#include "core/texthelpers.h"
#include "windows/getcoordform.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>

#include <cmath>
#include <numbers>

namespace {

// Prepares a selection that mixes a line, a point without height, an orto point and a text,
// because the transforms treat them differently. Commands are started from the menu, given their
// picks by click() and then answered in their dialog; two tests call the operations directly.
class SelectionTransforms : public qeltest::MeasureCommandTest {
protected:
    // The line 1-2 from (200, 80) to (240, 80), the lone point 3 at
    // (210, 100) without a height, the lone point 4 at (230, 110) flagged
    // orto, and the points 8 (220, 60) and 9 (220, 140) that the picks
    // snap to. 1 to 4 and the text "T" at (205, 90) are selected.
    TTyxMainForm &selectionForm()
    {
        TTyxMainForm &main = measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.9", 240, 80),
                                          pointAt("3", "K1.0", 210, 100), pointAt("4", "K1.0", 230, 110),
                                          pointAt("8", "P.0", 220, 60), pointAt("9", "P.0", 220, 140)});
        // Shows that an undefined height passes through mirroring and scaling without being taken
        // for a number.
        pkt("3")->zp = undefReal;
        newTxt = txt_type{};
        newTxt.txt = QStringLiteral("T");
        newTxt.pkode = QStringLiteral("T.0");
        newTxt.xp = 205;
        newTxt.yp = 90;
        newTxt.size = 100;
        newTxt.rot = 30;
        addTxt();
        // Points 8 and 9 are left out, so they stay in place as fixed targets for the picks.
        for (const char *nr : {"1", "2", "3", "4"})
            setSelected(*pkt(nr), true);
        setSelected(*txtFirst, true);
        pkt("4")->orto = true;  // stays selected
        return main;
    }

    // Finds the point by its number, so it suits only data where the number occurs once. Matrix
    // copies share their number, and those tests walk the list instead.
    static QPointF at(const char *nr) { return {pkt(nr)->xp, pkt(nr)->yp}; }

    static void answerNej(qeltest::ScriptedDialogs &dialogs)
    {
        dialogs.onModal([](QDialog &dialog) {
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(accept, nullptr) << "not the accept window";
            return accept ? qeltest::pressButton(dialog, accept->NejButton) : int(QDialog::Rejected);
        });
    }
};

TEST_F(SelectionTransforms, EachCommandWantsASelection)
{
    selectionForm();
    select_all(false);
    // All four check the selection at the start, before a pick or a dialog, so the state must
    // still be idle after the message.
    const char *items[] = {"Spejling1", "Skalering1", "Matrix1", "Projvalgte1"};
    for (const char *item : items) {
        resetErrorWindow();
        start(item);
        EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"}) << item;
        EXPECT_EQ(runningCommand.cmdState, idleState) << item;
    }
    // A drawing open refuses first.
    setSelected(*pkt("1"), true);
    // One point is selected by now, so the message about the selection can't be the reason for the
    // refusal.
    runningCommand.drawingOpen = true;
    runningCommand.act_funktion = QStringLiteral("Linje");
    for (const char *item : items) {
        resetErrorWindow();
        start(item);
        EXPECT_EQ(errWinShownMessages(), QStringList{"Afbryd først [Linje] funktion (højreklik)"}) << item;
        EXPECT_EQ(runningCommand.cmdState, idleState) << item;
    }
    // Set by hand and not by a real drawing, so it is also taken back by hand.
    runningCommand.drawingOpen = false;
}

TEST_F(SelectionTransforms, MirroringInTwoPickedPointsKeepsOrtoPointsHeightsAndTextRotations)
{
    selectionForm();
    const int levels = undoLevel;
    start("Spejling1");
    EXPECT_EQ(runningCommand.cmdState, pickState);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::mirrorSelection);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. punkt på linie");
    click(pixel(220, 60));
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. punkt");
    {
        // "Nej": nothing changes and no undo level is left.
        qeltest::ScriptedDialogs dialogs;
        // The question comes with the second pick, so its answer is queued between the two clicks.
        answerNej(dialogs);
        click(pixel(220, 140));
        ASSERT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(at("1"), QPointF(200, 80));
    EXPECT_EQ(undoLevel, levels);

    // "Nej" ended the command, so the first pick was dropped too and both have to be made again.
    start("Spejling1");
    click(pixel(220, 60));
    {
        qeltest::ScriptedDialogs dialogs;
        answerJa(dialogs);
        click(pixel(220, 140));
        ASSERT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_TRUE(dataChanged);
    // The picks give the line x = 220, so x becomes 440 - x: 200 turns to 240 and 210 to 230.
    // Point 4 is selected too but is an orto point and keeps its 230.
    struct Expected {
        const char *nr;
        QPointF position;
    } expected[] = {{"1", {240, 80}}, {"2", {200, 80}}, {"3", {230, 100}}, {"4", {230, 110}}, {"8", {220, 60}}};
    for (const Expected &e : expected) {
        EXPECT_NEAR(at(e.nr).x(), e.position.x(), 1e-9) << e.nr;
        EXPECT_NEAR(at(e.nr).y(), e.position.y(), 1e-9) << e.nr;
    }
    EXPECT_TRUE(isUndef(pkt("3")->zp));
    EXPECT_NEAR(pkt("1")->zp, 10.0, 1e-9);
    EXPECT_NEAR(txtFirst->xp, 235.0, 1e-9);
    EXPECT_NEAR(txtFirst->yp, 90.0, 1e-9);
    // The text moves from 205 to 235 but is not itself mirrored, so it stays readable.
    EXPECT_DOUBLE_EQ(txtFirst->rot, 30.0);
    undoOnce();
    EXPECT_EQ(at("1"), QPointF(200, 80));
    // Points and texts belong to the same step, so one undo returns both.
    EXPECT_EQ(txtFirst->xp, 205.0);
}

TEST_F(SelectionTransforms, MirroredPositionsInLinesOfAnyDirection)
{
    // The image lies as far behind the line as the point lies before it: for (3, 1) and the
    // diagonal the foot is (2, 2) and the image (1, 3). Two equal points define no line, and the
    // position comes back unchanged.
    struct Case {
        QPointF p, a, b, mirrored;
    } cases[] = {
        {{1, 2}, {0, 0}, {1, 0}, {1, -2}},     // in the first axis
        {{3, 1}, {0, 0}, {1, 1}, {1, 3}},      // in the diagonal
        {{5, 5}, {0, 0}, {2, 2}, {5, 5}},      // on the line
        {{2, 0}, {1, -4}, {1, 7}, {0, 0}},     // a line parallel to the second axis
        {{7, 7}, {3, 3}, {3, 3}, {7, 7}},      // no line: unchanged
    };
    for (const Case &c : cases) {
        const QPointF m = mirroredPosition(c.p, c.a, c.b);
        EXPECT_NEAR(m.x(), c.mirrored.x(), 1e-12);
        EXPECT_NEAR(m.y(), c.mirrored.y(), 1e-12);
    }
}

TEST_F(SelectionTransforms, ScalingAboutAPickedPointByTheFactorsOfTheDialog)
{
    selectionForm();
    const int levels = undoLevel;
    start("Skalering1");
    // A single pick gives the centre, and the factors are asked right after it.
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::scaleSelection);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg punkt");
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *coords = qobject_cast<TgetCoordF *>(&dialog);
            EXPECT_NE(coords, nullptr);
            if (!coords)
                return int(QDialog::Rejected);
            EXPECT_EQ(coords->windowTitle(), "Skalering");
            EXPECT_EQ(coords->Label3->text(), axisNameX + "-fak");
            // The fields start at 1, the factor that changes nothing.
            EXPECT_EQ(coords->Edit3->text().toDouble(), 1.0);
            coords->Edit3->setText("2");    // the first displayed axis: y
            coords->Edit4->setText("0.5");  // the second: x
            coords->Edit5->setText("3");
            return qeltest::pressButton(dialog, coords->OKButton);
        });
        click(pixel(220, 60));  // point 8, height 10
        ASSERT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(undoLevel, levels + 1);
    // Distances from the centre (220, 60) are multiplied: 220 - 20 * 0.5 = 210 and 60 + 20 * 2 =
    // 100. For point 3 it is 220 - 10 * 0.5 = 215 and 60 + 40 * 2 = 140.
    EXPECT_NEAR(at("1").x(), 210.0, 1e-9);
    EXPECT_NEAR(at("1").y(), 100.0, 1e-9);
    EXPECT_NEAR(at("3").x(), 215.0, 1e-9);
    EXPECT_NEAR(at("3").y(), 140.0, 1e-9);
    EXPECT_NEAR(pkt("1")->zp, 10.0, 1e-9);  // at the centre's height
    EXPECT_TRUE(isUndef(pkt("3")->zp));
    EXPECT_EQ(at("4"), QPointF(230, 110));  // orto
    // The size of the text follows the factor 2 of the first row, while its place moves like that
    // of a point: 220 - 15 * 0.5 = 212.5.
    EXPECT_EQ(txtFirst->size, 200);
    EXPECT_NEAR(txtFirst->xp, 212.5, 1e-9);

    // A cancelled dialog ends the command with no step.
    start("Skalering1");
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
        click(pixel(220, 60));
    }
    EXPECT_EQ(runningCommand.cmdState, idleState);
    // Still the one step of the first scaling, so the undo that follows takes back that one.
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(at("1"), QPointF(200, 80));
    EXPECT_EQ(txtFirst->size, 100);
}

TEST_F(SelectionTransforms, TheHeightFactorLeavesPointsWithoutHeightWithout)
{
    selectionForm();
    // Height is scaled about the centre's height as well: 5 + (10 - 5) * 4 = 25. The factors 1
    // keep the plan position.
    ASSERT_TRUE(scale_selected(0, 0, 5, 1, 1, 4));
    EXPECT_NEAR(pkt("1")->zp, 25.0, 1e-9);
    EXPECT_TRUE(isUndef(pkt("3")->zp));
    select_all(false);
    resetErrorWindow();
    // Called directly, the operation checks the selection itself and reports it by both its result
    // and the message.
    EXPECT_FALSE(scale_selected(0, 0, 0, 2, 2, 2));
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
}

TEST_F(SelectionTransforms, MatrixCopiesAlongTheDisplayedAxes)
{
    // The counts include the original, so 3, 2 and 1 give 6 instances and 5 copies. With 1, 1 and
    // 1 nothing is copied.
    struct Case {
        int first, second, height;  // the counts of the three rows
        int instances;
    } cases[] = {{1, 1, 1, 1}, {3, 2, 1, 6}, {2, 1, 2, 4}};
    for (const Case &c : cases) {
        selectionForm();
        const int levels = undoLevel;
        // Counted after the setup and before the command, so the differences below are the copies
        // alone.
        const int points = numPkt, texts = numTxt;
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&c](QDialog &dialog) {
            auto *matrix = dynamic_cast<TMatrixF *>(&dialog);
            EXPECT_NE(matrix, nullptr);
            if (!matrix)
                return int(QDialog::Rejected);
            EXPECT_EQ(matrix->windowTitle(), "Matrix");
            EXPECT_EQ(matrix->Label3->text(), axisNameX + "-retn.");
            matrix->RzNumericEdit2->setValue(10);  // the first displayed axis: y
            matrix->RzNumericEdit3->setValue(5);   // the second: x
            matrix->RzNumericEdit4->setValue(2);
            matrix->RzSpinEdit2->setValue(c.first);
            matrix->RzSpinEdit3->setValue(c.second);
            matrix->RzSpinEdit4->setValue(c.height);
            return qeltest::pressButton(dialog, matrix->OKButton);
        });
        start("Matrix1");
        ASSERT_TRUE(dialogs.allAnswered());
        // Points 1 to 3 and the text are copied; the orto point 4 too (it
        // follows its base line, whatever that is).
        EXPECT_EQ(numPkt, points + 4 * (c.instances - 1)) << c.instances;
        // One text is selected, so it adds one for each copy, where the points add four.
        EXPECT_EQ(numTxt, texts + (c.instances - 1)) << c.instances;
        // A matrix that makes no copy must not leave an empty undo step.
        EXPECT_EQ(undoLevel, levels + (c.instances > 1 ? 1 : 0)) << c.instances;
        // Every offset once: copies of point 1 at (200 + 5i, 80 + 10j).
        QSet<QPair<int, int>> offsets;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->slettet == 0 && p->pktnr == "1") {
                // Rounded to whole numbers so that small errors of calculation can't make two
                // entries of one offset in the set.
                offsets.insert({int(std::lround(p->xp - 200)), int(std::lround(p->yp - 80))});
                // At most two levels are made in height, 2 apart: the original at 10 and its copy
                // at 12.
                EXPECT_TRUE(std::abs(p->zp - 10.0) < 1e-9 || std::abs(p->zp - 12.0) < 1e-9);
            }
        // Copies above each other share a plan offset and fall together in the set. The case 2, 1,
        // 2 therefore has four instances but only two offsets, and the height count is left out
        // here.
        EXPECT_EQ(offsets.size(), c.first * c.second) << c.instances;
        for (int i = 0; i < c.second; ++i)
            for (int j = 0; j < c.first; ++j)
                EXPECT_TRUE(offsets.contains({5 * i, 10 * j})) << i << " " << j;
        form.reset();
    }
}

TEST_F(SelectionTransforms, MatrixRowsFollowTheirAxesWhenEastComesFirst)
{
    selectionForm();
    axisOrder = QStringLiteral("EN");  // the first row is east: the internal x negated
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *matrix = dynamic_cast<TMatrixF *>(&dialog);
        if (!matrix)
            return int(QDialog::Rejected);
        // Same distances as in the test before, so only the changed axis order can account for the
        // different offsets.
        matrix->RzNumericEdit2->setValue(10);
        matrix->RzNumericEdit3->setValue(5);
        matrix->RzSpinEdit2->setValue(3);
        matrix->RzSpinEdit3->setValue(2);
        matrix->RzSpinEdit4->setValue(1);
        return qeltest::pressButton(dialog, matrix->OKButton);
    });
    start("Matrix1");
    ASSERT_TRUE(dialogs.allAnswered());
    QSet<QPair<int, int>> offsets;
    for (const punkttype *p = pktFirst; p; p = p->next)
        if (p->slettet == 0 && p->pktnr == "1")
            offsets.insert({int(std::lround(p->xp - 200)), int(std::lround(p->yp - 80))});
    // Three steps of 10 now run towards negative x, and two steps of 5 towards positive y: 3 * 2 =
    // 6 offsets.
    EXPECT_EQ(offsets, (QSet<QPair<int, int>>{{0, 0}, {-10, 0}, {-20, 0}, {0, 5}, {-10, 5}, {-20, 5}}));
}

TEST_F(SelectionTransforms, TextsTurnByTheAngleOfThePointsInEveryUnit)
{
    // A quarter turn in each unit turns the text by 90 degrees, as it turns
    // the points: in 360 GRAD not by 81.
    struct Case {
        const char *unit;
        // A quarter turn written in the unit of the case, so all four must lead to the same
        // positions.
        double quarter;
    } cases[] = {{"400 GON", 100}, {"360 GRAD", 90}, {"RAD", std::numbers::pi / 2}, {"360 GMS", 90}};
    for (const Case &c : cases) {
        selectionForm();
        angleUnit = QString::fromLatin1(c.unit);
        // The angle is read in the current angleUnit, so the unit has to be set before this call.
        rotate_selected(200, 80, c.quarter);
        // Text rotation counts in degrees and against the turn of the points. It goes below zero
        // and is not brought back into a full circle: 30 - 90 = -60.
        EXPECT_NEAR(txtFirst->rot, 30.0 - 90.0, 1e-9) << c.unit;
        // Point 3 at (210, 100) a quarter turn about point 1 at (200, 80).
        EXPECT_NEAR(pkt("3")->xp, 180.0, 1e-9) << c.unit;
        // Seen from point 1, (10, 20) turns to (-20, 10), which gives (180, 90).
        EXPECT_NEAR(pkt("3")->yp, 90.0, 1e-9) << c.unit;
        form.reset();
    }
}

}  // namespace
