// A large end appended to the list (a copy of many points) after the index
// was worked out: the questions right after it walk that end instead of
// waiting for a build over the whole document, and answer what a walk over
// the list finds; the program's idle time takes the end in.

#include "engine/spatialindex.h"

#include "core/records.h"
#include "engine/objectedits.h"
#include "engine/objectlists.h"
#include "support/documentfixture.h"
#include "support/listedpieces.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <span>
#include <thread>
#include <vector>

namespace qeltest {
namespace {

class SpatialIndexAppendedTest : public DocumentTest {
protected:
    // The case document with a lone point after it, so that the copies
    // begin an object of their own, its index built (told to `told`, then
    // forgotten) and the undo snapshot a copy takes before it copies.
    std::vector<punkttype *> indexedDocument()
    {
        std::vector<punkttype *> points = addDeleteCaseDocument();
        points.push_back(appendPoint(QStringLiteral("end"), QStringLiteral("K1.0"), 31, 3, undefReal, curOprind));
        told.clear();
        setIndexBuildNotice(0, [this](const QString &text) { told << text; });
        EXPECT_NO_FATAL_FAILURE(expectAnswersOfTheList(documentSpatialIndex()));
        EXPECT_EQ(told.size(), 2);
        told.clear();
        notePointListSnapshot();
        return points;
    }

    static void expectAnswersOfTheList(const SpatialIndex &index);

    QStringList told;  // the builds of the document's index
};

// More copies than the room beside the grid holds: a question would build
// the index anew to take them in.
constexpr int copiedTimes = 40;

// Every point of the document copied copiedTimes times at the end of the
// list, each round moved 0.3 m further east and 0.2 m north, as a command
// moves its copies in place; the first copy.
punkttype *appendMovedCopies(const std::vector<punkttype *> &points)
{
    std::vector<punkttype *> sources;
    for (int round = 0; round < copiedTimes; ++round)
        sources.insert(sources.end(), points.begin() + 1, points.end());
    punkttype *first = appendPktCopies(std::span<punkttype *const>(sources), false);
    punkttype *copy = first;
    for (int round = 0; round < copiedTimes; ++round)
        for (std::size_t i = 1; i < points.size(); ++i, copy = copy->next) {
            copy->xp += 0.3 * (round + 1);
            copy->yp += 0.2 * (round + 1);
        }
    return first;
}

// The index's answers in each rectangle against the walk's, and the points
// alone against the walk's points.
void SpatialIndexAppendedTest::expectAnswersOfTheList(const SpatialIndex &index)
{
    for (const SpatialRect &rect : deleteCaseRects()) {
        const QStringList listed = listedPiecesMeeting(rect);
        ASSERT_EQ(indexAnswersIn(index, rect), listed)
            << "in " << rect.xMin << " " << rect.yMin << " " << rect.xMax << " " << rect.yMax;
        QStringList points;
        for (const SpatialItem *item : index.pointsWithin(rect))
            points << QStringLiteral("P:%1-%2").arg(item->start->pktnr, item->end->pktnr);
        ASSERT_EQ(points, listed.filter(QStringLiteral("P:")));
    }
}

// Right after a large copy the document's index answers without a build,
// also after points moved in place behind a snapshot and after a second
// copy; where the point before the copies no longer ends its object, where
// a copy is deleted, and where the program is idle, it is built (or taken
// in), and answers as before.
TEST_F(SpatialIndexAppendedTest, ALargeCopyIsAnsweredAtOnceAndBuiltInOnlyWhereItMustBe)
{
    struct Case {
        const char *what;
        std::function<void(std::vector<punkttype *> &, punkttype *)> after;
        bool built;
    } cases[] = {
        {"nothing after the copy", [](auto &, punkttype *) {}, false},
        {"a point of the document moved after a snapshot",
         [](std::vector<punkttype *> &points, punkttype *) {
             notePointListSnapshot();
             points[400]->xp += 0.45;
         },
         false},
        {"a copy moved after a snapshot",
         [](auto &, punkttype *first) {
             notePointListSnapshot();
             first->next->next->yp -= 2.5;
         },
         false},
        {"a second large copy", [](std::vector<punkttype *> &points, punkttype *) { appendMovedCopies(points); },
         false},
        {"the point before the copies made a vertex after a snapshot: its line runs on into them",
         [](std::vector<punkttype *> &points, punkttype *) {
             notePointListSnapshot();
             points.back()->gkod = gkVertex;
         },
         true},
        {"a copy deleted",
         [](auto &, punkttype *first) {
             beginDeleteAction();
             markPktDeleted(first->next);
         },
         true},
        {"the program idle", [](auto &, punkttype *) { prepareDocumentSpatialIndex(nullptr); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetObjectLists();
        resetDocumentSpatialIndex();
        std::vector<punkttype *> points = indexedDocument();
        punkttype *first = appendMovedCopies(points);
        c.after(points, first);
        ASSERT_NO_FATAL_FAILURE(expectAnswersOfTheList(documentSpatialIndex()));
        EXPECT_EQ(!told.isEmpty(), c.built) << told.join(u'|').toStdString();
        EXPECT_EQ(documentSpatialIndexBehind(), !c.built) << "the idle time takes in what is left to the walk";
    }
}

// Copies linked one by one at the end of the list, as "Kopier valgte"
// links them, are an end appended as well; a point linked into the middle
// after them is not, and the index is built with both.
TEST_F(SpatialIndexAppendedTest, CopiesLinkedOneByOneAtTheEndAreWalkedUntilAPointComesBetween)
{
    std::vector<punkttype *> points = indexedDocument();
    const std::vector<punkttype *> sources(points.begin() + 1, points.end());
    for (int round = 1; round <= copiedTimes; ++round)
        ASSERT_EQ(copyPoints(sources, 0.3 * round, 0.2 * round, 0.0, false).size(), sources.size());
    ASSERT_NO_FATAL_FAILURE(expectAnswersOfTheList(documentSpatialIndex()));
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();

    NewPoint between;
    between.pktnr = QStringLiteral("between");
    between.kode = QStringLiteral("K1.0");
    between.x = 12.5;
    between.y = 4.5;
    punkttype *after = points[300];
    insertPkt(after, between);
    ASSERT_NO_FATAL_FAILURE(expectAnswersOfTheList(documentSpatialIndex()));
    EXPECT_EQ(told.size(), 2) << told.join(u'|').toStdString();
}

// While the program waits for the user right after a large copy, the end
// is left to the walk, without a build; once no question walked it for a
// while, the idle time builds it in.
TEST_F(SpatialIndexAppendedTest, TheIdleTimeBuildsTheCopyInOnceTheMapRests)
{
    std::vector<punkttype *> points = indexedDocument();
    appendMovedCopies(points);

    ASSERT_TRUE(documentSpatialIndexDueWhileIdle()) << "the copy is seen while idle";
    prepareDocumentSpatialIndexWhileIdle();
    EXPECT_TRUE(told.isEmpty()) << "built at once: " << told.join(u'|').toStdString();
    EXPECT_FALSE(documentSpatialIndexDueWhileIdle()) << "the walked end is not rested yet";
    EXPECT_TRUE(documentSpatialIndexBehind());
    ASSERT_NO_FATAL_FAILURE(expectAnswersOfTheList(documentSpatialIndex()));

    std::this_thread::sleep_for(std::chrono::milliseconds(walkedEndRestMs + 100));
    ASSERT_TRUE(documentSpatialIndexDueWhileIdle()) << "rested for " << walkedEndRestMs << " ms";
    prepareDocumentSpatialIndexWhileIdle();
    EXPECT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_FALSE(documentSpatialIndexBehind());
    EXPECT_FALSE(documentSpatialIndexDueWhileIdle());
    ASSERT_NO_FATAL_FAILURE(expectAnswersOfTheList(documentSpatialIndex()));
}

// An index of its own left to walk the end of the list follows moves in
// place in what it holds, whether the update reads the list's tail on a
// second thread or not.
TEST_F(SpatialIndexAppendedTest, AnUpdateFollowsTheListUpToTheWalkedEnd)
{
    for (const bool twoThreads : {false, true}) {
        SCOPED_TRACE(twoThreads ? "tail read by a second thread" : "one thread");
        resetObjectLists();
        std::vector<punkttype *> points = indexedDocument();
        SpatialIndex index;
        if (twoThreads)
            index.setTwoThreadsFrom(1);
        index.build();
        const std::size_t held = index.size();
        punkttype *first = appendMovedCopies(points);
        index.walkTheEndFrom(first, std::size_t(copiedTimes) * (points.size() - 1));
        for (int i : {1, 250, 598, 601})
            points[std::size_t(i)]->yp += 0.35;
        first->xp -= 1.5;
        ASSERT_TRUE(index.update());
        EXPECT_EQ(index.size(), held) << "the walked end is not taken in";
        ASSERT_NO_FATAL_FAILURE(expectAnswersOfTheList(index));
    }
}

}  // namespace
}  // namespace qeltest
