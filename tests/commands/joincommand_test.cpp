/*
 * Ends a construction that has collected picked line strings and checks what is joined from them.
 * The helpers append source strings to the global point list and put them straight into the
 * command's pick list, so no map clicks are needed. Esc or "Afbryd" then makes the result, which
 * is read as the points behind the former tail. A pick is built from pointers to point records, so
 * clearing the document has to empty the pick list too.
 */
#include "support/commandmachinefixture.h"

#include "core/document.h"
#include "engine/undo.h"
#include "engine/joinlinestrings.h"
#include "engine/objectlists.h"
#include "commands/construction/joincommand.h"
#include "support/appendpoint.h"

#include <QAction>

namespace {

class JoinCommand : public qeltest::CommandMachineTest {
protected:
    // A string of vertices at the tail of the point list, codes "L1.1" and
    // "L1.9" at its end.
    static PickedLineString addString(const QStringList &numbers, const std::vector<QPointF> &positions)
    {
        punkttype *first = nullptr;
        punkttype *after = pktLast;
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            after = qeltest::appendPoint(numbers[i], i + 1 == numbers.size() ? QStringLiteral("L1.9") : QStringLiteral("L1.1"),
                                         positions[size_t(i)].x(), positions[size_t(i)].y(), 5.0, QStringLiteral("GPS"));
            if (!first)
                first = after;
        }
        return {first, after};
    }

    // Two strings drawn head to head: the second ends where the first ends.
    static void pickTwoStrings(TTyxMainForm &main)
    {
        const PickedLineString a = addString({"a1", "a2", "a3"}, {{300, 300}, {310, 300}, {320, 300}});
        const PickedLineString b = addString({"b1", "b2", "b3"}, {{320, 320}, {320, 310}, {320, 300}});
        pickedStrings(main) = {a, b};
    }

    // The strings the constructions of state 928 picked so far.
    static std::vector<PickedLineString> &pickedStrings(TTyxMainForm &main)
    {
        return pickedLineStrings(main.commandTable)->strings;
    }

    // Codes and numbers of the points after `tail`.
    static QStringList appendedAfter(const punkttype *tail)
    {
        QStringList points;
        for (const punkttype *p = tail->next; p; p = p->next)
            points << p->pktnr + u' ' + p->pkode;
        return points;
    }
};

TEST_F(JoinCommand, EscAndAfbrydJoinThePickedStringsThenIdleAndRedraw)
{
    TTyxMainForm &main = shownForm();
    QAction *afbryd = main.popupItems.value("Afbryd1");
    struct Case {
        int subState;
        const char *name;
        std::function<void()> end;
        QStringList joined;
    };
    // The shared corner (320, 300) is both a3 and b3. A line string or an area runs a1, a2, then
    // the second string backwards from b3 to b1, so six vertices become five; the two differ in
    // the last code, K1.9 or K1.8. The group keeps both strings whole and in their drawn
    // direction, with K1.6 on a3 where the first one stops.
    const Case cases[] = {
        {joinToLineString, "Konstruér liniefølge", [&] { key(Qt::Key_Escape); },
         {"a1 K1.1", "a2 K1.1", "b3 K1.1", "b2 K1.1", "b1 K1.9"}},
        {joinToArea, "Konstruér flade", [&] { afbryd->trigger(); },
         {"a1 K1.1", "a2 K1.1", "b3 K1.1", "b2 K1.1", "b1 K1.8"}},
        {joinToAreaGroup, "Konstruér huller/gruppe af flader", [&] { key(Qt::Key_Escape); },
         {"a1 K1.1", "a2 K1.1", "a3 K1.6", "b1 K1.1", "b2 K1.1", "b3 K1.9"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pickTwoStrings(main);
        // Taken after the source strings are appended, so that only the joined points count as
        // new. The results of earlier rounds lie in front of it.
        const punkttype *tail = pktLast;
        runningCommand.act_funktion = QString::fromUtf8(c.name);
        main.setState(constructFromStringsState, c.subState);
        dataChanged = false;
        const int level = undoLevel;
        const int before = redraws();

        c.end();

        EXPECT_EQ(appendedAfter(tail), c.joined);
        EXPECT_EQ(undoLevel, level + 1);
        EXPECT_EQ(undoFunktion[size_t(undoLevel)], QString::fromUtf8(c.name));
        EXPECT_TRUE(dataChanged);
        EXPECT_TRUE(pickedStrings(main).empty());
        EXPECT_EQ(runningCommand.cmdState, idleState);
        EXPECT_EQ(main.statusPanelText(0), "Info");
        EXPECT_EQ(redraws(), before + 1);
    }
    EXPECT_EQ(numSel, 6);  // the vertices of the group's strings
}

TEST_F(JoinCommand, PicksOfFreedRecordsAreForgotten)
{
    TTyxMainForm &main = shownForm();
    pickTwoStrings(main);
    clearDocumentLists();
    EXPECT_TRUE(pickedStrings(main).empty());

    // Ending the command now makes nothing.
    main.setState(constructFromStringsState, constructFromStringsSub::area);
    // With no picks left, ending the command must not touch the freed records: the point list
    // stays empty and no undo step is opened.
    key(Qt::Key_Escape);
    EXPECT_EQ(pktFirst, nullptr);
    EXPECT_EQ(undoLevel, 0);
    EXPECT_EQ(runningCommand.cmdState, idleState);
}

}  // namespace
