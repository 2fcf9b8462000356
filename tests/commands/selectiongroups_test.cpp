// The group commands, "Flyt &øverst", the info lines and the tree "Vis" of
// "V&algte", driven from their menu items on a small selection.

#include "measurefixture.h"

#include "calc/selection.h"
#include "calc/selectioninfo.h"
#include "core/formatting.h"
#include "core/planecoords.h"
#include "engine/groups.h"
#include "support/inputanswers.h"
#include "windows/pktinfoform.h"
#include "windows/selectgroupform.h"
#include "windows/visobjform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

// The expected group lists, list orders and tree rows below are all worked out from the drawing of
// groupsForm(). Another point, group or selected point there changes what several tests must
// expect.
class SelectionGroups : public qeltest::MeasureCommandTest {
protected:
    // The line 1-2-3 from (200, 80) over (220, 80) to (240, 80) and the
    // lone points 4 at (210, 100) and 5 at (260, 140), in the groups 0, 3,
    // 3, 7 and 0; 2 and 4 are selected.
    TTyxMainForm &groupsForm()
    {
        TTyxMainForm &main = measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 220, 80),
                                          pointAt("3", "K1.9", 240, 80), pointAt("4", "P.0", 210, 100),
                                          pointAt("5", "P.0", 260, 140)});
        // Group 3 holds both 2 and 3, but just 2 is selected. Point 3 thus shows whether a command
        // touches the rest of a group when it should change the selection alone.
        pkt("2")->grp = 3;
        pkt("3")->grp = 3;
        pkt("4")->grp = 7;
        setSelected(*pkt("2"), true);
        setSelected(*pkt("4"), true);
        return main;
    }

    static QStringList numbersInListOrder()
    {
        QStringList numbers;
        // The order of this list is what "Flyt &øverst" changes, so the numbers are returned
        // unsorted. Points flagged in slettet are passed over, as they may still be linked in.
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->slettet == 0)
                numbers << p->pktnr;
        return numbers;
    }

    // The info lines each point refers to, by number.
    static QStringList infoOf(const char *nr) { return infoBlockTexts(pkt(nr)->info); }
};

TEST_F(SelectionGroups, AddingToAGroupProposesTheNextNumber)
{
    groupsForm();
    struct Case {
        const char *typed;
        int group2, group4;  // afterwards
        // "8" is a usable number, so both points get it in one undo step. "abc" is no number, so
        // the groups stay 3 and 7 and no step is made.
        int levels;          // more undo levels
    } cases[] = {{"8", 8, 8, 1}, {"abc", 3, 7, 0}};
    for (const Case &c : cases) {
        // The undo of a case leaves nothing selected.
        setSelected(*pkt("2"), true);
        setSelected(*pkt("4"), true);
        const int levels = undoLevel;
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&c](QDialog &dialog) {
            auto *window = dynamic_cast<TselGrpF *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            QStringList listed;
            // The entries are trimmed because the box pads its numbers with blanks, as the
            // proposal checked below shows.
            for (int i = 0; i < window->ComboBox1->count(); ++i)
                listed << window->ComboBox1->itemText(i).trimmed();
            // Five points give three entries: each group in use is listed once, in rising order,
            // group 0 included.
            EXPECT_EQ(listed, QStringList({"0", "3", "7"}));
            // The proposal is one above the highest group in use: 7 + 1 = 8.
            EXPECT_EQ(window->ComboBox1->currentText(), "       8");
            EXPECT_TRUE(window->AntalLabel->text().isEmpty());
            window->ComboBox1->setEditText(QString::fromLatin1(c.typed));
            return qeltest::pressButton(dialog, window->OKButton);
        });
        start("Dangruppe1");
        ASSERT_TRUE(dialogs.allAnswered()) << c.typed;
        EXPECT_EQ(pkt("2")->grp, c.group2) << c.typed;
        EXPECT_EQ(pkt("4")->grp, c.group4) << c.typed;
        // Point 3 shares group 3 with point 2 but is not selected, so it must not follow it to
        // group 8.
        EXPECT_EQ(pkt("3")->grp, 3) << c.typed;
        EXPECT_EQ(aktGrp, 7) << c.typed;  // new objects join the highest group before
        EXPECT_EQ(undoLevel, levels + c.levels) << c.typed;
        EXPECT_EQ(runningCommand.cmdState, idleState);
        // The refused text made no step, so an undo there would take back something older than
        // this case.
        if (c.levels)
            undoOnce();
        EXPECT_EQ(pkt("2")->grp, 3);
        // Set back so that the next case cannot pass on the 7 left by this one.
        aktGrp = 0;
    }
}

TEST_F(SelectionGroups, RemovingFromGroupsIsOneStepAndNothingWithoutGroups)
{
    groupsForm();
    const int levels = undoLevel;
    start("Fjernfragruppe1");
    EXPECT_EQ(pkt("2")->grp, 0);
    EXPECT_EQ(pkt("4")->grp, 0);
    // The removal goes by selection, not by group: point 3 stays in group 3 although point 2 has
    // left it.
    EXPECT_EQ(pkt("3")->grp, 3);
    EXPECT_EQ(undoLevel, levels + 1);
    start("Fjernfragruppe1");  // nothing left to change
    EXPECT_EQ(undoLevel, levels + 1);
    // One undo must reach the first removal, which shows that the second start left no empty step
    // on top.
    undoOnce();
    EXPECT_EQ(pkt("4")->grp, 7);
}

TEST_F(SelectionGroups, MovingToTheTopKeepsTheOrderOfTheRest)
{
    groupsForm();
    const int levels = undoLevel;
    runningCommand.drawingOpen = true;  // no refusal
    start("Flytverst1");
    // Switched back at once so that the flag holds for this one start.
    runningCommand.drawingOpen = false;
    // The selected points 2 and 4 move to the end of the list and keep their order between
    // themselves; 1, 3 and 5 close up without changing places.
    EXPECT_EQ(numbersInListOrder(), QStringList({"1", "3", "5", "2", "4"}));
    EXPECT_EQ(numSel, 0);
    EXPECT_FALSE(pkt("2")->selected);
    EXPECT_EQ(pkt("2")->grp, 3);  // every field kept
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(numbersInListOrder(), QStringList({"1", "2", "3", "4", "5"}));
    resetErrorWindow();
    select_all(false);
    start("Flytverst1");
    // drawingOpen is false by now, yet the one message shown is about the empty selection.
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
}

TEST_F(SelectionGroups, InfoLinesSharedOrAppendedAndDetached)
{
    groupsForm();
    // Point 4 has a line of its own.
    pkt("4")->info = newInfoBlock({"90 Ejer : A"});
    // Without append, both points end up referring to one common block and the old line of 4 is
    // replaced. With append, 4 keeps "90 Ejer : A" ahead of the new lines while 2 had none, so
    // their contents differ and a common block is impossible.
    struct Case {
        bool append;
        QStringList lines2, lines4;
        bool shared;
    } cases[] = {
        {false, {"90 Navn : Skel", "90 fri tekst"}, {"90 Navn : Skel", "90 fri tekst"}, true},
        {true, {"90 Navn : Skel", "90 fri tekst"}, {"90 Ejer : A", "90 Navn : Skel", "90 fri tekst"}, false},
    };
    for (const Case &c : cases) {
        setSelected(*pkt("2"), true);  // an undo leaves nothing selected
        setSelected(*pkt("4"), true);
        // Kept as a pointer, because the undo is expected to restore the reference to this very
        // block and not a copy with equal texts.
        infotype *own = pkt("4")->info;
        const int levels = undoLevel;
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([&c](QDialog &dialog) {
            auto *window = dynamic_cast<TpktInfoFrm *>(&dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            EXPECT_EQ(window->windowTitle(), "Indsæt INFO-linier på valgte");
            EXPECT_FALSE(window->CheckBox1->isHidden());
            // Row 0 has both columns filled and becomes "90 Navn : Skel"; row 2 has just the
            // second and becomes "90 fri tekst". Row 1 is left empty and must give no line. The
            // table takes ownership of the items.
            window->StringGrid1->setItem(0, 0, new QTableWidgetItem("Navn"));
            window->StringGrid1->setItem(0, 1, new QTableWidgetItem("Skel"));
            window->StringGrid1->setItem(2, 1, new QTableWidgetItem("fri tekst"));
            window->CheckBox1->setChecked(c.append);
            return qeltest::pressButton(dialog, window->OKButton);
        });
        ASSERT_TRUE(form->menus.item("Indst1")->isEnabled());
        start("Indst1");
        ASSERT_TRUE(dialogs.allAnswered()) << errWinShownMessages().join("|").toStdString();
        EXPECT_EQ(infoOf("2"), c.lines2);
        EXPECT_EQ(infoOf("4"), c.lines4);
        // The pointers are compared, since equal texts alone would not tell a shared block from
        // two alike.
        EXPECT_EQ(pkt("2")->info == pkt("4")->info, c.shared);
        EXPECT_EQ(undoLevel, levels + 1);
        EXPECT_FALSE(pkt("1")->info);
        undoOnce();
        EXPECT_EQ(pkt("4")->info, own);
    }

    // "Indsæt &Punktnr.": each selected point its own block.
    setSelected(*pkt("2"), true);
    setSelected(*pkt("4"), true);
    {
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, "%D5103");
        start("IndstPunktnr1");
        ASSERT_TRUE(dialogs.allAnswered());
    }
    // The typed text is followed by the point's number, so each point needs different contents.
    // Point 2 has no older lines here, because the undo in the loop took them away.
    EXPECT_EQ(infoOf("2"), QStringList{"90 %D5103 2"});
    // Numbering appends: the older line of point 4 stays in front of the new one.
    EXPECT_EQ(infoOf("4"), QStringList({"90 Ejer : A", "90 %D5103 4"}));
    // "&Slet": the selection refers to no lines; the lines stay in the list.
    const int lines = numInfo;
    start("SletInfo1");
    EXPECT_FALSE(pkt("2")->info);
    EXPECT_FALSE(pkt("4")->info);
    EXPECT_EQ(numInfo, lines);
    // Nothing selected.
    select_all(false);
    resetErrorWindow();
    start("Indst1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter/tekster !"});
}

TEST_F(SelectionGroups, TheTreeListsTheSelectedPointsWithTheirValues)
{
    TTyxMainForm &main = groupsForm();
    // Three of the five points are now selected; 3 and 5 must not appear in the tree.
    setSelected(*pkt("1"), true);
    start("Vis4");
    auto *window = form->findChild<TVisObjF *>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QString::fromLatin1(window->metaObject()->className()), "TVisObjF");
    // This reference is used again after the second start, which is sound because the same window
    // is reused, as the count of one below confirms.
    QTreeWidget &tree = *window->VirtualStringTree1;
    EXPECT_EQ(tree.headerItem()->text(0), "Valgte punkter");
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    // 1 starts object 1, 4 object 2; 2 starts none.
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "1 (1)");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "2");
    EXPECT_EQ(tree.topLevelItem(2)->text(0), "4 (2)");
    EXPECT_EQ(window->Label1->text(), "Antal punkter: 3");
    QTreeWidgetItem *four = tree.topLevelItem(2);
    EXPECT_TRUE(four->isExpanded());
    EXPECT_TRUE(four->font(0).bold());
    ASSERT_EQ(four->childCount(), 6);
    double first = 0, second = 0;
    // The rows show file coordinates under the axis names, so (210, 100) is converted with the
    // current axisOrder before it is formatted.
    internalToFile(axisOrder, 210, 100, first, second);
    const QStringList values = {"P.0", fmtXY(first).trimmed(), fmtXY(second).trimmed(), fmtZ(10.0).trimmed(),
                                pkt("4")->oprind, "7"};
    const QStringList hints = {"Punktkode", axisNameX, axisNameY, axisNameZ, "Oprindelse", "Gruppe"};
    // Values and hints run in parallel: child i must carry both the i-th value and the i-th name,
    // so a new row has to be put into both lists at the same place.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(four->child(i)->text(0), values[i]) << i;
        EXPECT_EQ(four->child(i)->toolTip(0), hints[i]) << i;
    }
    // A line under a point marks the point.
    tree.setCurrentItem(four->child(3));
    // The current row is the height line of point 4, yet the tool tip names the point: a child row
    // stands for the point above it.
    ASSERT_TRUE(main.kShape(4));
    EXPECT_TRUE(main.kShape(4)->isVisible());
    EXPECT_EQ(main.kShape(4)->toolTip(), "4");
    // Shown again, the tree is filled anew; "&Luk" hides the mark.
    setSelected(*pkt("1"), false);
    start("Vis4");
    EXPECT_EQ(form->findChildren<TVisObjF *>().size(), 1);
    // Point 1 is no longer selected, so 2 and 4 remain. Rows added without emptying the tree first
    // would give five.
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    // A row is made current again so that a point is chosen when the window closes.
    tree.setCurrentItem(tree.topLevelItem(0));
    window->Button2->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(main.kShape(4)->isVisible());
    // Nothing selected.
    select_all(false);
    resetErrorWindow();
    start("Vis4");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
}

}  // namespace
