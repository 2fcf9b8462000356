// The one-pick object commands driven from their menu items by mouse
// clicks on a small map: an area with its closing edge, a line, a lone
// point and a text. Each pick that changes the data is one undo step.

#include "commands/measurefixture.h"

#include "core/codetable.h"
#include "engine/groups.h"
#include "mainwindow/mainstate.h"
#include "windows/selectgroupform.h"
#include "windows/selkodeform.h"
#include "windows/visobjform.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QListWidget>

namespace {

// Starts each object command by its menu item's name, clicks map positions turned into pixels, and
// reads the outcome from the global state: the point and text lists, undoLevel, the running
// command's state and the messages shown. The tests load a map first, since the lookups by point
// number and the clicks work on the loaded points. Most compare the whole point list with a
// literal, so an unwanted change to a neighbouring object shows up too. Where several cases share
// a map, an undo after each one restores the starting list for the next.
class ObjectCommands : public qeltest::MeasureCommandTest {
protected:
    // The area 1-5, a square from (200, 80) to (240, 120) whose vertex 5
    // closes it on vertex 1 (code 8); the line 6-8 from (170, 140) over
    // (190, 140) to (190, 150); the lone point 9 at (260, 140); the text
    // "Vej" at (260, 70).
    TTyxMainForm &objectsForm()
    {
        // The digit after the dot in a code is the geometry: 1 a vertex, 8 the closed end of an
        // area, 9 the open end of a line, 0 a lone point. Objects follow from these digits and the
        // list order, so moving an entry changes which object it belongs to. The text line takes
        // its north value first, 70 then 260, while pointAt takes x first.
        return measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 240, 80),
                            pointAt("3", "K1.1", 240, 120), pointAt("4", "K1.1", 200, 120),
                            pointAt("5", "K1.8", 200, 80), pointAt("6", "K1.1", 170, 140),
                            pointAt("7", "K1.1", 190, 140), pointAt("8", "K1.9", 190, 150),
                            pointAt("9", "K1.0", 260, 140),
                            putTekstLine("K1", 70.0, 260.0, undefReal, 180.0, 200.0, 2, "Vej")});
    }

    // The live points in list order, each "number code".
    static QString objectPointList() { return pointCodes().join(QLatin1Char(',')); }

    // Text deletion is seen through the slettet mark: a text that is still in the chain but marked
    // does not count.
    static int liveTexts()
    {
        int n = 0;
        for (const txt_type *t = txtFirst; t; t = t->next)
            n += t->slettet == 0 ? 1 : 0;
        return n;
    }

    // Writes the group straight into the points, which adds no undo step, so the undo levels a
    // test compares afterwards come from the command alone. The points must be loaded before the
    // call.
    static void setGroup(std::initializer_list<const char *> numbers, int grp)
    {
        for (const char *nr : numbers)
            pkt(nr)->grp = grp;
    }
};

const char *const allObjectPoints = "1 K1.1,2 K1.1,3 K1.1,4 K1.1,5 K1.8,6 K1.1,7 K1.1,8 K1.9,9 K1.0";

// One pick must remove a whole object whether it hits a vertex, an ordinary edge, the closing edge
// or a lone point.
TEST_F(ObjectCommands, SletObjektDeletesThePickedObjectAsOneUndoStep)
{
    struct Case {
        const char *what;
        double x, y;  // the click, in map units
        const char *left;
    } cases[] = {
        {"a vertex of the area", 240, 80, "6 K1.1,7 K1.1,8 K1.9,9 K1.0"},
        {"the closing edge of the area", 200, 100, "6 K1.1,7 K1.1,8 K1.9,9 K1.0"},
        {"an edge of the line", 180, 140, "1 K1.1,2 K1.1,3 K1.1,4 K1.1,5 K1.8,9 K1.0"},
        {"the lone point", 260, 140, "1 K1.1,2 K1.1,3 K1.1,4 K1.1,5 K1.8,6 K1.1,7 K1.1,8 K1.9"},
    };
    objectsForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start("Sletobjekt1");
        ASSERT_EQ(runningCommand.cmdState, deleteObjectState);
        // Read after the start, so the comparison below covers the click only.
        const int levels = undoLevel;
        const int points = numPkt;
        click(pixel(c.x, c.y));
        EXPECT_EQ(objectPointList(), QString::fromLatin1(c.left));
        // The entries are separated by commas, so their number is the commas plus one: "6 K1.1,7
        // K1.1,8 K1.9,9 K1.0" has three commas and numPkt must be 4. This checks the counter
        // against the list itself.
        EXPECT_EQ(numPkt, int(QString::fromLatin1(c.left).count(QLatin1Char(','))) + 1);
        EXPECT_LT(numPkt, points);
        EXPECT_EQ(undoLevel, levels + 1);
        EXPECT_EQ(liveTexts(), 1);
        EXPECT_EQ(runningCommand.cmdState, deleteObjectState);  // ready for the next pick
        // The undo also prepares the next case, whose expected list assumes that all nine points
        // are there again.
        undoOnce();
        EXPECT_EQ(objectPointList(), QString::fromLatin1(allObjectPoints));
        EXPECT_EQ(undoLevel, levels);
    }
}

TEST_F(ObjectCommands, SletObjektTakesATextWhenNoPointOrLineIsHit)
{
    objectsForm();
    start("Sletobjekt1");
    const int levels = undoLevel;
    click(pixel(260, 70));
    EXPECT_EQ(liveTexts(), 0);
    EXPECT_EQ(objectPointList(), QString::fromLatin1(allObjectPoints));
    EXPECT_EQ(undoLevel, levels + 1);

    // Nothing under the click: no step.
    click(pixel(160, 60));
    // Still one step above the start: the text deletion was not undone, and the empty click added
    // nothing.
    EXPECT_EQ(undoLevel, levels + 1);
}

TEST_F(ObjectCommands, TheGroupLockWidensSletObjektToTheGroup)
{
    objectsForm();
    // The line and the lone point share group 3, while the area stays in group 0. The click below
    // hits only the line, so point 9 can disappear only through the group lock.
    setGroup({"6", "7", "8", "9"}, 3);
    runningCommand.grpLock = true;
    start("Sletobjekt1");
    click(pixel(180, 140));
    EXPECT_EQ(objectPointList(), QStringLiteral("1 K1.1,2 K1.1,3 K1.1,4 K1.1,5 K1.8"));
    // One delete action: one undelete brings the whole group back.
    undoDelete();
    EXPECT_EQ(objectPointList(), QString::fromLatin1(allObjectPoints));

    // An object in group 0 goes alone.
    click(pixel(220, 80));
    EXPECT_EQ(objectPointList(), QStringLiteral("6 K1.1,7 K1.1,8 K1.9,9 K1.0"));
}

// The handler must be registered before the start, because the command asks for the code in a
// modal dialog while it starts. Only then does it wait for picks.
TEST_F(ObjectCommands, NyObjektkodeRecodesEveryVertexKeepingItsGeometryDigit)
{
    objectsForm();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *window = dynamic_cast<TSelKodeFrm *>(&dialog);
        // An EXPECT does not leave the handler, and a fatal ASSERT cannot be used in a lambda that
        // returns a value, so the null case needs its own return before the window is used.
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_EQ(window->Label1->text(), QStringLiteral("Indtast objekt-kode: "));
        window->show();  // fills the list from the code box
        const auto items = window->ListBox1->findItems(QStringLiteral("200"), Qt::MatchExactly);
        EXPECT_FALSE(items.isEmpty());
        if (!items.isEmpty())
            window->ListBox1->setCurrentItem(items.first());
        window->hide();
        return int(QDialog::Accepted);
    });
    start("Nyobjektkode1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(runningCommand.cmdState, newCodeState);
    const int levels = undoLevel;
    // Nothing under the click.
    click(pixel(160, 60));
    // value(0) gives an empty string when no message was shown, so a missing message fails the
    // comparison instead of reading outside the list.
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Objekt ikke fundet !"));
    EXPECT_EQ(undoLevel, levels);

    click(pixel(200, 100));  // the closing edge
    EXPECT_EQ(objectPointList(),
              QStringLiteral("1 200.1,2 200.1,3 200.1,4 200.1,5 200.8,6 K1.1,7 K1.1,8 K1.9,9 K1.0"));
    int row = 0;
    bool found = false;
    // A point also holds the row of its code in the code table. The row found for "200" must be
    // the one in vertex 1, or its text code and its table entry would disagree.
    findKode(QStringLiteral("200"), row, found);
    EXPECT_EQ(pkt("1")->codeTableIdx, row);
    EXPECT_EQ(pkt("5")->gkod, gkClosedEnd);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(objectPointList(), QString::fromLatin1(allObjectPoints));
}

TEST_F(ObjectCommands, NyObjektkodeCancelledReturnsToIdle)
{
    objectsForm();
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    start("Nyobjektkode1");
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(ObjectCommands, NyGruppeProposesTheNextGroupAndGivesItToThePickedObject)
{
    objectsForm();
    // Group 4 is the highest in use, so the dialog must propose 5.
    setGroup({"9"}, 4);
    qeltest::ScriptedDialogs dialogs;
    dialogs.onModal([](QDialog &dialog) {
        auto *window = dynamic_cast<TselGrpF *>(&dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return int(QDialog::Rejected);
        EXPECT_EQ(window->ComboBox1->currentText().trimmed(), QStringLiteral("5"));
        EXPECT_EQ(window->AntalLabel->text(), QString());
        return int(QDialog::Accepted);
    });
    start("Nygruppe1");
    ASSERT_EQ(runningCommand.cmdState, newGroupState);
    // The accepted number becomes the active group at once, before any object is picked.
    EXPECT_EQ(aktGrp, 5);
    const int levels = undoLevel;
    click(pixel(180, 140));
    for (const char *nr : {"6", "7", "8"})
        EXPECT_EQ(pkt(nr)->grp, 5) << nr;
    EXPECT_EQ(pkt("1")->grp, 0);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(pkt("6")->grp, 0);
}

TEST_F(ObjectCommands, NyGruppeRefusesATextThatIsNoGroupNumberAndKeepsTheActiveGroup)
{
    objectsForm();
    aktGrp = 2;
    // The refused texts cover different ways to fail: no number at all, words and sizes that a
    // floating-point conversion can accept, a negative value, an empty field and a fraction. The
    // allowed values are whole numbers from 0 to 999999.
    for (const char *refused : {"x", "nan", "inf", "1e308", "-5", "", "2.5"}) {
        SCOPED_TRACE(refused);
        qeltest::ScriptedDialogs dialogs;
        bool stayedOpen = false;
        dialogs.onModal([&](QDialog &dialog) {
            auto *window = dynamic_cast<TselGrpF *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            // Clears earlier messages, so the exact comparison after the dialog sees only what
            // this OK click raised.
            resetErrorWindow();
            window->ComboBox1->setEditText(QString::fromLatin1(refused));
            window->OKButton->click();
            // An accepted dialog would have the result Accepted after the click. The handler then
            // returns Rejected, which ends the refused dialog as a cancel.
            stayedOpen = dialog.result() != QDialog::Accepted;
            return int(QDialog::Rejected);
        });
        start("Nygruppe1");
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(errWinShownMessages(),
                  QStringList{"Gruppe: Der skal indtastes et helt tal fra 0 til 999999 - Prøv igen!"});
        EXPECT_NE(runningCommand.cmdState, newGroupState);
        EXPECT_EQ(aktGrp, 2);
    }
}

TEST_F(ObjectCommands, VendLinjefoelgeReversesLinesAndAreas)
{
    struct Case {
        const char *what;
        double x, y;
        const char *after;
    } cases[] = {
        {"the line", 180, 140, "1 K1.1,2 K1.1,3 K1.1,4 K1.1,5 K1.8,8 K1.1,7 K1.1,6 K1.9,9 K1.0"},
        {"the area", 220, 120, "5 K1.1,4 K1.1,3 K1.1,2 K1.1,1 K1.8,6 K1.1,7 K1.1,8 K1.9,9 K1.0"},
        {"the lone point", 260, 140, allObjectPoints},
    };
    objectsForm();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start("Vendlinieflge1");
        ASSERT_EQ(runningCommand.cmdState, reverseLineState);
        const int levels = undoLevel;
        click(pixel(c.x, c.y));
        EXPECT_EQ(objectPointList(), QString::fromLatin1(c.after));
        const bool changed = QString::fromLatin1(c.after) != QLatin1String(allObjectPoints);
        EXPECT_EQ(undoLevel, levels + (changed ? 1 : 0));
        if (changed)
            undoOnce();
        EXPECT_EQ(objectPointList(), QString::fromLatin1(allObjectPoints));
        // The tail pointer is checked apart from the list text, because a reversal relinks points
        // and could leave pktLast on the wrong one.
        EXPECT_EQ(pktLast, pkt("9"));
    }
}

TEST_F(ObjectCommands, SplitLinjefoelgeEndsTheLineAtAnInnerVertex)
{
    objectsForm();
    start("Split2");
    ASSERT_EQ(runningCommand.cmdState, splitAtVertexState);
    const int levels = undoLevel;
    click(pixel(190, 140));
    EXPECT_EQ(objectPointList(),
              QStringLiteral("1 K1.1,2 K1.1,3 K1.1,4 K1.1,5 K1.8,6 K1.1,7 K1.9,8 K1.1,8 K1.9,9 K1.0"));
    // The split puts a copy of vertex 7 behind it as the start of the rest. The copy is numbered 8
    // like the old end point, so it is reached through next and not by its number.
    const punkttype *rest = pkt("7")->next;
    EXPECT_DOUBLE_EQ(rest->xp, pkt("7")->xp);
    EXPECT_DOUBLE_EQ(rest->yp, pkt("7")->yp);
    EXPECT_EQ(rest->gkod, gkVertex);
    EXPECT_EQ(pkt("7")->gkod, gkOpenEnd);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(objectPointList(), QString::fromLatin1(allObjectPoints));

    // The first vertex of a line and the end of an area are no inner
    // vertices: nothing changes and no step is kept.
    start("Split2");
    // These are points 6 and 8, the first and the last vertex of the line.
    for (const QPoint at : {pixel(170, 140), pixel(190, 150)})
        click(at);
    EXPECT_EQ(objectPointList(), QString::fromLatin1(allObjectPoints));
    EXPECT_EQ(undoLevel, levels);

    // A line piece is no vertex.
    click(pixel(180, 140));
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Punkt ikke fundet !"));
}

// The tree window appears only once a pick finds an object. It is then refilled by later picks,
// and its close button also ends the command.
TEST_F(ObjectCommands, VisListsThePickedObjectsVerticesInItsTreeWindow)
{
    objectsForm();
    start("Vis3");
    ASSERT_EQ(runningCommand.cmdState, showObjectState);
    click(pixel(160, 60));
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Objekt ikke fundet !"));
    EXPECT_EQ(form->findChild<TVisObjF *>(), nullptr);

    click(pixel(180, 140));
    auto *window = form->findChild<TVisObjF *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QTreeWidget *tree = window->VirtualStringTree1;
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    // The area comes first in the point list, which makes the line object 2.
    EXPECT_EQ(tree->headerItem()->text(0), QStringLiteral("Objektnr: 2 (Skel)"));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("Antal punkter: 3"));
    const QTreeWidgetItem *first = tree->topLevelItem(0);
    EXPECT_EQ(first->text(0), QStringLiteral("6"));
    EXPECT_EQ(first->checkState(0), Qt::Unchecked);
    QStringList fields;
    for (int i = 0; i < first->childCount(); ++i)
        fields << first->child(i)->text(0);
    // Axis order "NW": north (yp) first, then west (xp).
    EXPECT_EQ(fields, QStringList({"K1.1", "140.000", "170.000", "10.000", pkt("6")->oprind, "0"}));
    EXPECT_EQ(first->child(4)->toolTip(0), QStringLiteral("Oprindelse"));

    // Choosing an entry marks its point.
    tree->setCurrentItem(tree->topLevelItem(2)->child(1));
    ASSERT_TRUE(form->kShape(4));
    EXPECT_TRUE(form->kShape(4)->isVisible());
    EXPECT_EQ(form->kShape(4)->toolTip(), QStringLiteral("8"));

    // Another pick fills it again; "&Luk" ends the command.
    click(pixel(260, 140));
    // One entry, not four: the three vertices of the line are removed before the lone point is
    // listed.
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(runningCommand.cmdState, showObjectState);
    window->Button2->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(form->kShape(4)->isVisible());
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

// Picks a known code first and an unknown one second, so the message and the added row can be tied
// to the unknown code.
TEST_F(ObjectCommands, VaelgVedUdpegTakesTheCodeIntoTheTableWhileItHasRoom)
{
    writeLines(pointFile(), {pointAt("1", "ABC.0", 200, 100), pointAt("2", "200.0", 230, 100)});
    shownWithMargin();
    runningCommand.autoAcceptOn = true;
    start("Vlg1");
    ASSERT_EQ(runningCommand.cmdState, pickCodeState);

    click(pixel(230, 100));
    EXPECT_EQ(aktKode, QStringLiteral("200"));
    EXPECT_TRUE(errWinShownMessages().isEmpty());

    const int rows = numKode;
    click(pixel(200, 100));
    EXPECT_EQ(aktKode, QStringLiteral("ABC"));
    EXPECT_EQ(errWinShownMessages().value(0), QStringLiteral("Kode er ikke i tabel! - Tilføjes"));
    EXPECT_EQ(numKode, rows + 1);
    int row = 0;
    bool found = false;
    findKode(QStringLiteral("ABC"), row, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(pkt("1")->codeTableIdx, row);
    EXPECT_TRUE(kodeTabChanged);
    // The combo box index is translated through kodeComboList, so both must follow the table when
    // a row is added.
    EXPECT_EQ(form->kodeComboList.value(form->ComboBox2->currentIndex()), QStringLiteral("ABC"));
}

TEST_F(ObjectCommands, VaelgVedUdpegRefusesANewCodeWhenTheTableIsFull)
{
    writeLines(pointFile(), {pointAt("1", "ABC.0", 200, 100)});
    shownWithMargin();
    runningCommand.autoAcceptOn = true;
    const int rows = numKode;
    // Rows count from 1 and numKode is the last one in use, so filling starts at rows + 1. The
    // codes are padded to three digits, for example "Z042" for row 42.
    for (int i = rows + 1; i <= maxKodeRows; ++i)
        kodeTab[size_t(i)].kode = QStringLiteral("Z%1").arg(i, 3, 10, QLatin1Char('0'));
    numKode = maxKodeRows;
    // The filler rows were appended behind the existing ones, so the table is put in order again.
    // numKode must be raised first, as it bounds the range sorted.
    sortCodeTable(1, numKode);
    start("Vlg1");
    click(pixel(200, 100));
    EXPECT_EQ(aktKode, QStringLiteral("K1"));
    EXPECT_EQ(numKode, maxKodeRows);
    EXPECT_EQ(errWinShownMessages().value(0),
              QStringLiteral("Kode er ikke i tabel, og tabellen er fuld ! - Aktiv kode er uændret"));
}

}  // namespace
