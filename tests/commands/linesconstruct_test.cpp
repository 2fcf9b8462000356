// "&Konstr. flade", "Konstr. linjeføl&ge", "Konstr. flade-gruppe" and
// "Opløs flade-gruppe" driven by clicks on the map, and "S&nap" and the
// hidden "&Vend linier" from their menu items: the picks and prompts, the
// object made when the command ends, one undo step each, and the refusals
// and cancelled questions that change nothing.

#include "measurefixture.h"

#include "calc/selection.h"
#include "commands/construction/joincommand.h"
#include "core/texthelpers.h"
#include "engine/snapping.h"
#include "mainwindow/mapoverlay.h"
#include "params/tyxpar.h"

#include <QMenu>

namespace {

// Drives the commands that build an object from line strings picked on the map, and the one that
// takes an area group apart. A test starts the item, clicks map positions turned into pixels, and
// follows progress in the status prompt, runningCommand and the list of picked strings. The object
// is made only when Escape ends the command, so the undo level must stand still until then.
class LinesConstruct : public qeltest::MeasureCommandTest {
protected:
    // Line a (1-3) along y = 80, line b (4-6) drawn so that it ends where
    // a ends, and the lone point 9; new objects take the code "NY".
    TTyxMainForm &twoLinesForm()
    {
        // Points 3 and 6 share the position (240, 80). This is where the two lines are joined, and
        // b has to be turned round to go on from there.
        TTyxMainForm &main = measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 220, 80),
                                          pointAt("3", "K1.9", 240, 80), pointAt("4", "K1.1", 200, 120),
                                          pointAt("5", "K1.1", 240, 120), pointAt("6", "K1.9", 240, 80),
                                          pointAt("9", "P.0", 260, 140)});
        aktKode = QStringLiteral("NY");
        return main;
    }

    QString promptText() const { return form->statusPanelText(1).trimmed(); }

    // Number and code of the points after the first `count`.
    static QStringList appendedCodes(int count)
    {
        QStringList codes = pointCodes();
        return codes.mid(count);
    }
};

// Area and line string join the picks into one run: a gives 1, 2, then b backwards gives 6, 5, 4.
// The shared corner appears once, so six vertices become five. The group instead keeps both
// strings whole and in their drawn direction, with .6 ending the first.
TEST_F(LinesConstruct, PickedStringsBecomeOneObjectWhenTheCommandEnds)
{
    struct Case {
        const char *item;
        int subState;
        const char *name;
        const char *secondPrompt, *thirdPrompt;
        QStringList made;
    } cases[] = {
        {"Konstrflade1", constructFromStringsSub::area, "Konstruér flade", "Udpeg 2. liniefølge", "Udpeg 3. liniefølge",
         {"1 NY.1", "2 NY.1", "6 NY.1", "5 NY.1", "4 NY.8"}},
        {"Konstrlinjeflge1", constructFromStringsSub::lineString, "Konstruér liniefølge", "Udpeg 2. liniefølge", "Udpeg 3. liniefølge",
         {"1 NY.1", "2 NY.1", "6 NY.1", "5 NY.1", "4 NY.9"}},
        {"Konstrfladegruppe1", constructFromStringsSub::areaGroup, "Konstruér huller/gruppe af flader", "Udpeg 2. hul/flade", "Udpeg 3. hul/flade",
         {"1 NY.1", "2 NY.1", "3 NY.6", "4 NY.1", "5 NY.1", "6 NY.9"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        TTyxMainForm &main = twoLinesForm();
        // The reference points into the command table of this form, so it is fetched anew for each
        // case and must not be used after form.reset.
        const std::vector<PickedLineString> &pickedSoFar = pickedLineStrings(main.commandTable)->strings;
        const int levels = undoLevel;
        start(c.item);
        ASSERT_EQ(runningCommand.cmdState, constructFromStringsState);
        EXPECT_EQ(runningCommand.cmdSubState, c.subState);
        EXPECT_EQ(runningCommand.act_funktion, QString::fromUtf8(c.name));
        EXPECT_EQ(promptText(), c.subState == constructFromStringsSub::areaGroup ? "Udpeg 1. hul/flade" : "Udpeg 1. liniefølge");
        // A lone point and the empty map are no line strings.
        click(pixel(260, 140));
        click(pixel(270, 60));
        EXPECT_TRUE(pickedSoFar.empty());
        // Line a at its vertex 2, line b on its edge 5-6.
        click(pixel(220, 80));
        EXPECT_EQ(promptText(), QString::fromUtf8(c.secondPrompt));
        // (240, 100) is halfway along the edge from (240, 120) to (240, 80), away from any vertex,
        // so this pick tests hitting an edge.
        click(pixel(240, 100));
        EXPECT_EQ(promptText(), QString::fromUtf8(c.thirdPrompt));
        // Must hold before the second entry is read below.
        ASSERT_EQ(pickedSoFar.size(), 2u);
        const TMapOverlay *overlay = TMapOverlay::of(main.Image1);
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->hasFigures()) << "the picked strings marked";
        // The pick stores the ends of the whole string, 4 and 6, although the click fell between 5
        // and 6.
        EXPECT_EQ(pickedSoFar[1].first, pkt("4"));
        EXPECT_EQ(pickedSoFar[1].second, pkt("6"));
        // A right click picks nothing and opens the drawing menu.
        click(pixel(220, 80), Qt::RightButton);
        EXPECT_EQ(pickedSoFar.size(), 2u);
        EXPECT_TRUE(main.popups.PopupMenu2->isVisible());
        closeMenus(main.popups);
        // Opening the menu neither ends nor changes the command, and nothing has been stored as an
        // undo step up to here.
        EXPECT_EQ(runningCommand.cmdState, constructFromStringsState);
        EXPECT_EQ(undoLevel, levels);

        // Escape does not discard the picks: it finishes the command, and the object is made from
        // them.
        key(Qt::Key_Escape);
        EXPECT_EQ(appendedCodes(7), c.made);
        EXPECT_EQ(runningCommand.cmdState, idleState);
        EXPECT_TRUE(pickedSoFar.empty());
        EXPECT_EQ(undoLevel, levels + 1);
        undoOnce();
        EXPECT_EQ(numPkt, 7);
        form.reset();
    }
}

TEST_F(LinesConstruct, ANewStartForgetsTheStringsPickedBefore)
{
    // The form belongs to the fixture, so the reference stays good after this statement, also
    // across the second start.
    const std::vector<PickedLineString> &pickedSoFar = pickedLineStrings(twoLinesForm().commandTable)->strings;
    start("Konstrflade1");
    click(pixel(220, 80));
    ASSERT_EQ(pickedSoFar.size(), 1u);
    // The pick is dropped by the new start, not turned into an object; the count of 7 points at
    // the end of the test confirms it.
    start("Konstrlinjeflge1");
    EXPECT_TRUE(pickedSoFar.empty());
    // Ending without picks makes nothing.
    const int levels = undoLevel;
    key(Qt::Key_Escape);
    EXPECT_EQ(numPkt, 7);
    EXPECT_EQ(undoLevel, levels);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

TEST_F(LinesConstruct, AClickOnAnAreaGroupMakesEachRingAnArea)
{
    // Two rings of three points in one object: .6 ends the first ring and .8 the last one.
    measureForm({pointAt("11", "G.1", 160, 60), pointAt("12", "G.1", 180, 60), pointAt("13", "G.6", 180, 70),
                 pointAt("14", "G.1", 160, 130), pointAt("15", "G.1", 180, 130), pointAt("16", "G.8", 180, 150)});
    start("Oplsfladegruppe1");
    ASSERT_EQ(runningCommand.cmdState, dissolveGroupState);
    EXPECT_EQ(runningCommand.act_funktion, "Opløs huller/grupper");
    EXPECT_EQ(promptText(), "Udpeg flade i gruppe");
    const int levels = undoLevel;
    resetErrorWindow();
    // A click that hits no object gives a message and leaves the command waiting for the next.
    click(pixel(270, 100));
    EXPECT_EQ(errWinShownMessages(), QStringList{"Objekt ikke fundet !"});
    EXPECT_EQ(undoLevel, levels);
    click(pixel(180, 130));
    // The click was on the second ring, at vertex 15, but the change shows at the end of the
    // first: turning its .6 into .8 is enough to make two separate areas.
    EXPECT_EQ(pkt("13")->pkode, "G.8");
    EXPECT_EQ(undoLevel, levels + 1);
    EXPECT_EQ(runningCommand.cmdState, dissolveGroupState);
    // The rings are areas of their own now: another click changes nothing.
    click(pixel(180, 130));
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(pkt("13")->pkode, "G.6");
}

// Drives the two snapping commands on a line whose first vertex lies near, but not on, a lone
// point. snapForm prepares the drawing, the selection and the snapping distance, and
// answerSnapQuestions queues the replies before the item is started. Both commands read the
// globals snapPkts and snapDist and the selection, so those decide whether a question is asked at
// all.
class LinesSnapCommands : public qeltest::MeasureCommandTest {
protected:
    // The lone point 50 and the line 1-3 whose first vertex lies beside it;
    // the line selected.
    TTyxMainForm &snapForm()
    {
        // Vertex 1 is off by 0.03 and 0.04, which is a distance of 0.05 from point 50: out of
        // reach at the starting 0.01, within reach at the 0.1 typed in the tests.
        TTyxMainForm &main = measureForm({pointAt("50", "P.0", 200, 80), pointAt("1", "L.1", 200.03, 80.04),
                                          pointAt("2", "L.1", 220, 80), pointAt("3", "L.9", 220, 100)});
        for (const char *nr : {"1", "2", "3"})
            setSelected(*pkt(nr), true);
        snapDist = 0.01;
        return main;
    }
    // The questions answered in turn: "info" the information window, a
    // number the input window, "cancel" a cancelled window, "ok" a message.
    static void answerSnapQuestions(qeltest::ScriptedDialogs &dialogs, const QStringList &answers, QString &shown)
    {
        for (const QString &answer : answers) {
            if (answer == "info")
                answerInfo(dialogs, shown);
            else if (answer == "cancel")
                dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
            else if (answer == "ok")
                dialogs.answerMessage(QMessageBox::Ok);
            else
                qeltest::answerInputWindow(dialogs, answer);
        }
    }
};

TEST_F(LinesSnapCommands, SnapMovesTheLineEndOntoThePointAsOneStep)
{
    snapForm();
    const int levels = undoLevel;
    QString first, count;
    qeltest::ScriptedDialogs dialogs;
    answerInfo(dialogs, first);
    qeltest::answerInputWindow(dialogs, "0.1");
    answerInfo(dialogs, count);
    start("Snap1");
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(first, "### Snap funktion ###\nSnap skal være aktiv.\nUdvalgte punkter snappes.\n"
                     "Der snappes linie-ender og enkelt-punkter.\nSlå evt. blokke fra.");
    EXPECT_EQ(count, "1 linie snappet !");
    // An exact comparison, since the vertex is to take over the point's own coordinates and not
    // merely come close.
    EXPECT_EQ(pkt("1")->xp, pkt("50")->xp);
    EXPECT_EQ(pkt("1")->yp, pkt("50")->yp);
    // The distance typed stays as the new setting, in place of the 0.01 set by snapForm.
    EXPECT_NEAR(snapDist, 0.1, 1e-9);
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_NEAR(pkt("1")->xp, 200.03, 1e-9);
}

TEST_F(LinesSnapCommands, VendLinierTurnsTheLineToStartWhereItTouches)
{
    // The line 1-3 ends on the lone point 50 once "S&nap" has moved its
    // first vertex there: reversed whole, it starts at 50.
    snapForm();
    // Places vertex 1 on point 50 by hand, so the line already starts where it touches and the
    // first run has nothing to turn.
    pkt("1")->xp = 200;
    pkt("1")->yp = 80;
    const int levels = undoLevel;
    QString unused;
    qeltest::ScriptedDialogs dialogs;
    answerSnapQuestions(dialogs, {"0.1", "ok"}, unused);
    start("Vendlinie1");
    EXPECT_TRUE(dialogs.allAnswered());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().front().text, "0 linier vendt");
    // Its end (220, 100) touches nothing; put the point there.
    pkt("50")->xp = 220;
    pkt("50")->yp = 100;
    // The coordinates were written straight into the point, so the change is reported before the
    // next command searches for touching points.
    notePointListChanged();
    // A second set of dialogs, so that its messages hold only the answer of the second run.
    qeltest::ScriptedDialogs again;
    answerSnapQuestions(again, {"0.1", "ok"}, unused);
    start("Vendlinie1");
    ASSERT_EQ(again.messages().size(), 1u);
    EXPECT_EQ(again.messages().front().text, "1 linie vendt");
    // The points change places and keep their numbers, while the suffixes stay with the position:
    // 3 now starts the line with .1 and 1 ends it with .9.
    EXPECT_EQ(pointCodes(), (QStringList{"50 P.0", "3 L.1", "2 L.1", "1 L.9"}));
    EXPECT_TRUE(protocol().contains("Funktion: Vend linjer"));
    // The level was noted before both runs, so the run that turned no lines has added no step.
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_EQ(pointCodes(), (QStringList{"50 P.0", "1 L.1", "2 L.1", "3 L.9"}));
}

TEST_F(LinesSnapCommands, RefusalsAndCancelledQuestionsChangeNothing)
{
    // The answers also show the order of the checks: "Snap1" shows its information window before
    // it looks at the snap switch and the selection, while "Vendlinie1" refuses before any window
    // opens.
    struct Case {
        const char *item;
        bool snapOn, selected;
        QStringList answers;
        QStringList messages;
    } cases[] = {
        {"Snap1", false, true, {"info"}, {"Snap skal være aktiv !"}},
        {"Snap1", true, false, {"info"}, {"Der er ikke valgt punkter !"}},
        {"Snap1", true, true, {"info", "cancel"}, {}},
        {"Snap1", true, true, {"info", "-1"}, {"Snap afstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"}},
        {"Snap1", true, true, {"info", "abc"}, {"Snap afstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"}},
        {"Vendlinie1", false, true, {}, {"Snap skal være aktiv !"}},
        {"Vendlinie1", true, false, {}, {"Der er ikke valgt punkter !"}},
        {"Vendlinie1", true, true, {"cancel"}, {}},
        {"Vendlinie1", true, true, {"0"}, {"Snap afstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.answers.join(",").toStdString());
        snapForm();
        // Set for each case, since snapForm leaves this switch alone.
        snapPkts = c.snapOn;
        if (!c.selected)
            select_all(false);
        const QStringList before = pointCodes();
        const int levels = undoLevel;
        resetErrorWindow();
        QString shown;
        qeltest::ScriptedDialogs dialogs;
        answerSnapQuestions(dialogs, c.answers, shown);
        start(c.item);
        EXPECT_TRUE(dialogs.allAnswered());
        // Refusals go to the error window, so no message box may appear.
        EXPECT_EQ(dialogs.messages().size(), 0u);
        EXPECT_EQ(pointCodes(), before);
        EXPECT_NEAR(pkt("1")->xp, 200.03, 1e-9);
        EXPECT_EQ(undoLevel, levels);
        // A distance that was refused or cancelled must not replace the old setting.
        EXPECT_EQ(snapDist, 0.01);
        // Compared for every case, so a cancelled question must also leave the error window empty.
        EXPECT_EQ(errWinShownMessages(), c.messages);
        form.reset();
    }
}

}  // namespace
