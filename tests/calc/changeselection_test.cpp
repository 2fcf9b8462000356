/*
 * Runs the commands that change, delete, copy and dissolve document objects, and checks the global
 * lists they leave behind. A test fills the lists with coded points and texts, queues the answers
 * for the coming dialogs, calls the command and then compares one property of the points in list
 * order, along with counters, undo level and messages. The answers have to be queued before the
 * call, because a modal dialog holds the command until it is closed. Lists, counters and code
 * table are globals, so loops that build a fresh document per case begin with clearDocumentLists.
 */
#include "calc/changeselection.h"

#include "calc/selection.h"
#include "core/codetable.h"
#include "core/errorwindow.h"
#include "core/inputwindow.h"
#include "core/mainwindowhooks.h"
#include "core/radioform.h"
#include "core/regcombobox.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "engine/spatialindex.h"
#include "engine/undo.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"
#include "support/onoffcodes.h"
#include "support/scripteddialogs.h"
#include "windows/getcodeform.h"

#include <QComboBox>

#include <algorithm>
#include <vector>

namespace qeltest {
namespace {

// The helpers write straight into the document's global lists and hand back the list nodes
// themselves, so a test can keep a pointer and look at the same object after the command. That
// holds as long as the command leaves the node in the list, which a delete for good does not.
class ChangeSelection : public GuiLayerTest {
protected:
    // The running command's name, as the main window gives it.
    ChangeSelection()
    {
        // The renumbering test finds this text again in undoFunktion[1], which shows that an undo
        // level is labelled with the name the hook returns.
        MainWindowHooks hooks;
        hooks.act_funktion = [] { return QStringLiteral("Ret valgte"); };
        setMainWindowHooks(std::move(hooks));
    }

    // The points share one position and the origin "o", so tests tell them apart by number, code
    // and height. A new point is not selected; callers pass the returned node to setSelected.
    static punkttype *add(const char *nr, const char *kode, double z = 1.0)
    {
        return qeltest::appendPoint(QString::fromLatin1(nr), QString::fromLatin1(kode), 0.0, 0.0, z,
                                    QStringLiteral("o"));
    }
    // addTxt takes its input from the global newTxt and leaves the new node in txtNew. Resetting
    // newTxt first keeps fields set for an earlier text from leaking into this one.
    static txt_type *addText(const char *kode)
    {
        newTxt = txt_type{};
        newTxt.txt = QStringLiteral("t");
        newTxt.pkode = QString::fromLatin1(kode);
        addTxt();
        return txtNew;
    }
    // Points 1 (lone), 2 to 4 (a line), 5 (lone); 2, 3 and 5 selected.
    void fivePoints()
    {
        // The digit after the dot is the geometry part of the code: 0 for a lone point, 1 inside a
        // line, 9 at its end. Point 3 has no height (undefReal, printed as -999.999) and point 2
        // has 10, so the height tests can tell setting from adding.
        add("1", "A.0");
        setSelected(*add("2", "L.1", 10.0), true);
        setSelected(*add("3", "L.1", undefReal), true);
        add("4", "L.9");
        setSelected(*add("5", "A.0"), true);
    }

    // Walks the list from pktFirst, so a comparison with the result checks order and number of
    // points as well as the values. Points marked as deleted but still linked are included.
    static QStringList field(const std::function<QString(const punkttype &)> &of)
    {
        QStringList values;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            values << of(*p);
        return values;
    }

    // Accepts the dialog without touching it, which suits the confirmation a change command puts
    // first. Answers are used up in the order they are queued, so this one goes before the answer
    // for the value.
    void answerYes() { dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); }); }
    void answerInput(const QString &text)
    {
        // The text is captured by value because the answer runs later, inside the command, when
        // the parameter is gone. The cast is unchecked: the dialog that meets this answer has to
        // be a TinputFrm, so a wrong order of answers is undefined behaviour and not just a failed
        // test.
        dialogs.onModal([text](QDialog &dialog) {
            static_cast<TinputFrm &>(dialog).RzMRUComboBox1->setEditText(text);
            return int(QDialog::Accepted);
        });
    }
    // For the height command, index 0 sets the value as it is and index 1 adds it to the present
    // height.
    void answerRadio(int index)
    {
        dialogs.onModal([index](QDialog &dialog) {
            static_cast<TradioFrm &>(dialog).setItemIndex(index);
            return int(QDialog::Accepted);
        });
    }
    // The code question as the command puts it: the code picker.
    static std::optional<QString> pickCode(const QString &start)
    {
        // getObjCode uses code both ways: the start value goes in and the chosen code comes out.
        // The ok flag becomes an empty optional here, which change_selected takes as a cancelled
        // question.
        QString code = start;
        bool ok = false;
        TgetCodeF::getObjCode(code, ok);
        return ok ? std::optional<QString>(code) : std::nullopt;
    }
    // Types into the combo box instead of picking a row, so codes and masks that are not in the
    // list, such as "NEW" or "10*", can be entered too.
    void answerCode(const QString &text)
    {
        dialogs.onModal([text](QDialog &dialog) {
            static_cast<TgetCodeF &>(dialog).ComboBox1->setEditText(text);
            return int(QDialog::Accepted);
        });
    }

    ScriptedDialogs dialogs;
};

// Only the selected points 2, 3 and 5 get new numbers, in list order. From "100" they become 100,
// 101 and 102; from "A", which has no number to count up, they become A, A.1 and A.2.
TEST_F(ChangeSelection, RenumberingFollowsNextPktnrAndNeverDuplicates)
{
    struct Case {
        const char *start;
        QStringList numbers;
    } cases[] = {
        {"100", {"1", "100", "101", "4", "102"}},
        {"A", {"1", "A", "A.1", "4", "A.2"}},
        // Numbers that points hold when their turn comes are skipped: 3
        // (point 3, not yet renumbered), 4 and 5.
        {"3", {"1", "6", "7", "4", "8"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start);
        clearDocumentLists();
        // Without this the undo level would grow from case to case, and the check for level 1
        // below would hold for the first case alone.
        resetUndo();
        fivePoints();
        answerYes();
        answerInput(QString::fromLatin1(c.start));
        change_selected(QStringLiteral("Indtast start pktnr: "), SelectionChange::Renumber);
        EXPECT_EQ(field([](const punkttype &p) { return p.pktnr; }), c.numbers);
        // The lookup by number has to follow the change, not just the field in the point;
        // numbers[2] is the new number of point 3.
        EXPECT_TRUE(pktnrExists(c.numbers[2]));
        EXPECT_EQ(undoLevel, 1);
        EXPECT_EQ(undoFunktion[1], "Ret valgte");
        EXPECT_TRUE(dataChanged);
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(ChangeSelection, HeightsAbsoluteAndRelative)
{
    // With 2.5 absolute, the three selected points get 2.5, point 3 included although it had no
    // height. With 0.5 relative, 10 becomes 10.5 and 1 becomes 1.5, while -999.999 is left alone
    // because it marks a missing height and is not a number to add to.
    struct Case {
        int choice;
        const char *value;
        QStringList heights;
    } cases[] = {
        {0, "2.5", {"1", "2.5", "2.5", "1", "2.5"}},
        // Relative: a point without height stays without.
        {1, "0.5", {"1", "10.5", "-999.999", "1", "1.5"}},
    };
    for (const Case &c : cases) {
        clearDocumentLists();
        fivePoints();
        answerYes();
        answerRadio(c.choice);
        answerInput(QString::fromLatin1(c.value));
        change_selected(QStringLiteral("Indtast kote: "), SelectionChange::Height);
        EXPECT_EQ(field([](const punkttype &p) { return QString::number(p.zp); }), c.heights);
    }
}

TEST_F(ChangeSelection, BadInputNothingSelectedAndNejChangeNothing)
{
    fivePoints();
    answerYes();
    answerRadio(0);
    // A refused height is asked again; cancelled then, nothing changes.
    answerInput(QStringLiteral("abc"));
    // The second input question, put after "abc" was refused, gets this answer. The command
    // therefore uses four answers: yes, absolute, "abc" and cancel.
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    change_selected(QStringLiteral("Indtast kote: "), SelectionChange::Height);
    EXPECT_EQ(errWinShownMessages(),
              QStringList({"Indtast kote: Der skal indtastes et tal fra -100000000 til 100000000 - Prøv igen!"}));
    EXPECT_EQ(field([](const punkttype &p) { return QString::number(p.zp); }),
              QStringList({"1", "10", "-999.999", "1", "1"}));
    EXPECT_EQ(undoLevel, 0);  // nothing changed: no undo level either

    // Here the confirmation itself is turned down, so no input question follows and no further
    // answer is queued.
    dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
    change_selected(QStringLiteral("Indtast oprindelse: "), SelectionChange::Origin);
    EXPECT_EQ(undoLevel, 0);
    EXPECT_EQ(pktFirst->next->oprind, "o");

    // A code question cancelled, or none put, leaves the codes.
    for (const CodeQuestion &cancelled : {CodeQuestion([](const QString &) { return std::optional<QString>(); }),
                                          CodeQuestion()}) {
        // One answer is enough: the first question returns an empty optional without opening a
        // dialog, and the second is an empty CodeQuestion, which the command has to recognise
        // before calling it.
        answerYes();
        change_selected(QStringLiteral("Indtast objekt-kode: "), SelectionChange::ObjectCode, cancelled);
        EXPECT_EQ(pktFirst->next->pkode, "L.1");
        EXPECT_EQ(undoLevel, 0);
    }

    select_all(false);
    // Cleared by hand so that the check below speaks for this call alone. With nothing selected
    // the command stops at its message, so no answer is queued.
    dataChanged = false;
    change_selected(QStringLiteral("Indtast oprindelse: "), SelectionChange::Origin);
    EXPECT_EQ(errWinShownMessages().last(), "Der er ikke valgt punkter !");
    EXPECT_FALSE(dataChanged);
    EXPECT_TRUE(dialogs.allAnswered());
}

// The origin is stored exactly as typed, with the blanks around "ny". LonePoints asks for no
// value: it sets the geometry digit of the selected points to 0, so L.1 becomes L.0, and gkod has
// to change along with the text of the code. Point 4 is not selected and stays L.9.
TEST_F(ChangeSelection, OriginAndLonePoints)
{
    fivePoints();
    answerYes();
    answerInput(QStringLiteral(" ny "));
    change_selected(QStringLiteral("Indtast oprindelse: "), SelectionChange::Origin);
    EXPECT_EQ(field([](const punkttype &p) { return p.oprind; }), QStringList({"o", " ny ", " ny ", "o", " ny "}));

    answerYes();
    change_selected(QStringLiteral("Tegne-kode=0: "), SelectionChange::LonePoints);
    EXPECT_EQ(field([](const punkttype &p) { return p.pkode; }),
              QStringList({"A.0", "L.0", "L.0", "L.9", "A.0"}));
    EXPECT_EQ(pktFirst->next->gkod, gkLonePoint);
}

TEST_F(ChangeSelection, RecodingKeepsTheGeometryDigitsAndLooksTheSymbologyUp)
{
    qeltest::useOnOffCodes();
    kodeTab[2].color = 5;
    kodeTab[2].beskriv = QStringLiteral("Til");
    fivePoints();
    txt_type *text = addText("A.1");
    setSelected(*text, true);
    aktKode = QStringLiteral("ON");

    answerYes();
    dialogs.onModal([](QDialog &dialog) {
        auto &picker = static_cast<TgetCodeF &>(dialog);
        // The picker starts on the active code's row.
        EXPECT_EQ(picker.ComboBox1->currentText(), "ON | Til");
        // The picker drops the blanks and everything from the bar on, leaving "OFF". That replaces
        // the part before the dot only: L.1 becomes OFF.1 and A.0 becomes OFF.0.
        picker.ComboBox1->setEditText(QStringLiteral(" OFF | switched off"));
        return int(QDialog::Accepted);
    });
    change_selected(QStringLiteral("Indtast objekt-kode: "), SelectionChange::ObjectCode, pickCode);
    EXPECT_EQ(field([](const punkttype &p) { return p.pkode; }),
              QStringList({"A.0", "OFF.1", "OFF.1", "L.9", "OFF.0"}));
    EXPECT_FALSE(pktFirst->next->vis);
    EXPECT_EQ(text->pkode, "OFF.1");
    EXPECT_FALSE(text->vis);  // its code is switched off
    EXPECT_EQ(text->codeTableIdx, 1);

    // The points were hidden by the code OFF but are still selected, so a second change reaches
    // them and brings them back. The table row moves from 1 to 2 with the code.
    answerYes();
    answerCode(QStringLiteral("ON"));
    change_selected(QStringLiteral("Indtast objekt-kode: "), SelectionChange::ObjectCode, pickCode);
    EXPECT_TRUE(pktFirst->next->vis);
    EXPECT_EQ(pktFirst->next->codeTableIdx, 2);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(ChangeSelection, ANewCodeIsTakenHoweverManyCodesTheDataUse)
{
    // The added points are not selected; they serve only to use up kodeTabLast different codes,
    // C0, C1 and so on, beside the A and L of the five points.
    fivePoints();
    // The data use more codes than the code table has rows.
    for (int i = 0; i < kodeTabLast; ++i)
        add("x", qPrintable(QStringLiteral("C%1.0").arg(i)));
    answerYes();
    answerCode(QStringLiteral("NEW"));
    change_selected(QStringLiteral("Indtast objekt-kode: "), SelectionChange::ObjectCode, pickCode);
    EXPECT_TRUE(errWinShownMessages().isEmpty());
    EXPECT_EQ(pktFirst->next->pkode, "NEW.1");

    // A code already in use needs no new row.
    answerYes();
    answerCode(QStringLiteral("C1"));
    change_selected(QStringLiteral("Indtast objekt-kode: "), SelectionChange::ObjectCode, pickCode);
    EXPECT_EQ(pktFirst->next->pkode, "C1.1");
}

TEST_F(ChangeSelection, TheCodePickerReturnsTheCodePartOrTheMask)
{
    // One code in the data is needed for the picker to open at all, as the last part of this test
    // shows.
    add("1", "1010.0");
    struct Case {
        const char *typed;
        const char *code;
        bool ok;
    } cases[] = {
        {" 1010 | Skel", "1010", true},
        {"10*", "10*", true},
        {"  ", "", false},
    };
    for (const Case &c : cases) {
        answerCode(QString::fromUtf8(c.typed));
        // Both variables start with values the case does not expect, so a call that left them
        // untouched would fail. An entry of blanks yields an empty code and false.
        QString code = QStringLiteral("before");
        bool ok = !c.ok;
        TgetCodeF::getObjCode(code, ok);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(ok, c.ok);
    }
    // Without codes anywhere the picker does not open.
    clearDocumentLists();
    // Here the code must survive and just ok be written, unlike the blank entry above, which
    // overwrites the code. No answer is queued because no dialog is to appear.
    QString code = QStringLiteral("kept");
    bool ok = true;
    TgetCodeF::getObjCode(code, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, "kept");
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(ChangeSelection, DeleteSelectedWithLevelsAndUndelete)
{
    fivePoints();
    txt_type *text = addText("A.1");
    setSelected(*text, true);
    ASSERT_EQ(numSel, 4);

    // Deleting with levels marks the objects with the level number in slettet and keeps them
    // linked, so field still sees five points. numPkt counts the ones not deleted: 5 - 3 = 2.
    delete_selected(true);
    EXPECT_EQ(deleteLevel, 1);
    EXPECT_EQ(numSel, 0);
    EXPECT_EQ(numPkt, 2);
    EXPECT_EQ(numTxt, 0);
    EXPECT_EQ(field([](const punkttype &p) { return QString::number(p.slettet); }),
              QStringList({"0", "1", "1", "0", "1"}));
    EXPECT_EQ(text->slettet, 1);
    EXPECT_FALSE(text->vis);

    // Nothing selected still raises the level; undeleting it restores nothing.
    delete_selected(true);
    EXPECT_EQ(deleteLevel, 2);
    // Takes back level 2, which marked nothing, so the count stays at 2. The next call takes back
    // level 1 and brings the three points and the text back.
    undoDelete();
    EXPECT_EQ(numPkt, 2);
    undoDelete();
    EXPECT_EQ(deleteLevel, 0);
    EXPECT_EQ(numPkt, 5);
    EXPECT_EQ(numTxt, 1);
    EXPECT_TRUE(text->vis);
}

TEST_F(ChangeSelection, DeleteSelectedForGoodUnlinksThem)
{
    fivePoints();
    setSelected(*pktFirst, true);
    txt_type *kept = addText("A.1");
    setSelected(*addText("A.1"), true);
    // Deleting for good takes the nodes out of the lists. Points 1, 2, 3 and 5 go, so point 4 must
    // become both first and last with no neighbour, and the number lookup must forget the removed
    // ones.
    delete_selected(false);
    EXPECT_EQ(field([](const punkttype &p) { return p.pktnr; }), QStringList({"4"}));
    EXPECT_EQ(pktFirst, pktLast);
    EXPECT_EQ(pktFirst->prev, nullptr);
    EXPECT_EQ(numPkt, 1);
    EXPECT_EQ(txtFirst, kept);
    EXPECT_EQ(txtLast, kept);
    EXPECT_EQ(kept->next, nullptr);
    EXPECT_EQ(numTxt, 1);
    EXPECT_EQ(numSel, 0);
    EXPECT_FALSE(pktnrExists(QStringLiteral("2")));
    EXPECT_EQ(deleteLevel, 1);

    // Everything selected empties the lists.
    select_all(true);
    showTexts = true;
    setSelected(*kept, true);
    delete_selected(false);
    EXPECT_EQ(pktFirst, nullptr);
    EXPECT_EQ(pktLast, nullptr);
    EXPECT_EQ(txtFirst, nullptr);
    EXPECT_EQ(numPkt + numTxt + numSel, 0);
}

// Two features as an importer lays them down: each feature's attributes
// after its vertices, so the last feature's attributes carry nothing.
TEST_F(ChangeSelection, DeleteSelectedForGoodTakesTheInfoOnlyItsObjectsCarried)
{
    auto infoLines = [] {
        QStringList lines;
        for (const infotype *i = infoFirst; i != nullptr; i = i->next)
            lines.append(i->info);
        return lines;
    };
    struct Case {
        const char *name;
        QStringList selected;
        bool copyFirst;  // "Flyt øverst": the copies keep the blocks
        QStringList left;
    } cases[] = {
        {"second feature", {"3", "4"}, false, {"80 fid: a"}},
        {"first feature", {"1", "2"}, false, {"80 ID: a", "80 fid: b", "80 ID: b"}},
        {"both", {"1", "2", "3", "4"}, false, {}},
        {"moved to the top", {"1", "2", "3", "4"}, true, {"80 fid: a", "80 ID: a", "80 fid: b", "80 ID: b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearDocumentLists();
        addInfoLine(80, QStringLiteral("80 fid: a"));
        add("1", "L.1");
        add("2", "L.9");
        addInfoLine(80, QStringLiteral("80 ID: a"));
        addInfoLine(80, QStringLiteral("80 fid: b"));
        add("3", "L.1");
        add("4", "L.9");
        addInfoLine(80, QStringLiteral("80 ID: b"));
        // A point refers to the block of info lines that stood before it. Points 1 and 2 follow
        // "80 fid: a"; point 4 refers to the block that starts at "80 ID: a" and also holds "80
        // fid: b". The closing "80 ID: b" has no point after it.
        ASSERT_EQ(pktFirst->info, infoFirst);
        ASSERT_EQ(pktLast->info, infoFirst->next);
        for (punkttype *p = pktFirst; p != nullptr; p = p->next)
            setSelected(*p, c.selected.contains(p->pktnr));
        // With true the sources stay selected, so the delete that follows removes them and leaves
        // the copies at the end of the list. The info lines must outlive this, as the copies still
        // refer to them.
        if (c.copyFirst)
            copy_selected(true);
        delete_selected(false);
        EXPECT_EQ(infoLines(), c.left);
        EXPECT_EQ(numInfo, c.left.size());
        EXPECT_EQ(infoLast == nullptr ? QString() : infoLast->info, c.left.isEmpty() ? QString() : c.left.last());
        // What comes next starts a block of its own.
        addInfoLine(80, QStringLiteral("80 fid: c"));
        // Even when the list was emptied or its last block removed, a new line must not be joined
        // to what was there before.
        EXPECT_TRUE(infoLast->seqStart);
        EXPECT_EQ(infoLines().size(), c.left.size() + 1);
    }
}

TEST_F(ChangeSelection, CopySelected)
{
    for (const bool keepSource : {false, true}) {
        SCOPED_TRACE(keepSource);
        clearDocumentLists();
        fivePoints();
        pktFirst->next->grp = 3;
        txt_type *text = addText("A.1");
        setSelected(*text, true);
        // Copies go to the end of the list and keep their numbers. The argument decides who is
        // selected afterwards: the sources with true, the copies with false. Either way numSel
        // stays 4, three points and one text.
        copy_selected(keepSource);
        EXPECT_EQ(numPkt, 8);
        EXPECT_EQ(numTxt, 2);
        EXPECT_EQ(numSel, 4);
        EXPECT_EQ(field([](const punkttype &p) { return p.pktnr + (p.selected ? "s" : ""); }),
                  keepSource ? QStringList({"1", "2s", "3s", "4", "5s", "2", "3", "5"})
                             : QStringList({"1", "2", "3", "4", "5", "2s", "3s", "5s"}));
        EXPECT_EQ(pktLast->next, nullptr);
        // The copies of 2, 3 and 5 are the last three points, so two steps back from the end is
        // the copy of point 2, with its group 3 and height 10.
        EXPECT_EQ(pktLast->prev->prev->grp, 3);
        EXPECT_EQ(pktLast->prev->prev->zp, 10.0);
        EXPECT_EQ(txtLast->pkode, "A.1");
        EXPECT_EQ(txtLast->selected, !keepSource);
        EXPECT_EQ(text->selected, keepSource);
    }
}

// A copy of more points than one thread copies: every copy follows the
// points before it in the selection's order, linked both ways, the
// selection with the copies or the sources, and the point numbers and the
// spatial index know the copies.
TEST_F(ChangeSelection, CopySelectedOfManyPointsKeepsTheListWhole)
{
    constexpr int points = 70001;
    for (const bool keepSource : {false, true}) {
        SCOPED_TRACE(keepSource);
        clearDocumentLists();
        for (int i = 0; i < points; ++i) {
            punkttype *p = qeltest::appendPoint(QString::number(i), QStringLiteral("A.0"), 1000.0 + i, 5000.0 - i,
                                                double(i % 50), QStringLiteral("o"));
            setSelected(*p, i % 3 != 0);
        }
        // Setting the mark directly leaves numSel as it was, so point 2 still counts as selected.
        // Of 70001 points 23334 are multiples of 3, which gives 46667 selected and 46666 to copy.
        pktFirst->next->next->slettet = 1;  // point 2, deleted: not copied
        const int selected = numSel;
        // Both indexes have to exist before the copy. Built afterwards, they would simply be read
        // from the finished list and say nothing about whether copying keeps them up to date.
        ASSERT_TRUE(pktnrExists(QStringLiteral("4")));  // the point-number index is built
        (void)documentSpatialIndex();                  // and the spatial index, as after a load
        copy_selected(keepSource);
        // Copied: the selected points that are not deleted, 2 left out.
        std::vector<int> copied;
        for (int i = 0; i < points; ++i)
            if (i % 3 != 0 && i != 2)
                copied.push_back(i);
        EXPECT_EQ(numPkt, points + int(copied.size()));
        EXPECT_EQ(numSel, selected);
        std::vector<const punkttype *> forward, backward;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            forward.push_back(p);
        for (const punkttype *p = pktLast; p != nullptr; p = p->prev)
            backward.push_back(p);
        std::reverse(backward.begin(), backward.end());
        ASSERT_EQ(forward.size(), std::size_t(points) + copied.size());
        EXPECT_TRUE(forward == backward);
        for (std::size_t k = 0; k < copied.size(); ++k) {
            // Copies follow the sources in ascending order, so copy k is at position points + k.
            // The first is the copy of point 1 at 70001, the second that of point 4 at 70002.
            const punkttype &copy = *forward[std::size_t(points) + k];
            const punkttype &source = *forward[std::size_t(copied[k])];
            ASSERT_EQ(copy.pktnr, QString::number(copied[k])) << k;
            ASSERT_EQ(copy.xp, 1000.0 + copied[k]);
            ASSERT_EQ(copy.yp, 5000.0 - copied[k]);
            ASSERT_EQ(copy.zp, double(copied[k] % 50));
            ASSERT_EQ(copy.selected, !keepSource);
            ASSERT_EQ(source.selected, keepSource);
        }
        // The number 5 is carried by the copy still once the source's goes.
        setPktnr(const_cast<punkttype *>(forward[5]), QStringLiteral("x5"));
        EXPECT_TRUE(pktnrExists(QStringLiteral("5")));
        // A question of the index finds the copy beside its source.
        const SpatialAnswer near = documentSpatialIndex().pointsNear(1000.0 + 40000, 5000.0 - 40000, 0.1);
        std::vector<std::ptrdiff_t> found;
        for (const SpatialItem *item : near)
            found.push_back(std::find(forward.begin(), forward.end(), item->end) - forward.begin());
        const std::ptrdiff_t copyAt =
            points + (std::find(copied.begin(), copied.end(), 40000) - copied.begin());
        EXPECT_EQ(found, (std::vector<std::ptrdiff_t>{40000, copyAt}));
    }
}

// Within the group F.6 closes a ring that others follow and F.8 closes the last one. Dissolving
// turns the two F.6 into F.8, so three separate areas remain. The G.6 behind object 3 shows that
// points outside object curObjNr are left alone.
TEST_F(ChangeSelection, DissolvingAnAreaGroupEndsEachRingAsAnArea)
{
    add("x", "A.0");  // object 1
    // Object 2: an outer ring and two holes.
    for (const char *kode : {"F.1", "F.1", "F.6", "F.1", "F.1", "F.6", "F.1", "F.1", "F.8"})
        add("f", kode);
    add("y", "A.0");  // object 3
    add("z", "G.6");
    curObjNr = 2;
    punkttype *cursor = nullptr;
    dissolve_area_group(cursor);
    EXPECT_EQ(field([](const punkttype &p) { return p.pkode; }),
              QStringList({"A.0", "F.1", "F.1", "F.8", "F.1", "F.1", "F.8", "F.1", "F.1", "F.8", "A.0",
                           "G.6"}));
    // The fourth point is the end of the outer ring; its gkod must have changed along with the
    // code text.
    EXPECT_EQ(pktFirst->next->next->next->gkod, gkClosedEnd);
}

}  // namespace
}  // namespace qeltest
