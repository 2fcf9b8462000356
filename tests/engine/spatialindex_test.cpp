#include "engine/spatialindex.h"

#include "core/errorwindow.h"
#include "engine/longwork.h"
#include "platform/progress.h"
#include "support/documentfixture.h"
#include "support/appendpoint.h"
#include "support/childprogram.h"
#include "support/memorylimit.h"
#include "support/withoutthreads.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <malloc.h>

namespace qeltest {
namespace {

class SpatialIndexTest : public DocumentTest {};

// What the index answers, as "kind:start-end" in the order given.
QStringList describe(const std::vector<const SpatialItem *> &items)
{
    static const char *kinds[] = {"P", "S", "C", "K"};
    QStringList out;
    for (const SpatialItem *item : items)
        out << QStringLiteral("%1:%2-%3").arg(QString::fromLatin1(kinds[item->kind]), item->start->pktnr,
                                              item->end->pktnr);
    return out;
}

TEST_F(SpatialIndexTest, CandidatesNearAPositionInListOrder)
{
    addPoint("1", "K1.0", 100, 100);
    addPoint("2", "K1.1", 0, 0);
    addPoint("3", "K1.1", 10, 0);
    addPoint("4", "K1.9", 10, 10);
    addPoint("5", "K1.1", 20, 0);
    addPoint("6", "K1.1", 30, 0);
    addPoint("7", "K1.1", 30, 10);
    addPoint("8", "K1.8", 20, 10);

    struct Case {
        const char *what;
        double x, y, radius;
        QStringList expected;
    } cases[] = {
        {"the lone point", 100.5, 99.5, 1, {"P:1-1"}},
        {"nothing far away", 200, 200, 5, {}},
        {"middle of the first segment", 5, 0.5, 1, {"S:2-3"}},
        {"a vertex and both its segments", 10, 0, 0.5, {"P:3-3", "S:2-3", "S:3-4"}},
        {"the closing edge of the area", 20.5, 5, 1, {"C:5-8"}},
        {"a segment's box, not its line", 5, 5, 0.1, {}},
        {"far beyond the grid", 1e12, -1e12, 5, {}},
        {"a radius beyond every grid cell", 0, 0, 1e15,
         {"P:1-1", "P:2-2", "P:3-3", "S:2-3", "P:4-4", "S:3-4", "P:5-5", "P:6-6", "S:5-6", "P:7-7", "S:6-7",
          "P:8-8", "S:7-8", "C:5-8"}},
    };
    // The index gives the same answers from its grid and, where it has no
    // memory for the grid, from a walk of the list.
    SpatialIndex listSearch;
    listSearch.searchTheList();
    const struct {
        const char *what;
        const SpatialIndex &index;
    } searches[] = {{"grid", documentSpatialIndex()}, {"walk of the list", listSearch}};
    for (const auto &search : searches) {
        SCOPED_TRACE(search.what);
        for (const Case &c : cases)
            EXPECT_EQ(describe(search.index.near(c.x, c.y, c.radius)), c.expected) << c.what;
        EXPECT_EQ(describe(search.index.pointsNear(10, 0, 0.5)), QStringList{"P:3-3"});
        EXPECT_EQ(describe(search.index.within({4, -1, 21, 1})), (QStringList{"P:3-3", "S:2-3", "S:3-4", "P:5-5", "S:5-6", "C:5-8"}));
    }
}

TEST_F(SpatialIndexTest, RectangleGivesEverythingInsideInListOrder)
{
    addPoint("1", "K1.1", 0, 0);
    addPoint("2", "K1.9", 4, 0);
    addPoint("3", "K1.0", 2, 1);
    EXPECT_EQ(describe(documentSpatialIndex().within({-1, -1, 5, 2})),
              (QStringList{"P:1-1", "P:2-2", "S:1-2", "P:3-3"}));
    EXPECT_EQ(describe(documentSpatialIndex().within({1.5, 0.5, 2.5, 1.5})), (QStringList{"P:3-3"}));
}

TEST_F(SpatialIndexTest, DeletedAndOrtoPointsAreLeftOutAndTheLineJoinsOverThem)
{
    addPoint("1", "K1.1", 0, 0);
    punkttype *middle = addPoint("2", "K1.1", 5, 5);
    addPoint("3", "K1.9", 10, 0);
    punkttype *orto = addPoint("4", "K1.0", 50, 50);
    orto->orto = true;
    notePointListChanged();
    beginDeleteAction();
    markPktDeleted(middle);
    EXPECT_EQ(describe(documentSpatialIndex().within({-100, -100, 100, 100})),
              (QStringList{"P:1-1", "P:3-3", "S:1-3"}));
}

TEST_F(SpatialIndexTest, RebuiltAfterTheListChanged)
{
    addPoint("1", "K1.0", 0, 0);
    EXPECT_EQ(documentSpatialIndex().size(), 1u);
    addPoint("2", "K1.0", 1, 1);
    EXPECT_EQ(describe(documentSpatialIndex().near(1, 1, 0.1)), QStringList{"P:2-2"});
    beginDeleteAction();
    markPktDeleted(pktLast);
    EXPECT_TRUE(documentSpatialIndex().near(1, 1, 0.1).empty());
    undoDelete();
    EXPECT_EQ(describe(documentSpatialIndex().near(1, 1, 0.1)), QStringList{"P:2-2"});
    clearPktList();
    EXPECT_EQ(documentSpatialIndex().size(), 0u);
}

TEST_F(SpatialIndexTest, ACircleIsOneCurveCoveringItsWholeOutline)
{
    // Three vertices on the circle of radius 5 around (0, 0): 3, 3, 8.
    addPoint("1", "K1.3", 5, 0);
    addPoint("2", "K1.3", 0, 5);
    addPoint("3", "K1.8", -5, 0);
    SpatialIndex listSearch;
    listSearch.searchTheList();
    for (const SpatialIndex *index : {&documentSpatialIndex(), static_cast<const SpatialIndex *>(&listSearch)}) {
        SCOPED_TRACE(index->searchesTheList() ? "walk of the list" : "grid");
        const QStringList far = describe(index->near(0, -5, 0.2));
        EXPECT_EQ(far, QStringList{"K:1-3"}) << "the lower half of the circle lies outside its vertices' box";
        const QStringList all = describe(index->within({-10, -10, 10, 10}));
        EXPECT_FALSE(all.contains("C:1-3")) << "the edge that closes a circle is part of the arc";
        EXPECT_FALSE(all.contains("S:1-2"));
    }
}

TEST_F(SpatialIndexTest, ManyPointsStillFindTheirNeighbours)
{
    for (int i = 0; i < 2000; ++i)
        addPoint(QString::number(i + 1), "K1.0", (i % 50) * 2.0, (i / 50) * 2.0);
    const auto items = documentSpatialIndex().near(20, 20, 0.5);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->end->pktnr, QStringLiteral("511"));
    EXPECT_EQ(documentSpatialIndex().within({-1, -1, 100, 100}).size(), 2000u);
}

// Segments of every length among many points: short ones in the fine
// grid, long ones in the coarse grid, the longest beside both. Every
// rectangle gets exactly the items whose box meets it.
TEST_F(SpatialIndexTest, SegmentsOfEveryLengthAreFoundWhereverTheyAre)
{
    int nr = 0;
    for (int i = 0; i < 3000; ++i)
        addPoint(QString::number(++nr), "K1.0", (i % 60) * 1.0, (i / 60) * 1.0);
    for (double length : {0.5, 3.0, 12.0, 30.0, 59.0}) {
        addPoint(QString::number(++nr), "L.1", 0.2, length / 2.0);
        addPoint(QString::number(++nr), "L.9", 0.2 + length, length / 2.0 + 0.3);
    }
    const SpatialIndex &index = documentSpatialIndex();
    const std::vector<const SpatialItem *> all = index.within({-1e9, -1e9, 1e9, 1e9});
    for (const SpatialRect rect : {SpatialRect{10, 0, 11, 60}, SpatialRect{40.5, 14.9, 41.5, 15.6},
                                   SpatialRect{58, 29, 60, 30}, SpatialRect{-5, -5, 0.3, 0.3}}) {
        std::vector<const SpatialItem *> expected;
        for (const SpatialItem *item : all)
            if (item->kind == SpatialItem::Segment) {
                const double x0 = std::min(item->start->xp, item->end->xp), x1 = std::max(item->start->xp, item->end->xp);
                const double y0 = std::min(item->start->yp, item->end->yp), y1 = std::max(item->start->yp, item->end->yp);
                if (x0 <= rect.xMax && x1 >= rect.xMin && y0 <= rect.yMax && y1 >= rect.yMin)
                    expected.push_back(item);
            }
        QStringList segments;
        for (const QString &found : describe(index.within(rect)))
            if (found.startsWith(QLatin1String("S:")))
                segments << found;
        EXPECT_EQ(segments, describe(expected)) << rect.xMin << " " << rect.yMin;
    }
}

// Whether the segment from (x0, y0) to (x1, y1) meets the rectangle, edges
// included: the segment clipped to each of the rectangle's four sides
// (Liang and Barsky) keeps some stretch.
bool clippedSegmentRemains(double x0, double y0, double x1, double y1, const SpatialRect &r)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.xMin, r.xMax - x0, y0 - r.yMin, r.yMax - y0};
    for (int side = 0; side < 4; ++side) {
        if (p[side] == 0.0) {
            if (q[side] < 0.0)
                return false;
            continue;
        }
        const double t = q[side] / p[side];
        if (p[side] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Many points and lines that cross the whole map (their boxes too large for
// any grid): asked for pieces themselves, the index gives exactly the pieces
// that pass through the rectangle, and asked for points, exactly the points
// in it; both in list order.
TEST_F(SpatialIndexTest, LinesAcrossTheMapAreFoundWhereTheyPass)
{
    std::mt19937 random(85);
    std::uniform_real_distribution<double> corner(0.0, 10.0), anywhere(0.0, 200.0), half(0.05, 3.0),
        centre(-10.0, 210.0);
    int nr = 0;
    for (int i = 0; i < 40000; ++i)
        addPoint(QString::number(++nr), "K1.0", (i % 200) * 1.0, (i / 200) * 1.0);
    for (int i = 0; i < 400; ++i) {
        // Corner to corner, both ways, and some anywhere (short ones too).
        const double x0 = corner(random), y0 = corner(random);
        const double x1 = 200.0 - corner(random), y1 = 200.0 - corner(random);
        const bool rising = i % 3 == 0, falling = i % 3 == 1;
        addPoint(QString::number(++nr), "L.1", rising ? x0 : falling ? x0 : anywhere(random),
                 rising ? y0 : falling ? y1 : anywhere(random));
        addPoint(QString::number(++nr), "L.9", rising ? x1 : falling ? x1 : anywhere(random),
                 rising ? y1 : falling ? y0 : anywhere(random));
    }
    const SpatialIndex &index = documentSpatialIndex();
    std::vector<const SpatialItem *> segments;
    for (const SpatialItem *item : index.within({-1e9, -1e9, 1e9, 1e9}))
        if (item->kind == SpatialItem::Segment)
            segments.push_back(item);
    ASSERT_EQ(segments.size(), 400u);
    int met = 0;
    for (int k = 0; k < 300; ++k) {
        const double x = centre(random), y = centre(random), h = half(random);
        const SpatialRect rect{x - h, y - h, x + h, y + h};
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(x).arg(y).arg(h).toStdString());
        std::vector<const SpatialItem *> expected, found;
        for (const SpatialItem *item : segments)
            if (clippedSegmentRemains(item->start->xp, item->start->yp, item->end->xp, item->end->yp, rect))
                expected.push_back(item);
        for (const SpatialItem *item : index.within(rect, SpatialIndex::Pieces::themselves))
            if (item->kind == SpatialItem::Segment)
                found.push_back(item);
        EXPECT_EQ(describe(found), describe(expected));
        // The question for pieces alone: the lines are single segments.
        EXPECT_EQ(describe(index.piecesNear(x, y, h)), describe(expected));
        met += int(expected.size());

        QStringList points;
        for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
            if (p->xp >= rect.xMin && p->xp <= rect.xMax && p->yp >= rect.yMin && p->yp <= rect.yMax)
                points << QStringLiteral("P:%1-%1").arg(p->pktnr);
        EXPECT_EQ(describe(index.pointsNear(x, y, h)), points);
        EXPECT_EQ(describe(index.pointsWithin(rect)), points);

        // By their boxes: the segments whose box meets the rectangle.
        QStringList boxed;
        for (const SpatialItem *item : segments)
            if (std::max(item->start->xp, item->end->xp) >= rect.xMin &&
                std::min(item->start->xp, item->end->xp) <= rect.xMax &&
                std::max(item->start->yp, item->end->yp) >= rect.yMin &&
                std::min(item->start->yp, item->end->yp) <= rect.yMax)
                boxed << describe({item});
        EXPECT_EQ(describe(index.piecesWithin(rect)), boxed);
    }
    EXPECT_GT(met, 300) << "the rectangles meet lines";
}

// Points inserted after the index was worked out are taken in without
// building it anew; the answers must be those of an index built afresh.
TEST_F(SpatialIndexTest, InsertedPointsAnswerAsAFreshIndexWould)
{
    struct Case {
        const char *what;
        int after;  // insert after this point of the base document (0: first of all)
        const char *kode;
        double x, y;
    } cases[] = {
        {"a lone point at the end", 10, "K1.0", 50, 50},
        {"a vertex in the middle of a line", 2, "K1.1", 5, 1},
        {"an end code splitting a line", 2, "K1.9", 5, 1},
        {"a vertex after an area's end joins the next object", 8, "K1.1", 40, 40},
        {"a vertex inside an area", 6, "K1.1", 31, 5},
        {"a new last vertex of an area", 8, "K1.8", 25, 12},
        {"a vertex in an arc", 9, "K1.3", 45, 5},
        {"a lone point after a lone point", 1, "K1.0", 99, 99},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetObjectLists();
        addPoint("1", "K1.0", 100, 100);
        addPoint("2", "K1.1", 0, 0);
        addPoint("3", "K1.1", 10, 0);
        addPoint("4", "K1.9", 10, 10);
        addPoint("5", "K1.1", 20, 0);
        addPoint("6", "K1.1", 30, 0);
        addPoint("7", "K1.1", 30, 10);
        addPoint("8", "K1.8", 20, 10);
        addPoint("9", "K1.3", 40, 0);
        addPoint("10", "K1.9", 50, 0);
        documentSpatialIndex();  // worked out before the insertions
        const unsigned edits = pointListEdits;
        punkttype *after = pktFirst;
        for (int i = 1; i < c.after; ++i)
            after = after->next;
        NewPoint inserted;
        inserted.pktnr = QStringLiteral("new");
        inserted.kode = QString::fromLatin1(c.kode);
        inserted.x = c.x;
        inserted.y = c.y;
        insertPkt(after, inserted);
        addPoint("11", "K1.0", 60, 60);  // and one more at the tail
        ASSERT_EQ(pointListEdits, edits) << "an insertion keeps the index";

        SpatialIndex fresh;
        fresh.build();
        for (const SpatialRect &rect : {SpatialRect{-1e9, -1e9, 1e9, 1e9}, SpatialRect{4, -1, 6, 2},
                                        SpatialRect{19, 4, 32, 11}, SpatialRect{39, -5, 51, 5}})
            EXPECT_EQ(describe(documentSpatialIndex().within(rect)), describe(fresh.within(rect)));
    }
}

// The answers of an index, over the whole document and over small squares
// that tile it (so that a box left at a point's old place shows).
QStringList spatialIndexAnswers(const SpatialIndex &index)
{
    QStringList out = describe(index.within({-1e9, -1e9, 1e9, 1e9}));
    for (double x = -5; x < 110; x += 5)
        for (double y = -10; y < 110; y += 5) {
            const QStringList square = describe(index.within({x, y, x + 5, y + 5}));
            if (!square.isEmpty())
                out << QStringLiteral("[%1 %2] ").arg(x).arg(y) + square.join(u' ');
        }
    return out;
}

// A build over many points is told before it begins and once it ended, so
// that the window can say why the click waits; an update is not. More
// points appended than the room beside the grid holds are walked by the
// questions and then built in anew, answering as a fresh index.
TEST_F(SpatialIndexTest, ABuildOverManyPointsIsToldAndAnUpdateIsNot)
{
    QStringList told;
    setIndexBuildNotice(20, [&told](const QString &text) { told << text; });
    for (int i = 0; i < 30; ++i)
        addPoint(QString::number(i + 1), "K1.0", i, 0);
    documentSpatialIndex();
    EXPECT_EQ(told, (QStringList{"Søgeindekset over 30 punkter bygges ...", QString()}));

    told.clear();
    notePointListSnapshot();
    pktFirst->xp += 0.5;
    notePointListChanged();
    EXPECT_EQ(describe(documentSpatialIndex().near(0.5, 0, 0.1)), QStringList{"P:1-1"});
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();

    for (int i = 0; i < 25000; ++i)
        addPoint(QStringLiteral("a%1").arg(i), "K1.0", i % 100, 1 + i / 100);
    SpatialIndex fresh;
    fresh.build();
    // The questions walk what was appended until the index takes it in.
    EXPECT_EQ(spatialIndexAnswers(documentSpatialIndex()), spatialIndexAnswers(fresh));
    EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
    prepareDocumentSpatialIndex(nullptr);
    EXPECT_EQ(told, (QStringList{"Søgeindekset over 25030 punkter bygges ...", QString()}));
    EXPECT_EQ(spatialIndexAnswers(documentSpatialIndex()), spatialIndexAnswers(fresh));
}

// The index step at the end of a load, under the load's progress: it
// shows its label, and a stop read at that look (an Esc typed while the
// work before it ran) spares the build, so that the load is taken back at
// once; without a stop the index is built there.
TEST_F(SpatialIndexTest, AStopReadAsTheIndexStepBeginsSparesTheBuild)
{
    QStringList told;
    setIndexBuildNotice(0, [&told](const QString &text) { told << text; });
    for (int i = 0; i < 30; ++i)
        addPoint(QString::number(i + 1), "K1.0", i, 0);
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped as the step begins" : "not stopped");
        told.clear();
        QStringList labels;
        platform::setProgressObserver([&labels, stop](const platform::ProgressReport &report) {
            labels << report.label;
            return stop && report.label == QStringLiteral("Søgeindekset opdateres ...");
        });
        platform::WorkProgress progress(QStringLiteral("Åbn"), QStringLiteral("Indlæser ..."), 100);
        ASSERT_TRUE(progress.advance(100));
        EXPECT_EQ(finishWithSpatialIndex(progress), !stop);
        platform::setProgressObserver({});
        EXPECT_TRUE(labels.contains(QStringLiteral("Søgeindekset opdateres ..."))) << labels.join(u'|').toStdString();
        if (stop) {
            EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
            EXPECT_TRUE(documentSpatialIndexBehind());
        } else {
            EXPECT_EQ(told, (QStringList{"Søgeindekset over 30 punkter bygges ...", QString()}));
            EXPECT_FALSE(documentSpatialIndexBehind());
        }
    }
}

// Edits of every kind, alone and together, after the index was worked out:
// the index that follows them answers exactly as one built afresh, both
// through the document's index and by an update of an index of its own.
TEST_F(SpatialIndexTest, AnIndexUpdatedAfterEditsAnswersAsAFreshOne)
{
    using Points = std::vector<punkttype *>;  // the base document's points by number (1-based)
    auto unlink = [](punkttype *p) {
        (p->prev != nullptr ? p->prev->next : pktFirst) = p->next;
        (p->next != nullptr ? p->next->prev : pktLast) = p->prev;
        --numPkt;
    };
    auto insertAfter = [](punkttype *after, const char *kode, double x, double y) {
        NewPoint inserted;
        inserted.pktnr = QStringLiteral("new");
        inserted.kode = QString::fromLatin1(kode);
        inserted.x = x;
        inserted.y = y;
        insertPkt(after, inserted);
        return after;
    };
    struct Case {
        const char *what;
        std::function<void(Points &)> edit;
    } cases[] = {
        {"a line's middle vertex moved", [](Points &p) { p[3]->xp = 12; p[3]->yp = 3; }},
        {"an area's first vertex moved (its closing edge too)", [](Points &p) { p[5]->yp = -4; }},
        {"the lone point at the head moved", [](Points &p) { p[1]->xp = 90; }},
        {"an arc vertex moved (the curve's box)", [](Points &p) { p[9]->yp = 8; }},
        {"a spline's end moved", [](Points &p) { p[13]->xp = 80; }},
        {"a vertex deleted: the line joins over it", [](Points &p) { deletePkt(p[3], true); }},
        {"a line's end deleted: it runs on into the area", [](Points &p) { deletePkt(p[4], true); }},
        {"an area's last vertex deleted", [](Points &p) { deletePkt(p[8], true); }},
        {"the head and the tail deleted",
         [](Points &p) {
             beginDeleteAction();
             markPktDeleted(p[1]);
             markPktDeleted(p[13]);
         }},
        {"a deleted vertex brought back",
         [](Points &p) {
             deletePkt(p[6], true);
             documentSpatialIndex();
             undoDelete();
         }},
        {"a vertex made a line's end: the line splits", [](Points &p) { p[3]->gkod = gkOpenEnd; }},
        {"a line's end made a vertex: it joins the area", [](Points &p) { p[4]->gkod = gkVertex; }},
        {"an arc vertex made a plain vertex", [](Points &p) { p[9]->gkod = gkVertex; }},
        {"a point made an orto point", [](Points &p) { p[6]->orto = true; }},
        {"a vertex taken out of the list", [&unlink](Points &p) { unlink(p[7]); }},
        {"an object's end taken out of the list", [&unlink](Points &p) { unlink(p[10]); }},
        {"every point of an object moved", [](Points &p) { for (int i = 5; i <= 8; ++i) p[i]->xp += 50; }},
        {"edits in three objects at once",
         [](Points &p) {
             p[2]->xp = -3;
             p[7]->yp = 15;
             deletePkt(p[12], true);
         }},
        {"a point inserted, taken in, then moved",
         [&insertAfter](Points &p) {
             punkttype *added = insertAfter(p[6], "K1.1", 33, 4);
             documentSpatialIndex();
             notePointListSnapshot();
             added->xp = 36;
             p[2]->yp = 1;
         }},
        {"a point inserted, taken in, then taken out again",
         [&insertAfter, &unlink](Points &p) {
             punkttype *added = insertAfter(p[3], "K1.9", 5, 5);
             documentSpatialIndex();
             unlink(added);
             notePointListChanged();
         }},
        {"a point inserted and another moved before the next question",
         [&insertAfter](Points &p) {
             insertAfter(p[10], "K1.0", 55, 55);
             p[5]->xp = 21;
         }},
        {"a point inserted near the tail, taken in, then the head's point moved",
         [&insertAfter](Points &p) {
             insertAfter(p[11], "K1.2", 62, 2);
             documentSpatialIndex();
             notePointListSnapshot();
             p[1]->xp = 95;
         }},
        {"a point of the tail moved to the head of the list",
         [&unlink](Points &p) {
             unlink(p[12]);
             p[12]->prev = p[1];
             p[12]->next = p[1]->next;
             p[1]->next->prev = p[12];
             p[1]->next = p[12];
             ++numPkt;
         }},
        {"points appended at the tail", [&insertAfter](Points &p) {
             punkttype *after = p[13];
             for (int i = 0; i < 5; ++i)
                 after = insertAfter(after, i < 4 ? "K1.1" : "K1.8", 80 + i, 80 + i * i);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetObjectLists();
        Points points{nullptr};
        points.push_back(addPoint("1", "K1.0", 100, 100));
        points.push_back(addPoint("2", "K1.1", 0, 0));
        points.push_back(addPoint("3", "K1.1", 10, 0));
        points.push_back(addPoint("4", "K1.9", 10, 10));
        points.push_back(addPoint("5", "K1.1", 20, 0));
        points.push_back(addPoint("6", "K1.1", 30, 0));
        points.push_back(addPoint("7", "K1.1", 30, 10));
        points.push_back(addPoint("8", "K1.8", 20, 10));
        points.push_back(addPoint("9", "K1.3", 40, 0));
        points.push_back(addPoint("10", "K1.9", 50, 0));
        points.push_back(addPoint("11", "K1.2", 60, 0));
        points.push_back(addPoint("12", "K1.2", 65, 5));
        points.push_back(addPoint("13", "K1.9", 70, 0));
        documentSpatialIndex();
        SpatialIndex own;
        own.build();
        // The same with the tail of the list read by a second thread.
        SpatialIndex twoThreads;
        twoThreads.setTwoThreadsFrom(1);
        twoThreads.build();

        c.edit(points);
        notePointListChanged();  // as a command says it changed the list
        SpatialIndex fresh;
        fresh.build();
        const QStringList expected = spatialIndexAnswers(fresh);
        EXPECT_EQ(spatialIndexAnswers(documentSpatialIndex()), expected);
        EXPECT_EQ(documentSpatialIndex().size(), fresh.size());
        ASSERT_TRUE(own.update()) << "a few edits are taken in, not built anew";
        EXPECT_EQ(spatialIndexAnswers(own), expected);
        EXPECT_EQ(own.size(), fresh.size());
        ASSERT_TRUE(twoThreads.update());
        EXPECT_EQ(spatialIndexAnswers(twoThreads), expected);
        EXPECT_EQ(twoThreads.size(), fresh.size());
    }
}

// A file of points appended to a large document (more than the few edits
// a pass took in before, and items beyond an eighth of the document's) is
// taken in by an update, not a build, whether
// the tail is read by a second thread or not; deleted again, and appended
// once more, it still is. Each time the index answers exactly as one
// built afresh: over the whole document, over squares tiling it, and near
// every appended point.
TEST_F(SpatialIndexTest, AFileAppendedToALargeDocumentIsTakenInAsAFreshIndexWouldBe)
{
    // 160 002 points on a 400 x 400 grid, lines of five, the last line
    // left open: the file's first points continue it.
    constexpr int basePoints = 160002;
    // Each with an item or two beside the grid: about 80 000 items beside
    // the grid's 288 000.
    constexpr int added = 40000;
    for (int i = 0; i < basePoints; ++i)
        addPoint(QString::number(i + 1), i % 5 == 4 ? "K1.9" : "K1.1", i % 400, i / 400);
    SpatialIndex oneThread, twoThreads;
    twoThreads.setTwoThreadsFrom(1);
    oneThread.build();
    twoThreads.build();

    // Areas of four vertices over the middle of the grid, every 50th point
    // a lone one, appended at the tail.
    auto appendFile = [](int count) {
        punkttype *first = nullptr;
        for (int i = 0; i < count; ++i) {
            const char *kode = i % 50 == 49 ? "K2.0" : i % 4 == 3 ? "K2.8" : "K2.1";
            punkttype *p =
                addPoint(QStringLiteral("a%1").arg(i), kode, 200.5 + (i % 150) * 1.1, 100.25 + (i / 150) * 0.9);
            if (first == nullptr)
                first = p;
        }
        notePointListChanged();  // as the reader says it appended records
        return first;
    };
    const auto answers = [](const SpatialIndex &index, const punkttype *appended) {
        QStringList out = describe(index.within({-1e9, -1e9, 1e9, 1e9}));
        for (double x = -10; x < 410; x += 10)
            for (double y = -10; y < 410; y += 10)
                out << QStringLiteral("[%1 %2] ").arg(x).arg(y) +
                           describe(index.within({x, y, x + 10, y + 10})).join(u' ');
        for (const punkttype *p = appended; p != nullptr; p = p->next)
            out << describe(index.near(p->xp, p->yp, 0.3)).join(u' ');
        return out;
    };
    const auto takenInAsAFreshOne = [&](const char *what, const punkttype *appended) {
        SCOPED_TRACE(what);
        SpatialIndex fresh;
        fresh.build();
        const QStringList expected = answers(fresh, appended);
        for (SpatialIndex *index : {&oneThread, &twoThreads}) {
            ASSERT_TRUE(index->update()) << "taken in, not built anew";
            EXPECT_EQ(index->size(), fresh.size());
            EXPECT_EQ(answers(*index, appended), expected);
        }
    };

    const punkttype *appended = appendFile(added);
    takenInAsAFreshOne("the file appended", appended);
    beginDeleteAction();
    for (punkttype *p = const_cast<punkttype *>(appended); p != nullptr; p = p->next)
        markPktDeleted(p);
    takenInAsAFreshOne("its points deleted", appended);
    takenInAsAFreshOne("the file appended again", appendFile(added));
    // The last point indexed now is a lone one: what follows begins an
    // object of its own.
    ASSERT_EQ(pktLast->gkod, gkLonePoint);
    takenInAsAFreshOne("a few points appended after a lone point", appendFile(120));
}

// Edits spread over a long list (points moved and recoded in place,
// deleted, inserted) are taken in by an update, whether the tail is read by
// a second thread or not, and the index answers exactly as one built
// afresh: over the whole document, over squares tiling it, and near every
// point edited.
TEST_F(SpatialIndexTest, EditsSpreadOverALongListAreTakenInAsAFreshIndexWouldBe)
{
    // 60 000 points on a 300 x 200 grid, lines of five.
    constexpr int points = 60000;
    std::vector<punkttype *> byNumber;
    for (int i = 0; i < points; ++i)
        byNumber.push_back(addPoint(QString::number(i + 1), i % 5 == 4 ? "K1.9" : "K1.1", i % 300, i / 300));
    SpatialIndex oneThread, twoThreads;
    twoThreads.setTwoThreadsFrom(1);
    oneThread.build();
    twoThreads.build();

    std::vector<const punkttype *> edited;
    beginDeleteAction();
    for (int i = 1234; i < points; i += 2971) {
        punkttype *p = byNumber[std::size_t(i)];
        switch ((i / 2971) % 4) {
        case 0:  // moved
            p->xp += 0.5;
            p->yp += 0.25;
            break;
        case 1:  // a line's vertex made its end: the line splits
            p->gkod = gkOpenEnd;
            break;
        case 2:  // deleted: the line joins over it
            markPktDeleted(p);
            break;
        case 3: {  // a vertex inserted after it
            NewPoint inserted;
            inserted.pktnr = QStringLiteral("new%1").arg(i);
            inserted.kode = QStringLiteral("K1.1");
            inserted.x = p->xp + 0.5;
            inserted.y = p->yp + 0.5;
            punkttype *after = p;
            insertPkt(after, inserted);
            edited.push_back(after);
            break;
        }
        }
        edited.push_back(p);
    }
    notePointListChanged();

    SpatialIndex fresh;
    fresh.build();
    const auto answers = [&edited](const SpatialIndex &index) {
        QStringList out = describe(index.within({-1e9, -1e9, 1e9, 1e9}));
        for (double x = -10; x < 310; x += 10)
            for (double y = -10; y < 210; y += 10)
                out << QStringLiteral("[%1 %2] ").arg(x).arg(y) +
                           describe(index.within({x, y, x + 10, y + 10})).join(u' ');
        for (const punkttype *p : edited)
            out << describe(index.near(p->xp, p->yp, 1.5)).join(u' ');
        return out;
    };
    const QStringList expected = answers(fresh);
    for (SpatialIndex *index : {&oneThread, &twoThreads}) {
        ASSERT_TRUE(index->update()) << "taken in, not built anew";
        EXPECT_EQ(index->size(), fresh.size());
        EXPECT_EQ(answers(*index), expected);
    }
}

TEST_F(SpatialIndexTest, APointMovedAfterASnapshotIsFoundWhereItIsNow)
{
    punkttype *moving = addPoint("1", "K1.0", 0, 0);
    addPoint("2", "K1.0", 10, 10);
    ASSERT_EQ(documentSpatialIndex().near(0, 0, 0.5).size(), 1u);
    notePointListSnapshot();  // a command's snapshot, then it moves a point in place
    moving->xp = 50;
    EXPECT_TRUE(documentSpatialIndex().near(0, 0, 0.5).empty());
    EXPECT_EQ(describe(documentSpatialIndex().near(50, 0, 0.5)), QStringList{"P:1-1"});
    EXPECT_TRUE(documentSpatialIndex().pointsNear(0, 0, 0.5).empty());
    EXPECT_EQ(describe(documentSpatialIndex().pointsNear(50, 0, 0.5)), QStringList{"P:1-1"});
}

// Where no thread can start, an update that reads the list's tail on a
// helper reads it on this thread once the head is done, and answers as an
// index built afresh.
TEST_F(SpatialIndexTest, WhereNoThreadCanStartTheUpdateReadsTheTailItself)
{
    std::vector<punkttype *> points;
    for (int i = 0; i < 40; ++i)
        points.push_back(addPoint(QString::number(i + 1), i % 5 == 4 ? "K1.9" : "K1.1", 10.0 * i, i % 3));
    SpatialIndex twoThreads;
    twoThreads.setTwoThreadsFrom(1);
    twoThreads.build();
    if (!qeltest::whereNoThreadCanStart())
        return;
    points[7]->xp = 75;   // in the head
    points[33]->yp = 12;  // in the tail
    ASSERT_TRUE(twoThreads.update());
    SpatialIndex fresh;
    fresh.build();
    EXPECT_EQ(spatialIndexAnswers(twoThreads), spatialIndexAnswers(fresh));
}

// A random document of lone points, lines (some across the whole map),
// areas, arcs, whole circles and splines, with deleted and orto points
// among them, of about `points` points over 1000 x 1000.
void addRandomDocument(int points, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> anywhere(0.0, 1000.0), step(-3.0, 3.0);
    std::uniform_int_distribution<int> kind(0, 9), length(2, 12);
    int nr = 0;
    auto add = [&](const char *kode, double x, double y) {
        punkttype *p = appendPoint(QString::number(++nr), QString::fromLatin1(kode), x, y, undefReal, curOprind);
        if (nr % 97 == 0)
            p->orto = true;
        if (nr % 89 == 0) {
            beginDeleteAction();
            markPktDeleted(p);
        }
    };
    while (nr < points) {
        double x = anywhere(random), y = anywhere(random);
        switch (kind(random)) {
        case 0:
        case 1:
        case 2:
            add("K1.0", x, y);
            break;
        case 3:  // a line across the map
            add("K2.1", x, y);
            add("K2.9", anywhere(random), anywhere(random));
            break;
        case 4:
        case 5: {  // a line
            const int n = length(random);
            for (int i = 0; i < n; ++i, x += step(random), y += step(random))
                add(i + 1 < n ? "K2.1" : "K2.9", x, y);
            break;
        }
        case 6:
        case 7: {  // an area
            const int n = length(random) + 1;
            for (int i = 0; i < n; ++i, x += step(random), y += step(random))
                add(i + 1 < n ? "K3.1" : "K3.8", x, y);
            break;
        }
        case 8:  // a whole circle
            add("K4.3", x, y);
            add("K4.3", x + 2, y + 1);
            add("K4.8", x + 1, y + 3);
            break;
        default:  // a spline, then an arc ending a line
            add("K5.2", x, y);
            add("K5.2", x + step(random), y + 2);
            add("K5.9", x + 4, y + step(random));
            add("K5.1", x, y + 5);
            add("K5.3", x + 2, y + 6);
            add("K5.9", x + 4, y + 5);
            break;
        }
    }
}

// The answers of an index over the random document: the whole map, squares
// tiling it, and near points all over it, points alone and pieces
// themselves.
QStringList randomDocumentAnswers(const SpatialIndex &index)
{
    QStringList out = describe(index.within({-1e9, -1e9, 1e9, 1e9}));
    for (double x = -100; x < 1100; x += 100)
        for (double y = -100; y < 1100; y += 100)
            out << describe(index.within({x, y, x + 100, y + 100})).join(u' ');
    int k = 0;
    for (const punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (++k % 101 == 0) {
            out << describe(index.near(p->xp + 0.5, p->yp, 1.0)).join(u' ');
            out << describe(index.pointsNear(p->xp, p->yp - 0.5, 1.0)).join(u' ');
        }
    return out;
}

// A build spread over 1, 2 or 4 threads, in pieces of every size, gives an
// index that answers exactly as one built on this thread alone and as a
// walk of the list, the order of the answers included; edits after it are
// taken in as after any build.
TEST_F(SpatialIndexTest, ABuildSpreadOverThreadsAnswersAsOneOnASingleThread)
{
    addRandomDocument(150000, 7);
    SpatialIndex alone;
    alone.setBuildPieces(1, std::size_t(1) << 30);
    alone.build();
    const QStringList expected = randomDocumentAnswers(alone);
    // A walk of the list, asked over the whole map only (each of its
    // questions walks every point).
    SpatialIndex walk;
    walk.searchTheList();
    EXPECT_EQ(describe(walk.within({-1e9, -1e9, 1e9, 1e9})), expected.mid(0, qsizetype(alone.size())));
    struct Spread {
        unsigned threads;
        std::size_t piece;
    };
    for (const Spread spread : {Spread{1, 5000}, Spread{2, 131072}, Spread{2, 7777}, Spread{4, 131072},
                                Spread{4, 1000}, Spread{0, 131072}}) {
        SCOPED_TRACE(testing::Message() << spread.threads << " threads, pieces of " << spread.piece);
        SpatialIndex spreadOver;
        spreadOver.setBuildPieces(spread.threads, spread.piece);
        spreadOver.build();
        EXPECT_EQ(spreadOver.size(), alone.size());
        EXPECT_EQ(randomDocumentAnswers(spreadOver), expected);
    }
    SpatialIndex updated;
    updated.setBuildPieces(4, 3000);
    updated.build();
    int k = 0;
    for (punkttype *p = pktFirst; p != nullptr; p = p->next)
        if (++k % 1009 == 0)
            p->xp += 7.5;
    ASSERT_TRUE(updated.update());
    SpatialIndex fresh;
    fresh.build();
    EXPECT_EQ(randomDocumentAnswers(updated), randomDocumentAnswers(fresh));
}

// Where no thread can start, a build meant for four threads does every
// piece on this thread, and answers as one built on this thread alone.
TEST_F(SpatialIndexTest, WhereNoThreadCanStartTheBuildDoesEveryPieceItself)
{
    addRandomDocument(3000, 11);
    SpatialIndex alone;
    alone.setBuildPieces(1, std::size_t(1) << 30);
    alone.build();
    const QStringList expected = randomDocumentAnswers(alone);
    SpatialIndex spreadOver;
    spreadOver.setBuildPieces(4, 200);
    if (!qeltest::whereNoThreadCanStart())
        return;
    spreadOver.build();
    EXPECT_EQ(spreadOver.size(), alone.size());
    EXPECT_EQ(randomDocumentAnswers(spreadOver), expected);
}

// Without the memory for the index, the questions walk the point list and
// the index tells it once through the teller the main window installs; it
// opens no window itself. In a child process whose address space may grow
// by a megabyte (the index of these points takes far more).
TEST_F(SpatialIndexTest, WithoutMemoryTheIndexTellsItOnceAndOpensNoWindow)
{
    if (underSanitizer())
        GTEST_SKIP() << "the sanitizers end the process where an allocation fails";
    // The heaps the cases before leave behind (and their threads' heaps,
    // which an allocation falls back on) hold room enough for the index in
    // some orders of the cases: the case runs in a program of its own.
    static const char freshProgram[] = "QEL_INDEX_SHORTAGE_ALONE";
    static const char thisCase[] = "SpatialIndexTest.WithoutMemoryTheIndexTellsItOnceAndOpensNoWindow";
    if (qEnvironmentVariableIsEmpty(freshProgram)) {
        const ChildProgramRun run = runCaseInChildProgram(thisCase, freshProgram, QStringLiteral("1"));
        EXPECT_TRUE(run.passed(thisCase)) << run.output;
        return;
    }
    constexpr int points = 300000;
    const QString failure = runInChildProcess([&]() -> QString {
        resetDocumentSpatialIndex();  // nothing held from the cases before
        for (int i = 0; i < points; ++i)
            addPoint(QString::number(i + 1), "K1.0", i, 2.0 * i);
        QStringList told;
        setNoIndexTeller([&told](const QString &message) { told << message; });
        resetErrorWindow();
        // The heaps that threads of the cases before left behind keep room
        // that an allocation of this thread would fall back on: threads that
        // hold them, alive until the work is done, take them out of reach.
        mallopt(M_ARENA_MAX, 1024);
        std::mutex held;
        std::unique_lock<std::mutex> holding(held);
        std::vector<std::thread> holders;
        for (int i = 0; i < 96; ++i)
            holders.emplace_back([&held] {
                void *attached = std::malloc(64);  // the thread takes a heap of its own
                const std::lock_guard<std::mutex> wait(held);
                std::free(attached);
            });
        noRoomLeftInTheHeap();
        const bool limited = limitAddressSpace(1 << 20);
        const auto release = [&] {
            holding.unlock();
            for (std::thread &holder : holders)
                holder.join();
        };
        if (!limited) {
            release();
            return QStringLiteral("cannot set the memory limit");
        }
        // Asked twice: told once. The answers are those of a walk of the list.
        const std::size_t found = documentSpatialIndex().near(10, 20, 0.5).size();
        const std::size_t again = documentSpatialIndex().near(20, 40, 0.5).size();
        release();
        if (!documentSpatialIndex().searchesTheList())
            return QStringLiteral("no shortage met: the index was built");
        if (found != 1 || again != 1)
            return QStringLiteral("%1 and %2 items found").arg(found).arg(again);
        if (told != QStringList{noIndexMessage})
            return QStringLiteral("told: ") + told.join(u'|');
        if (!errWinShownMessages().isEmpty())
            return QStringLiteral("the index opened the error window: ") + errWinShownMessages().join(u'|');
        return QString();
    });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

}  // namespace
}  // namespace qeltest
