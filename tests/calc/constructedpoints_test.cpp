/*
 * Checks how constructed points enter the global point list and which numbers and codes they get.
 * New numbers go on from the last point of the list or from the counter lastKonsNr, and a work
 * line is copied into the list as a run of coded points. Since the lists are global, the order of
 * insertions decides the numbers.
 */
#include "calc/constructedpoints.h"
#include "engine/pointnumbers.h"

#include "core/pointcodes.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

namespace qeltest {
namespace {

class ConstructedPoints : public GuiLayerTest {
protected:
    ConstructedPoints()
    {
        // A new code is this text, a dot and the code passed in, such as K.0.
        aktKode = QStringLiteral("K");
        defaultZ = 7.5;
    }

    static void addExisting(const char *nr, double x, double y)
    {
        qeltest::appendPoint(QString::fromLatin1(nr), QStringLiteral("A.00"), x, y, 1.0, QStringLiteral("fil"));
    }

    // The point list as "number code x y z" items.
    static QStringList listing()
    {
        QStringList items;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            items << QStringLiteral("%1 %2 %3 %4 %5").arg(p->pktnr, p->pkode).arg(p->xp).arg(p->yp).arg(p->zp);
        return items;
    }
};

TEST_F(ConstructedPoints, NewPointsNumberOnFromTheLastPointAndTakeNoNumberInUse)
{
    addExisting("1", 0, 0);
    addExisting("500", 5, 5);
    add_construction_point(10, 20, QStringLiteral("0"), false);
    add_construction_point(11, 21, QStringLiteral("1"), false);
    givenKonsNr = QStringLiteral("G7");
    // With true the number in givenKonsNr is taken as it stands. The next point goes on from it:
    // G7 is no plain number, so .1 is appended.
    add_construction_point(12, 22, QStringLiteral("9"), true);
    add_construction_point(13, 23, QStringLiteral("0"), false);
    // After the last point's number, as the construction windows propose.
    EXPECT_EQ(listing(), QStringList({"1 A.00 0 0 1", "500 A.00 5 5 1", "501 K.0 10 20 7.5", "502 K.1 11 21 7.5",
                                      "G7 K.9 12 22 7.5", "G7.1 K.0 13 23 7.5"}));
    EXPECT_EQ(lastKonsNr, "G7.1");
    // A number after the last that a point has already is not given again.
    addExisting("600", 6, 6);
    addExisting("601", 7, 7);
    addExisting("600", 8, 8);
    // The last point is the second 600. Its successor 601 is in use, so the new point becomes
    // 601.1.
    add_construction_point(14, 24, QStringLiteral("0"), false);
    EXPECT_EQ(pktLast->pktnr, "601.1");
    // The origin is the one of the previous insertion.
    EXPECT_EQ(pktLast->oprind, "fil");
    EXPECT_TRUE(dataChanged);
}

TEST_F(ConstructedPoints, IntoAnEmptyListTheFirstPointHeadsIt)
{
    add_construction_point(1, 2, QStringLiteral("0"), false);
    ASSERT_NE(pktFirst, nullptr);
    EXPECT_EQ(pktFirst, pktLast);
    EXPECT_EQ(pktFirst->pktnr, "1");
    EXPECT_EQ(numPkt, 1);
}

TEST_F(ConstructedPoints, WorkLineToObject)
{
    struct Case {
        const char *what;
        bool asLine, renumber;
        QStringList expected;
    } cases[] = {
        {"area, renumbered", false, true,
         {"100 A.00 0 0 1", "101 K.1 0 0 3", "102 K.1 10 0 3", "103 K.1 10 10 3", "104 K.8 0 0 3"}},
        {"line, numbers kept", true, false,
         {"100 A.00 0 0 1", "P K.1 0 0 3", "Q K.1 10 0 3", "R K.1 10 10 3", "P K.9 0 0 3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clearDocumentLists();
        addExisting("100", 0, 0);
        clearWorkLine();
        // P comes again to close the ring, and the closing point is an entry of its own:
        // renumbered it gets 104, and its code ends in 8 for an area and in 9 for a line.
        for (const auto &[nr, x, y] : {std::tuple{"P", 0, 0}, {"Q", 10, 0}, {"R", 10, 10}, {"P", 0, 0}})
            addWorkPkt(QString::fromLatin1(nr), x, y, 3.0);
        work_line_to_object(c.asLine, c.renumber);
        EXPECT_EQ(listing(), c.expected);
    }
}

TEST_F(ConstructedPoints, NumberConventions)
{
    EXPECT_EQ(numberAfterLast(), "1");
    struct Case {
        const char *last;
        const char *afterLast, *numericSuccessor;
    } cases[] = {
        {" 41 ", "42", "42"},
        {"A7", "A7.1", "A7.1"},
        {"10.3", "10.4", "10.4"},
        {"99999999999", "100000000000", "100000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.last);
        // The points pile up over the cases, and numbering goes by the one added last. 99999999999
        // is too large for 32 bits and must still count on.
        addExisting(c.last, 0, 0);
        EXPECT_EQ(numberAfterLast(), c.afterLast);
        EXPECT_EQ(numericSuccessorNr(), c.numericSuccessor);
        EXPECT_EQ(lastKonsNr, c.numericSuccessor);
    }
    // The counter goes on from its own last value.
    lastKonsNr = QStringLiteral("5");
    // Each call stores its result in lastKonsNr, so two calls give 6 and 7, whatever the last
    // point in the list is called.
    EXPECT_EQ(countedKonsNr(), "6");
    EXPECT_EQ(countedKonsNr(), "7");

    EXPECT_EQ(protocolLength(12.3456), "12.346 m");
    EXPECT_EQ(protocolArea(-2.5), "-2.500 m²");
}

}  // namespace
}  // namespace qeltest
