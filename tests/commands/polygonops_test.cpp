// "&Polygon operationer" of "&Konstruktion" driven from its menu items:
// the operation between two picked objects (the choice window first), the
// window of code groups with its code picks on the map, and the buffer
// window; each operation that makes something is one undo step.

#include "commands/measurefixture.h"

#include "windows/bufferform.h"
#include "windows/polygonopsform.h"
#include "windows/polyoprform.h"
#include "mainwindow/mainstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <numbers>

namespace {

class PolygonOpsCommands : public qeltest::MeasureCommandTest {
protected:
    // The area A, a square from (200, 80) to (220, 100); the area B, a
    // square from (210, 90) to (230, 110); the line L from (170, 140) to
    // (190, 140). New objects take the code "NY".
    TTyxMainForm &polygonForm()
    {
        TTyxMainForm &main = measureForm(
            {pointAt("1", "A.1", 200, 80), pointAt("2", "A.1", 220, 80), pointAt("3", "A.1", 220, 100),
             pointAt("4", "A.1", 200, 100), pointAt("5", "A.8", 200, 80), pointAt("6", "B.1", 210, 90),
             pointAt("7", "B.1", 230, 90), pointAt("8", "B.1", 230, 110), pointAt("9", "B.1", 210, 110),
             pointAt("10", "B.8", 210, 90), pointAt("11", "L.1", 170, 140), pointAt("12", "L.9", 190, 140)});
        aktKode = QStringLiteral("NY");
        return main;
    }

    // The area of the points after number 12, rings ending at 6 or 8.
    static double polygonOpsMadeArea()
    {
        double twice = 0;
        const punkttype *ringStart = nullptr;
        const punkttype *p = pkt("12");
        for (p = p ? p->next : nullptr; p; p = p->next) {
            if (p->slettet != 0)
                continue;
            if (!ringStart)
                ringStart = p;
            const bool ends = p->gkod == gkRingEnd || p->gkod == gkClosedEnd;
            const punkttype *q = ends ? ringStart : p->next;
            twice += (p->xp - q->xp) * (p->yp + q->yp);
            if (ends)
                ringStart = nullptr;
        }
        return std::fabs(twice / 2);
    }

    // "Valg ved Udpeg" with the choice window answered by `operation`, or
    // closed when it is negative.
    void startPolygonPicks(int operation)
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([operation](QDialog &dialog) {
            auto *choice = dynamic_cast<TPolyOprF *>(&dialog);
            EXPECT_NE(choice, nullptr) << "not the operation choice";
            if (!choice || operation < 0)
                return int(QDialog::Rejected);
            choice->setOperation(TPolyOprF::Operation(operation));
            return qeltest::pressButton(dialog, choice->OKButton);
        });
        start("ValgvedUdpeg1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
};

TEST_F(PolygonOpsCommands, TwoPickedAreasGiveTheirUnionAsOneUndoStep)
{
    polygonForm();
    ASSERT_TRUE(form->menus.item(QStringLiteral("ValgvedUdpeg1"))->isEnabled());
    startPolygonPicks(TPolyOprF::Samlet);
    EXPECT_EQ(runningCommand.cmdState, polygonOperationsState);
    EXPECT_EQ(runningCommand.act_funktion, "Polygon operationer");
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. Polygon/linje");
    dataChanged = false;

    click(pixel(210, 80));  // A's lower edge
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. polygon");
    click(pixel(180, 140));  // the line: no area, nothing happens
    EXPECT_EQ(numPkt, 12);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 2. polygon");
    click(pixel(230, 100));  // B's right edge
    EXPECT_EQ(numPkt, 12 + 9);  // eight corners and the first again
    EXPECT_NEAR(polygonOpsMadeArea(), 400 + 400 - 100, 1e-9);
    EXPECT_EQ(baseKode(pktLast->pkode), "NY");
    EXPECT_EQ(pktLast->gkod, gkClosedEnd);
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(undoFunktion[size_t(undoLevel)], "Polygon operationer");
    EXPECT_EQ(runningCommand.cmdState, polygonOperationsState);  // ready for the next pair
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. polygon/linje");

    undoOnce();
    EXPECT_EQ(numPkt, 12);
}

TEST_F(PolygonOpsCommands, APickedLineCutByAnAreaGivesItsPieceInsideAndAClosedChoiceEndsTheCommand)
{
    // The line L made to cross B: from (200, 100) to (240, 100).
    polygonForm();
    pkt("11")->xp = 200;
    pkt("11")->yp = 100;
    pkt("12")->xp = 240;
    pkt("12")->yp = 100;
    notePointListChanged();
    form->redrawMap();
    startPolygonPicks(TPolyOprF::Faelles);
    click(pixel(235, 100));
    click(pixel(230, 95));
    ASSERT_EQ(numPkt, 14);
    EXPECT_EQ(pktLast->gkod, gkOpenEnd);
    EXPECT_NEAR(std::fabs(pktLast->xp - pktLast->prev->xp), 20.0, 1e-9);

    startPolygonPicks(-1);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(PolygonOpsCommands, TheCodeWindowTakesAPickedCodeAndIntersectsTheGroups)
{
    polygonForm();
    start("ValgvedKoder1");
    auto *window = form->findChild<TPolygonFrm1 *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Polygon operationer");
    EXPECT_EQ(runningCommand.act_funktion, "Polygon operationer");
    EXPECT_EQ(window->ComboBox3->currentText(), "NY");
    EXPECT_GE(window->ComboBox1->findText("A"), 0);
    EXPECT_GE(window->ComboBox2->findText("B"), 0);

    QTest::mouseClick(window->SpeedButtons[1], Qt::LeftButton);
    EXPECT_EQ(runningCommand.cmdState, pickState);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::polygonCodeField2);
    click(pixel(230, 110));  // a corner of B
    EXPECT_EQ(window->ComboBox2->currentText(), "B");
    EXPECT_EQ(runningCommand.cmdState, pickState);  // the pick stays

    window->ComboBox1->setEditText("A");
    window->Operations[1]->setChecked(true);  // "Fælles"
    const int before = redraws();
    QTest::mouseClick(window->OKButton, Qt::LeftButton);
    EXPECT_EQ(numPkt, 12 + 5);
    EXPECT_NEAR(polygonOpsMadeArea(), 100, 1e-9);
    EXPECT_EQ(baseKode(pktLast->pkode), "NY");
    EXPECT_EQ(pktLast->grp, 1);
    EXPECT_EQ(aktGrp, 0);
    EXPECT_EQ(undoFunktion[size_t(undoLevel)], "Polygon operationer");
    EXPECT_GT(redraws(), before);

    // "Benyt valgte" and "Bevar koder" lock the fields they replace.
    window->ValgteBox->setChecked(true);
    window->BevarBox->setChecked(true);
    EXPECT_FALSE(window->ComboBox1->isEnabled());
    EXPECT_FALSE(window->SpeedButtons[0]->isEnabled());
    EXPECT_FALSE(window->ComboBox3->isEnabled());
    EXPECT_FALSE(window->SpeedButtons[2]->isEnabled());

    // Nothing selected: no polygons, nothing made, no undo step.
    const int levels = undoLevel;
    resetErrorWindow();
    QTest::mouseClick(window->OKButton, Qt::LeftButton);
    EXPECT_EQ(errWinShownMessages(), QStringList{"Ingen polygoner"});
    EXPECT_EQ(numPkt, 17);
    EXPECT_EQ(undoLevel, levels);
    QTest::mouseClick(window->LukButton, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PolygonOpsCommands, TheBufferWindowBuffersTheLinesOfACodeAndRefusesABadDistance)
{
    polygonForm();
    start("Buffer1");
    auto *window = form->findChild<TBufferFrm1 *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Buffer");
    EXPECT_EQ(runningCommand.act_funktion, "Buffer");
    EXPECT_EQ(window->AfstandEdit->text(), "1.00");
    EXPECT_EQ(window->ComboBox2->currentText(), "NY");

    window->ComboBox1->setEditText("L");
    window->LinjerBox->setChecked(true);
    window->Ends[1]->setChecked(true);  // "Rund"
    window->AfstandEdit->setText("1,5");
    resetErrorWindow();
    QTest::mouseClick(window->OKButton, Qt::LeftButton);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{"Afstand: Der skal indtastes et tal med decimalpunktum, ikke komma - brug punktum: 1.5 - Prøv "
                          "igen!"});
    EXPECT_EQ(numPkt, 12);
    // A number beyond what the code's objects allow is named with their
    // range and why.
    window->AfstandEdit->setText("1001");
    resetErrorWindow();
    QTest::mouseClick(window->OKButton, Qt::LeftButton);
    EXPECT_EQ(errWinShownMessages(),
              QStringList{"Afstand: Der skal indtastes et tal fra -1000 til 1000 - Prøv igen! (en buffer må højst "
                          "være 10 gange så bred som objekterne med koden L er store)"});
    EXPECT_EQ(numPkt, 12);

    window->AfstandEdit->setText(" 1.5 ");
    QTest::mouseClick(window->OKButton, Qt::LeftButton);
    ASSERT_GT(numPkt, 12);
    const double exact = std::numbers::pi * 1.5 * 1.5 + 2 * 1.5 * 20;
    EXPECT_NEAR(polygonOpsMadeArea(), exact, 2 * std::numbers::pi * 1.5 * bufferArcTolerance);
    EXPECT_EQ(pktLast->gkod, gkClosedEnd);
    EXPECT_EQ(undoFunktion[size_t(undoLevel)], "Buffer");
    undoOnce();
    EXPECT_EQ(numPkt, 12);
}

TEST_F(PolygonOpsCommands, AnOpenDrawingRefusesTheBufferAndAMissedCodePickKeepsTheField)
{
    polygonForm();
    runningCommand.drawingOpen = true;
    resetErrorWindow();
    start("Buffer1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Afbryd først [Buffer] funktion (højreklik)"});
    EXPECT_EQ(form->findChild<TBufferFrm1 *>(), nullptr);
    runningCommand.drawingOpen = false;

    start("ValgvedKoder1");
    auto *window = form->findChild<TPolygonFrm1 *>();
    ASSERT_NE(window, nullptr);
    window->ComboBox1->setEditText("X");
    QTest::mouseClick(window->SpeedButtons[0], Qt::LeftButton);
    EXPECT_EQ(runningCommand.cmdSubState, pickSub::polygonCodeField1);
    click(pixel(160, 60));  // nothing there
    EXPECT_EQ(window->ComboBox1->currentText(), "X");
    click(pixel(200, 80));  // a corner of A
    EXPECT_EQ(window->ComboBox1->currentText(), "A");
    click(pixel(160, 60), Qt::RightButton);
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_EQ(numPkt, 12);
}

}  // namespace
