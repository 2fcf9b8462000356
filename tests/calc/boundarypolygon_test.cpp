/*
 * Runs boundary_polygon on small point sets and checks which points end up selected, which new
 * ones join the point list, and what is left of the work line and the undo level. The dialogs are
 * modal, so each test queues its answers before the call, in the order the questions come: two
 * inputs, then a yes or no. The results are read from the global point list and counters, which
 * the fixture's helpers fill and walk.
 */
#include "calc/boundarypolygon.h"

#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/regcombobox.h"
#include "engine/undo.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/scripteddialogs.h"

namespace qeltest {
namespace {

class BoundaryPolygon : public GuiLayerTest {
protected:
    // The created vertices take their code from this: B becomes B.1 on the corners and B.8 on the
    // closing point.
    BoundaryPolygon() { aktKode = QStringLiteral("B"); }

    static punkttype *add(const char *nr, double x, double y)
    {
        // P.00 does not begin with B, so given points and created vertices can be told apart by
        // code alone.
        return qeltest::appendPoint(QString::fromLatin1(nr), QStringLiteral("P.00"), x, y, 2.0);
    }

    // The corners of a square of side 50 and its middle, listed middle first.
    static void square()
    {
        add("M", 25, 25);
        add("A", 0, 0);
        add("B", 50, 0);
        add("C", 50, 50);
        add("D", 0, 50);
    }

    void answerInput(const QString &text)
    {
        dialogs.onModal([text](QDialog &dialog) {
            // The cast is unchecked, so this answer may only be queued where the next dialog is a
            // TinputFrm.
            static_cast<TinputFrm &>(dialog).RzMRUComboBox1->setEditText(text);
            return int(QDialog::Accepted);
        });
    }
    void answerAccept(bool yes)
    {
        dialogs.onModal([yes](QDialog &) { return int(yes ? QDialog::Accepted : QDialog::Rejected); });
    }

    static QStringList selectedNumbers()
    {
        // Numbers come in list order, not in the order the boundary was traced; only the created
        // vertices in listing() show that.
        QStringList numbers;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->selected)
                numbers << p->pktnr;
        return numbers;
    }
    static QStringList listing()
    {
        QStringList items;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            items << p->pktnr + QLatin1Char(' ') + p->pkode;
        return items;
    }

    ScriptedDialogs dialogs;
};

TEST_F(BoundaryPolygon, SquareWithAMiddlePointGivesTheFourCorners)
{
    square();
    // The first answer bounds the step from point to point. At 100 every point is within reach,
    // even across the diagonal of about 70.7, so M is not left out for being too far away.
    answerInput(QStringLiteral("100"));
    answerInput(QStringLiteral("90"));
    answerAccept(true);
    bool shown = false;
    // Showing the trace redraws the map, which clears the work line.
    boundary_polygon([&shown] {
        shown = numSel == 4;
        // The vertices must still be created although the work line is emptied here.
        clearWorkLine();
    });
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(shown);
    EXPECT_EQ(selectedNumbers(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(listing(), QStringList({"M P.00", "A P.00", "B P.00", "C P.00", "D P.00", "A B.1", "B B.1", "C B.1",
                                      "D B.1", "A B.8"}));
    EXPECT_EQ(pktLast->xp, 0.0);
    EXPECT_EQ(pktLast->yp, 0.0);
    // All five new points make up a single undo step.
    EXPECT_EQ(undoLevel, 1);
    EXPECT_EQ(numWork, 0);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(BoundaryPolygon, NejLeavesTheBoundarySelectedAndCreatesNothing)
{
    square();
    answerInput(QStringLiteral("100"));
    answerInput(QStringLiteral("90"));
    answerAccept(false);
    boundary_polygon();
    EXPECT_EQ(selectedNumbers(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(numPkt, 5);
    EXPECT_EQ(undoLevel, 0);
    EXPECT_EQ(numWork, 0);
}

TEST_F(BoundaryPolygon, AStepShorterThanTheNeighboursStopsAtOnce)
{
    square();
    // From A the nearest point is M, about 35.4 away, so a step of 20 reaches nothing.
    answerInput(QStringLiteral("20"));
    answerInput(QStringLiteral("90"));
    boundary_polygon();
    EXPECT_EQ(errWinShownMessages(), QStringList({"Fejl !"}));
    // The starting point stays selected after the failure.
    EXPECT_EQ(selectedNumbers(), QStringList({"A"}));
    EXPECT_EQ(numWork, 0);
    EXPECT_EQ(numPkt, 5);
}

TEST_F(BoundaryPolygon, APointNotDrawnAtThisScaleNeitherStartsNorJoins)
{
    square();
    punkttype *hidden = add("H", -1, -1);  // nearest to the origin
    hidden->scaleOK = false;
    answerInput(QStringLiteral("100"));
    answerInput(QStringLiteral("90"));
    answerAccept(false);
    boundary_polygon();
    EXPECT_EQ(selectedNumbers(), QStringList({"A", "B", "C", "D"}));
    EXPECT_TRUE(errWinShownMessages().isEmpty());
}

TEST_F(BoundaryPolygon, DuplicatePointsDoNotEnterTheOutlineTwice)
{
    square();
    // About 0.22 from B, well within the step of 100.
    add("B2", 50.2, 0.1);  // a second measurement of corner B
    answerInput(QStringLiteral("100"));
    answerInput(QStringLiteral("90"));
    answerAccept(true);
    boundary_polygon();
    int vertices = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        vertices += p->pkode.startsWith(QLatin1Char('B'));
    // Four corners and the closing point; a sixth would mean both B and B2 were used.
    EXPECT_EQ(vertices, 5);
}

TEST_F(BoundaryPolygon, CancellingAQuestionOrNoVisiblePointDoesNothing)
{
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    square();
    boundary_polygon();
    EXPECT_EQ(numSel, 0);

    clearDocumentLists();
    answerInput(QStringLiteral("100"));
    answerInput(QStringLiteral("90"));
    boundary_polygon();
    EXPECT_EQ(errWinShownMessages(), QStringList({"Der er ingen synlige punkter !"}));
}

}  // namespace
}  // namespace qeltest
