// "Centro&ide" and "Op&del flade" of "V&algte" > "&Diverse" driven from
// their menu items: each picked area is reported and gets a lone point at
// its centroid, or the line that divides it from a picked base edge, one
// undo step per pick; a line, a lone point or an empty spot changes
// nothing.

#include "measurefixture.h"

#include "commands/construction/areacommands.h"
#include "core/radioform.h"
#include "params/tyxpar.h"
#include "support/inputanswers.h"

#include <cmath>

namespace {

class AreaCentroidCommand : public qeltest::MeasureCommandTest {
protected:
    // The parcel 1-4, a square from (200, 80) to (240, 120) closed by code
    // 8; the line 5-6; the lone point 7. New points take the code "CT" and
    // the height 12.5.
    TTyxMainForm &centroidForm()
    {
        TTyxMainForm &main = measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 240, 80),
                                          pointAt("3", "K1.1", 240, 120), pointAt("4", "K1.8", 200, 120),
                                          pointAt("5", "K1.1", 170, 140), pointAt("6", "K1.9", 190, 140),
                                          pointAt("7", "K1.0", 260, 140)});
        aktKode = QStringLiteral("CT");
        defaultZ = 12.5;
        return main;
    }

    // A click answered by nothing but the error window; its messages.
    QStringList refusedCentroidClick(QPoint at)
    {
        resetErrorWindow();
        click(at);
        return errWinShownMessages();
    }
};

TEST_F(AreaCentroidCommand, APickedAreaGetsAPointAtItsCentroidAsOneUndoStep)
{
    centroidForm();
    ASSERT_TRUE(form->menus.item(QStringLiteral("Centroide1"))->isEnabled());
    start("Centroide1");
    EXPECT_EQ(runningCommand.cmdState, centroidState);
    EXPECT_EQ(runningCommand.act_funktion, "Placér centroide i flade");
    EXPECT_EQ(form->statusPanelText(1), "Udpeg flade");
    QString shown;
    {
        qeltest::ScriptedDialogs dialogs;
        answerInfo(dialogs, shown);
        click(pixel(240, 120));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(shown, " Antal   = 4\n Omkreds = 160.000 m\n Areal   = 1600.000 m²");
    const QStringList lines = protocol();
    EXPECT_TRUE(lines.contains("Funktion: Placér centroide i flade"));
    EXPECT_TRUE(lines.contains("Areal   = 1600.000 m²"));
    ASSERT_EQ(numPkt, 8);
    const punkttype *centre = pktLast;
    EXPECT_EQ(centre->pktnr.trimmed(), "8");
    EXPECT_EQ(centre->gkod, gkLonePoint);
    EXPECT_TRUE(centre->pkode.startsWith("CT")) << centre->pkode.toStdString();
    EXPECT_NEAR(centre->xp, 220.0, 1e-9);
    EXPECT_NEAR(centre->yp, 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(centre->zp, 12.5);
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(runningCommand.cmdState, centroidState);  // ready for the next area

    undoOnce();
    EXPECT_EQ(numPkt, 7);
    EXPECT_EQ(pkt("8"), nullptr);
}

TEST_F(AreaCentroidCommand, ALineALonePointOrNothingIsNoArea)
{
    centroidForm();
    start("Centroide1");
    dataChanged = false;
    struct Case {
        const char *name;
        QPoint at;
        const char *message;
    };
    const Case cases[] = {
        {"open line", pixel(190, 140), "Areal skal være en flade !"},
        {"lone point", pixel(260, 140), "Areal skal være en flade !"},
        {"empty spot", pixel(160, 60), "Objekt ikke fundet !"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(refusedCentroidClick(c.at), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(numPkt, 7) << c.name;
    }
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(runningCommand.cmdState, centroidState);
}

TEST_F(AreaCentroidCommand, AHoleIsTakenAway)
{
    // The square (200, 80)-(240, 120) ending its ring with code 6, then the
    // hole (220, 90)-(230, 100) ending the area.
    measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 240, 80), pointAt("3", "K1.1", 240, 120),
                 pointAt("4", "K1.6", 200, 120), pointAt("5", "K1.1", 220, 90), pointAt("6", "K1.1", 230, 90),
                 pointAt("7", "K1.1", 230, 100), pointAt("8", "K1.8", 220, 100)});
    start("Centroide1");
    QString shown;
    {
        qeltest::ScriptedDialogs dialogs;
        answerInfo(dialogs, shown);
        click(pixel(240, 80));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_TRUE(shown.endsWith(" Areal   = 1500.000 m²")) << shown.toStdString();
    ASSERT_EQ(numPkt, 9);
    EXPECT_NEAR(pktLast->xp, (1600.0 * 220 - 100.0 * 225) / 1500, 1e-9);
    EXPECT_NEAR(pktLast->yp, (1600.0 * 100 - 100.0 * 95) / 1500, 1e-9);
}

class AreaDivisionCommand : public AreaCentroidCommand {
protected:
    // One pick of "Opdel flade" answered: the information window, the
    // choice of known area (0) or distance (1), and the value; or, with
    // choice -1, the choice window closed.
    void divideAt(QPoint at, int choice, const QString &value)
    {
        qeltest::ScriptedDialogs dialogs;
        QString shown;
        answerInfo(dialogs, shown);
        dialogs.onModal([choice](QDialog &dialog) {
            auto *radio = qobject_cast<TradioFrm *>(&dialog);
            EXPECT_NE(radio, nullptr) << "not the choice window";
            if (!radio || choice < 0)
                return int(QDialog::Rejected);
            EXPECT_EQ(radio->items(), QStringList({"Kendt areal", "Kendt parallelafstand"}));
            EXPECT_EQ(radio->itemIndex(), 0);
            radio->setItemIndex(choice);
            return qeltest::pressButton(dialog, radio->OKButton);
        });
        qeltest::answerInputWindow(dialogs, value);
        click(at);
        EXPECT_TRUE(dialogs.allAnswered());
    }

    // The dividing line: the last two points.
    static void expectDividingLine(QPointF first, QPointF second, double tolerance)
    {
        ASSERT_TRUE(pktLast && pktLast->prev);
        const punkttype *a = pktLast->prev, *b = pktLast;
        EXPECT_EQ(a->gkod, gkVertex);
        EXPECT_EQ(b->gkod, gkOpenEnd);
        EXPECT_TRUE(a->pkode.startsWith("CT") && b->pkode.startsWith("CT"));
        EXPECT_NEAR(a->xp, first.x(), tolerance);
        EXPECT_NEAR(a->yp, first.y(), tolerance);
        EXPECT_NEAR(b->xp, second.x(), tolerance);
        EXPECT_NEAR(b->yp, second.y(), tolerance);
        EXPECT_DOUBLE_EQ(b->zp, 12.5);
    }
};

TEST_F(AreaDivisionCommand, APickedBaseIsDividedAtAKnownDistanceOrArea)
{
    centroidForm();
    ASSERT_TRUE(form->menus.item(QStringLiteral("Opdelflade1"))->isEnabled());
    start("Opdelflade1");
    EXPECT_EQ(runningCommand.cmdState, divideAreaState);
    EXPECT_EQ(runningCommand.act_funktion, "Opdel areal");
    EXPECT_EQ(form->statusPanelText(1), "Udpeg udganglinie i areal");

    // Vertex 2 picked: the base is the edge 1-2 that ends there.
    divideAt(pixel(240, 80), 1, QStringLiteral("3"));
    ASSERT_EQ(numPkt, 9);
    expectDividingLine({240, 83}, {200, 83}, 1e-9);
    EXPECT_EQ(pktLast->prev->pktnr.trimmed(), "8");
    EXPECT_EQ(pktLast->pktnr.trimmed(), "9");
    undoOnce();
    EXPECT_EQ(numPkt, 7);
    start("Opdelflade1");  // "&Undo" ended the command

    // The strip of 400 m² along the same edge lies 10 m from it.
    divideAt(pixel(240, 80), 0, QStringLiteral("400"));
    ASSERT_EQ(numPkt, 9);
    expectDividingLine({240, 90}, {200, 90}, 0.01 / 40);
    EXPECT_EQ(runningCommand.cmdState, divideAreaState);
}

// The square (200, 80)-(240, 120) with the hole (220, 90)-(230, 100): the
// strip of 600 m² along the edge 1-2 holds 600 m² of the area as its
// measure has it, holes excluded: 40 t - 10 (t - 10) = 600 at t = 50 / 3.
TEST_F(AreaDivisionCommand, TheStripOfAKnownAreaLeavesOutTheHole)
{
    measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 240, 80), pointAt("3", "K1.1", 240, 120),
                 pointAt("4", "K1.6", 200, 120), pointAt("5", "K1.1", 220, 90), pointAt("6", "K1.1", 230, 90),
                 pointAt("7", "K1.1", 230, 100), pointAt("8", "K1.8", 220, 100)});
    aktKode = QStringLiteral("CT");
    defaultZ = 12.5;
    start("Opdelflade1");
    divideAt(pixel(240, 80), 0, QStringLiteral("600"));
    ASSERT_EQ(numPkt, 10);
    const double t = 50.0 / 3.0;
    expectDividingLine({240, 80 + t}, {200, 80 + t}, 0.01 / 30);
}

TEST_F(AreaDivisionCommand, APickedEdgeIsTheBaseTheClosingEdgeToo)
{
    centroidForm();
    start("Opdelflade1");
    struct Case {
        const char *name;
        QPointF at;
        QPointF first, second;
    };
    const Case cases[] = {
        {"edge 2-3", {240, 100}, {235, 120}, {235, 80}},
        {"closing edge 4-1", {200, 100}, {205, 80}, {205, 120}},
    };
    for (const Case &c : cases) {
        const int before = numPkt;
        divideAt(pixel(c.at.x(), c.at.y()), 1, QStringLiteral("5"));
        ASSERT_EQ(numPkt, before + 2) << c.name;
        SCOPED_TRACE(c.name);
        expectDividingLine(c.first, c.second, 1e-6);
    }
}

TEST_F(AreaDivisionCommand, ALineOutsideTheAreaOrACancelledValueChangesNothing)
{
    centroidForm();
    start("Opdelflade1");
    dataChanged = false;
    resetErrorWindow();
    divideAt(pixel(240, 80), 1, QStringLiteral("50"));
    EXPECT_EQ(errWinShownMessages(), QStringList{"1. skæringspunkt med polygon ikke fundet"});
    resetErrorWindow();
    divideAt(pixel(240, 80), 0, QStringLiteral("2000"));
    EXPECT_EQ(errWinShownMessages().size(), 1);
    EXPECT_EQ(numPkt, 7);
    EXPECT_FALSE(dataChanged);

    // The choice window closed keeps the last choice, known area.
    divideAt(pixel(240, 80), -1, QStringLiteral("400"));
    ASSERT_EQ(numPkt, 9);
    expectDividingLine({240, 90}, {200, 90}, 0.01 / 40);

    // A cancelled value ends the command.
    {
        qeltest::ScriptedDialogs dialogs;
        QString shown;
        answerInfo(dialogs, shown);
        dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
        dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
        click(pixel(240, 80));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(numPkt, 9);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

}  // namespace
