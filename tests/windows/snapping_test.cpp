/*
 * Clicks on small documents and checks where the snap lands: on a point, on a line segment or
 * nowhere. For the mouse snaps, a world position becomes a pixel and goes to snapAtPixel with
 * questions that open the real snap windows; the choices made there land in global settings, which
 * the snap then reads to work out its position and height. Answers must therefore be queued before
 * the click that asks for them. The later tests call the snaps that measure in world units from a
 * point of the document, and the searches for the point, line or text under the cursor.
 */
#include "engine/snapping.h"

#include "core/codetable.h"
#include "core/planecoords.h"
#include "core/snapchoices.h"
#include "core/snapnumberedit.h"
#include "engine/objectlists.h"
#include "snapfixture.h"

#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using qeltest::pixelOf;
using qeltest::SnapTest;

// The surveyor's questions as the commands ask them: in the snap windows,
// which the tests answer.
SnapQuestions snapTestWindowQuestions()
{
    SnapQuestions ask;
    // The point's height goes along because the window shows it; the line question below hands
    // over just the two numbers.
    ask.acceptPoint = [](const punkttype &p, int hx, int hy) {
        return TaccSPfrm::acceptSnapPkt(p.pktnr, p.pkode, p.zp, hx, hy);
    };
    ask.acceptLine = [](const punkttype &a, const punkttype &b, int hx, int hy) {
        return TaccSLFrm::acceptSnapLin(a.pktnr, b.pktnr, hx, hy);
    };
    return ask;
}

// A snap with the height z the caller keeps when the snap gives none.
struct SnapOutcome {
    bool ok = false;
    bool onPoint = false;
    punkttype *node = nullptr;
    double x = 0.0, y = 0.0, z = 0.0;
};

// The pixel decides what is hit, while x and y are the exact world position that the snap works
// from and that comes back when nothing is hit. Passing them apart lets a test move the pixel
// alone.
SnapOutcome snapTestAtPixel(QPoint px, double x, double y, double z)
{
    const SnapResult snap = snapAtPixel(px.x(), px.y(), x, y, snapTestWindowQuestions());
    // The snap's height is optional: when it is empty, the z handed in is kept.
    return {snap.ok, snap.onPoint, snap.node, snap.x, snap.y, snap.z.value_or(z)};
}

// A click at world position (cx, cy) with the height z to keep.
SnapOutcome clickAt(double cx, double cy, double z = 99.0)
{
    // At two pixels a unit, positions on half units fall on whole pixels, so 100.5 becomes 201.
    // The default 99 matches no height in the tests and so shows that the caller's height was
    // kept.
    return snapTestAtPixel(pixelOf(cx, cy), cx, cy, z);
}

class Snapping : public SnapTest {};

TEST_F(Snapping, BothSwitchesOffLeaveTheClickAlone)
{
    vertex("1", "K1", 100.0, 200.0, 5.0);
    snapPkts = snapLines = false;
    // These options apply to one snap. They are expected to be cleared below even though nothing
    // snapped, so that they cannot leak into the next click.
    snapOffsetOn = snapAngleOn = orthoDistOn = true;
    const SnapOutcome r = clickAt(100.0, 200.0);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.onPoint);
    EXPECT_EQ(r.x, 100.0);
    EXPECT_EQ(r.y, 200.0);
    EXPECT_EQ(r.z, 99.0);
    EXPECT_FALSE(snapOffsetOn || snapAngleOn || orthoDistOn);
}

TEST_F(Snapping, AutoAcceptTakesTheFirstPointInListOrderWithoutAsking)
{
    addPoint("9", "K1", 300.0, 300.0);
    punkttype *first = vertex("1", "K1", 100.0, 200.0, 5.0);
    vertex("2", "K1", 100.5, 200.0, 7.0);
    autoAccept = true;
    snapPkts = true;
    for (const bool withZ : {false, true}) {
        snapZ = withZ;
        // The click is one pixel from point 2 and one pixel each way from point 1. Point 1 still
        // wins, since the first hit in the list is taken and not the nearest.
        const SnapOutcome r = clickAt(100.5, 200.5);
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.onPoint);
        EXPECT_EQ(r.node, first);
        EXPECT_EQ(r.x, 100.0);
        EXPECT_EQ(r.y, 200.0);
        EXPECT_EQ(r.z, withZ ? 5.0 : 99.0);
        // Point 9 is far from the click but comes first in the list, so the hit belongs to object
        // 2.
        EXPECT_EQ(curObjNr, 2);
    }
}

TEST_F(Snapping, OffsetsFollowTheAxesTheirColumnsName)
{
    // The offsets are typed in the columns of the project's axis order; the
    // internal x is the negated east coordinate.
    struct Case {
        const char *order;
        const char *first, *second;  // the first and second offset columns
        double x, y;
    };
    // In the first row, north 2 gives y = 200 + 2 = 202 and east 1 gives x = 100 - 1 = 99. With NW
    // the same 1 counts west and gives x = 101. The last row turns both signs.
    const Case cases[] = {
        {"NE", "2", "1", 99.0, 202.0},   // north 2, east 1
        {"EN", "1", "2", 99.0, 202.0},   // east 1, north 2
        {"NW", "2", "1", 101.0, 202.0},  // north 2, west 1
        {"NE", "-2", "-1", 101.0, 198.0},
    };
    snapPkts = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        // Each row starts from an empty list, or the point of the row before would lie on the same
        // spot and be asked about first.
        clearDocumentLists();
        axisOrder = QString::fromLatin1(c.order);
        // Off before the window opens, so the check after the click proves that the box ticked in
        // the window turned it on.
        snapZ = false;
        vertex("17", "K1", 100.0, 200.0, 5.0);
        QString shownHeight;
        answerPointWindow([&](TaccSPfrm &w) {
            shownHeight = w.Edit6->text();
            w.SnapKoteBox->setChecked(true);
            w.ForskydningBox->setChecked(true);
            w.Edit3->setText(QString::fromLatin1(c.first));
            w.Edit4->setText(QString::fromLatin1(c.second));
            w.Edit5->setText(QStringLiteral("3"));
        });
        const SnapOutcome r = clickAt(100.0, 200.0);
        ASSERT_TRUE(r.ok);
        EXPECT_NEAR(r.x, c.x, 1e-9);
        EXPECT_NEAR(r.y, c.y, 1e-9);
        // The point's height 5 plus the height offset 3.
        EXPECT_NEAR(r.z, 8.0, 1e-9);
        EXPECT_TRUE(snapOffsetOn);
        EXPECT_TRUE(snapZ);
        EXPECT_EQ(shownHeight, QStringLiteral("5.000"));
    }
}

TEST_F(Snapping, OffsetWithoutHeightOffsetOrWithoutHeight)
{
    snapPkts = true;
    axisOrder = QStringLiteral("NW");
    vertex("1", "K1", 100.0, 200.0);  // no height
    answerPointWindow([](TaccSPfrm &w) {
        w.SnapKoteBox->setChecked(true);
        w.ForskydningBox->setChecked(true);
        w.Edit5->setText(QStringLiteral("3"));
    });
    const SnapOutcome r = clickAt(100.0, 200.0);
    ASSERT_TRUE(r.ok);
    // Neither undefReal + 3 nor the caller's 99: the missing height is passed on as it is, so
    // later code can still recognise it.
    EXPECT_EQ(r.z, undefReal);  // an undefined height stays undefined
}

TEST_F(Snapping, DecliningThePointOffersTheNextThenTheLines)
{
    snapPkts = snapLines = true;
    vertex("1", "K1", 100.0, 200.0);
    punkttype *second = vertex("2", "K1", 101.0, 200.0);
    // Both points lie one pixel from the click, so the first Nej leads to a second window for
    // point 2.
    answerPointWindow(nullptr, false);
    answerPointWindow(nullptr, true);
    EXPECT_EQ(clickAt(100.5, 200.0).node, second);
    EXPECT_EQ(pointWindows, 2);

    // With both points declined the search goes on to lines. The two points form no segment, so
    // the fallback gets its turn.
    answerPointWindow(nullptr, false);
    answerPointWindow(nullptr, false);
    int fallbacks = 0;
    setLineSearchFallback([&fallbacks](int, int, punkttype *&, double &, double &, double &, bool &) { ++fallbacks; });
    const SnapOutcome r = clickAt(100.5, 200.0);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fallbacks, 1);  // no segment was offered
}

TEST_F(Snapping, APixelOnTheBoxEdgeDoesNotHit)
{
    autoAccept = true;
    snapPkts = true;
    vertex("1", "K1", 100.0, 200.0);
    const QPoint at = pixelOf(100.0, 200.0);
    // The tolerance is 4 pixels and the edge itself is outside: 3 hits and 4 does not. The area is
    // a box and not a circle, since (3, 3) is about 4.2 pixels away and still hits.
    for (const auto &[dx, dy, hit] : {std::tuple{4, 0, false}, std::tuple{0, -4, false}, std::tuple{3, 3, true},
                                      std::tuple{-3, -3, true}, std::tuple{4, 4, false}}) {
        SCOPED_TRACE(testing::Message() << dx << "," << dy);
        const SnapOutcome r = snapTestAtPixel(at + QPoint(dx, dy), 0.0, 0.0, 0.0);
        EXPECT_EQ(r.ok, hit);
    }
}

TEST_F(Snapping, PointsTheCodeTableDoesNotLetSnapAreSkipped)
{
    numKode = 1;
    // The code table is counted from 1, so entry 1 is the only one when numKode is 1. K1 has no
    // entry and can still be snapped to, as point 4 shows.
    kodeTab[1].kode = QStringLiteral("K2");
    kodeTab[1].vis = true;
    kodeTab[1].snapActive = 0;
    autoAccept = true;
    snapPkts = true;
    vertex("1", "K2", 100.0, 200.0);
    EXPECT_FALSE(clickAt(100.0, 200.0).ok);
    // All four points share one spot, so only their state decides. The hidden and the deleted
    // point must be passed over without ending the search.
    punkttype *hidden = vertex("2", "K1", 100.0, 200.0);
    hidden->vis = false;
    punkttype *deleted = vertex("3", "K1", 100.0, 200.0);
    deletePkt(deleted, true);
    EXPECT_FALSE(clickAt(100.0, 200.0).ok);
    punkttype *shown = vertex("4", "K1", 100.0, 200.0);
    EXPECT_EQ(clickAt(100.0, 200.0).node, shown);
}

class SegmentSnapping : public SnapTest {
protected:
    void SetUp() override
    {
        SnapTest::SetUp();
        snapPkts = snapLines = true;
        // The heights 10 and 20 at the ends differ from this default, so a result tells whether it
        // was interpolated or taken from here.
        defaultZ = 30.0;
        a = vertex("1", "K1.1", 100.0, 100.0, 10.0);
        b = vertex("2", "K1.9", 110.0, 100.0, 20.0);
    }
    punkttype *a = nullptr;
    punkttype *b = nullptr;
};

TEST_F(SegmentSnapping, FootMidpointAndHeightByTheChoices)
{
    struct Case {
        double clickX;
        bool mid, withZ;
        double x, z;
    };
    // The heights rise one a unit along the segment: at 102.5 the result is 12.5, at the midpoint
    // 15. Without the height choice a line gives defaultZ, 30, and not the caller's 99. The clicks
    // at 102 and 108 are 4 pixels from an end, just outside its box; any nearer and the point
    // window would open first.
    const Case cases[] = {
        {102.0, false, false, 102.0, 30.0}, {102.0, true, false, 105.0, 30.0}, {108.0, true, false, 105.0, 30.0},
        {102.5, false, true, 102.5, 12.5},  {108.0, true, true, 105.0, 15.0},  {104.0, false, true, 104.0, 14.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.clickX << " mid " << c.mid << " z " << c.withZ);
        answerLineWindow([&c](TaccSLFrm &w) {
            // Both boxes are set in every row, on or off, because Ja keeps the choices in globals
            // that the next window starts from.
            w.SnapMidtBox->setChecked(c.mid);
            w.SnapKoteBox->setChecked(c.withZ);
        });
        // Half a unit, one pixel, beside the line, so y = 100 shows that the position moved to the
        // foot.
        const SnapOutcome r = clickAt(c.clickX, 100.5);
        ASSERT_TRUE(r.ok);
        EXPECT_FALSE(r.onPoint);
        EXPECT_EQ(r.node, a);
        EXPECT_NEAR(r.x, c.x, 1e-9);
        EXPECT_NEAR(r.y, 100.0, 1e-9);
        EXPECT_NEAR(r.z, c.z, 1e-9);
        EXPECT_EQ(snapAngle, 180.0);
        EXPECT_EQ(curObjNr, 1);
    }
    // One window a row, each naming the segment's two points in list order.
    EXPECT_EQ(lineWindowNumbers, QStringList(6, QStringLiteral("1-2")));
}

TEST_F(SegmentSnapping, AHeightMissingAtAnEndGivesTheDefaultHeight)
{
    // With one end lacking a height there is nothing to interpolate between, so defaultZ is used
    // although the box is ticked.
    b->zp = undefReal;
    answerLineWindow([](TaccSLFrm &w) { w.SnapKoteBox->setChecked(true); });
    EXPECT_EQ(clickAt(104.0, 100.5).z, 30.0);
}

TEST_F(SegmentSnapping, AFootBeyondTheEndIsNoHitAndTheFallbackRuns)
{
    // The click at 111 is only 2 pixels from b, which would be taken as a point if points were on.
    snapPkts = false;
    int fallbacks = 0;
    setLineSearchFallback([&fallbacks](int, int, punkttype *&, double &, double &, double &, bool &ok) {
        ++fallbacks;
        ok = false;
    });
    EXPECT_FALSE(clickAt(111.0, 100.5).ok);  // the foot (111, 100) lies beyond b
    EXPECT_EQ(fallbacks, 1);

    // The fallback is for clicks that find no segment. Here one was found and turned down, so the
    // count stays at 1.
    answerLineWindow(nullptr, false);
    EXPECT_FALSE(clickAt(105.0, 100.5).ok);
    EXPECT_EQ(fallbacks, 1);  // a declined segment leaves the click unsnapped
}

TEST_F(SegmentSnapping, DelLinieInsertsAVertexAfterTheFirst)
{
    vertex("3", "K1.9", 110.0, 110.0);
    // Point 3 now ends the line, so b must become an inner vertex for the three points to form one
    // object.
    setGkod(b, QStringLiteral("1"));
    // The number and code waiting for the user's next point. Inserting a vertex must leave them as
    // they were, which is checked at the end.
    curPktnr = QStringLiteral("77");
    curKode = QStringLiteral("K9");
    a->oprind = QStringLiteral("GPS");
    answerLineWindow([](TaccSLFrm &w) {
        w.DelLinieBox->setChecked(true);
        w.SnapKoteBox->setChecked(true);
    });
    const SnapOutcome r = clickAt(105.0, 100.5);
    ASSERT_TRUE(r.ok);
    // The inserted vertex gets the number after that of a, which is 2, although b has that number
    // already. Numbers may thus repeat, and a vertex should be identified by its pointer.
    EXPECT_EQ(numbersForward(), (QStringList{"1", "2", "2", "3"}));
    const punkttype *added = a->next;
    // The code with its geometry digit and the origin text come from a, the vertex before it, and
    // not from curKode.
    EXPECT_EQ(added->pkode, QStringLiteral("K1.1"));
    EXPECT_EQ(added->oprind, QStringLiteral("GPS"));
    EXPECT_EQ(added->xp, 105.0);
    EXPECT_EQ(added->yp, 100.0);
    EXPECT_EQ(added->zp, 15.0);  // interpolated
    EXPECT_EQ(curPktnr, QStringLiteral("77"));
    EXPECT_EQ(curKode, QStringLiteral("K9"));
    EXPECT_TRUE(splitLine);
    expectLinked();
}

TEST_F(SegmentSnapping, DelLinieOnTheClosingEdgeKeepsTheAreaShape)
{
    // Removes the segment made by SetUp, which would otherwise share the list with the area.
    clearDocumentLists();
    punkttype *first = vertex("1", "K2.1", 100.0, 100.0);
    vertex("2", "K2.1", 110.0, 100.0);
    punkttype *last = vertex("3", "K2.8", 110.0, 110.0);
    answerLineWindow([](TaccSLFrm &w) { w.DelLinieBox->setChecked(true); });
    // The middle of the edge from vertex 3 at (110, 110) back to vertex 1 at (100, 100), an edge
    // that has no pair of neighbours in the list.
    const SnapOutcome r = clickAt(105.0, 105.0);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(lineWindowNumbers, QStringList{"3-1"});
    EXPECT_EQ(r.node, last);
    EXPECT_EQ(numbersForward(), (QStringList{"1", "2", "3", "4"}));
    std::vector<int> codes;
    std::vector<std::pair<double, double>> ring;
    for (const punkttype *p = first; p != nullptr; p = p->next) {
        codes.push_back(p->gkod);
        ring.emplace_back(p->xp, p->yp);
    }
    // The digit 8 stands on the last vertex and closes the shape. As the new vertex goes in after
    // the old last one, the 8 has to move to it and the old one becomes 1; otherwise the area
    // would close too early.
    EXPECT_EQ(codes, (std::vector<int>{1, 1, 1, 8}));
    EXPECT_EQ(last->pkode, QStringLiteral("K2.1"));
    EXPECT_EQ(last->next->pkode, QStringLiteral("K2.8"));
    // The new vertex lies on the old closing edge, between the last vertex
    // and the first: the polygon covers what it covered.
    EXPECT_EQ(ring.back(), std::make_pair(105.0, 105.0));
}

TEST_F(SegmentSnapping, PerpendicularDistanceMovesAlongAndAcross)
{
    snapLinExtended = true;
    answerLineWindow([](TaccSLFrm &w) {
        EXPECT_FALSE(w.SnapVinkelBox->isHidden());
        w.OrtoAfstandBox->setChecked(true);
        w.Edit4->setText(QStringLiteral("2"));
    });
    const SnapOutcome r = clickAt(103.0, 100.5);
    ASSERT_TRUE(r.ok);
    // The distance along the line is measured from a to the click itself, not to its foot:
    // hypot(3, 0.5) is about 3.04, so x is about 103.04 and not 103. The distance 2 is then set
    // off across the line, giving y = 102.
    EXPECT_NEAR(r.x, 100.0 + std::hypot(3.0, 0.5), 1e-9);
    EXPECT_NEAR(r.y, 102.0, 1e-9);
    EXPECT_FALSE(snapLinExtended);
    EXPECT_TRUE(orthoDistOn);
}

TEST_F(SegmentSnapping, TheOfferedDirectionIsFoldedIntoNinetyToTwoSeventy)
{
    autoAccept = true;
    struct Case {
        double x2, y2;
        double angle;
    };
    // Internal x grows towards the west.
    const Case cases[] = {{110.0, 100.0, 180.0}, {90.0, 100.0, 180.0}, {100.0, 110.0, 90.0},
                          {110.0, 110.0, 135.0}, {90.0, 110.0, 225.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x2 << "," << c.y2);
        b->xp = c.x2;
        b->yp = c.y2;
        // The coordinates were written straight into the point, so the engine has to be told
        // before the next search.
        notePointListChanged();
        // The middle of the segment lies at least 10 pixels from both ends in x or y, so no point
        // is taken in its place.
        ASSERT_TRUE(clickAt((100.0 + c.x2) / 2.0, (100.0 + c.y2) / 2.0).ok);
        EXPECT_NEAR(snapAngle, c.angle, 1e-9);
    }
}

class SnapInWorldUnits : public SnapTest {
protected:
    void SetUp() override
    {
        SnapTest::SetUp();
        snapPkts = true;
    }
    // Starts from a point of the document instead of a pixel and asks nothing. The results come
    // back through references, so r begins with ok false and no node.
    static SnapOutcome snap(const punkttype *pkt, bool pointsOnly, bool insertVertex = false)
    {
        SnapOutcome r;
        snapPkt(pkt, r.node, r.x, r.y, r.z, pointsOnly, insertVertex, r.ok);
        return r;
    }
};

TEST_F(SnapInWorldUnits, APointOnTheSameSpotCountsOnlyForPointsOnly)
{
    punkttype *pkt = vertex("1", "K1", 10.0, 10.0);
    punkttype *same = vertex("2", "K1", 10.0, 10.0);
    // Without pointsOnly a point at distance zero is passed over; with it the other point is
    // found, and never pkt itself.
    EXPECT_FALSE(snap(pkt, false).ok);
    EXPECT_EQ(snap(pkt, true).node, same);
}

TEST_F(SnapInWorldUnits, TheLastPointWithinTheDistanceWins)
{
    punkttype *pkt = vertex("1", "K1", 10.0, 10.0);
    vertex("2", "K1", 10.005, 10.0);
    punkttype *later = vertex("3", "K1", 10.0, 10.006, 4.0);
    vertex("4", "K1", 10.011, 10.0);  // beyond snapDist
    // Point 2 is nearer at 0.005, but point 3 at 0.006 comes later in the list and replaces it.
    // Point 4 at 0.011 is out of reach and does not.
    const SnapOutcome r = snap(pkt, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.node, later);
    EXPECT_EQ(r.y, 10.006);
    EXPECT_EQ(r.z, 4.0);
}

TEST_F(SnapInWorldUnits, ALineIsTriedOnlyWhenNoPointWasTaken)
{
    snapLines = true;
    punkttype *start = vertex("1", "K1.1", 0.0, 10.0);
    punkttype *end = vertex("2", "K1.9", 20.0, 10.0);
    punkttype *pkt = vertex("3", "K5", 10.0, 10.005, 7.0);
    SnapOutcome r = snap(pkt, false, true);
    ASSERT_TRUE(r.ok);
    // The node given is the segment's second point, unlike the mouse snap, which gives the first.
    EXPECT_EQ(r.node, end);
    EXPECT_NEAR(r.x, 10.0, 1e-12);
    EXPECT_NEAR(r.y, 10.0, 1e-12);
    EXPECT_EQ(r.z, 7.0);
    ASSERT_EQ(start->next->next, end);  // the new vertex between them
    // The new vertex takes its height from pkt, as neither end has one, and its code from the
    // start of the segment.
    EXPECT_EQ(start->next->zp, 7.0);
    EXPECT_EQ(start->next->pkode, QStringLiteral("K1.1"));

    // A point near the end of a segment snaps to neither piece.
    snapPkts = false;
    punkttype *nearEnd = vertex("4", "K5", 20.0, 10.005);
    EXPECT_FALSE(snap(nearEnd, false).ok);
    snapPkts = true;
    // With a point in reach the line is not tried.
    punkttype *other = vertex("5", "K5", 10.004, 10.005);
    // The vertex inserted above is also in reach, at 0.005, but this point stands later in the
    // list and wins.
    EXPECT_EQ(snap(pkt, false).node, other);
}

TEST_F(SnapInWorldUnits, ByCodeAndNearestInListOrder)
{
    punkttype *pkt = vertex("1", "K1", 10.0, 10.0);
    punkttype *k5 = vertex("2", "K5", 10.001, 10.0);
    punkttype *k6 = vertex("3", "K6.1", 10.002, 10.0);
    SnapOutcome r;
    // The code is compared without the geometry digit, so K6 finds K6.1, and the nearer K5 point
    // is ignored.
    snapPktKode(pkt, QStringLiteral("K6"), r.node, r.x, r.y, r.z, r.ok);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.node, k6);
    snapPktKode(pkt, QStringLiteral("K7"), r.node, r.x, r.y, r.z, r.ok);
    // The flag was true from the call before, so this also shows that a search without a hit sets
    // it to false.
    EXPECT_FALSE(r.ok);
    snapPktNear(pkt, r.node, r.x, r.y, r.z, r.ok);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.node, k5);
}

class CursorHits : public SnapTest {};

TEST_F(CursorHits, FindPointAtPixelGoesOnFromTheStart)
{
    punkttype *p1 = vertex("1", "K1", 100.0, 200.0);
    vertex("9", "K1", 150.0, 200.0);
    punkttype *p2 = vertex("2", "K1", 100.5, 200.0);
    const QPoint at = pixelOf(100.0, 200.0);
    punkttype *node = nullptr;
    // The search includes the point it starts from, so going on after a hit means passing that
    // hit's next.
    ASSERT_TRUE(findPktAtPixel(at.x(), at.y(), pktFirst, node));
    EXPECT_EQ(node, p1);
    ASSERT_TRUE(findPktAtPixel(at.x(), at.y(), p1->next, node));
    EXPECT_EQ(node, p2);
    // Each hit also leaves the point before it in the list in pktPrevHit, whether or not that
    // point was near the cursor.
    EXPECT_EQ(pktPrevHit->pktnr, QStringLiteral("9"));
    EXPECT_FALSE(findPktAtPixel(at.x(), at.y(), p2->next, node));
    EXPECT_FALSE(findPktAtPixel(at.x() + 40, at.y(), pktFirst, node));
}

TEST_F(CursorHits, LineSearchOnlyAsksToAcceptTheLine)
{
    punkttype *a = vertex("1", "K1.1", 100.0, 100.0);
    punkttype *b = vertex("2", "K1.9", 110.0, 100.0);
    defaultZ = 3.0;
    // This choice is not offered in the accept-only window but still applies: the click at 102 is
    // moved to the midpoint, 105.
    snapMid = true;
    splitLine = false;
    answerLineWindow([](TaccSLFrm &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Acceptér linje"));
        EXPECT_TRUE(w.DelLinieBox->isHidden());
        EXPECT_TRUE(w.Edit4->isHidden());
        w.DelLinieBox->setChecked(true);  // hidden: no effect
    });
    const QPoint at = pixelOf(102.0, 100.5);
    double x = 102.0, y = 100.5, z = 0.0, ax = 0, ay = 0, bx = 0, by = 0;
    punkttype *after = nullptr, *node = nullptr;
    bool ok = false;
    findLineSeg(at.x(), at.y(), x, y, z, ax, ay, bx, by, after, node, ok, snapTestWindowQuestions());
    ASSERT_TRUE(ok);
    EXPECT_EQ(after, a);
    // Two points come back: the one a new vertex would follow, a, and the segment's second point,
    // b.
    EXPECT_EQ(node, b);
    EXPECT_EQ(x, 105.0);
    EXPECT_EQ(y, 100.0);
    EXPECT_EQ(z, 3.0);
    EXPECT_EQ(std::tuple(ax, ay, bx, by), std::tuple(100.0, 100.0, 110.0, 100.0));
    EXPECT_FALSE(splitLine);
    // The search turns accept-only on for its own window, and it must be off again afterwards or
    // the next snap would get the reduced window.
    EXPECT_FALSE(snapLinAcceptOnly);
    // Still two points: this search reports the place on the line but inserts nothing.
    EXPECT_EQ(numPkt, 2);
}

TEST_F(CursorHits, TextsAreHitInTheirTurnedBoxOrAtTheirAnchor)
{
    txt_type *far = addText("K1", "Langt væk");
    far->xp = 300.0;
    far->yp = 300.0;
    txt_type *turned = addText("K1", "Vej");
    turned->xp = 50.0;
    turned->yp = 50.0;
    // A diamond round pixel (400, 400), far from the anchor.
    turned->txtExtend = {QPoint(400, 380), QPoint(420, 400), QPoint(400, 420), QPoint(380, 400)};
    const TextQuestion takeAll;
    txt_type *node = nullptr;
    bool ok = false;
    // The offsets 5 and 5 from the centre add up to 10, within the diamond's 20. Further down, 17
    // and 17 add up to 34 and fall outside, although each alone is less than 20.
    findTxtAtCursor(405, 405, node, ok, takeAll);
    EXPECT_TRUE(ok);
    EXPECT_EQ(node, turned);
    // The text before the hit in the list, here one that is nowhere near the cursor.
    EXPECT_EQ(txtPrevHit, far);
    findTxtAtCursor(417, 417, node, ok, takeAll);  // inside the box's square, outside the diamond
    EXPECT_FALSE(ok);
    const QPoint anchor = pixelOf(300.0, 300.0);
    // This text was given no box, so it is hit by its anchor, 3 pixels away and within the
    // tolerance of 4.
    selectTxtAtCursor(anchor.x() + 3, anchor.y(), node, ok, takeAll);
    EXPECT_EQ(node, far);

    // The question gets the text; declined, the search goes on and finds
    // nothing more.
    QStringList asked;
    for (const bool yes : {false, true}) {
        findTxtAtCursor(400, 400, node, ok, [&asked, yes](const txt_type &text) {
            asked << text.txt;
            return yes;
        });
        EXPECT_EQ(ok, yes);
    }
    // One question a search: the far text is never asked about, and a declined text is not offered
    // again in the same search.
    EXPECT_EQ(asked, QStringList({"Vej", "Vej"}));
    EXPECT_EQ(node, turned);

    // The cursor is still in the middle of the box, so only the deletion can explain the miss.
    deleteTxt(turned);
    findTxtAtCursor(400, 400, node, ok, takeAll);
    EXPECT_FALSE(ok);
}

}  // namespace
