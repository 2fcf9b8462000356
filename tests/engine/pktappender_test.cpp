/*
 * Compares two ways of adding points to the list: PktAppender::append called for one point at a
 * time, and appendMany, which has a callback fill pieces of the range. The same starting list is
 * built for both ways, appendedList copies the outcome into plain values, and the copies are
 * compared. Copies are needed because the list is cleared before the second run, so pointers from
 * the first run would be of no use.
 */
#include "core/codetable.h"
#include "core/records.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/parallelpieces.h"
#include "engine/pointnumbers.h"
#include "support/documentfixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <span>
#include <tuple>
#include <vector>

namespace {

// A point as its making left it, and where it lies in the list.
struct AppendedPoint {
    QString pktnr, pkode, oprind;
    double x, y, z;
    int iRot, grp, photoIdx, gkod, codeTableIdx, bloknr, slettet;
    bool vis, scaleOK;
    // Kept as a yes or no, since the block's address may differ between the two runs.
    bool inInfoBlock;     // carries the current info block
    bool linkedBothWays;  // its prev's next is itself, and its next's prev
    // Compares the coordinates exactly, with no tolerance, so both ways must yield the same
    // doubles.
    bool operator==(const AppendedPoint &) const = default;
};

// The list and what its routines keep beside it.
struct AppendedList {
    std::vector<AppendedPoint> points;
    int count;
    std::tuple<double, double, double, double, double, double> extents;
    bool pktNewIsLast, changed, infoOpenAfter;
    std::vector<bool> numbersKnown;  // pktnrExists of the numbers asked
};

AppendedList appendedList(const QStringList &askedNumbers)
{
    AppendedList list;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next) {
        // An end has no neighbour to point back, so there the list's own pktFirst or pktLast must
        // be the point.
        const bool linked = (p->prev == nullptr ? pktFirst == p : p->prev->next == p) &&
                            (p->next == nullptr ? pktLast == p : p->next->prev == p);
        list.points.push_back({p->pktnr, p->pkode, p->oprind, p->xp, p->yp, p->zp, p->iRot, p->grp, p->photoIdx,
                               p->gkod, p->codeTableIdx, p->bloknr, p->slettet, p->vis, p->scaleOK,
                               p->info != nullptr && p->info == infoBlock, linked});
    }
    list.count = numPkt;
    list.extents = {extXMin, extXMax, extYMin, extYMax, extZMin, extZMax};
    list.pktNewIsLast = pktNew == pktLast;
    list.changed = dataChanged;
    list.infoOpenAfter = infoOpen;
    for (const QString &number : askedNumbers)
        list.numbersKnown.push_back(pktnrExists(number));
    return list;
}

// Point k of a case: codes in and out of the table, heights defined and
// not, a photo on one.
NewPoint appenderTestPoint(std::size_t k)
{
    static const QString codes[] = {QStringLiteral("K2.2"), QStringLiteral("K2.9"), QStringLiteral("K7.1")};
    NewPoint point = activeNewPoint();
    point.pktnr = QString::number(1000 + k);
    point.kode = codes[k % 3];
    point.oprind = QStringLiteral("GPS");
    point.x = double(k) * 0.5 - 3.0;
    // Runs 0, 7, 3, 10, 6, 2 for k = 0 to 5, so the largest value falls inside the range and not
    // at its end.
    point.y = double((k * 7) % 11);
    // Undefined for k = 1, 6, 11 and so on; otherwise k = 0 gives -4 and k = 2 gives -2.
    point.z = k % 5 == 1 ? undefReal : double(k % 13) - 4.0;
    if (k == 1)
        point.photoIdx = 5;
    return point;
}

class PktAppenderMany : public qeltest::DocumentTest {
protected:
    void SetUp() override
    {
        ++numKode;
        // The copy fills the remaining fields of the new row, so that it differs from row 0 in
        // code and visibility alone.
        kodeTab[1] = kodeTab[0];
        kodeTab[1].kode = QStringLiteral("K2");
        kodeTab[1].vis = false;
    }
};

TEST_F(PktAppenderMany, LeavesTheListAsOneAppendAtATimeDoes)
{
    struct Case {
        const char *what;
        std::function<void()> before;  // the list the points are appended to
        std::size_t n;
        bool codesGiven;
    };
    // Numbers of points that stay, leave the list, or are appended.
    const QStringList asked = {QStringLiteral("D1"), QStringLiteral("A"), QStringLiteral("1000"),
                               QStringLiteral("1004"), QString::number(1000 + recordsPerPiece + 2)};
    // The last case appends k = 0 to recordsPerPiece + 2, so the last number asked for above is
    // that of its last point.
    const std::vector<Case> cases = {
        {"an empty list", [] {}, 7, true},
        {"deleted points still linked, their numbers indexed",
         [] {
             punkttype *d1 = addPoint(QStringLiteral("D1"), QStringLiteral("K1"), 50, 50, 9);
             punkttype *d2 = addPoint(QStringLiteral("D2"), QStringLiteral("K1"), 60, 60, 9);
             beginDeleteAction();
             markPktDeleted(d1);
             markPktDeleted(d2);
             // The number must still be found after the marking, and asking for it puts the index
             // in use before the append.
             ASSERT_TRUE(pktnrExists(QStringLiteral("D1")));
         },
         5, true},
        {"live points, an info block, the number index in use",
         [] {
             // Lies well outside the nine new points, whose x runs from -3 to 1, whose y is at
             // most 10 and whose defined z is at most 4.
             addPoint(QStringLiteral("A"), QStringLiteral("K1"), -20, 40, 100);
             appendInfo(80, QStringLiteral("80 info"));
             ASSERT_TRUE(pktnrExists(QStringLiteral("A")));
         },
         9, true},
        {"codes not given beforehand", [] { addPoint(QStringLiteral("A"), QStringLiteral("K1")); }, 6, false},
        {"more points than one part takes", [] { addPoint(QStringLiteral("A"), QStringLiteral("K1")); },
         recordsPerPiece + 3, true},
    };
    const QString codes[] = {QStringLiteral("K2.2"), QStringLiteral("K2.9"), QStringLiteral("K7.1")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto make = [&c, &codes, &asked](bool many) {
            clearDocumentLists();
            resetExtents();
            aktGrp = 3;
            curIRot = 20;
            c.before();
            // Cleared after before() has run, because building the starting list may set it.
            dataChanged = false;
            infoOpen = true;
            PktAppender appender(2);  // fewer than come
            if (many)
                appender.appendMany(c.n, c.codesGiven ? std::span<const QString>(codes) : std::span<const QString>(),
                                    [](std::size_t first, std::size_t count, PktAppender::Piece &piece) {
                                        // k counts over the whole range and not within the piece,
                                        // so a point comes out the same however the range is
                                        // split.
                                        for (std::size_t k = first; k < first + count; ++k) {
                                            // Copied from, and moved from.
                                            const NewPoint point = appenderTestPoint(k);
                                            if (k % 2 == 0)
                                                piece.put(point);
                                            else
                                                piece.put(appenderTestPoint(k));
                                        }
                                    });
            else
                for (std::size_t k = 0; k < c.n; ++k)
                    appender.append(appenderTestPoint(k));
            // The copy is taken while appender still exists, so the list must be complete without
            // waiting for its destructor.
            return appendedList(asked);
        };
        // This order leaves the list made by appendMany in place for expectLinked below.
        const AppendedList oneAtATime = make(false);
        const AppendedList many = make(true);
        // Unequal sizes end the test here, as the loop below indexes both lists with one counter.
        ASSERT_EQ(many.points.size(), oneAtATime.points.size());
        for (std::size_t i = 0; i < many.points.size(); ++i)
            if (!(many.points[i] == oneAtATime.points[i])) {
                ADD_FAILURE() << "first difference at point " << i << " (" << many.points[i].pktnr.toStdString()
                              << ")";
                break;
            }
        EXPECT_EQ(many.numbersKnown, oneAtATime.numbersKnown);
        EXPECT_EQ(many.extents, oneAtATime.extents);
        EXPECT_EQ(many.count, oneAtATime.count);
        EXPECT_TRUE(many.pktNewIsLast);
        EXPECT_TRUE(many.changed);
        EXPECT_FALSE(many.infoOpenAfter);
        expectLinked();
    }
}

TEST_F(PktAppenderMany, NothingToAppendChangesNothing)
{
    addPoint(QStringLiteral("A"), QStringLiteral("K1"));
    dataChanged = false;
    PktAppender appender(0);
    bool filled = false;
    appender.appendMany(0, {}, [&filled](std::size_t, std::size_t, PktAppender::Piece &) { filled = true; });
    EXPECT_FALSE(filled);
    EXPECT_EQ(numPkt, 1);
    // The flag was cleared above, so an empty append must not mark the document as changed.
    EXPECT_FALSE(dataChanged);
    EXPECT_EQ(pktLast, pktFirst);
}

}  // namespace
