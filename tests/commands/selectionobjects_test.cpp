// "V&algte" > "&Grafik" and "&2D --> 3D" driven from their menu items on a
// small selection: the new points with their numbers, codes and places,
// the refusals, cancelled questions and one undo step per command.

#include "measurefixture.h"

#include "calc/selection.h"
#include "calc/selectionobjects.h"
#include "core/radioform.h"
#include "core/texthelpers.h"
#include "params/tyxpar.h"
#include "support/inputanswers.h"

#include <QRadioButton>

namespace {

// Adds to the measuring fixture a small mixed selection and a way to read what a command appended
// behind it. A test calls objectsForm(), queues answers, starts an item and compares newPoints()
// with the expected list.
class SelectionObjects : public qeltest::MeasureCommandTest {
protected:
    // The line 1-2 from (200, 80) to (240, 80) at height 10, the lone point
    // 3 at (210, 100) at height 4, the lone point 5 at (260, 140) (not
    // selected) and the text "77" at (205, 90); all but 5 selected. New
    // objects take the code "NY".
    TTyxMainForm &objectsForm()
    {
        TTyxMainForm &main = measureForm({pointAt("1", "K1.1", 200, 80), pointAt("2", "K1.9", 240, 80),
                                          pointAt("3", "P.0", 210, 100), pointAt("5", "P.0", 260, 140)});
        pkt("3")->zp = 4;
        aktKode = QStringLiteral("NY");
        // newTxt is a shared buffer that addTxt() takes its values from. Emptying it first keeps
        // fields of an earlier text out of this one.
        newTxt = txt_type{};
        newTxt.txt = QStringLiteral("77");
        newTxt.pkode = QStringLiteral("T.0");
        newTxt.xp = 205;
        newTxt.yp = 90;
        addTxt();
        for (const char *nr : {"1", "2", "3"})
            setSelected(*pkt(nr), true);
        // The text just added is the only one, so txtFirst is it.
        setSelected(*txtFirst, true);
        return main;
    }

    // Holds copies of the values, not pointers into the list, so a result stays readable after the
    // points are undone or the form is gone.
    struct NewPointSeen {
        QString nr, kode;
        double x, y, z;
    };
    // The points after point 5, the last of the fixture.
    static std::vector<NewPointSeen> newPoints()
    {
        std::vector<NewPointSeen> seen;
        // The flag is raised at the end of the loop body, after the check, so point 5 itself is
        // not reported. Points with slettet set are passed over. A point inserted before 5 does
        // not appear here, so the direction test looks behind point 3 instead.
        bool after = false;
        for (const punkttype *p = pktFirst; p; p = p->next) {
            if (after && p->slettet == 0)
                seen.push_back({p->pktnr, p->pkode, p->xp, p->yp, p->zp});
            after = after || p->pktnr == "5";
        }
        return seen;
    }

    static void answerRadio(qeltest::ScriptedDialogs &dialogs, int item)
    {
        dialogs.onModal([item](QDialog &dialog) {
            // A different window gives null. The handler then notes the failure and rejects, so
            // the command can end instead of the test using a null pointer. EXPECT is needed
            // because ASSERT can't be used in a function that returns a value.
            auto *radio = qobject_cast<TradioFrm *>(&dialog);
            EXPECT_NE(radio, nullptr) << "not the choice window";
            if (!radio)
                return int(QDialog::Rejected);
            radio->setItemIndex(item);
            return qeltest::pressButton(dialog, radio->OKButton);
        });
    }
    // Presses the "Nej" button of the accept window; if another window opens, that is reported and
    // the window rejected.
    static void answerNej(qeltest::ScriptedDialogs &dialogs)
    {
        dialogs.onModal([](QDialog &dialog) {
            auto *accept = qobject_cast<TacceptForm *>(&dialog);
            EXPECT_NE(accept, nullptr) << "not the accept window";
            return accept ? qeltest::pressButton(dialog, accept->NejButton) : int(QDialog::Rejected);
        });
    }
};

TEST_F(SelectionObjects, FiguresAndPointsInTheSelectedPoints)
{
    // New points are numbered after their source: 1.1, 1.2 and 1.3 belong to point 1. A size of 10
    // puts the circle of point 1 at (200, 80) through (210, 80), (200, 90) and (190, 80). For
    // square and cross, 4 and 2 are full lengths along the first and second axis, so the corners
    // lie at 200 ± 2 and 80 ± 1. The points take over the height of their source.
    struct Case {
        const char *item;
        QStringList answers;
        // A point made from a text is numbered by the text's contents, "77". The midpoint of 1-2
        // is named after the edge's second vertex and lies at (200 + 240) / 2 = 220. The joined
        // line follows the list order and ends with the digit 9.
        std::vector<NewPointSeen> expected;
    } cases[] = {
        {"Cirkelomvalgte1",
         {"10"},
         {{"1.1", "NY.3", 210, 80, 10}, {"1.2", "NY.3", 200, 90, 10}, {"1.3", "NY.8", 190, 80, 10},
          {"2.1", "NY.3", 250, 80, 10}, {"2.2", "NY.3", 240, 90, 10}, {"2.3", "NY.8", 230, 80, 10},
          {"3.1", "NY.3", 220, 100, 4}, {"3.2", "NY.3", 210, 110, 4}, {"3.3", "NY.8", 200, 100, 4}}},
        {"Firkantomvalgte1",
         {"4", "2"},
         {{"1.1", "NY.1", 202, 81, 10}, {"1.2", "NY.1", 202, 79, 10}, {"1.3", "NY.1", 198, 79, 10},
          {"1.4", "NY.8", 198, 81, 10}, {"2.1", "NY.1", 242, 81, 10}, {"2.2", "NY.1", 242, 79, 10},
          {"2.3", "NY.1", 238, 79, 10}, {"2.4", "NY.8", 238, 81, 10}, {"3.1", "NY.1", 212, 101, 4},
          {"3.2", "NY.1", 212, 99, 4}, {"3.3", "NY.1", 208, 99, 4}, {"3.4", "NY.8", 208, 101, 4}}},
        {"Krydsivalgte1",
         {"4", "2"},
         {{"1.1", "NY.1", 200, 79, 10}, {"1.2", "NY.9", 200, 81, 10}, {"1.3", "NY.1", 198, 80, 10},
          {"1.4", "NY.9", 202, 80, 10}, {"2.1", "NY.1", 240, 79, 10}, {"2.2", "NY.9", 240, 81, 10},
          {"2.3", "NY.1", 238, 80, 10}, {"2.4", "NY.9", 242, 80, 10}, {"3.1", "NY.1", 210, 99, 4},
          {"3.2", "NY.9", 210, 101, 4}, {"3.3", "NY.1", 208, 100, 4}, {"3.4", "NY.9", 212, 100, 4}}},
        {"Punktivalgte1",
         {},
         {{"1.1", "NY.0", 200, 80, 10}, {"2.1", "NY.0", 240, 80, 10}, {"3.1", "NY.0", 210, 100, 4},
          {"77", "NY.0", 205, 90, undefReal}}},
        {"Midtpunktlinjer1", {}, {{"2.1", "NY.0", 220, 80, 10}}},
        {"Valgtetillinieflge1",
         {},
         {{"1-1", "NY.1", 200, 80, 10}, {"2-1", "NY.1", 240, 80, 10}, {"3-1", "NY.9", 210, 100, 4}}},
    };
    for (const Case &c : cases) {
        objectsForm();
        // The text has no height of its own here, so the point made from it takes this default;
        // the table expects it undefined.
        defaultZ = undefReal;
        // Read after the setup, so that only the step of the command itself is counted.
        const int levels = undoLevel;
        {
            qeltest::ScriptedDialogs dialogs;
            for (const QString &answer : c.answers)
                qeltest::answerInputWindow(dialogs, answer);
            start(c.item);
            ASSERT_TRUE(dialogs.allAnswered()) << c.item;
        }
        const std::vector<NewPointSeen> seen = newPoints();
        // Has to stop the test on a difference, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(seen.size(), c.expected.size()) << c.item;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const NewPointSeen &e = c.expected[i];
            EXPECT_EQ(seen[i].nr, e.nr) << c.item << " " << i;
            EXPECT_EQ(seen[i].kode, e.kode) << c.item << " " << i;
            EXPECT_NEAR(seen[i].x, e.x, 1e-9) << c.item << " " << i;
            EXPECT_NEAR(seen[i].y, e.y, 1e-9) << c.item << " " << i;
            // An undefined height is a marker and not a measure, so it is matched by isUndef() and
            // only real heights are compared by distance.
            EXPECT_TRUE(isUndef(e.z) ? isUndef(seen[i].z) : std::abs(seen[i].z - e.z) < 1e-9) << c.item << " " << i;
        }
        EXPECT_FALSE(pktLast->selected) << c.item;
        EXPECT_EQ(undoLevel, levels + 1) << c.item;
        // The name stored for the undo step must be the name the command runs under.
        EXPECT_EQ(undoFunktion[size_t(undoLevel)], runningCommand.act_funktion) << c.item;
        // One undo has to take away all points of the command, up to twelve of them for squares
        // and crosses.
        undoOnce();
        EXPECT_TRUE(newPoints().empty()) << c.item;
        // Drops the form so that the next case builds its data from the start.
        form.reset();
    }
}

TEST_F(SelectionObjects, TheMidpointSymbolTurnsWithTheEdge)
{
    // A selected edge from (200, 80) to a second vertex, the symbol turned in
    // tenths of a degree.
    struct Case {
        // The turn runs against the angle of the edge, and a half turn makes no difference to an
        // edge. At 45 degrees the edge gives -45, that is 315 or 3150 tenths; at 135 it gives
        // -135, which a half turn brings to 45 or 450.
        double x, y;
        int iRot;
    } cases[] = {{240, 80, 0}, {200, 120, 900}, {240, 120, 3150}, {160, 120, 450}};
    for (const Case &c : cases) {
        objectsForm();
        // Moves the end of the edge directly in the list; its start stays at (200, 80).
        pkt("2")->xp = c.x;
        pkt("2")->yp = c.y;
        start("Midtpunktlinjer1");
        const std::vector<NewPointSeen> seen = newPoints();
        ASSERT_EQ(seen.size(), 1u);
        // The remainder removes whole turns, but in C++ it keeps the sign: -450 would stay -450
        // and not match 3150, so the stored turn must not be negative.
        EXPECT_EQ(pktLast->iRot % 3600, c.iRot) << c.x << " " << c.y;
        form.reset();
    }
}

TEST_F(SelectionObjects, RefusalsAndCancelledQuestionsChangeNothing)
{
    objectsForm();
    // Both counts are taken once and compared at the very end, so they cover the cancelled
    // question and all refusals together.
    const int points = numPkt;
    const int levels = undoLevel;
    // A cancelled size.
    {
        qeltest::ScriptedDialogs dialogs;
        dialogs.onModal([](QDialog &) { return int(QDialog::Rejected); });
        start("Cirkelomvalgte1");
        EXPECT_TRUE(dialogs.allAnswered());
    }
    // Only one point selected: no line.
    select_all(false);
    // The selected text does not count as a second point, so the line is still refused.
    setSelected(*pkt("1"), true);
    setSelected(*txtFirst, true);
    // Empties the list of messages, so the comparison below also proves that no second message
    // came.
    resetErrorWindow();
    start("Valgtetillinieflge1");
    EXPECT_EQ(errWinShownMessages(), QStringList{"Der er ikke valgt min. 1 punkt !"});
    // Nothing selected.
    select_all(false);
    // Only the command that makes points out of texts as well names both in its message.
    struct Case {
        const char *item, *message;
    } cases[] = {{"Cirkelomvalgte1", "Der er ikke valgt punkter !"},
                 {"Firkantomvalgte1", "Der er ikke valgt punkter !"},
                 {"Krydsivalgte1", "Der er ikke valgt punkter !"},
                 {"Punktivalgte1", "Der er ikke valgt punkter/tekster !"},
                 {"Midtpunktlinjer1", "Der er ikke valgt punkter !"},
                 {"N2D3D1", "Der er ikke valgt punkter !"}};
    for (const Case &c : cases) {
        resetErrorWindow();
        start(c.item);
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)}) << c.item;
    }
    // A drawing open.
    setSelected(*pkt("1"), true);
    // A point is selected again, so the refusal can come only from the open drawing. The message
    // puts the name of the running command in brackets, here "Linje".
    runningCommand.drawingOpen = true;
    runningCommand.act_funktion = QStringLiteral("Linje");
    for (const Case &c : cases) {
        resetErrorWindow();
        start(c.item);
        EXPECT_EQ(errWinShownMessages(), QStringList{"Afbryd først [Linje] funktion (højreklik)"}) << c.item;
    }
    runningCommand.drawingOpen = false;
    EXPECT_EQ(numPkt, points);
    EXPECT_EQ(undoLevel, levels);
}

TEST_F(SelectionObjects, RaisingToThreeDimensionsMakesWallsAndRoofs)
{
    objectsForm();
    pkt("2")->zp = undefReal;  // the relative top of 2 is at h
    const int levels = undoLevel;
    {
        qeltest::ScriptedDialogs dialogs;
        // The answers follow the order of the questions: mode, height, whether to make a roof, and
        // the roof's code.
        answerRadio(dialogs, 1);  // "Relativ"
        qeltest::answerInputWindow(dialogs, "3");
        answerJa(dialogs);
        qeltest::answerInputWindow(dialogs, "TAG");
        start("N2D3D1");
        ASSERT_TRUE(dialogs.allAnswered());
    }
    const std::vector<NewPointSeen> seen = newPoints();
    // Nine points: four for the wall, two for the vertical line and three for the roof. With a
    // height of 3 the tops are 10 + 3 = 13 and 4 + 3 = 7. Point 2 has no height, so its foot stays
    // undefined while its top counts from 0 and becomes 3. The roof keeps the numbers and geometry
    // digits and changes only the code before the dot.
    const std::vector<NewPointSeen> expected = {
        // The wall of the edge 1-2.
        {"2.1", "NY.1", 240, 80, undefReal},
        {"2.2", "NY.1", 200, 80, 10},
        {"2.3", "NY.1", 200, 80, 13},
        {"2.4", "NY.8", 240, 80, 3},
        // The vertical line of point 3.
        {"3.1", "NY.1", 210, 100, 4},
        {"3.2", "NY.9", 210, 100, 7},
        // The roof: the selection copied at its tops.
        {"1", "TAG.1", 200, 80, 13},
        {"2", "TAG.9", 240, 80, 3},
        {"3", "TAG.0", 210, 100, 7},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].nr, expected[i].nr) << i;
        EXPECT_EQ(seen[i].kode, expected[i].kode) << i;
        EXPECT_NEAR(seen[i].x, expected[i].x, 1e-9) << i;
        EXPECT_TRUE(isUndef(expected[i].z) ? isUndef(seen[i].z) : std::abs(seen[i].z - expected[i].z) < 1e-9)
            << i << " " << seen[i].z;
    }
    // Walls, vertical lines and roof form a single step, although they are three kinds of objects.
    EXPECT_EQ(undoLevel, levels + 1);
    undoOnce();
    EXPECT_TRUE(newPoints().empty());
}

TEST_F(SelectionObjects, ParallelCopiesAndBuffersOfAPickedLineOneStepPerClick)
{
    objectsForm();
    const int levels = undoLevel;
    start("Kopirparallel1");
    EXPECT_EQ(runningCommand.cmdState, parallelCopyState);
    EXPECT_EQ(form->statusPanelText(1), "Udpeg punkt på liniefølge");
    {
        // Two copies at 5 and 10.
        qeltest::ScriptedDialogs dialogs;
        // Distance 5, "Nej" to a buffer, then the number of copies. Two copies of a line with two
        // points give the four new points.
        qeltest::answerInputWindow(dialogs, "5");
        answerNej(dialogs);
        qeltest::answerInputWindow(dialogs, "2");
        click(pixel(200, 80));
        ASSERT_TRUE(dialogs.allAnswered());
    }
    std::vector<NewPointSeen> seen = newPoints();
    ASSERT_EQ(seen.size(), 4u);
    // The line runs along the first axis: its left side lies towards the
    // second axis.
    EXPECT_NEAR(seen[0].y, 85, 1e-9);
    EXPECT_NEAR(seen[1].y, 85, 1e-9);
    // The second copy lies at twice the distance, 80 + 2 * 5. The copies keep the code of the
    // picked line and do not take the active code NY.
    EXPECT_NEAR(seen[2].y, 90, 1e-9);
    EXPECT_EQ(seen[1].kode, "K1.9");
    EXPECT_EQ(runningCommand.cmdState, parallelCopyState);
    EXPECT_EQ(undoLevel, levels + 1);
    {
        // A buffer of 2: one closed area with square ends.
        qeltest::ScriptedDialogs dialogs;
        // With "Ja" to the buffer the number of copies is not asked, so two answers are enough.
        qeltest::answerInputWindow(dialogs, "2");
        answerJa(dialogs);
        click(pixel(240, 80));
        ASSERT_TRUE(dialogs.allAnswered());
    }
    seen = newPoints();
    ASSERT_EQ(seen.size(), 8u);
    // The line from 200 to 240 at 80 grows by 2 on all sides: 198 to 242 and 78 to 82. The corners
    // are read from index 4, behind the four points of the copies.
    const std::vector<QPointF> buffer = {{198, 82}, {242, 82}, {242, 78}, {198, 78}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(seen[4 + i].x, buffer[i].x(), 1e-9) << i;
        EXPECT_NEAR(seen[4 + i].y, buffer[i].y(), 1e-9) << i;
    }
    EXPECT_EQ(seen[6].kode, "K1.1");
    EXPECT_EQ(seen[7].kode, "K1.8");
    EXPECT_EQ(undoLevel, levels + 2);
    // A lone point is no line: nothing is asked.
    {
        qeltest::ScriptedDialogs dialogs;
        // No answer is queued, so the click must pass without a question; the undo level then
        // stays the same.
        click(pixel(210, 100));
    }
    EXPECT_EQ(undoLevel, levels + 2);
    undoOnce();
    // Only the buffer goes, from eight points to four; the copies belong to the click before.
    EXPECT_EQ(newPoints().size(), 4u);
}

TEST_F(SelectionObjects, DirectionPointsBesideOrBeyondLonePointsNearALine)
{
    struct Case {
        int kind;  // 0 along the line, 1 across it
        QPointF at;
    } cases[] = {{0, {211, 100}}, {1, {210, 101}}};
    for (const Case &c : cases) {
        objectsForm();
        // The line 1-2 runs along the first axis at y 80; point 3 lies 20 from
        // it, 5 (selected too) 60.
        setSelected(*pkt("5"), true);
        // The two flags are set to opposite values, so a command that leaves both on or both off
        // is noticed below.
        snapPkts = true;
        snapLines = false;
        const int levels = undoLevel;
        // Declared outside the block because answerInfo() writes the message here and it is read
        // after the dialogs are gone.
        QString told;
        {
            // Point 3 lies 20 from the line and about 22.4 from its nearer end, the root of 10² +
            // 20², so the limit of 21 takes it. Point 5 is 60 away and drops out, which leaves one
            // direction point, at distance 1.
            qeltest::ScriptedDialogs dialogs;
            dialogs.onModal([](QDialog &) { return int(QDialog::Accepted); });  // the hint
            // Within 21 of the line, and not within 21 of its ends.
            qeltest::answerInputWindow(dialogs, "21");
            qeltest::answerInputWindow(dialogs, "1");
            answerRadio(dialogs, c.kind);
            answerInfo(dialogs, told);
            start("Danretningspunkt1");
            ASSERT_TRUE(dialogs.allAnswered());
        }
        EXPECT_EQ(told, "1 retningspunkt dannet !");
        // The new point stands directly behind its source and not at the end of the list, so
        // newPoints() would miss it.
        const punkttype *made = pkt("3")->next;
        ASSERT_TRUE(made);
        EXPECT_EQ(made->pktnr, "3.1");
        EXPECT_EQ(made->pkode, "NY.7");
        EXPECT_NEAR(made->xp, c.at.x(), 1e-9) << c.kind;
        EXPECT_NEAR(made->yp, c.at.y(), 1e-9) << c.kind;
        EXPECT_NEAR(made->zp, 4, 1e-9);
        // The snap settings are as they were.
        EXPECT_TRUE(snapPkts);
        EXPECT_FALSE(snapLines);
        EXPECT_EQ(undoLevel, levels + 1);
        undoOnce();
        // Undo has to mend the chain as well: point 3 is followed by point 5 again.
        EXPECT_EQ(pkt("3")->next, pkt("5"));
        form.reset();
    }
}

TEST_F(SelectionObjects, TopsByMode)
{
    // Absolute gives h and Relative gives z + h, with an undefined z counted as 0. The two
    // FromOrigin modes read the number from the text in place of h: 4 + 2 = 6, while h = 10 plays
    // no part. Leading blanks are allowed. Text that is no number, nan, infinity and values as
    // large as 100000001 give an undefined top, so they can't enter the data as heights.
    struct Case {
        RaiseMode mode;
        double h, z;
        const char *oprind;
        double top;
    } cases[] = {
        {RaiseMode::Absolute, 10, 4, "", 10},
        {RaiseMode::Relative, 10, 4, "", 14},
        {RaiseMode::Relative, 10, undefReal, "", 10},
        {RaiseMode::AbsoluteFromOrigin, 10, 4, " 7.5", 7.5},
        {RaiseMode::RelativeFromOrigin, 10, 4, "2", 6},
        {RaiseMode::RelativeFromOrigin, 10, undefReal, "2", 2},
        {RaiseMode::AbsoluteFromOrigin, 10, 4, "GPS", undefReal},
        {RaiseMode::AbsoluteFromOrigin, 10, 4, "nan", undefReal},
        {RaiseMode::RelativeFromOrigin, 10, 4, "inf", undefReal},
        {RaiseMode::AbsoluteFromOrigin, 10, 4, "-Infinity", undefReal},
        {RaiseMode::RelativeFromOrigin, 10, 4, "1e300", undefReal},
        {RaiseMode::AbsoluteFromOrigin, 10, 4, "100000001", undefReal},
    };
    for (const Case &c : cases) {
        const double top = raisedTop(c.mode, c.h, c.z, QString::fromLatin1(c.oprind));
        // Compared exactly, since the sums in the table have no rounding in binary.
        EXPECT_TRUE(isUndef(c.top) ? isUndef(top) : top == c.top) << int(c.mode) << " " << c.oprind;
    }
}

}  // namespace
