// The placement commands of the selection and the coordinate grid driven
// from their menu items: the coordinate list as texts, the labels of a
// grid cross, a grid of points over two picks, the square grid's size
// choice, and the projection of the selection onto a picked line.

#include "measurefixture.h"

#include "calc/selection.h"
#include "core/codetable.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "core/radioform.h"
#include "engine/usedcodes.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "support/inputanswers.h"
#include "windows/selectionprojectionform.h"

#include <QButtonGroup>
#include <QAbstractButton>

namespace {

// The tests build their drawing with gridsForm() before anything else, because the drawing, the
// undo level and runningCommand are shared by the test and the command. Undo levels and point
// counts are therefore compared with values read just before a command, not with fixed numbers.
class SelectionGrids : public qeltest::MeasureCommandTest {
protected:
    // The line 1-2 from (200, 80) to (240, 80) and the lone points 3 at
    // (210, 100) and 4 at (230, 120), both selected.
    TTyxMainForm &gridsForm()
    {
        // The end of the code gives a vertex its place in the line: K1.9 closes it and K1.1
        // continues it. The last test relies on this when point 2 turns from K1.9 into K1.1.
        TTyxMainForm &main = measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.9", 240, 80),
                                          pointAt("3", "P.0", 210, 100), pointAt("4", "P.0", 230, 120)});
        setSelected(*pkt("3"), true);
        setSelected(*pkt("4"), true);
        // No point here has this code, so a command that sets aktKode for its own use and fails to
        // put it back is noticed.
        aktKode = QStringLiteral("NY");
        return main;
    }

    static QStringList gridTexts()
    {
        QStringList texts;
        // Texts flagged in slettet are skipped, so after an undo the result is empty whether the
        // texts were unlinked or just flagged.
        for (const txt_type *t = txtFirst; t; t = t->next)
            if (t->slettet == 0)
                texts << t->txt;
        return texts;
    }
};

TEST_F(SelectionGrids, TheCoordinateListOfTheSelectionFromTheClickDown)
{
    gridsForm();
    const int levels = undoLevel;
    start("Koordinatliste1");
    EXPECT_EQ(runningCommand.cmdState, coordinateListState);
    const QPoint at = pixel(250, 150);
    // pixel() returns whole pixels, so the click need not fall exactly on (250, 150). The expected
    // position is read back from the same pixel to keep that rounding out of the comparison.
    const QPointF clicked = world(at);
    click(at);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    const QStringList texts = gridTexts();
    ASSERT_EQ(texts.size(), 3);  // the header and the two points
    EXPECT_TRUE(texts[1].startsWith("3")) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].startsWith("4")) << texts[2].toStdString();
    EXPECT_NEAR(txtFirst->xp, clicked.x(), 1e-9);
    EXPECT_NEAR(txtFirst->yp, clicked.y(), 1e-9);
    // The rows run towards smaller y, so the header, which stands at the click, has the highest y.
    EXPECT_LT(txtFirst->next->yp, txtFirst->yp);
    EXPECT_EQ(undoLevel, levels + 1);
    // One undo must take away the header and both rows, since they were made as one step.
    undoOnce();
    EXPECT_TRUE(gridTexts().isEmpty());
}

TEST_F(SelectionGrids, EachClickLabelsAGridCrossWithItsCoordinates)
{
    gridsForm();
    const int levels = undoLevel;
    start("Tekster3");
    EXPECT_EQ(runningCommand.cmdState, coordinateTextState);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg koordinatkryds");
    click(pixel(200, 80));  // snaps to point 1
    click(pixel(240, 80));  // and to point 2
    // A click does not end this command, so one start serves several crosses until the right
    // button ends it below.
    EXPECT_EQ(runningCommand.cmdState, coordinateTextState);
    double first = 0, second = 0;
    // The labels show file coordinates, whose order depends on axisOrder. Converting (200, 80) the
    // same way keeps the test independent of that setting.
    internalToFile(axisOrder, 200, 80, first, second);
    const QStringList texts = gridTexts();
    // Two clicks with two labels each give four texts; the first pair belongs to point 1.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], " " + headCoord1.trimmed() + " = " + fmtReal(first, 12, catCoordDecimals).trimmed());
    EXPECT_EQ(texts[1], " " + headCoord2.trimmed() + " = " + fmtReal(second, 12, catCoordDecimals).trimmed());
    EXPECT_DOUBLE_EQ(txtFirst->rot, 180.0);
    EXPECT_EQ(undoLevel, levels + 2);
    click(pixel(200, 80), Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(SelectionGrids, TheLegendOfTheCodesInUseAtTheClick)
{
    gridsForm();
    listUsedKoder(false);
    QStringList shown;
    // The table is read from index 1 up to and including numUsedKode. Entries without vis are left
    // out because the legend is expected to skip them.
    for (int i = 1; i <= numUsedKode; ++i)
        if (usedKodeTab[std::size_t(i)].vis)
            shown << usedKodeTab[std::size_t(i)].beskriv;
    ASSERT_FALSE(shown.isEmpty());
    const int levels = undoLevel;
    const int points = numPkt;
    start("Signatur1");
    EXPECT_EQ(runningCommand.cmdState, legendSymbolsState);
    const QPoint at = pixel(250, 150);
    const QPointF clicked = world(at);
    click(at);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(gridTexts(), shown);
    EXPECT_GT(numPkt, points);
    EXPECT_EQ(aktKode, "NY");
    // The offset to the left follows the text size: with a textSize of 80, u would be 1 and the
    // text would stand one unit left of the click.
    const double u = textSize * 0.0125;
    EXPECT_NEAR(txtFirst->xp, clicked.x() - u, 1e-9);
    EXPECT_NEAR(txtFirst->yp, clicked.y(), 1e-9);
    EXPECT_EQ(txtFirst->just, 2);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_TRUE(gridTexts().isEmpty());
    // The legend adds points as well as texts, so the undo is checked on both lists.
    EXPECT_EQ(numPkt, points);
}

TEST_F(SelectionGrids, AGridOfPointsOverTwoPicks)
{
    gridsForm();
    const int points = numPkt;
    start("Dannet1");
    EXPECT_EQ(runningCommand.cmdState, pickState);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::coordinateGrid);
    click(pixel(200, 80));
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. punkt");
    {
        // The answers are queued before the click, because a modal dialog keeps the click from
        // returning until it is closed.
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {  // " Grid-linjer J/N ?": no
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            // If another dialog turns up, the cast gives null and the dialog is cancelled instead
            // of being used through a null pointer.
            return accept ? qeltest::pressButton(dialog, accept->NejButton) : int(QDialog::Rejected);
        });
        qeltest::answerInputWindow(dialogs, "10");
        answerJa(dialogs);
        click(pixel(230, 120));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(runningCommand.cmdState, idleState);
    // With a step of 10, x runs over 200, 210, 220, 230 and y over 80, 90, 100, 110, 120: 4 * 5
    // points, both ends included. Places already held by points 1, 3 and 4 still count.
    EXPECT_EQ(numPkt, points + 4 * 5);
}

TEST_F(SelectionGrids, TheSquareGridStartsWithItsCellSize)
{
    gridsForm();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *radio = qobject_cast<TradioFrm *>(&dialog);
        EXPECT_NE(radio, nullptr);
        if (radio) {
            EXPECT_EQ(radio->items(), QStringList({"100km", "10km", "1km", "250m", "100m"}));
        }
        // Cancelling the size choice must end the command before any pick is asked for.
        return int(QDialog::Rejected);
    });
    start("Kvadratnet1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(runningCommand.cmdState, idleState);

    // 100 m cells over two picks: the cells appear as one undo step.
    curView() = view_type{-200.0, -200.0, 600.0, 400.0, 0.0};
    // The coming picks lie 700 by 500 units apart, far outside the small drawing. The wider view
    // must be in force before pixel() converts them.
    updateView();
    form->redrawMap();
    const int levels = undoLevel;
    const int points = numPkt;
    dialogs.onModal([](QDialog &dialog) {
        auto *radio = qobject_cast<TradioFrm *>(&dialog);
        EXPECT_NE(radio, nullptr);
        if (!radio)
            return int(QDialog::Rejected);
        // Index 4 counts from zero and is "100m", the last of the five sizes checked above.
        radio->setItemIndex(4);
        return qeltest::pressButton(dialog, radio->OKButton);
    });
    start("Kvadratnet1");
    EXPECT_EQ(runningCommand.cmdState, pickState);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::squareGrid);
    click(pixel(-150, -150));
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. punkt");
    answerJa(dialogs);  // " Der dannes ... net-celler."
    dialogs.onModal([](QDialog &dialog) {  // " Udskriv liste til fil ?": no
        auto *accept = qobject_cast<TacceptForm *>(&dialog);
        return accept ? qeltest::pressButton(dialog, accept->NejButton) : int(QDialog::Rejected);
    });
    // Emptied here so that the messages printed on a failure below come from the second pick.
    resetErrorWindow();
    click(pixel(550, 350));
    EXPECT_TRUE(dialogs.allAnswered()) << errWinShownMessages().join("|").toStdString() << runningCommand.cmdState;
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_GT(numPkt, points);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(numPkt, points);
}

TEST_F(SelectionGrids, TheSelectionProjectedOntoAPickedLine)
{
    gridsForm();
    resetErrorWindow();
    select_all(false);
    start("Projvalgte1");
    // The whole list is compared, which is why the error window is emptied first: an older message
    // would fail the test.
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
    setSelected(*pkt("3"), true);
    const int levels = undoLevel;
    start("Projvalgte1");
    EXPECT_EQ(runningCommand.cmdState, projectSelectionState);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg linjefølge");
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *window = dynamic_cast<TprojSelF *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            EXPECT_EQ(window->windowTitle(), "Projicér valgte");
            window->RadioGroup1->button(0)->setChecked(true);  // "Flyt valgte"
            return qeltest::pressButton(dialog, window->OKButton);
        });
        click(pixel(200, 80));  // the line's first point
        ASSERT_TRUE(dialogs.allAnswered());
    }
    // The line runs along y = 80, so the foot of the perpendicular from (210, 100) is (210, 80): x
    // stays and y falls by 20.
    EXPECT_NEAR(pkt("3")->xp, 210, 1e-9);
    EXPECT_NEAR(pkt("3")->yp, 80, 1e-9);
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, projectSelectionState);  // the next line
    EXPECT_TRUE(protocol().contains("Projektionspunkter"));
    undoOnce();
    EXPECT_NEAR(pkt("3")->yp, 100, 1e-9);
}

TEST_F(SelectionGrids, ANewVertexInsideAPickedSegmentOrAfterAnEnd)
{
    gridsForm();
    const auto lineCodes = [] {
        QStringList codes;
        // The codes are gathered in list order, so one comparison shows both where a vertex was
        // inserted and what its code became.
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->slettet == 0 && p->pkode.startsWith("K1"))
                codes << p->pkode;
        return codes;
    };
    const int levels = undoLevel;
    start("Nytpunkt1");
    EXPECT_EQ(runningCommand.cmdState, vertexOnLineState);
    EXPECT_EQ(form->statusPanelText(1), " Udpeg Før-punkt/Linie");
    // (220, 80) is halfway between the two vertices, so the pick meets the segment and not a
    // point.
    click(pixel(220, 80));  // the segment 1-2
    EXPECT_EQ(runningCommand.cmdState, drawState);
    EXPECT_EQ(form->statusPanelText(1), " Udpeg placering");
    // While the placement is awaited the current code is that of the picked line; it is back to
    // "NY" once the vertex is placed.
    EXPECT_EQ(aktKode, "K1");
    click(pixel(220, 95));
    EXPECT_EQ(runningCommand.cmdState, vertexOnLineState);
    EXPECT_EQ(aktKode, "NY");
    EXPECT_EQ(lineCodes(), QStringList({"K1.1", "K1.1", "K1.9"}));
    ASSERT_TRUE(pktFirst->next);
    // The new vertex must be linked between 1 and 2, directly after the first point, and keep the
    // clicked height instead of falling onto the segment.
    EXPECT_NEAR(pktFirst->next->yp, world(pixel(220, 95)).y(), 1e-9);
    EXPECT_EQ(undoLevel, levels + 1);

    // The end vertex: the new one becomes the end.
    click(pixel(240, 80));
    click(pixel(250, 95));
    EXPECT_EQ(lineCodes(), QStringList({"K1.1", "K1.1", "K1.1", "K1.9"}));
    // Point 2 gives up its role as the end, so its own code changes along with the insertion.
    EXPECT_EQ(pkt("2")->gkod, 1);
    EXPECT_EQ(undoLevel, levels + 2);
    undoOnce();
    EXPECT_EQ(lineCodes(), QStringList({"K1.1", "K1.1", "K1.9"}));
    // The undo removes the second vertex and restores the code of point 2 in the same step; the
    // first inserted vertex stays.
    EXPECT_EQ(pkt("2")->pkode, "K1.9");
}

}  // namespace
