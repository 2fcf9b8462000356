/*
 * Checks how an object is found in the linked point list by the digit after the dot in its codes,
 * and what recoding, reversing and copying do to it. The tests build a document with the fixture's
 * helpers, pick an object through the global curObjNr or by one of its vertices, and read the
 * result from the list or from the work line at workFirst. Reversal rearranges the document
 * itself, while copying fills the work line and leaves the document as it was.
 */
#include "engine/objectlists.h"

#include "support/documentfixture.h"

namespace {

using qeltest::DocumentTest;

class ObjectWalks : public DocumentTest {
protected:
    static QStringList codesForward()
    {
        QStringList codes;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            codes << p->pkode;
        return codes;
    }
    // An area with a hole (6 ends a ring), a lone point and a direction
    // point (7) that begins the object after it.
    static void addAreaPointAndDirection()
    {
        // These seven points make objects 1 to 3. The 6 on a3 ends only the outer ring, so the
        // area runs on to the 8 on h2. The object that r begins has no end yet, and the tests add
        // points up to a 9.
        addPoint("a1", "F.1");
        addPoint("a2", "F.1");
        addPoint("a3", "F.6");
        addPoint("h1", "F.1");
        addPoint("h2", "F.8");
        addPoint("p", "P.0");
        addPoint("r", "P.7");
    }
    static QStringList workNumbers()
    {
        QStringList numbers;
        for (const punkttype *w = workFirst; w != nullptr; w = w->next)
            numbers << w->pktnr;
        return numbers;
    }
};

TEST_F(ObjectWalks, SetGkodKeepsTheObjectCode)
{
    punkttype *p = addPoint("1", "K1.1");
    // With gkod2 at "0" nothing follows the new digit, giving K1.8; with "5" it is appended,
    // giving K1.95. The gkod field holds the first digit alone.
    gkod2 = "0";
    setGkod(p, "8");
    EXPECT_EQ(p->pkode, "K1.8");
    EXPECT_EQ(p->gkod, 8);
    gkod2 = "5";
    setGkod(p, "9");
    EXPECT_EQ(p->pkode, "K1.95");
    EXPECT_EQ(p->gkod, 9);
}

TEST_F(ObjectWalks, ReverseObject)
{
    // The codes column is the same in every case because codes stay with positions while the
    // vertices move: a b c becomes c b a, and the 9 is then on a.
    struct Case {
        const char *what;
        int objNr;
        QStringList numbers;
        QStringList codes;
    };
    // Objects: lone point L; line a b c; area d e f; lone point M.
    const Case cases[] = {
        {"line in the middle", 2, {"L", "c", "b", "a", "d", "e", "f", "M"},
         {"P.0", "K1.1", "K1.1", "K1.9", "K2.1", "K2.1", "K2.8", "P.0"}},
        {"area keeps its closing code last", 3, {"L", "a", "b", "c", "f", "e", "d", "M"},
         {"P.0", "K1.1", "K1.1", "K1.9", "K2.1", "K2.1", "K2.8", "P.0"}},
        {"first object, one vertex", 1, {"L", "a", "b", "c", "d", "e", "f", "M"},
         {"P.0", "K1.1", "K1.1", "K1.9", "K2.1", "K2.1", "K2.8", "P.0"}},
        {"last object", 4, {"L", "a", "b", "c", "d", "e", "f", "M"},
         {"P.0", "K1.1", "K1.1", "K1.9", "K2.1", "K2.1", "K2.8", "P.0"}},
        {"no such object", 9, {"L", "a", "b", "c", "d", "e", "f", "M"},
         {"P.0", "K1.1", "K1.1", "K1.9", "K2.1", "K2.1", "K2.8", "P.0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A reversal changes the list, so every case needs a freshly built document.
        qeltest::resetBaseLayer();
        addPoint("L", "P.0");
        addObject("K1", {"a", "b", "c"});
        addObject("K2", {"d", "e", "f"}, "8");
        addPoint("M", "P.0", 9.0, 9.0);
        curObjNr = c.objNr;
        punkttype *node = nullptr;
        reverseObject(node);
        EXPECT_EQ(numbersForward(), c.numbers);
        EXPECT_EQ(codesForward(), c.codes);
        expectLinked();
    }
}

TEST_F(ObjectWalks, ReversedLineKeepsCoordinatesAndTurnsHiddenInnerVertices)
{
    std::vector<punkttype *> line = addObject("K1", {"a", "b", "c", "d"});
    line[1]->vis = false;  // hidden, but inside the object
    curObjNr = 1;
    punkttype *node = nullptr;
    reverseObject(node);
    EXPECT_EQ(node, nullptr) << "the scan ran to the end of the list";
    EXPECT_EQ(numbersForward(), QStringList({"d", "c", "b", "a"}));
    EXPECT_EQ(pktFirst, line[3]);
    EXPECT_EQ(pktLast, line[0]);
    // Coordinates travel with the vertex, so the fourth one's 4.0 is now first, while the end
    // codes 1 and 9 stay at their places.
    EXPECT_DOUBLE_EQ(pktFirst->xp, 4.0);
    EXPECT_EQ(pktFirst->gkod, 1);
    EXPECT_EQ(pktLast->gkod, 9);
    expectLinked();
}

TEST_F(ObjectWalks, ObjectsEndAtZeroEightAndNineOnly)
{
    addAreaPointAndDirection();
    addPoint("l1", "L.1");
    addPoint("l2", "L.9");
    struct Case {
        int objNr;
        QStringList numbers;
    };
    // The copy of object 1 ends with h1, not a1, since the closing point repeats the start of the
    // last ring. Number 4 is past the last object and gives an empty work line.
    const Case cases[] = {
        {1, {"a1", "a2", "a3", "h1", "h2", "h1"}},
        {2, {"p"}},
        {3, {"r", "l1", "l2"}},
        {4, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.objNr);
        curObjNr = c.objNr;
        bool closed = false;
        getSelectObject(nullptr, closed);
        EXPECT_EQ(workNumbers(), c.numbers);
        EXPECT_EQ(closed, c.objNr == 1);
    }
}

TEST_F(ObjectWalks, SelectedAreaIsClosedInTheWorkLine)
{
    addPoint("L", "P.0");
    std::vector<punkttype *> area = addObject("F", {"a", "b", "c", "d"}, "8");
    curObjNr = 2;
    bool closed = false;
    getSelectObject(area[2], closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(workNumbers(), QStringList({"a", "b", "c", "d", "a"}));
    // Four vertices and the closing copy of a, which has a's coordinates but the end code 8.
    // workLastCopy still holds d, the last vertex before the closing point.
    EXPECT_EQ(numWork, 5);
    EXPECT_EQ(workLast->pkode, "F.8");
    EXPECT_EQ(workLast->gkod, 8);
    EXPECT_DOUBLE_EQ(workLast->xp, area[0]->xp);
    EXPECT_EQ(workLast->prev->prev->prev->prev, workFirst);
    ASSERT_NE(workHit, nullptr);
    EXPECT_EQ(workHit->pktnr, "c");
    EXPECT_NE(workHit, area[2]) << "the work line holds copies";
    EXPECT_EQ(workFirstCopy.pktnr, "a");
    EXPECT_EQ(workLastCopy.pktnr, "d");
    EXPECT_EQ(numPkt, 5) << "the document is not changed";
}

// From any of its shown vertices, getObjectOf copies the object as the
// walk from the head copies it by its number.
TEST_F(ObjectWalks, TheObjectOfAVertexIsCopiedFromWhereverItLies)
{
    addAreaPointAndDirection();
    addPoint("l1", "L.1");
    punkttype *hidden = addPoint("l2", "L.1");
    addPoint("l3", "L.9");
    addPoint("q", "P.0");
    // Hidden vertices are left out of the copy, but the object still runs through l2 to its end at
    // l3.
    hidden->scaleOK = false;
    const QStringList area{"a1", "a2", "a3", "h1", "h2", "h1"}, line{"r", "l1", "l3"};
    struct Case {
        const char *vertex;
        QStringList numbers;
        bool closed;
    } cases[] = {
        {"a1", area, true}, {"a3", area, true}, {"h1", area, true}, {"h2", area, true}, {"p", {"p"}, false},
        {"r", line, false}, {"l1", line, false}, {"l3", line, false}, {"q", {"q"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vertex);
        punkttype *vertex = pktFirst;
        while (vertex->pktnr != QLatin1String(c.vertex))
            vertex = vertex->next;
        // Starts as the opposite of the expected value, so a call that never sets it fails the
        // case.
        bool closed = !c.closed;
        getObjectOf(vertex, closed);
        EXPECT_EQ(workNumbers(), c.numbers);
        EXPECT_EQ(closed, c.closed);
        ASSERT_NE(workHit, nullptr);
        EXPECT_EQ(workHit->pktnr, c.vertex);
    }
    EXPECT_EQ(numPkt, 11) << "the document is not changed";
}

TEST_F(ObjectWalks, SelectedLineSkipsHiddenVertices)
{
    std::vector<punkttype *> line = addObject("K1", {"a", "b", "c"});
    // The chosen vertex is itself the hidden one, so the work line has no copy of it for workHit
    // to point at.
    line[1]->scaleOK = false;
    curObjNr = 1;
    bool closed = true;
    getSelectObject(line[1], closed);
    EXPECT_FALSE(closed);
    EXPECT_EQ(workNumbers(), QStringList({"a", "c"}));
    EXPECT_EQ(workHit, nullptr);
}

}  // namespace
