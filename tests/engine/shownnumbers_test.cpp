// The running number and object number of a point on a long list are
// counted on several threads from the records the spatial index's last
// pass kept: they must be what a walk from the head counts, written out
// here, whatever changed since the pass.

#include "engine/objecttests.h"
#include "engine/spatialindex.h"

#include "support/documentfixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace qeltest {
namespace {

// The walk from the head: the shown points (vis and scaleOK) up to target,
// and the objects begun among them (a shown point after one with code 0, 8
// or 9, or the first). Without target: those of the whole list.
struct WalkedNumbers {
    // Stays false for a target that is hidden, out of scale or not in the list; the counts are
    // then the whole list's.
    bool met = false;
    int running = 0, object = 0;
};

// Hidden points leave previous as it was, so an object whose closing point is hidden runs on into
// the next: codes 1, 9 (hidden), 1 count as two points of one object. Deleted and orto points are
// counted like others, since only vis and scaleOK are looked at.
WalkedNumbers walkFromHead(const punkttype *target)
{
    WalkedNumbers n;
    // No code yet, which makes the first shown point begin an object.
    int previous = -1;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        if (!p->vis || !p->scaleOK)
            continue;
        ++n.running;
        if (previous < 0 || previous == 0 || previous == 8 || previous == 9)
            ++n.object;
        // Compared after counting, so the target's own number is included and numbers start at 1.
        if (p == target) {
            n.met = true;
            return n;
        }
        previous = p->gkod;
    }
    return n;
}

class ShownNumbers : public DocumentTest {
protected:
    // Objects of 1 to 7 vertices (lone points, lines, areas), a few hidden,
    // out of scale, deleted or orto points among them.
    static std::vector<punkttype *> longList(int count)
    {
        std::vector<punkttype *> points;
        points.reserve(std::size_t(count));
        int inObject = 0, length = 1;
        for (int i = 0; i < count; ++i) {
            // The length comes from the index of the object's first point: record 0 is alone, 1
            // and 2 form an object, 3 to 6 the next, and at 7 the pattern starts again. The last
            // vertex gets K1.8 at an odd index and K1.9 at an even one.
            if (inObject == 0)
                length = 1 + i % 7;
            ++inObject;
            const bool last = inObject == length;
            const char *code = length == 1 ? "K1.0" : !last ? "K1.1" : (i % 2 != 0 ? "K1.8" : "K1.9");
            punkttype *p = addPoint(QString::number(i), QString::fromLatin1(code), i % 1000, i / 1000);
            if (last)
                inObject = 0;
            // None of the four strides is a multiple of 7, so the flags fall on first, middle and
            // last vertices alike.
            if (i % 997 == 5)
                p->vis = false;
            if (i % 1009 == 7)
                p->scaleOK = false;
            if (i % 4001 == 11)
                p->slettet = 1;
            if (i % 5003 == 13)
                p->orto = true;
            points.push_back(p);
        }
        return points;
    }

    // Starts the outputs at -1, because shownNumbersOf must fill them even when it returns false:
    // they are then the totals of the list. objectNr gives 0 in that case.
    static void expectWalked(const punkttype *target)
    {
        const WalkedNumbers expected = walkFromHead(target);
        int running = -1, object = -1;
        EXPECT_EQ(shownNumbersOf(target, running, object), expected.met);
        EXPECT_EQ(running, expected.running);
        EXPECT_EQ(object, expected.object);
        EXPECT_EQ(objectNr(target), expected.met ? expected.object : 0);
    }
};

TEST_F(ShownNumbers, ALongListIsNumberedAsAWalkFromTheHeadNumbersIt)
{
    constexpr int count = 300000;  // enough records for the walk to be shared
    using Points = std::vector<punkttype *>;
    // Moves p to just behind after by the links alone, telling no one. p is taken out first, so
    // after->next is already right if the two were neighbours. A missing neighbour means an end of
    // the list, where pktFirst or pktLast is set instead. after must not be p itself.
    auto relinkAfter = [](punkttype *p, punkttype *after) {
        (p->prev != nullptr ? p->prev->next : pktFirst) = p->next;
        (p->next != nullptr ? p->next->prev : pktLast) = p->prev;
        p->prev = after;
        p->next = after->next;
        (after->next != nullptr ? after->next->prev : pktLast) = p;
        after->next = p;
    };
    struct Case {
        const char *what;
        std::function<void(Points &)> change;  // after the index's pass
    } cases[] = {
        {"nothing changed", [](Points &) {}},
        {"points hidden and shown again after the pass",
         [](Points &p) {
             // Toggling also shows again the points that longList hid, so numbers can rise as well
             // as fall.
             for (int i = 1000; i < 250000; i += 313) {
                 p[std::size_t(i)]->vis = !p[std::size_t(i)]->vis;
                 p[std::size_t(i) + 1]->scaleOK = false;
             }
         }},
        {"codes changed: objects end elsewhere",
         [](Points &p) {
             for (int i = 3; i < 280000; i += 4093)
                 p[std::size_t(i)]->gkod = p[std::size_t(i)]->gkod == gkOpenEnd ? gkVertex : gkOpenEnd;
         }},
        {"points linked at the head and in the middle",
         [](Points &p) {
             NewPoint first;
             first.pktnr = QStringLiteral("head");
             first.kode = QStringLiteral("K1.0");
             // A null pointer makes insertPkt link at the head.
             punkttype *atHead = nullptr;
             insertPkt(atHead, first);
             NewPoint middle = first;
             middle.pktnr = QStringLiteral("middle");
             // A copy, since insertPkt moves the pointer on to the new point; given p[150000]
             // itself, it would replace that record in the vector.
             punkttype *after = p[150000];
             insertPkt(after, middle);
         }},
        {"a record the pass kept taken out of the list behind the index's back",
         [&relinkAfter](Points &p) { relinkAfter(p[16384], p[200000]); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetObjectLists();
        Points points = longList(count);
        // The order matters: the pass runs first, then the change, so that the records kept are
        // older than the list being counted.
        documentSpatialIndex();  // the pass that keeps the records
        ASSERT_FALSE(documentListMarks().empty());
        c.change(points);
        // Records 5 and 7 are hidden and out of scale from the start, which covers targets that
        // are not met. 16384 is the record the last case moves, and 150000 the one a point is
        // linked behind.
        for (const int i : {0, 1, 5, 7, 16383, 16384, 16385, 99999, 150000, 150001, 200000, 299999})
            expectWalked(points[std::size_t(i)]);
        expectWalked(pktFirst);
        expectWalked(pktLast);
        // Never linked into the list, so the walk runs to the end and finds nothing.
        punkttype absent;
        expectWalked(&absent);
    }
}

TEST_F(ShownNumbers, ThePassCountsNumberAPointAsAWalkFromTheHeadDoes)
{
    constexpr int count = 300000;  // enough records for the update's second thread
    using Points = std::vector<punkttype *>;
    struct Case {
        const char *what;
        std::function<void(Points &)> change;  // before the pass
    } cases[] = {
        {"the build", [](Points &) {}},
        {"an update after a move",
         [](Points &p) {
             // The first call builds the index, so the one after the change is an update rather
             // than a build.
             documentSpatialIndex();
             notePointListSnapshot();
             p[150000]->xp += 0.5;
         }},
        {"an update after deletes",
         [](Points &p) {
             documentSpatialIndex();
             for (const int i : {3, 16384, 150001, 299990})
                 deletePkt(p[std::size_t(i)], true);
         }},
        {"an update after points hidden and codes changed",
         [](Points &p) {
             documentSpatialIndex();
             // The bound leaves room for the point after i, whose code is changed too.
             for (int i = 7; i + 1 < count; i += 4099) {
                 p[std::size_t(i)]->vis = !p[std::size_t(i)]->vis;
                 p[std::size_t(i) + 1]->gkod = p[std::size_t(i) + 1]->gkod == gkOpenEnd ? gkVertex : gkOpenEnd;
             }
             // The fields were written directly, so the list is reported as changed before the
             // next pass.
             notePointListChanged();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetObjectLists();
        Points points = longList(count);
        c.change(points);
        const std::shared_ptr<const ShownCounts> counts = documentSpatialIndex().shownCounts();
        ASSERT_NE(counts, nullptr);
        // The counts belong to the list the marks were taken from; if the two differed, the
        // comparisons below would mean nothing.
        ASSERT_EQ(counts->marks, documentListMarks());
        std::vector<std::size_t> targets = {0, 1, 16383, 16384, 16385, 149999, 150000, 150002, 299999};
        // Some 300 more targets, spread over the whole list.
        for (std::size_t i = 2; i < points.size(); i += 997)
            targets.push_back(i);
        for (const std::size_t i : targets) {
            const WalkedNumbers expected = walkFromHead(points[i]);
            int running = -1, object = -1;
            // A hidden point is not met: the caller walks for it.
            ASSERT_EQ(shownNumbersFrom(*counts, points[i], running, object), expected.met) << "point " << i;
            // Unlike shownNumbersOf, the outputs are compared only for a target that is met.
            if (expected.met) {
                EXPECT_EQ(running, expected.running) << "point " << i;
                EXPECT_EQ(object, expected.object) << "point " << i;
            }
        }
    }
}

// Follows the marks through their life: a pass makes them, insertPkt keeps them, a reported change
// or a cleared document empties them, and the next pass makes them again.
TEST_F(ShownNumbers, MarksAreGivenOnlyWhileTheListKeepsItsLinks)
{
    for (int i = 0; i < 1000; ++i)
        addPoint(QString::number(i), QStringLiteral("K1.0"), i, 0);
    documentSpatialIndex();
    ASSERT_FALSE(documentListMarks().empty());
    EXPECT_EQ(documentListMarks().front(), pktFirst);
    NewPoint added;
    added.pktnr = QStringLiteral("new");
    added.kode = QStringLiteral("K1.0");
    // A copy, so that insertPkt moves this pointer and not the head of the list.
    punkttype *after = pktFirst;
    insertPkt(after, added);
    EXPECT_FALSE(documentListMarks().empty()) << "a point linked with insertPkt keeps every link";
    notePointListChanged();
    EXPECT_TRUE(documentListMarks().empty()) << "any other change of the list";
    documentSpatialIndex();
    EXPECT_FALSE(documentListMarks().empty());
    clearDocumentLists();
    EXPECT_TRUE(documentListMarks().empty()) << "a new document";
}

}  // namespace
}  // namespace qeltest
