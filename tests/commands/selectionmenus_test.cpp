/*
 * Drives selection commands from their menu items and checks the point list, text list, counters,
 * undo levels and command state they leave behind. A test first loads the fixture's drawing with
 * shownWithMargin(), queues its answers in dialogs and then triggers an item or clicks the map. An
 * answer has to be queued before the step that opens its window, because a modal window is
 * answered inside that step, and the answers are used in the order they were queued. Results are
 * read straight from the global lists that begin at pktFirst and txtFirst. Where questions are
 * expected, allAnswered() then proves that they were really asked.
 */
#include "support/commandmachinefixture.h"

#include "calc/selection.h"
#include "core/inputwindow.h"
#include "core/radioform.h"
#include "core/regcombobox.h"
#include "engine/undo.h"
#include "mainwindow/mapoverlay.h"
#include "params/zupopar.h"
#include "support/scripteddialogs.h"
#include "windows/getcodeform.h"
#include "windows/selectgroupform.h"
#include "windows/selectmethodwindow.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

namespace {

// The fixture's file, internal positions (xp, yp): lone point 1 "K1.0" at
// (200, 100), the line 2 "K1.1" (200, 110) to 3 "K1.9" (230, 110), and a
// text "K1" at (215, 105).
class SelectionMenus : public qeltest::CommandMachineTest {
protected:
    // Walks the global point list, so the result is in list order and not in the order of
    // selecting. Selected texts are left out; numSel counts them too.
    static QStringList selectedNumbers()
    {
        QStringList numbers;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->selected)
                numbers << p->pktnr;
        return numbers;
    }
    // A text field of every point, in list order.
    static QStringList pointFields(QString punkttype::*field)
    {
        // The member pointer chooses the field, so the same loop reads pktnr after a renumbering
        // and pkode after a change of code.
        QStringList values;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            values << p->*field;
        return values;
    }
    // Closes the next window with a bare result code and touches none of its controls, so it also
    // serves to cancel the polygon's choice window.
    void answerYes(bool yes = true)
    {
        dialogs.onModal([yes](QDialog &) { return int(yes ? QDialog::Accepted : QDialog::Rejected); });
    }
    // The cast is unchecked, so this answer must stand in the queue exactly where an input window
    // opens. The text goes into the edit line and need not be an entry of the list.
    void answerInput(const QString &text)
    {
        dialogs.onModal([text](QDialog &dialog) {
            static_cast<TinputFrm &>(dialog).RzMRUComboBox1->setEditText(text);
            return int(QDialog::Accepted);
        });
    }
    // Chooses by position, counted from 0. The cast is unchecked here as well, so the queue
    // position must match the choice window.
    void answerRadio(int index)
    {
        dialogs.onModal([index](QDialog &dialog) {
            static_cast<TradioFrm &>(dialog).setItemIndex(index);
            return int(QDialog::Accepted);
        });
    }
    // The command runs inside this call, including the questions it asks at its start, so the
    // state can be checked as soon as it returns.
    void trigger(const char *item) { form->menus.item(QString::fromLatin1(item))->trigger(); }

    qeltest::ScriptedDialogs dialogs;
};

TEST_F(SelectionMenus, SelectByCodeDeleteAndUndelete)
{
    shownWithMargin();
    dialogs.onModal([](QDialog &dialog) {
        auto &picker = static_cast<TgetCodeF &>(dialog);
        EXPECT_EQ(picker.windowTitle(), "Kode");
        EXPECT_GE(picker.ComboBox1->findText(QStringLiteral("K1 | "), Qt::MatchStartsWith), 0);
        // Only the part before the bar counts: the rest is invented, and K1 still finds the codes
        // K1.0, K1.1 and K1.9.
        picker.ComboBox1->setEditText(QStringLiteral("K1 | whatever"));
        return int(QDialog::Accepted);
    });
    trigger("Punktkode1");
    EXPECT_EQ(selectedNumbers(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(numSel, 4);  // the text too

    // "Nej" leaves the data and the undo levels alone.
    answerYes(false);
    trigger("Slet4");
    EXPECT_EQ(numPkt, 3);
    EXPECT_EQ(undoLevel, 0);

    answerYes();
    trigger("Slet4");
    EXPECT_EQ(runningCommand.act_funktion, "Slet valgte");
    EXPECT_EQ(numPkt, 0);
    EXPECT_EQ(numTxt, 0);
    EXPECT_EQ(numSel, 0);
    // Deleting has a level of its own beside the ordinary undo level, and one deletion raises both
    // from 0 to 1. The step names are indexed by level, so the first one stands at index 1.
    EXPECT_EQ(deleteLevel, 1);
    EXPECT_EQ(undoLevel, 1);
    EXPECT_EQ(undoFunktion[1], "Slet valgte");

    trigger("Undo2");  // "&Fortryd slet"
    EXPECT_EQ(numPkt, 3);
    EXPECT_EQ(numTxt, 1);
    EXPECT_EQ(deleteLevel, 0);
    // Nothing left to undelete: the error window says so.
    trigger("Undo2");
    EXPECT_EQ(errWinShownMessages().last(), "Der kan ikke gendannes flere punkter !");
    EXPECT_EQ(numPkt, 3);

    // Nothing selected: the message, no question.
    trigger("Slet4");
    // The undeleted points come back unselected; otherwise this second deletion would ask its
    // question, for which no answer is queued.
    EXPECT_EQ(errWinShownMessages().last(), "Der er ikke valgt punkter !");
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(SelectionMenus, SelectSpecialByPropertyAddsToTheSelection)
{
    shownWithMargin();
    // The answer is a function and not a finished handler, because it must fill the queue just
    // before its own item is triggered. Building the table therefore queues nothing.
    struct Case {
        const char *item;
        std::function<void()> answer;
        QStringList selected;
    } cases[] = {
        {"Punktkodeinklgeom1", [this] { answerInput(QStringLiteral("K1.9")); }, {"3"}},
        {"Startpunkt1", [] {}, {"2"}},
        {"Oprindelse4", [this] { answerInput(QStringLiteral("none")); }, {}},
        // Refused, the block number is asked again; cancelled then.
        {"Quadblok1",
         [this] {
             answerInput(QStringLiteral("x"));
             dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // Clears what the case before selected, so that the expected list holds the points of this
        // item alone.
        select_all(false);
        c.answer();
        trigger(c.item);
        EXPECT_EQ(selectedNumbers(), c.selected);
    }
    // Depends on Quadblok1 being the last case: a later case with a message of its own would take
    // the place of last().
    EXPECT_EQ(errWinShownMessages().last(), "Indtast bloknr: Der skal indtastes et helt tal fra 0 til 4444 - Prøv igen!");

    // Groups: the dialog lists the groups in use, right-aligned in 8.
    select_all(false);
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        p->grp = p->pktnr == u"3" ? 4 : 0;
    dialogs.onModal([](QDialog &dialog) {
        auto &window = static_cast<TselGrpF &>(dialog);
        EXPECT_EQ(window.windowTitle(), "Aktiv Gruppe");
        EXPECT_EQ(window.ComboBox1->itemText(window.ComboBox1->count() - 1), "       4");
        EXPECT_TRUE(window.AntalLabel->text().isEmpty());
        // Typed without the seven blanks that pad the entry in the list; group 4 is found all the
        // same.
        window.ComboBox1->setEditText(QStringLiteral("4"));
        return int(QDialog::Accepted);
    });
    trigger("Gruppe1");
    EXPECT_EQ(runningCommand.act_funktion, "Udvælg punkter i gruppe");
    EXPECT_EQ(selectedNumbers(), QStringList({"3"}));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(SelectionMenus, PolygonAsksItsModeAndSelectsWhenClosed)
{
    TTyxMainForm &main = shownWithMargin();
    // Choice 0 leaves only whole set, 1 only cut, and 2 neither. Cancelling the choice does not
    // stop the command: it goes on to picking with both flags true.
    struct Case {
        int choice;  // -1: cancelled
        bool whole, cut;
    } cases[] = {{-1, true, true}, {0, true, false}, {1, false, true}, {2, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice);
        if (c.choice < 0)
            answerYes(false);
        else
            answerRadio(c.choice);
        trigger("Vlgipolygon1");
        EXPECT_EQ(runningCommand.cmdState, measureState);
        EXPECT_EQ(runningCommand.cmdSubState, measureSub::selectInPolygon);
        EXPECT_EQ(selWhole, c.whole);
        EXPECT_EQ(selCut, c.cut);
        main.Afbryd1Click();  // nothing clicked: ends the command
        EXPECT_EQ(runningCommand.cmdState, idleState);
    }

    // "Skæring": the polygon round point 2 selects that vertex alone.
    answerRadio(2);
    trigger("Vlgipolygon1");
    // The corners are offsets in screen pixels, a square of 12 by 12 round the vertex. The line to
    // point 3 leaves the square, yet only the vertex inside it is selected.
    const QPoint at = pixel(200, 110);
    for (const QPoint &corner : {QPoint(-6, -6), QPoint(6, -6), QPoint(6, 6), QPoint(-6, 6)})
        click(at + corner);
    EXPECT_EQ(numWork, 4);
    EXPECT_TRUE(runningCommand.drawingOpen);
    // The legs picked so far are shown over the map.
    EXPECT_TRUE(TMapOverlay::of(&map())->hasFigures());
    click(at, Qt::RightButton);  // opens the drawing menu only
    EXPECT_EQ(numWork, 4);
    // With corners picked, this call closes the polygon and selects; with none picked it ends the
    // command. That is why leaving the command takes a second call below.
    main.Afbryd1Click();
    EXPECT_EQ(selectedNumbers(), QStringList({"2"}));
    EXPECT_EQ(numWork, 0);
    EXPECT_FALSE(runningCommand.drawingOpen);
    EXPECT_EQ(runningCommand.cmdState, measureState);  // ready for the next polygon
    main.Afbryd1Click();
    EXPECT_EQ(runningCommand.cmdState, idleState);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(SelectionMenus, DistanceAndObjectPicks)
{
    TTyxMainForm &main = shownWithMargin();
    trigger("Afstand2D1");
    EXPECT_EQ(runningCommand.cmdState, distanceSelectState);
    EXPECT_EQ(runningCommand.act_funktion, "Udvælg - Afstand (2D)");
    EXPECT_EQ(main.statusPanelText(1), " Udpeg punkt");
    // Queued only now because the distance is asked at the click, not at the start. The click lies
    // 2 from point 1 and 8 from point 2, so a distance of 5 takes point 1 alone.
    answerInput(QStringLiteral("5"));
    click(pixel(200, 102));
    EXPECT_EQ(selectedNumbers(), QStringList({"1"}));
    EXPECT_EQ(runningCommand.cmdState, idleState);

    select_all(false);
    trigger("Vlgobjekt1");
    EXPECT_EQ(runningCommand.cmdState, selectObjectState);
    EXPECT_EQ(runningCommand.act_funktion, "Vælg objekt");
    answerYes();  // the point-accept window confirms vertex 3
    click(pixel(230, 110));
    // One picked vertex selects its whole line, so point 2 comes along. Unlike the distance
    // command, this one stays active for another pick.
    EXPECT_EQ(selectedNumbers(), QStringList({"2", "3"}));
    EXPECT_EQ(runningCommand.cmdState, selectObjectState);
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(SelectionMenus, BoundaryPolygonStoresTheTracedOutline)
{
    shownWithMargin();
    answerInput(QStringLiteral("100"));
    answerInput(QStringLiteral("90"));
    answerYes();
    trigger("Omfangspolygon1");
    EXPECT_EQ(runningCommand.act_funktion, "Dan omfangspolygon");
    QStringList added;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        added << p->pktnr + QLatin1Char(' ') + p->pkode;
    // The three points of the file come first, so mid(3) leaves the new ones. The outline runs 1,
    // 3, 2 and back to 1, repeating the start as a vertex with the closing digit 8.
    EXPECT_EQ(added.mid(3), QStringList({"1 K1.1", "3 K1.1", "2 K1.1", "1 K1.8"}));
    EXPECT_EQ(undoLevel, 1);
    EXPECT_EQ(undoFunktion[1], "Dan omfangspolygon");
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(SelectionMenus, ChangingTheSelectionRedrawsAndTakesOneUndo)
{
    shownWithMargin();
    trigger("Vlgalle1");
    answerYes();
    answerInput(QStringLiteral("100"));
    trigger("Omnummerr1");
    // The given number goes to the first point in the list and rises by one for each next: 100,
    // 101, 102.
    EXPECT_EQ(pointFields(&punkttype::pktnr), QStringList({"100", "101", "102"}));
    EXPECT_EQ(undoLevel, 1);
    EXPECT_EQ(undoFunktion[1], "Renummerér");
    EXPECT_TRUE(dataChanged);

    // "Skift objektkode" asks its code in the code picker, which starts at
    // the active code; the geometry digits stay.
    aktKode = QStringLiteral("K1");
    answerYes();
    dialogs.onModal([](QDialog &dialog) {
        auto &picker = static_cast<TgetCodeF &>(dialog);
        EXPECT_TRUE(picker.ComboBox1->currentText().startsWith(QStringLiteral("K1")));
        picker.ComboBox1->setEditText(QStringLiteral("NY | ny kode"));
        return int(QDialog::Accepted);
    });
    trigger("Skiftobjektkode1");
    // The selection made before the renumbering still holds, as all three points change. Only the
    // part before the dot is replaced: K1.9 becomes NY.9.
    EXPECT_EQ(pointFields(&punkttype::pkode), QStringList({"NY.0", "NY.1", "NY.9"}));
    EXPECT_EQ(undoLevel, 2);
    EXPECT_EQ(undoFunktion[2], "Skift objektkode");
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(SelectionMenus, TextsFromTheSelectedPointsNameTheCommandAndAreDrawn)
{
    struct Case {
        const char *item;
        const char *name;
        QStringList texts;
    };
    const Case cases[] = {
        {"Punktnummer1", "Tekster - Punktnummer", {"1", "2", "3"}},
        {"Punktkode2", "Tekster - Punktkode", {"K1.0", "K1.1", "K1.9"}},
        {"Kote1", "Tekster - Kote", {"10.0", "11.0", "12.0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // Loaded afresh for each case; otherwise the texts of the case before would also stand
        // after txtFirst and be counted as made by this one.
        shownWithMargin();
        heightDecimals = 1;
        select_all(true);
        answerInput(QStringLiteral("0"));
        // Read just before the trigger, since loading and selecting may redraw too. The command
        // itself has to redraw exactly once.
        const int before = redraws();
        trigger(c.item);
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(runningCommand.act_funktion, c.name);
        EXPECT_EQ(redraws(), before + 1);
        QStringList made;
        for (const txt_type *t = txtFirst->next; t; t = t->next)  // after the file's own text
            made << t->txt;
        EXPECT_EQ(made, c.texts);
    }
}

TEST_F(SelectionMenus, InfoTextsRefuseWhileADrawingIsOpen)
{
    shownWithMargin();
    select_all(true);
    runningCommand.drawingOpen = true;
    // No answer is queued here: the refusal has to come before the first question.
    trigger("Infotekst1");
    EXPECT_EQ(numTxt, 1);
    runningCommand.drawingOpen = false;
    answerInput(QStringLiteral("Navn"));  // no point has the attribute
    answerInput(QStringLiteral("0"));
    trigger("Infotekst1");
    EXPECT_TRUE(dialogs.allAnswered());
    // Both questions are answered and still no text is made, because a point without the attribute
    // is passed over.
    EXPECT_EQ(numTxt, 1);
    EXPECT_EQ(runningCommand.act_funktion, "Tekster - Info");
}

}  // namespace
