// "Indtast Linjef&ølge": a line string built from points chosen by their
// numbers in the line-entry window, as one undo step.

#include "commands/measurefixture.h"

#include "windows/linenumbersform.h"
#include "engine/pointnumbers.h"
#include "mainwindow/mainstate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The tests fill the window's sequence by typing or change it through its menu methods, then press
// Button2 and compare the codes of the points that were appended. The five points of lineEntry are
// the fixed base that newVertices skips.
class ObjectLineEntry : public qeltest::MeasureCommandTest {
protected:
    // Points 1, 2 (code 200), 3, a7 and 12.5, all lone points.
    TIndtastLinieF &lineEntry()
    {
        measureForm({pointAt("1", "K1.0", 200, 80), pointAt("2", "200.0", 240, 80), pointAt("3", "K1.0", 240, 120),
                     pointAt("A7", "K1.0", 220, 100), pointAt("12.5", "K1.0", 260, 140)});
        // A number in small letters, as a command may have made it.
        setPktnr(pkt("A7"), QStringLiteral("a7"));
        start("IndtastLinieflge1");
        // The window is found below the form, which therefore owns it; the reference handed out
        // must not outlive the form.
        auto *window = form->findChild<TIndtastLinieF *>();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // Types the number and Enter.
    static void enterNumber(TIndtastLinieF &window, const char *typed)
    {
        // Real key events are sent so that the field's handling of each typed character takes
        // part; Enter is what adds the number to the sequence.
        QTest::keyClicks(window.Edit1, QString::fromLatin1(typed));
        QTest::keyClick(window.Edit1, Qt::Key_Return);
    }

    static QStringList entries(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // The live points after the first five, "number code" each.
    static QStringList newVertices() { return pointCodes().mid(5); }
};

TEST_F(ObjectLineEntry, TheWindowOffersTheDrawnPointsWithoutAnUndoStep)
{
    // Taken before the points are loaded and the window opened, so the later comparison covers
    // both.
    const int levels = undoLevel;
    TIndtastLinieF &window = lineEntry();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(entries(window.ListBox1), QStringList({"1", "2", "3", "a7", "12.5"}));
    // There is nothing to build while the sequence is empty.
    EXPECT_FALSE(window.Button2->isEnabled());
    EXPECT_EQ(undoLevel, levels);
    EXPECT_EQ(runningCommand.act_funktion, QStringLiteral("Indtast Liniefølge"));
}

TEST_F(ObjectLineEntry, TypedNumbersBuildALineThatReturnsToItsStart)
{
    TIndtastLinieF &window = lineEntry();
    for (const char *nr : {"1", "2", "3", "1"})
        enterNumber(window, nr);
    // A number may stand in the sequence more than once, which is how a line returns to its start.
    EXPECT_EQ(entries(window.ListBox2), QStringList({"1", "2", "3", "1"}));
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    const int levels = undoLevel;
    window.Button2->click();
    // Vertices keep the numbers of their points, and the last one gets the digit 9 while those
    // before it get 1. Point 2 has the code 200, yet its vertex gets K1 like the rest. The line
    // ends open although it meets its start.
    EXPECT_EQ(newVertices(), QStringList({"1 K1.1", "2 K1.1", "3 K1.1", "1 K1.9"}));
    EXPECT_NEAR(pktLast->xp, 200, 1e-9);
    EXPECT_NEAR(pktLast->yp, 80, 1e-9);
    EXPECT_EQ(pktLast->gkod, gkOpenEnd);
    // Four vertices make one step, so the single undo below removes them together.
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_TRUE(dataChanged);
    EXPECT_TRUE(window.isVisible());
    undoOnce();
    EXPECT_TRUE(newVertices().isEmpty());
}

TEST_F(ObjectLineEntry, SammePunktkodeAndSletOprindelige)
{
    TIndtastLinieF &window = lineEntry();
    enterNumber(window, "2");
    enterNumber(window, "3");
    window.CheckBox2->setChecked(true);
    window.CheckBox1->setChecked(true);
    window.Button2->click();
    // With both boxes set the vertex of point 2 keeps the code 200 and the lone points 2 and 3 are
    // gone. Only three of the first five remain, so the full list is compared here and not
    // newVertices.
    EXPECT_EQ(pointCodes(), QStringList({"1 K1.0", "a7 K1.0", "12.5 K1.0", "2 200.1", "3 K1.9"}));
}

// The only vertex is also the last one, and the digit 9 for the end wins over the 1 for a start.
TEST_F(ObjectLineEntry, ASequenceOfOneIsALoneEnd)
{
    TIndtastLinieF &window = lineEntry();
    enterNumber(window, "3");
    window.Button2->click();
    EXPECT_EQ(newVertices(), QStringList({"3 K1.9"}));
}

TEST_F(ObjectLineEntry, TypingCapitalisesAndFindsTheNumberCaseAside)
{
    TIndtastLinieF &window = lineEntry();
    QTest::keyClicks(window.Edit1, QStringLiteral("a7"));
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("A7"));
    ASSERT_NE(window.ListBox1->currentItem(), nullptr);
    // The list shows the number as it is stored; only the comparison ignores case.
    EXPECT_EQ(window.ListBox1->currentItem()->text(), QStringLiteral("a7"));
    window.Edit1->clear();
    // A typed comma becomes a decimal point, without which "12.5" would not be found.
    QTest::keyClicks(window.Edit1, QStringLiteral("12,5"));
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("12.5"));
    EXPECT_EQ(window.ListBox1->currentItem()->text(), QStringLiteral("12.5"));

    // A number no point has selects nothing, and Enter adds nothing.
    window.Edit1->clear();
    enterNumber(window, "99");
    EXPECT_EQ(window.ListBox2->count(), 0);
    // "&Opret liniefølge" on an empty sequence does nothing.
    const int levels = undoLevel;
    window.Button2->click();
    // The level is checked as well as the points, since an empty step would cost the user an undo
    // that changes nothing.
    EXPECT_EQ(undoLevel, levels);
    EXPECT_TRUE(newVertices().isEmpty());
}

TEST_F(ObjectLineEntry, TheSequenceMenuMovesAndRemovesEntries)
{
    TIndtastLinieF &window = lineEntry();
    for (const char *nr : {"1", "2", "3"})
        enterNumber(window, nr);
    window.ListBox2->setCurrentRow(0);
    window.moveSelectedUp();  // the first stays first
    window.ListBox2->setCurrentRow(2);
    window.moveSelectedDown();  // the last stays last
    EXPECT_EQ(entries(window.ListBox2), QStringList({"1", "2", "3"}));
    // The refused move down left the last row selected, so this moves "3" above "2".
    window.moveSelectedUp();
    EXPECT_EQ(entries(window.ListBox2), QStringList({"1", "3", "2"}));
    window.ListBox2->setCurrentRow(0);
    window.removeSelected();
    EXPECT_EQ(entries(window.ListBox2), QStringList({"3", "2"}));
    window.Button2->click();
    // The line follows the order of the list: "3" now starts it and "2" gets the end digit.
    EXPECT_EQ(newVertices(), QStringList({"3 K1.1", "2 K1.9"}));
    window.clearSequence();
    EXPECT_TRUE(window.sequence().empty());
}

TEST_F(ObjectLineEntry, ADrawingOpenRefusesTheWindow)
{
    measureForm({pointAt("1", "K1.0", 200, 80)});
    // The flag and the function name are set by hand, without a real drawing; the name comes back
    // inside the message.
    runningCommand.drawingOpen = true;
    runningCommand.act_funktion = QStringLiteral("Linje");
    start("IndtastLinieflge1");
    EXPECT_EQ(form->findChild<TIndtastLinieF *>(), nullptr);
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Afbryd først [Linje] funktion (højreklik)"));
    runningCommand.drawingOpen = false;
}

}  // namespace
