/*
 * Checks how joinLineStrings copies picked line strings into one new line string, area or group of
 * areas at the tail of the point list. The tests append strings with addString, which returns the
 * first and last vertex as a PickedLineString, pass them in picking order, and compare each
 * appended copy with a row of expected values. The copies keep number, origin and coordinates but
 * take the active code, and their order shows which way each string was run. The point list,
 * numSel, dataChanged and the undo level are globals shared by the calls, so positions and counts
 * are noted before a join.
 */
#include "engine/joinlinestrings.h"

#include "support/documentfixture.h"

#include "core/document.h"
#include "engine/undo.h"
#include "params/tyxpar.h"

#include <vector>

namespace qeltest {
namespace {

// One vertex of a picked string, or of the joined object expected.
struct JoinVertex {
    const char *nr;
    double x, y, z;
    const char *code;  // the picked vertex's code; the copy's expected code
    // Left out of a row where the origin does not matter; the copy is then expected to have an
    // empty one too.
    const char *origin = "";
};

class JoinLineStringsTest : public DocumentTest {
protected:
    // The picked strings have L codes, so a K7 code shows that a vertex is a copy carrying the
    // active code.
    void SetUp() override { aktKode = QStringLiteral("K7"); }

    // A string of the given vertices at the tail of the point list.
    static PickedLineString addString(const std::vector<JoinVertex> &vertices)
    {
        punkttype *first = nullptr;
        // insertPkt moves this on to the point it has just put in, so each vertex follows the one
        // before and the last value is the end of the string.
        punkttype *after = pktLast;
        for (const JoinVertex &v : vertices) {
            NewPoint point;
            point.pktnr = QString::fromLatin1(v.nr);
            point.kode = QString::fromLatin1(v.code);
            point.oprind = QString::fromUtf8(v.origin);
            point.x = v.x;
            point.y = v.y;
            point.z = v.z;
            insertPkt(after, point);
            if (first == nullptr)
                first = after;
        }
        return {first, after};
    }

    // Searches from the head and returns the first match. Copies have the same numbers as their
    // originals but stand later in the list, so after a join this still finds the picked vertex.
    static punkttype *vertex(const QString &nr)
    {
        for (punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->pktnr == nr)
                return p;
        return nullptr;
    }

    // The number must exist in the list, as the result of the search is passed on unchecked. The
    // point is only marked and stays linked, so strings that start or end at it keep valid
    // pointers.
    static void deleteVertex(const char *nr)
    {
        beginDeleteAction();
        markPktDeleted(vertex(QString::fromLatin1(nr)));
    }

    // Joins the strings and checks every point appended against expected.
    static void expectJoined(int kind, const std::vector<PickedLineString> &strings,
                             const std::vector<JoinVertex> &expected)
    {
        // Noted before the join, because the copies start right behind the old tail. At least one
        // string must have been added by then, or there is no tail to start from.
        const punkttype *tail = pktLast;
        const int countBefore = numPkt;
        // The return value is the number of copies, which must agree with the growth of numPkt.
        EXPECT_EQ(joinLineStrings(kind, strings, QStringLiteral("Konstruér")), int(expected.size()));
        EXPECT_EQ(numPkt, countBefore + int(expected.size()));
        const punkttype *p = tail->next;
        for (size_t i = 0; i < expected.size(); ++i, p = p->next) {
            SCOPED_TRACE(testing::Message() << "appended vertex " << i + 1);
            // Ends the comparison when too few points were appended, before p is read.
            ASSERT_NE(p, nullptr);
            const JoinVertex &want = expected[i];
            EXPECT_EQ(p->pktnr, QString::fromLatin1(want.nr));
            EXPECT_EQ(p->oprind, QString::fromUtf8(want.origin));
            EXPECT_DOUBLE_EQ(p->xp, want.x);
            EXPECT_DOUBLE_EQ(p->yp, want.y);
            EXPECT_DOUBLE_EQ(p->zp, want.z);
            EXPECT_EQ(p->pkode, QString::fromLatin1(want.code));
            EXPECT_EQ(p->slettet, 0);
            EXPECT_FALSE(p->selected);
        }
        // After the last expected row the walk must have reached the end of the list.
        EXPECT_EQ(p, nullptr) << "more points appended than expected";
        expectLinked();
    }
};

// The first string of the pairs below: east along y = 0, a spline vertex in
// its middle.
std::vector<JoinVertex> eastString()
{
    // The ends lie at (0, 0) and (20, 0), so the second string of a pair decides by its own ends
    // which of the two is the joint.
    return {{"a1", 0, 0, 1, "L1.1", "GPS"}, {"a2", 10, 0, 2, "L1.2", "GPS"}, {"a3", 20, 0, 3, "L1.9", "GPS"}};
}

struct PairCase {
    const char *name;
    std::vector<JoinVertex> second;
    std::vector<JoinVertex> joined;  // the line string made of the two
};

class JoinPairTest : public JoinLineStringsTest, public testing::WithParamInterface<PairCase> {};

// Where two strings meet, the last vertex of the earlier one is left out and the first of the next
// is kept, so 3 + 3 vertices give 5. In HeadToHeadAtTheLastEnds, a3 at (20, 0) and b3 at (20,
// 0.004) are nearest: the first string runs forward without a3 and the second runs back from b3.
// Only the first vertex of a reversed string borrows a digit; b2 keeps its own 3, and b1 as the
// far end gets 9.
TEST_P(JoinPairTest, JoinsAtTheNearestEnds)
{
    const PickedLineString a = addString(eastString());
    const PickedLineString b = addString(GetParam().second);
    expectJoined(joinToLineString, {a, b}, GetParam().joined);
}

// A reversed copy starts with the digit of the vertex before its first
// (here "2" for a3 from a2, "3" for b3 from b2): the end digit never lands
// inside the new object; the far end of the last string gets "9".
INSTANTIATE_TEST_SUITE_P(
    Directions, JoinPairTest,
    testing::Values(
        PairCase{"TailToHead",
                 {{"b1", 20, 0, 4, "L1.1", "TS"}, {"b2", 20, 10, 5, "L1.3", "TS"}, {"b3", 20, 20, 6, "L1.9", "TS"}},
                 {{"a1", 0, 0, 1, "K7.1", "GPS"},
                  {"a2", 10, 0, 2, "K7.2", "GPS"},
                  {"b1", 20, 0, 4, "K7.1", "TS"},
                  {"b2", 20, 10, 5, "K7.3", "TS"},
                  {"b3", 20, 20, 6, "K7.9", "TS"}}},
        PairCase{"HeadToHeadAtTheLastEnds",
                 {{"b1", 20, 20, 4, "L1.1", "TS"}, {"b2", 20, 10, 5, "L1.3", "TS"}, {"b3", 20, 0.004, 6, "L1.9", "TS"}},
                 {{"a1", 0, 0, 1, "K7.1", "GPS"},
                  {"a2", 10, 0, 2, "K7.2", "GPS"},
                  {"b3", 20, 0.004, 6, "K7.3", "TS"},
                  {"b2", 20, 10, 5, "K7.3", "TS"},
                  {"b1", 20, 20, 4, "K7.9", "TS"}}},
        PairCase{"HeadToHeadAtTheFirstEnds",
                 {{"b1", 0, 0.003, 4, "L1.1", "TS"}, {"b2", 0, 10, 5, "L1.3", "TS"}, {"b3", 0, 20, 6, "L1.9", "TS"}},
                 {{"a3", 20, 0, 3, "K7.2", "GPS"},
                  {"a2", 10, 0, 2, "K7.2", "GPS"},
                  {"b1", 0, 0.003, 4, "K7.1", "TS"},
                  {"b2", 0, 10, 5, "K7.3", "TS"},
                  {"b3", 0, 20, 6, "K7.9", "TS"}}},
        PairCase{"FirstOfTheFirstAtLastOfTheSecond",
                 {{"b1", 0, 20, 4, "L1.1", "TS"}, {"b2", 0, 10, 5, "L1.3", "TS"}, {"b3", 0, 0, 6, "L1.9", "TS"}},
                 {{"a3", 20, 0, 3, "K7.2", "GPS"},
                  {"a2", 10, 0, 2, "K7.2", "GPS"},
                  {"b3", 0, 0, 6, "K7.3", "TS"},
                  {"b2", 0, 10, 5, "K7.3", "TS"},
                  {"b1", 0, 20, 4, "K7.9", "TS"}}},
        // Both pairs of ends touch: the second string runs back, closing a
        // ring, although its first end is the nearest of all.
        PairCase{"BothEndsTouching",
                 {{"b1", 0, 0.002, 4, "L1.1", "TS"}, {"b2", 10, -5, 5, "L1.3", "TS"}, {"b3", 20, 0.006, 6, "L1.9", "TS"}},
                 {{"a1", 0, 0, 1, "K7.1", "GPS"},
                  {"a2", 10, 0, 2, "K7.2", "GPS"},
                  {"b3", 20, 0.006, 6, "K7.3", "TS"},
                  {"b2", 10, -5, 5, "K7.3", "TS"},
                  {"b1", 0, 0.002, 4, "K7.9", "TS"}}}),
    [](const testing::TestParamInfo<PairCase> &info) { return std::string(info.param.name); });

TEST_F(JoinLineStringsTest, ThreeStringsMakeAnAreaClosedWithEight)
{
    const PickedLineString a = addString(eastString());
    // Head to head with the first, then first to first with the third.
    const PickedLineString b = addString(
        {{"b1", 20, 20, 4, "L1.1", "TS"}, {"b2", 20, 10, 5, "L1.3", "TS"}, {"b3", 20, 0, 6, "L1.9", "TS"}});
    const PickedLineString c = addString(
        {{"c1", 20, 20.002, 7, "L2.1"}, {"c2", 30, 20, 8, "L2.2"}, {"c3", 30, 0, 9, "L2.9"}});
    // Nine vertices less the two joints a3 and b1 give seven. The joint between b and c takes its
    // place from c1, at y = 20.002. The area is closed by the digit 8 on c3, with no second copy
    // of a1.
    expectJoined(joinToArea, {a, b, c},
                 {{"a1", 0, 0, 1, "K7.1", "GPS"},
                  {"a2", 10, 0, 2, "K7.2", "GPS"},
                  {"b3", 20, 0, 6, "K7.3", "TS"},
                  {"b2", 20, 10, 5, "K7.3", "TS"},
                  {"c1", 20, 20.002, 7, "K7.1"},
                  {"c2", 30, 20, 8, "K7.2"},
                  {"c3", 30, 0, 9, "K7.8"}});
}

TEST_F(JoinLineStringsTest, DeletedVerticesAreLeftOut)
{
    const PickedLineString a = addString({{"a1", 0, 0, 1, "L1.1"},
                                          {"a2", 5, 0, 2, "L1.2"},
                                          {"a3", 10, 0, 3, "L1.1"},
                                          {"a4", 20, 0, 4, "L1.9"}});
    const PickedLineString b = addString({{"b1", 20, 20, 5, "L1.1"},
                                          {"b2", 20, 15, 6, "L1.2"},
                                          {"b3", 20, 10, 7, "L1.3"},
                                          {"b4", 20, 0, 8, "L1.9"}});
    // Deleted only after both strings are built, so the picked ends are unaffected. Of eight
    // vertices two are deleted and a4 goes at the joint, which leaves five.
    deleteVertex("a2");
    deleteVertex("b3");
    // b4 runs first in the reversed copy and takes the digit of b2, the
    // nearest vertex before it that is not deleted.
    expectJoined(joinToLineString, {a, b},
                 {{"a1", 0, 0, 1, "K7.1"},
                  {"a3", 10, 0, 3, "K7.1"},
                  {"b4", 20, 0, 8, "K7.2"},
                  {"b2", 20, 15, 6, "K7.2"},
                  {"b1", 20, 20, 5, "K7.9"}});
}

TEST_F(JoinLineStringsTest, ADeletedFarEndLeavesTheEndDigitOnTheLastCopy)
{
    const PickedLineString a = addString(
        {{"a1", 0, 0, 1, "L1.1"}, {"a2", 10, 0, 2, "L1.2"}, {"a3", 15, 0, 3, "L1.1"}, {"a4", 20, 0, 4, "L1.9"}});
    // The deleted vertex is the picked end itself, so the closing digit has to move to a3, the
    // last one copied. A single string is enough to make an area.
    deleteVertex("a4");
    expectJoined(joinToArea, {a}, {{"a1", 0, 0, 1, "K7.1"}, {"a2", 10, 0, 2, "K7.2"}, {"a3", 15, 0, 3, "K7.8"}});
}

TEST_F(JoinLineStringsTest, AGroupOfAreasCopiesEveryRingWholeAndSelectsThePickedVertices)
{
    const PickedLineString outer = addString(
        {{"a1", 0, 0, 1, "L1.1"}, {"a2", 10, 0, 2, "L1.1"}, {"a3", 10, 10, 3, "L1.1"}, {"a4", 0, 10, 4, "L1.8"}});
    const PickedLineString hole = addString(
        {{"b1", 3, 3, 5, "L1.1"}, {"b2", 6, 3, 6, "L1.1"}, {"b3", 6, 6, 7, "L1.2"}, {"b4", 3, 6, 8, "L1.8"}});
    deleteVertex("b2");
    vertex(QStringLiteral("a2"))->selected = true;
    // Kept in step with the flag by hand, as the join goes on counting from here.
    numSel = 1;

    // Rings are not run together, so no vertex is dropped at a joint: four copies of the outer
    // ring and three of the hole, whose b2 is deleted. Digit 6 ends a ring that another one
    // follows, and 8 ends the last.
    expectJoined(joinToAreaGroup, {outer, hole},
                 {{"a1", 0, 0, 1, "K7.1"},
                  {"a2", 10, 0, 2, "K7.1"},
                  {"a3", 10, 10, 3, "K7.1"},
                  {"a4", 0, 10, 4, "K7.6"},
                  {"b1", 3, 3, 5, "K7.1"},
                  {"b3", 6, 6, 7, "K7.2"},
                  {"b4", 3, 6, 8, "K7.8"}});

    // These are the picked vertices, not the copies, which expectJoined has found unselected.
    for (const char *nr : {"a1", "a2", "a3", "a4", "b1", "b3", "b4"})
        EXPECT_TRUE(vertex(QString::fromLatin1(nr))->selected) << nr;
    EXPECT_FALSE(vertex(QStringLiteral("b2"))->selected);
    // Eight picked vertices less the deleted b2; counting a2 a second time would give 8.
    EXPECT_EQ(numSel, 7);  // a2 was selected before
}

// A closed string (first and last at one place) touches the next one: the
// ends are equally near, so no rule decides.
class JoinTieTest : public JoinLineStringsTest {
protected:
    // p1 and p4 both lie at (50, 0), so measuring from either end of the loop gives the same
    // distance.
    static PickedLineString addLoop()
    {
        return addString(
            {{"p1", 50, 0, 1, "L3.1"}, {"p2", 60, 0, 2, "L3.1"}, {"p3", 60, 10, 3, "L3.1"}, {"p4", 50, 0, 4, "L3.9"}});
    }
};

TEST_F(JoinTieTest, TheNextStringStartsAtItsEndNearestToWhereTheLoopLeavesOff)
{
    const PickedLineString loop = addLoop();
    const PickedLineString next =
        addString({{"q1", 70, 20, 5, "L3.1"}, {"q2", 60, 20, 6, "L3.3"}, {"q3", 50, 0, 7, "L3.9"}});
    // The loop runs forward and leaves off at p4, (50, 0). There q3 is the nearest end, so the
    // second string is reversed: q3 replaces p4 and borrows the 3 of q2.
    expectJoined(joinToLineString, {loop, next},
                 {{"p1", 50, 0, 1, "K7.1"},
                  {"p2", 60, 0, 2, "K7.1"},
                  {"p3", 60, 10, 3, "K7.1"},
                  {"q3", 50, 0, 7, "K7.3"},
                  {"q2", 60, 20, 6, "K7.3"},
                  {"q1", 70, 20, 5, "K7.9"}});
}

TEST_F(JoinTieTest, ASecondJoinKeepsNothingOfTheFirstsDirections)
{
    // The first join runs its first string reversed.
    const PickedLineString a = addString(eastString());
    const PickedLineString b =
        addString({{"b1", 0, 0.003, 4, "L1.1"}, {"b2", 0, 10, 5, "L1.3"}, {"b3", 0, 20, 6, "L1.9"}});
    // b1 lies 0.003 from a1, so the first string is run from a3 to a1. Three and three vertices
    // less one joint make five copies.
    ASSERT_EQ(joinLineStrings(joinToLineString, {a, b}, QStringLiteral("Konstruér liniefølge")), 5);
    // Four steps back from the tail is the first of the five copies; a3 there shows that the
    // string was reversed.
    EXPECT_EQ(pktLast->prev->prev->prev->prev->pktnr, QStringLiteral("a3"));

    // In the second no rule decides the first string's direction: it runs
    // forward, as every string of a new join starts.
    const PickedLineString loop = addLoop();
    const PickedLineString next =
        addString({{"q1", 50, 0, 5, "L3.1"}, {"q2", 40, -10, 6, "L3.3"}, {"q3", 30, -30, 7, "L3.9"}});
    // Had the reversal been carried over from the first join, the loop would start with p4 instead
    // of p1.
    expectJoined(joinToLineString, {loop, next},
                 {{"p1", 50, 0, 1, "K7.1"},
                  {"p2", 60, 0, 2, "K7.1"},
                  {"p3", 60, 10, 3, "K7.1"},
                  {"q1", 50, 0, 5, "K7.1"},
                  {"q2", 40, -10, 6, "K7.3"},
                  {"q3", 30, -30, 7, "K7.9"}});
}

TEST_F(JoinLineStringsTest, CodeSystemFourKeepsTheSecondDigitAndWritesTheEndAsTwoDigits)
{
    kodeSystem = 4;
    const PickedLineString a =
        addString({{"a1", 0, 0, 1, "L1.10"}, {"a2", 10, 0, 2, "L1.12"}, {"a3", 20, 0, 3, "L1.98"}});
    // Codes have two digits behind the point here. 10 and 12 are copied whole, and the 98 of the
    // last vertex becomes 99, where the other code system tests end an area with a single 8.
    expectJoined(joinToArea, {a}, {{"a1", 0, 0, 1, "K7.10"}, {"a2", 10, 0, 2, "K7.12"}, {"a3", 20, 0, 3, "K7.99"}});
}

TEST_F(JoinLineStringsTest, TakesOneUndoSnapshotAndMarksTheDocumentChanged)
{
    const PickedLineString a = addString(eastString());
    // Cleared after the string is added, so that only the join can set it again.
    dataChanged = false;
    const int levelBefore = undoLevel;
    joinLineStrings(joinToArea, {a}, QStringLiteral("Konstruér flade"));
    // One level for the whole join, however many vertices it copies, so a single undo step covers
    // it.
    EXPECT_EQ(undoLevel, levelBefore + 1);
    // The slot of the current level holds the text passed to the join.
    EXPECT_EQ(undoFunktion[size_t(undoLevel)], QStringLiteral("Konstruér flade"));
    EXPECT_TRUE(dataChanged);
}

TEST_F(JoinLineStringsTest, NothingToJoinChangesNothing)
{
    const PickedLineString a = addString(eastString());
    const PickedLineString deletedOnly = addString({{"d1", 0, 0, 0, "L1.1"}, {"d2", 1, 0, 0, "L1.9"}});
    // With both vertices deleted the string still has valid ends but nothing left to copy.
    deleteVertex("d1");
    deleteVertex("d2");
    dataChanged = false;
    const int countBefore = numPkt;
    const punkttype *tail = pktLast;

    // Four ways to have nothing to join: no strings, a kind that is none of those used above, a
    // string without a last vertex, and a string of deleted vertices only. In the third the good
    // string a is not joined on its own either: one incomplete string stops the whole join.
    EXPECT_EQ(joinLineStrings(joinToArea, {}, QStringLiteral("Konstruér flade")), 0);
    EXPECT_EQ(joinLineStrings(4, {a}, QStringLiteral("Konstruér flade")), 0);
    EXPECT_EQ(joinLineStrings(joinToArea, {a, {a.first, nullptr}}, QStringLiteral("Konstruér flade")), 0);
    EXPECT_EQ(joinLineStrings(joinToAreaGroup, {deletedOnly}, QStringLiteral("Konstruér flade")), 0);

    EXPECT_EQ(numPkt, countBefore);
    EXPECT_EQ(pktLast, tail);
    // No snapshot may be taken before the input is found usable, or undo would gain a step that
    // changes nothing.
    EXPECT_EQ(undoLevel, 0);
    EXPECT_FALSE(dataChanged);
}

}  // namespace
}  // namespace qeltest
