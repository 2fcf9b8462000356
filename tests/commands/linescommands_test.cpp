// The line and area commands of "V&algte" > "&Diverse", "Skra&vér flade"
// and "&Linjetilpasning" driven from their menu items: their questions,
// one undo step each, the refusals and the cancelled questions that change
// nothing.

#include "measurefixture.h"

#include "calc/centreline.h"
#include "calc/selection.h"
#include "commands/selection/linescommands.h"
#include "core/pointvalues.h"
#include "core/radioform.h"
#include "core/texthelpers.h"
#include "params/tyxpar.h"
#include "support/inputanswers.h"

#include <QLineEdit>

namespace {

// Gives the tests a form with a small drawing and a way to run a menu item against scripted
// answers. The usual round is linesForm, a note of pointCodes and undoLevel, runLinesItem, a
// comparison with that note, and form.reset before the next case. The point list, the undo level
// and the current code are globals, so a case that skipped the rebuild would start from the points
// and selection the one before it left behind.
class LinesCommands : public qeltest::MeasureCommandTest {
protected:
    // The square area 1-4 of side 20 at (200, 80) and the line 5-7, all
    // selected; new objects take the code "NY".
    TTyxMainForm &linesForm()
    {
        // The suffix after the dot carries the shape: .1 goes on, .8 ends an area, .9 ends a line.
        // Point 7 lies only 0.05 from point 5, so the line nearly closes; that gap is within the
        // tolerance 0.1 typed for "Danflader1" below.
        TTyxMainForm &main = measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.1", 220, 80),
                                          pointAt("3", "K1.1", 220, 100), pointAt("4", "K1.8", 200, 100),
                                          pointAt("5", "L.1", 240, 80), pointAt("6", "L.1", 260, 80),
                                          pointAt("7", "L.9", 240, 80.05)});
        // None of the starting points has this code, so a point coded NY in an expected list was
        // made by the command under test.
        aktKode = QStringLiteral("NY");
        // The commands work on selected points and refuse to run without them; a test of that
        // refusal has to clear this selection again.
        for (punkttype *p = pktFirst; p; p = p->next)
            setSelected(*p, true);
        return main;
    }

    // Queues one handler for each answer, in the order the command asks. "Ja", "Nej", "info" and
    // "cancel" each stand for a way to close a window; any other string is typed into an input
    // window. The queue must be filled before start, because the questions are met while start is
    // running.
    void runLinesItem(const char *item, const QStringList &answers)
    {
        qeltest::ScriptedDialogs dialogs;
        for (const QString &answer : answers) {
            if (answer == "Ja")
                answerJa(dialogs);
            else if (answer == "Nej")
                dialogs.onModal([](QDialog &dialog) {
                    // The cast gives null when some other window than the yes/no question comes
                    // up. That window is then rejected, so no button is looked up through a null
                    // pointer.
                    auto *accept = qobject_cast<TacceptForm *>(&dialog);
                    return accept ? qeltest::pressButton(dialog, accept->NejButton) : int(QDialog::Rejected);
                });
            else if (answer == "info")
                dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });
            else if (answer == "cancel")
                dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
            else
                qeltest::answerInputWindow(dialogs, answer);
        }
        start(item);
        // Catches a command that asked fewer questions than the case expects, for example because
        // it stopped at an earlier refusal.
        EXPECT_TRUE(dialogs.allAnswered()) << item;
    }
};

// Each step is checked from both ends: the level rises by exactly one however many points the
// command made, and a single undo brings the old list back.
TEST_F(LinesCommands, EachCommandIsOneUndoStep)
{
    struct Case {
        const char *item;
        QStringList answers;
        QStringList codesAfter;  // number and code of every point
    } cases[] = {
        {"Danflader1",
         {"0.1", "Ja"},
         {"1 K1.1", "2 K1.1", "3 K1.1", "4 K1.8", "5 L.1", "6 L.1", "7 L.1", "8 NY.8"}},
        {"Danlinieflger1", {}, {"1 K1.1", "2 K1.1", "3 K1.1", "4 K1.1", "5 NY.9", "5 L.1", "6 L.1", "7 L.9"}},
        {"Split1",
         {},
         {"1 K1.1", "2 K1.9", "2 K1.1", "3 K1.9", "3 K1.1", "4 K1.9", "4 K1.1", "1 K1.9", "5 L.1", "6 L.9", "6 L.1",
          "7 L.9"}},
        {"Udfyld1", {"10", "10"}, {"1 K1.1", "2 K1.1", "3 K1.1", "4 K1.8", "5 L.1", "6 L.1", "7 L.9", "8 NY.0"}},
        {"Skravr1",
         {"10", "70", "100", "0.5"},
         {"1 K1.1", "2 K1.1", "3 K1.1", "4 K1.8", "5 L.1", "6 L.1", "7 L.9", "8 NY.1", "9 NY.9", "10 NY.1",
          "11 NY.9"}},
    };
    for (const Case &c : cases) {
        linesForm();
        // Taken after linesForm, since the form is built anew for each case and the undo level is
        // compared only within it.
        const QStringList before = pointCodes();
        const int levels = undoLevel;
        runLinesItem(c.item, c.answers);
        // Numbers may repeat, as 5 does after "Danlinieflger1", so the comparison rests on the
        // order of the list and not on looking points up by number.
        EXPECT_EQ(pointCodes(), c.codesAfter) << c.item;
        EXPECT_EQ(undoLevel, levels + 1) << c.item;
        undoOnce();
        EXPECT_EQ(pointCodes(), before) << c.item;
        form.reset();
    }
}

// "Dan flader" asks to make the areas with the tolerance typed, in the
// words of its first question.
TEST_F(LinesCommands, TheAreasQuestionNamesTheToleranceTyped)
{
    const struct {
        const char *typed;
        // The question shows the tolerance with three decimals whatever was typed: 0.25 becomes
        // 0.250 and 2 becomes 2.000.
        const char *shown;
    } cases[] = {{"0.25", " Tolerance : 0.250 m"}, {"2", " Tolerance : 2.000 m"}};
    for (const auto &c : cases) {
        linesForm();
        qeltest::ScriptedDialogs dialogs;
        qeltest::answerInputWindow(dialogs, QString::fromLatin1(c.typed));
        QStringList lines;
        // The handler is written out here, not left to runLinesItem, because the texts must be
        // read while the window is still open. It fills lines by reference during start, so lines
        // has to be declared before it and live until start returns.
        dialogs.onModal([&lines](QDialog &dialog) {
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            // An ASSERT would not compile in a lambda that returns a value, so the check is an
            // EXPECT followed by a return of its own.
            EXPECT_NE(accept, nullptr);
            if (!accept)
                return int(QDialog::Rejected);
            lines = {accept->Edit1->text(), accept->Edit3->text()};
            // "Nej" closes the question without making areas; only its wording matters here.
            return qeltest::pressButton(dialog, accept->NejButton);
        });
        start("Danflader1");
        EXPECT_TRUE(dialogs.allAnswered()) << c.typed;
        // If the question never came up, lines is still empty and this comparison fails as well.
        EXPECT_EQ(lines, QStringList({QString::fromUtf8(c.shown), QStringLiteral(" Opret flader J/N ?")})) << c.typed;
        form.reset();
    }
}

// Covers three ways out: a window cancelled, "Nej" to a question, and a value the command refuses.
// Several cases stop at the second or third question, to show that answers already given leave no
// trace.
TEST_F(LinesCommands, CancelledQuestionsAndRefusalsChangeNothing)
{
    struct Case {
        const char *item;
        QStringList answers;
        // An empty list here means that the error window is not compared for that case; the points
        // and the undo level are checked all the same.
        QStringList messages;
    } cases[] = {
        {"Danflader1", {"cancel"}, {}},
        {"Danflader1", {"0.1", "Nej"}, {}},
        {"Udfyld1", {"10", "cancel"}, {}},
        {"Udfyld1", {"10", "0.00001"}, {"For mange punkter i fladen - større afstand mellem pkt !"}},
        {"Udfyld1", {"10", "0"}, {"Afstand mellem pkt: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"}},
        {"Udfyld1", {"10", "-1"}, {"Afstand mellem pkt: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"}},
        {"Skravr1", {"2", "cancel"}, {}},
        {"Skravr1", {"-2"}, {"Linie-afstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"}},
        {"Skravr1", {"0"}, {"Linie-afstand: Der skal indtastes et tal større end 0 og højst 100000000 - Prøv igen!"}},
        // The square of side 20 is crossed 40 / spacing times: 0.001 is the
        // least spacing within the points one command may make.
        {"Skravr1",
         {"0.00002", "50", "0.5"},
         {"Linie-afstand: Der skal indtastes et tal på mindst 0.001 - Prøv igen! (en skravering må højst give "
          "2000000 punkter)"}},
        {"Skravr1", {"2", "100", "abc"}, {}},
        {"Udtynd1", {"info", "Nej"}, {}},
        {"Linjetilpasning1", {"Nej"}, {}},
    };
    for (const Case &c : cases) {
        linesForm();
        const QStringList before = pointCodes();
        const int levels = undoLevel;
        // Clears the messages of the case before, so that the list compared below holds only what
        // this command wrote.
        resetErrorWindow();
        runLinesItem(c.item, c.answers);
        EXPECT_EQ(pointCodes(), before) << c.item << " " << c.answers.join(",").toStdString();
        EXPECT_EQ(undoLevel, levels) << c.item;
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(errWinShownMessages(), c.messages) << c.item;
        }
        form.reset();
    }
    // Nothing selected.
    for (const char *item : {"Danflader1", "Danlinieflger1", "Split1", "Udfyld1", "VendFlader1", "Skravr1",
                             "ilfjturnpitch1"}) {
        linesForm();
        // linesForm selects all the points, so the selection has to be removed after it and before
        // the command starts.
        select_all(false);
        resetErrorWindow();
        // Started without scripted dialogs: the refusal is expected before the first question is
        // asked.
        start(item);
        EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"}) << item;
        form.reset();
    }
}

// The result of this command is a selection: the vertices that could go are left selected, and the
// points themselves stay in the list.
TEST_F(LinesCommands, ThinningLeavesOnlyTheRemovableVerticesSelected)
{
    linesForm();
    const int levels = undoLevel;
    runLinesItem("Udtynd1", {"info", "Ja", "0.5"});
    // The line 5-6-7 folds back on itself: its middle vertex is needed; the
    // square's corners are needed too.
    for (const punkttype *p = pktFirst; p; p = p->next)
        EXPECT_FALSE(p->selected) << p->pktnr.toStdString();
    // The step is counted even though no vertex turned out to be removable, since the command has
    // changed the selection.
    EXPECT_EQ(undoLevel, levels + 1);
    form.reset();
    // Vertex 2 lies 0.1 from the straight line between the ends and vertex 3 lies on it, both well
    // within the 0.5 typed, while the ends 1 and 4 must stay. The test selects nothing itself
    // here, so the selection found afterwards is the command's own.
    measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.1", 210, 80.1), pointAt("3", "L.1", 220, 80),
                 pointAt("4", "L.9", 230, 80)});
    runLinesItem("Udtynd1", {"info", "Ja", "0.5"});
    QStringList selected;
    for (const punkttype *p = pktFirst; p; p = p->next)
        if (p->selected)
            selected << p->pktnr;
    EXPECT_EQ(selected, QStringList({"2", "3"}));
}

// The fitted line can be found by hand: the mean of 89, 92 and 89 is 90, and the outer two points
// are equally high on either side of the middle one, so the slope is 0 and the line is y = 90.
TEST_F(LinesCommands, LineFitMovesOrCopiesThePoints)
{
    // Three points of height 10 off the line y = 90 by -1, +2, -1.
    for (bool move : {true, false}) {
        measureForm({pointAt("1", "P.0", 200, 89), pointAt("2", "P.0", 210, 92), pointAt("3", "P.0", 220, 89)});
        aktKode = QStringLiteral("NY");
        for (punkttype *p = pktFirst; p; p = p->next)
            setSelected(*p, true);
        const int levels = undoLevel;
        // The first "Ja" accepts the fit; the second answer chooses between moving the points and
        // making copies on the line.
        runLinesItem("Linjetilpasning1", {"Ja", move ? "Ja" : "Nej"});
        EXPECT_EQ(undoLevel, levels + 1);
        QStringList codes;
        for (const punkttype *p = pktFirst; p; p = p->next) {
            codes << p->pktnr + " " + p->pkode;
            // When moving, every point must lie on the line. When copying, only the NY points
            // must, and the originals are checked to have stayed off it.
            if (move || p->pkode == "NY.0") {
                EXPECT_NEAR(p->yp, 90, 1e-9) << p->pktnr.toStdString();
                // The fit works in the plane only, so the height 10 is kept.
                EXPECT_NEAR(p->zp, 10.0, 1e-9);
            } else {
                EXPECT_NE(p->yp, 90);
            }
        }
        // The copies come after the originals and take over their numbers 1 to 3, so here only the
        // code tells the two sets apart.
        EXPECT_EQ(codes, move ? QStringList({"1 P.0", "2 P.0", "3 P.0"})
                              : QStringList({"1 P.0", "2 P.0", "3 P.0", "1 NY.0", "2 NY.0", "3 NY.0"}));
        form.reset();
    }
    // Two points are not enough.
    measureForm({pointAt("1", "P.0", 200, 89), pointAt("2", "P.0", 210, 92)});
    for (punkttype *p = pktFirst; p; p = p->next)
        setSelected(*p, true);
    resetErrorWindow();
    start("Linjetilpasning1");
    // The text differs from the plain "Der er ikke valgt punkter !" of the other commands, because
    // this one also refuses a selection that is too small.
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt (nok) punkter !"});
}

TEST_F(LinesCommands, TurnAndPitchAreStoredWithoutAnUndoStep)
{
    measureForm({pointAt("1", "P.0", 200, 80), pointAt("2", "P.0", 210, 80)});
    // Raises point 2 by 10 above point 1, which is also their distance in x. Hence the pitch of 45
    // degrees and the length of the square root of 10 * 10 + 10 * 10, about 14.14.
    pkt("2")->zp = 20;
    // Only point 1 is selected; its values are worked out towards point 2, the next in the list.
    setSelected(*pkt("1"), true);
    const int levels = undoLevel;
    start("ilfjturnpitch1");
    const PointValues v = valuesOf(*pkt("1"));
    EXPECT_NEAR(v.rval1, 45, 1e-4);
    EXPECT_NEAR(v.rval2, -90, 1e-4);
    EXPECT_NEAR(v.rval3, std::sqrt(200.0), 1e-4);
    EXPECT_EQ(undoLevel, levels);
}

TEST_F(LinesCommands, ObjectProfileUnrollsTheSelectedLine)
{
    // A line of three vertices 10 and 20 apart, heights 12.5, 10, 11;
    // scale 10; stations with 3 decimals.
    measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.1", 210, 80), pointAt("3", "L.9", 210, 100)});
    aktKode = QStringLiteral("NY");
    // Point 2 is left at the height 10 that the points start with.
    pkt("1")->zp = 12.5;
    pkt("3")->zp = 11;
    for (punkttype *p = pktFirst; p; p = p->next)
        setSelected(*p, true);
    const int levels = undoLevel;
    runLinesItem("ProfilObjekt1", {"10", "Ja"});
    // The station becomes a negative x and the height times the scale becomes y: vertex 3 is 10 +
    // 20 = 30 along the line, so x is -30, and 11 * 10 gives y 110. The text in oprind is that x
    // with three decimals, and the height of the new points is 0.
    struct Seen {
        const char *nr, *kode, *oprind;
        double x, y;
    } expected[] = {{"1", "NY.1", "0.000", 0, 125}, {"2", "NY.1", "-10.000", -10, 100}, {"3", "NY.9", "-30.000", -30, 110}};
    // The new points are appended, so the profile starts right after point 3. They reuse the
    // numbers 1 to 3, which is why the list is walked instead of searched by number.
    const punkttype *p = pkt("3")->next;
    for (const Seen &e : expected) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pktnr, e.nr);
        EXPECT_EQ(p->pkode, e.kode);
        EXPECT_EQ(p->oprind, e.oprind);
        EXPECT_NEAR(p->xp, e.x, 1e-9);
        EXPECT_NEAR(p->yp, e.y, 1e-6);
        EXPECT_EQ(p->zp, 0.0);
        p = p->next;
    }
    EXPECT_EQ(undoLevel, levels + 1);
    form.reset();
    // "Nej" makes nothing.
    measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.9", 210, 80)});
    for (punkttype *q = pktFirst; q; q = q->next)
        setSelected(*q, true);
    runLinesItem("ProfilObjekt1", {"10", "Nej"});
    EXPECT_EQ(numPkt, 2);
}

TEST_F(LinesCommands, AreasAndCentroidsFromAClosedLine)
{
    // Point 5 repeats the position of point 1, which is what makes the line closed. The area needs
    // no such repeat: its four vertices 6 to 9 end with .8.
    measureForm({pointAt("1", "L.1", 200, 80), pointAt("2", "L.1", 220, 80), pointAt("3", "L.1", 220, 100),
                 pointAt("4", "L.1", 200, 100), pointAt("5", "L.9", 200, 80)});
    aktKode = QStringLiteral("NY");
    for (punkttype *p = pktFirst; p; p = p->next)
        setSelected(*p, true);
    const int levels = undoLevel;
    runLinesItem("Danfladerfralinier1", {"Ja", "C"});
    QStringList codes = pointCodes().mid(5);
    EXPECT_EQ(codes, QStringList({"6 NY.1", "7 NY.1", "8 NY.1", "9 NY.8", "10 C.0"}));
    // The centroid is made last, with the code "C" that was typed. For the square from (200, 80)
    // to (220, 100) it is (210, 90).
    EXPECT_NEAR(pktLast->xp, 210, 1e-9);
    EXPECT_NEAR(pktLast->yp, 90, 1e-9);
    EXPECT_EQ(undoLevel, levels + 1);
}

// The choices in order: the default height, the first point's, the second point's, the mean, the
// lower and the higher. With one height undefined the mean is undefined too, while the lower of
// the two falls back on the one that is known, 14.
TEST_F(LinesCommands, MidpointHeightChoices)
{
    defaultZ = 3;
    struct Case {
        int choice;
        double z1, z2, expected;
    } cases[] = {{0, 10, 14, 3},  {1, 10, 14, 10}, {2, 10, 14, 14},        {3, 10, 14, 12},
                 {4, 10, 14, 10}, {5, 10, 14, 14}, {3, undefReal, 14, undefReal}, {4, undefReal, 14, 14}};
    for (const Case &c : cases) {
        const double z = chosenMidpointHeight(c.choice, c.z1, c.z2);
        // An undefined result is tested with isUndef; the other values are small whole numbers, so
        // an exact comparison holds.
        EXPECT_TRUE(isUndef(c.expected) ? isUndef(z) : z == c.expected) << c.choice;
    }
}

TEST_F(LinesCommands, MidpointOfTwoPickedPoints)
{
    measureForm({pointAt("1", "P.0", 200, 80), pointAt("2", "P.0", 210, 100)});
    pkt("1")->zp = 10;
    pkt("2")->zp = 14;
    aktKode = QStringLiteral("NY");
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &dialog) {
            auto *radio = qobject_cast<TradioFrm *>(&dialog);
            EXPECT_NE(radio, nullptr);
            if (!radio)
                return int(QDialog::Rejected);
            // Choice 3 is the mean, so the heights 10 and 14 give 12 below.
            radio->setItemIndex(3);
            return qeltest::pressButton(dialog, radio->OKButton);
        });
        start("Midtpunkt1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // Read after start, so that the step counted belongs to the two clicks alone.
    const int levels = undoLevel;
    click(pixel(200, 80));
    click(pixel(210, 100));
    EXPECT_EQ(pointCodes(), QStringList({"1 P.0", "2 P.0", "3 NY.0"}));
    EXPECT_NEAR(pktLast->xp, 205, 1e-9);
    EXPECT_NEAR(pktLast->yp, 90, 1e-9);
    EXPECT_NEAR(pktLast->zp, 12, 1e-9);
    EXPECT_EQ(undoLevel, levels + 1);
    // The next pair.
    click(pixel(200, 80));
    // The second pick is the midpoint just made at (205, 90), so the new x is (200 + 205) / 2 =
    // 202.5. The command goes on with the height choice already made and asks nothing again.
    click(pixel(205, 90));
    EXPECT_EQ(numPkt, 4);
    EXPECT_NEAR(pktLast->xp, 202.5, 1e-9);
}

TEST_F(LinesCommands, ProfileOfTheSelectedPointsOnAPickedLine)
{
    // The profile line from point 1 to point 2, 100 long; point 3 lies 30
    // along it and 5 beside it at height 12.5, point 4 10 before its start.
    measureForm({pointAt("1", "P.0", 160, 60), pointAt("2", "P.0", 260, 60), pointAt("3", "K.1", 190, 65),
                 pointAt("4", "P.0", 150, 65)});
    pkt("3")->zp = 12.5;
    aktKode = QStringLiteral("NY");
    // Only 3 and 4 are projected; 1 and 2 serve as picks for the profile line and need no
    // selection.
    setSelected(*pkt("3"), true);
    setSelected(*pkt("4"), true);
    start("Profil1");
    EXPECT_EQ(form->statusPanelText(1), "Udpeg 1. punkt på linie");
    const int levels = undoLevel;
    click(pixel(160, 60));
    {
        qeltest::ScriptedDialogs dialogs;
        // The scale and the confirmation are asked on the second click, so the answers are queued
        // just before it.
        qeltest::answerInputWindow(dialogs, "10");
        answerJa(dialogs);
        click(pixel(260, 60));
        EXPECT_TRUE(dialogs.allAnswered());
    }
    EXPECT_EQ(pointCodes().mid(4), QStringList({"5 NY.1", "6 NY.0"}));
    const punkttype *first = pkt("5");
    ASSERT_NE(first, nullptr);
    // Point 3 lies 30 along the line, which gives x -30, and its height 12.5 times the scale 10
    // gives y 125; the 5 it lies beside the line plays no part. Point 4, 10 before the start,
    // lands at +10.
    EXPECT_NEAR(first->xp, -30, 1e-9);
    EXPECT_NEAR(first->yp, 125, 1e-6);
    EXPECT_EQ(first->zp, 0.0);
    EXPECT_NEAR(pktLast->xp, 10, 1e-9);
    EXPECT_EQ(undoLevel, levels + 1);
    // Nothing selected: refused before any pick.
    select_all(false);
    resetErrorWindow();
    start("Profil1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt punkter !"});
}

}  // namespace
