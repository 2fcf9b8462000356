// The polygon operations and buffers: the GEOS bridge on two squares (the
// four operations' areas exact, also at UTM magnitudes down to the
// millimetre), a round-ended buffer against its true area, and the list
// routines that read objects and codes and append the results as new
// objects, with their refusals.

#include "calc/areameasure.h"
#include "calc/bufferpolygons.h"
#include "calc/polygonops.h"
#include "calc/polygonopsgeos.h"

#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "platform/progress.h"
#include "support/appendpoint.h"
#include "support/flatarcs.h"
#include "support/guilayer.h"

#include <QStringList>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>

#include <time.h>

namespace qeltest {
namespace {

// Signed area of a ring (closed implicitly from its last position back to
// its first).
double polyOpsSignedArea(const PlaneRing &ring)
{
    double twice = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        twice += (ring[j].x - ring[i].x) * (ring[j].y + ring[i].y);
    return twice / 2;
}

// The area the result rings cover: outer rings count positive, holes
// negative.
double polyOpsArea(const std::vector<PlaneRing> &rings)
{
    double area = 0;
    for (const PlaneRing &ring : rings)
        area += polyOpsSignedArea(ring);
    return area;
}

PlaneRing polyOpsSquare(double x0, double y0, double side)
{
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

struct PolyOpsAreaCase {
    PolygonOperation operation;
    double area;
    std::size_t rings;
};

// The squares (0,0)-(10,10) and (5,5)-(15,15).
const PolyOpsAreaCase polyOpsSquareCases[] = {
    {PolygonOperation::Klip, 75.0, 1},
    {PolygonOperation::Faelles, 25.0, 1},
    {PolygonOperation::IkkeFaelles, 150.0, 2},
    {PolygonOperation::Samlet, 175.0, 1},
};

TEST(PolygonOpsBridge, TwoSquaresGiveTheExactAreaOfEachOperation)
{
    const std::vector<PlaneRing> a{polyOpsSquare(0, 0, 10)}, b{polyOpsSquare(5, 5, 10)};
    for (const PolyOpsAreaCase &c : polyOpsSquareCases) {
        const PolygonOpsResult result = geosClipRings(a, true, b, c.operation, ringsCentre(a));
        EXPECT_FALSE(result.outOfRange);
        EXPECT_EQ(result.paths.size(), c.rings) << int(c.operation);
        EXPECT_NEAR(polyOpsArea(result.paths), c.area, 1e-9) << int(c.operation);
    }
}

TEST(PolygonOpsBridge, UtmMagnitudesKeepTheMillimetre)
{
    // The same squares at x ~ 6e6, y ~ 7e5, on millimetre positions.
    const double x0 = 6123456.789, y0 = 712345.678;
    const std::vector<PlaneRing> a{polyOpsSquare(x0, y0, 10)}, b{polyOpsSquare(x0 + 5, y0 + 5, 10)};
    for (const PolyOpsAreaCase &c : polyOpsSquareCases) {
        const PolygonOpsResult result = geosClipRings(a, true, b, c.operation, ringsCentre(a));
        EXPECT_NEAR(polyOpsArea(result.paths), c.area, 1e-6) << int(c.operation);
        for (const PlaneRing &ring : result.paths) {
            for (const PlanePoint &p : ring) {
                // Every corner is a corner of the data, to far below a mm.
                const double fx = std::fmod(std::fabs(p.x - x0), 5.0), fy = std::fmod(std::fabs(p.y - y0), 5.0);
                EXPECT_LT(std::min(fx, 5.0 - fx), 1e-5) << p.x;
                EXPECT_LT(std::min(fy, 5.0 - fy), 1e-5) << p.y;
            }
        }
    }

    // A strip 1 mm wide where the second square overlaps the first: its
    // intersection keeps its 1 mm, and squares 1 mm apart stay apart.
    const std::vector<PlaneRing> overlapping{polyOpsSquare(x0 + 9.999, y0, 10)};
    const PolygonOpsResult strip = geosClipRings(a, true, overlapping, PolygonOperation::Faelles, ringsCentre(a));
    ASSERT_EQ(strip.paths.size(), 1u);
    EXPECT_NEAR(polyOpsArea(strip.paths), 0.001 * 10, 1e-8);
    const std::vector<PlaneRing> apart{polyOpsSquare(x0 + 10.001, y0, 10)};
    const PolygonOpsResult two = geosClipRings(a, true, apart, PolygonOperation::Samlet, ringsCentre(a));
    EXPECT_EQ(two.paths.size(), 2u);
    EXPECT_NEAR(polyOpsArea(two.paths), 200.0, 1e-6);
}

TEST(PolygonOpsBridge, ARoundEndedBufferOfASegmentHasTheAreaOfAStadium)
{
    // r = 2 around a segment of L = 10: pi r^2 + 2 r L, less at most the
    // arc tolerance along the arcs (the buffer's vertices lie on the arc).
    const double r = 2, length = 10;
    for (const PlanePoint origin : {PlanePoint{0, 0}, PlanePoint{6123456.789, 712345.678}}) {
        const std::vector<PlaneRing> segment{{origin, {origin.x + length * 0.6, origin.y + length * 0.8}}};
        const PolygonOpsResult buffer = geosBufferRings(segment, r, BufferEnds::Rund, true, ringsCentre(segment));
        ASSERT_EQ(buffer.paths.size(), 1u);
        const double exact = std::numbers::pi * r * r + 2 * r * length;
        const double area = polyOpsArea(buffer.paths);
        EXPECT_LE(area, exact + 1e-6);
        EXPECT_GE(area, exact - 2 * std::numbers::pi * r * bufferArcTolerance);
        EXPECT_GT(buffer.paths.front().size(), 25u);  // round, not a few facets
    }
}

TEST(PolygonOpsBridge, SquareEndsAndAShrinkingBuffer)
{
    const std::vector<PlaneRing> segment{{{0, 0}, {10, 0}}};
    const PolygonOpsResult square = geosBufferRings(segment, 1, BufferEnds::Kantet, true, ringsCentre(segment));
    EXPECT_NEAR(polyOpsArea(square.paths), 12.0 * 2.0, 1e-6);

    const std::vector<PlaneRing> area{polyOpsSquare(0, 0, 10)};
    const PolygonOpsResult shrunk = geosBufferRings(area, -1, BufferEnds::Miter, false, ringsCentre(area));
    EXPECT_NEAR(polyOpsArea(shrunk.paths), 64.0, 1e-6);
    const PolygonOpsResult grown = geosBufferRings(area, 1, BufferEnds::Miter, false, ringsCentre(area));
    EXPECT_NEAR(polyOpsArea(grown.paths), 144.0, 1e-6);
}

TEST(PolygonOpsBridge, FarPositionsComputeAndNoNumbersAreRefused)
{
    // GEOS computes in doubles: a triangle 1e15 from the centre is no
    // trouble, its union with itself is itself.
    const std::vector<PlaneRing> far{{{0, 0}, {1e15, 0}, {1e15, 1e15}}};
    const PolygonOpsResult same = geosClipRings(far, true, far, PolygonOperation::Samlet, {0, 0});
    EXPECT_FALSE(same.outOfRange);
    EXPECT_NEAR(polyOpsArea(same.paths), 0.5e30, 1e15);
    const std::vector<PlaneRing> nan{{{0, 0}, {std::nan(""), 0}, {1, 1}}};
    EXPECT_TRUE(geosBufferRings(nan, 1, BufferEnds::Rund, false, {0, 0}).outOfRange);
    EXPECT_TRUE(geosClipRings(far, true, nan, PolygonOperation::Samlet, {0, 0}).outOfRange);
}

// The processor time every thread of this process has used so far, those
// that have ended included, in seconds.
double polyOpsProcessSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

class PolygonOpsList : public GuiLayerTest {
protected:
    PolygonOpsList()
    {
        aktKode = QStringLiteral("S");
        defaultZ = 12.5;
    }

    static punkttype *polyAdd(const QByteArray &nr, const QByteArray &kode, double x, double y)
    {
        return qeltest::appendPoint(QString::fromLatin1(nr), QString::fromLatin1(kode), x, y, 10.0);
    }

    // A square area of object code `code` with its corner at (x0, y0),
    // closed by its first corner again; its first vertex.
    static punkttype *polySquare(const char *code, int firstNr, double x0, double y0, double side)
    {
        const QByteArray c(code);
        auto nr = [firstNr](int k) { return QByteArray::number(firstNr + k); };
        punkttype *first = polyAdd(nr(0), c + ".1", x0, y0);
        polyAdd(nr(1), c + ".1", x0 + side, y0);
        polyAdd(nr(2), c + ".1", x0 + side, y0 + side);
        polyAdd(nr(3), c + ".1", x0, y0 + side);
        polyAdd(nr(4), c + ".8", x0, y0);
        return first;
    }

    // A circle object of code `code` about (cx, cy): three vertices on it
    // coded 3, 3, 8, as the circle commands make it; its first vertex.
    static punkttype *polyCircle(const char *code, int firstNr, double cx, double cy, double r)
    {
        const QByteArray c(code);
        punkttype *first = polyAdd(QByteArray::number(firstNr), c + ".3", cx + r, cy);
        polyAdd(QByteArray::number(firstNr + 1), c + ".3", cx, cy + r);
        polyAdd(QByteArray::number(firstNr + 2), c + ".8", cx - r, cy);
        return first;
    }

    // The points after `after` as rings (a ring ends at 6, 8 or 9), with
    // the geometry codes of each ring's vertices.
    struct PolyOpsMade {
        std::vector<PlaneRing> rings;
        QStringList gkods;
    };
    static PolyOpsMade polyMadeAfter(const punkttype *after)
    {
        PolyOpsMade made;
        QString codes;
        PlaneRing ring;
        for (const punkttype *p = after->next; p; p = p->next) {
            ring.push_back({p->xp, p->yp});
            codes += QString::number(p->gkod);
            if (p->gkod == gkRingEnd || p->gkod == gkClosedEnd || p->gkod == gkOpenEnd) {
                made.rings.push_back(ring);
                made.gkods << codes;
                ring.clear();
                codes.clear();
            }
        }
        return made;
    }
};

TEST_F(PolygonOpsList, KlipOfTwoPickedSquaresIsTheFirstMinusTheSecondAsOneNewArea)
{
    punkttype *a = polySquare("A", 1, 0, 0, 10);
    punkttype *b = polySquare("B", 6, 5, 5, 10);
    const punkttype *last = pktLast;
    const int made = poly_opr_clipper(a, b, QStringLiteral("NY"), PolygonOperation::Klip);
    EXPECT_EQ(made, 7);  // six corners and the first again
    EXPECT_EQ(numPkt, 17);
    const PolyOpsMade result = polyMadeAfter(last);
    ASSERT_EQ(result.gkods, QStringList{"1111118"});
    EXPECT_NEAR(std::fabs(polyOpsArea(result.rings)), 75.0, 1e-9);
    const PlaneRing &ring = result.rings.front();
    EXPECT_DOUBLE_EQ(ring.front().x, ring.back().x);
    EXPECT_DOUBLE_EQ(ring.front().y, ring.back().y);
    for (const punkttype *p = last->next; p; p = p->next) {
        EXPECT_EQ(baseKode(p->pkode), "NY");
        EXPECT_TRUE(p->oprind.startsWith("clp_")) << p->oprind.toStdString();
        EXPECT_DOUBLE_EQ(p->zp, 12.5);
    }
    EXPECT_EQ(last->next->pktnr.trimmed(), "11");
    EXPECT_EQ(pktLast->pktnr.trimmed(), "17");
    // The sources stay as they were.
    EXPECT_EQ(baseKode(a->pkode), "A");
    EXPECT_EQ(baseKode(b->pkode), "B");
}

TEST_F(PolygonOpsList, NewVerticesAtUtmMagnitudesLandOnTheMillimetre)
{
    // Squares at x ~ 6e6, y ~ 7e5 overlapping by a strip 1 mm wide.
    const double x0 = 6123456.789, y0 = 712345.678;
    punkttype *a = polySquare("A", 1, x0, y0, 10);
    punkttype *b = polySquare("B", 6, x0 + 9.999, y0, 10);
    const punkttype *last = pktLast;
    EXPECT_EQ(poly_opr_clipper(a, b, QStringLiteral("NY"), PolygonOperation::Faelles), 5);
    const PolyOpsMade result = polyMadeAfter(last);
    ASSERT_EQ(result.rings.size(), 1u);
    EXPECT_NEAR(polyOpsArea(result.rings), 0.01, 1e-8);
    for (const PlanePoint &p : result.rings.front()) {
        EXPECT_TRUE(std::fabs(p.x - (x0 + 9.999)) < 1e-6 || std::fabs(p.x - (x0 + 10)) < 1e-6) << p.x;
        EXPECT_TRUE(std::fabs(p.y - y0) < 1e-6 || std::fabs(p.y - (y0 + 10)) < 1e-6) << p.y;
    }
}

TEST_F(PolygonOpsList, AnOpenLineIntersectedGivesItsPiecesInsideAsLines)
{
    // A line crossing the square twice over its middle, in and out again.
    punkttype *line = polyAdd("1", "L.1", -5, 5);
    polyAdd("2", "L.1", 5, 5);
    polyAdd("3", "L.1", 5, 15);
    polyAdd("4", "L.1", 7, 15);
    polyAdd("5", "L.9", 7, -5);
    punkttype *area = polySquare("B", 6, 0, 0, 10);
    const punkttype *last = pktLast;
    EXPECT_GT(poly_opr_clipper(line, area, QStringLiteral("NY"), PolygonOperation::Faelles), 0);
    const PolyOpsMade result = polyMadeAfter(last);
    ASSERT_EQ(result.rings.size(), 2u);
    double length = 0;
    for (std::size_t i = 0; i < result.rings.size(); ++i) {
        EXPECT_TRUE(result.gkods[int(i)].endsWith("9"));
        const PlaneRing &piece = result.rings[i];
        for (std::size_t k = 1; k < piece.size(); ++k)
            length += std::hypot(piece[k].x - piece[k - 1].x, piece[k].y - piece[k - 1].y);
    }
    EXPECT_NEAR(length, 5 + 5 + 10, 1e-9);
}

TEST_F(PolygonOpsList, TheUnionOfTwoDisjointAreasIsOneAreaOfTwoRings)
{
    punkttype *a = polySquare("A", 1, 0, 0, 10);
    punkttype *b = polySquare("B", 6, 20, 0, 10);
    const punkttype *last = pktLast;
    poly_opr_clipper(a, b, QStringLiteral("NY"), PolygonOperation::Samlet);
    const PolyOpsMade result = polyMadeAfter(last);
    ASSERT_EQ(result.gkods, QStringList({"11116", "11118"}));
    EXPECT_NEAR(polyOpsArea(result.rings), 200.0, 1e-9);
}

TEST_F(PolygonOpsList, RefusalsNameWhatIsMissingAndMakeNothing)
{
    punkttype *lone = polyAdd("1", "P.0", 50, 50);
    punkttype *line = polyAdd("2", "L.1", 0, 0);
    polyAdd("3", "L.9", 10, 0);
    punkttype *area = polySquare("A", 4, 0, 0, 10);
    struct Case {
        const char *name;
        punkttype *first1, *first2;
        const char *message;
    };
    const Case cases[] = {
        {"lone point first", lone, area, "Der er ikke udpeget en flade/linje (1)"},
        {"line second", area, line, "Der er ikke udpeget en flade (2)"},
    };
    for (const Case &c : cases) {
        resetErrorWindow();
        EXPECT_EQ(poly_opr_clipper(c.first1, c.first2, QStringLiteral("NY"), PolygonOperation::Samlet), 0) << c.name;
        EXPECT_EQ(errWinShownMessages(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(numPkt, 8) << c.name;
    }

    resetErrorWindow();
    EXPECT_EQ(buffer_polygons(QStringLiteral("X"), QStringLiteral("NY"), BufferEnds::Rund, 1, false), 0);
    PolygonGroupsRequest request;
    request.kode1 = QStringLiteral("X");
    request.kode2 = QStringLiteral("A");
    request.newKode = QStringLiteral("NY");
    request.merge = true;
    EXPECT_EQ(polygonOperationer(request), 0);
    request.merge = false;
    EXPECT_EQ(polygonOperationer(request), 0);
    EXPECT_EQ(errWinShownMessages(), QStringList({"Ingen polygoner", "Ingen polygoner", "Ingen polygoner"}));
    EXPECT_EQ(numPkt, 8);
    EXPECT_EQ(aktGrp, 0);
}

TEST_F(PolygonOpsList, CodeGroupsPairwiseKeepTheirCodesInANewGroup)
{
    // Two areas of code A, one of code B overlapping both by 5 x 10.
    polySquare("A", 1, 0, 0, 10);
    polySquare("A", 6, 20, 0, 10);
    polySquare("B", 11, 5, 0, 20);
    punkttype *last = pktLast;
    last->grp = 4;  // the highest group in use
    PolygonGroupsRequest request;
    request.kode1 = QStringLiteral(" A ");
    request.kode2 = QStringLiteral("B");
    request.newKode = QStringLiteral("NY");
    request.keepCodes = true;
    request.operation = PolygonOperation::Faelles;
    EXPECT_EQ(polygonOperationer(request), 10);
    const PolyOpsMade result = polyMadeAfter(last);
    ASSERT_EQ(result.gkods, QStringList({"11118", "11118"}));
    EXPECT_NEAR(polyOpsArea({result.rings[0]}), 50.0, 1e-9);
    EXPECT_NEAR(polyOpsArea({result.rings[1]}), 50.0, 1e-9);
    for (const punkttype *p = last->next; p; p = p->next) {
        EXPECT_EQ(baseKode(p->pkode), "A");
        EXPECT_EQ(p->grp, 5);
    }
    EXPECT_EQ(aktGrp, 0);
}

TEST_F(PolygonOpsList, MergedGroupsGiveOneOperationOfAllTheirRings)
{
    polySquare("A", 1, 0, 0, 10);
    polySquare("A", 6, 20, 0, 10);
    punkttype *b = polySquare("B", 11, 5, 0, 20);
    for (punkttype *p = b; p; p = p->next)
        p->selected = true;  // "Benyt valgte" takes these as group 1
    const punkttype *last = pktLast;
    PolygonGroupsRequest request;
    request.kode1 = QStringLiteral("ignored");
    request.kode2 = QStringLiteral("A");
    request.useSelected = true;
    request.merge = true;
    request.newKode = QStringLiteral("NY");
    request.operation = PolygonOperation::Klip;
    polygonOperationer(request);
    const PolyOpsMade result = polyMadeAfter(last);
    ASSERT_EQ(result.rings.size(), 1u);  // B minus both A's: the middle
    EXPECT_NEAR(polyOpsArea(result.rings), 400 - 50 - 50, 1e-9);
    EXPECT_EQ(baseKode(pktLast->pkode), "NY");
}

// "Afbryd" in the middle of a big buffer or polygon operation, as their
// windows run them: the window shows how far the work has come, the stop
// ends the work at once (the processor time after it counted, not the
// clock: on a busy machine the threads wait for a processor), no thread
// goes on computing, and the document is as it was. Many small squares
// apart are buffered in groups; squares that overlap in pairs are first
// taken together by their exclusive or; the union of all squares of two
// codes is one operation of GEOS: each stopped half-way through.
TEST_F(PolygonOpsList, AStopInABigBufferOrOperationEndsItAtOnceAndTheWindowShowsTheShareDone)
{
    struct Case {
        const char *name;
        double overlap;          // the second square of each pair moved by this; 0: none
        const char *secondCode;  // of the second square of each pair
        long long stopAtShare;   // thousandths
        std::function<int(platform::WorkProgress &)> run;
        int stopped;  // what the work gives when stopped
    };
    const auto buffer = [](platform::WorkProgress &progress) {
        return buffer_polygons(QStringLiteral("A"), QStringLiteral("NY"), BufferEnds::Kantet, 1.0, false, &progress);
    };
    const Case cases[] = {
        {"a buffer of squares apart, in groups", 0.0, "A", 400, buffer, bufferStopped},
        {"a buffer of squares overlapping in pairs, taken together first", 0.5, "A", 250, buffer, bufferStopped},
        {"the union of two codes' squares, merged", 0.5, "B", 100,
         [](platform::WorkProgress &progress) {
             PolygonGroupsRequest request;
             request.kode1 = QStringLiteral("A");
             request.kode2 = QStringLiteral("B");
             request.newKode = QStringLiteral("NY");
             request.merge = true;
             request.operation = PolygonOperation::Samlet;
             return polygonOperationer(request, &progress);
         },
         polygonOpsStopped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clearDocumentLists();
        constexpr int squares = 40000;
        reservePktRecords(std::size_t(squares) * 10);
        for (int i = 0; i < squares; ++i) {
            const double x = 4.0 * (i % 200) + 0.001 * (i % 7), y = 4.0 * (i / 200);
            polySquare("A", 10 * i, x, y, 1.0);
            if (c.overlap > 0)
                polySquare(c.secondCode, 10 * i + 5, x + c.overlap, y + c.overlap, 1.0);
        }
        const int before = numPkt;
        const punkttype *last = pktLast;
        using Clock = std::chrono::steady_clock;
        const Clock::time_point begun = Clock::now();
        long long shownAtStop = -1;
        double stoppedAt = -1;
        platform::setProgressObserver([&](const platform::ProgressReport &report) {
            const long long shown = report.total > 0 ? report.done * polygonWorkScale / report.total : 0;
            // Without a share shown, stopped after 20 s all the same.
            if (shown < c.stopAtShare && Clock::now() - begun < std::chrono::seconds(20))
                return false;
            if (stoppedAt < 0) {
                shownAtStop = shown;
                stoppedAt = polyOpsProcessSeconds();
            }
            return true;
        });
        int made = 0;
        {
            platform::WorkProgress progress(QStringLiteral("Buffer"), QStringLiteral("Beregner ..."), 0);
            made = c.run(progress);
        }
        const double returned = polyOpsProcessSeconds();
        platform::setProgressObserver({});
        ASSERT_GE(stoppedAt, 0) << "the work ended before the stop";
        EXPECT_GE(shownAtStop, c.stopAtShare) << "the window showed no share";
        EXPECT_LT(shownAtStop, polygonWorkScale);
        EXPECT_EQ(made, c.stopped);
        EXPECT_EQ(numPkt, before);
        EXPECT_EQ(pktLast, last);
        EXPECT_LT(returned - stoppedAt, 5.0);
        // No thread computes on: half a second later the process has used
        // little more processor time (one computing would use half a second).
        const double idleFrom = polyOpsProcessSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_LT(polyOpsProcessSeconds() - idleFrom, 0.1);
    }
}

TEST_F(PolygonOpsList, ABufferWithRoundEndsAroundOneLineIsOneClosedRing)
{
    polyAdd("1", "L.1", 0, 0);
    polyAdd("2", "L.9", 10, 0);
    const punkttype *last = pktLast;
    const int made = buffer_polygons(QStringLiteral("L "), QStringLiteral("BUF"), BufferEnds::Rund, 1.0, true);
    EXPECT_GT(made, 20);
    const PolyOpsMade result = polyMadeAfter(last);
    ASSERT_EQ(result.rings.size(), 1u);
    EXPECT_TRUE(result.gkods.front().endsWith("18"));
    EXPECT_EQ(result.gkods.front().count('8'), 1);
    const double exact = std::numbers::pi + 2 * 10;
    EXPECT_NEAR(polyOpsArea(result.rings), exact, 2 * std::numbers::pi * bufferArcTolerance);
    EXPECT_EQ(baseKode(pktLast->pkode), "BUF");
    EXPECT_TRUE(pktLast->oprind.startsWith("clp_"));
}

TEST_F(PolygonOpsList, CirclesAndArcsTakePartAsCurvesNotAsTheirVertices)
{
    // A 20 x 20 square with its corner (x0, y0) on the centre of a circle
    // of r = 10, here and at UTM magnitudes: the circle overlaps the square
    // by a quarter, so the union is the square and three quarters of the
    // circle, and the square less the circle lacks a quarter. The circle's
    // vertices lie inside its curve by at most the operation's tolerance
    // along its length, so each area may fall short of (or, for the
    // difference, exceed) the exact one by that much.
    const double r = 10, pi = std::numbers::pi;
    const double slack = polygonArcTolerance * 2 * pi * r;
    struct Case {
        PolygonOperation operation;
        double exact;
    } const cases[] = {
        {PolygonOperation::Samlet, 400 + 0.75 * pi * r * r},
        {PolygonOperation::Klip, 400 - 0.25 * pi * r * r},
        {PolygonOperation::Faelles, 0.25 * pi * r * r},
    };
    for (const PlanePoint origin : {PlanePoint{0, 0}, PlanePoint{712345.5, 6123456.25}}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "operation " << int(c.operation) << " at " << origin.x);
            clearPktList();
            punkttype *square = polySquare("A", 1, origin.x, origin.y, 20);
            punkttype *circle = polyCircle("C", 6, origin.x, origin.y, r);
            const punkttype *last = pktLast;
            EXPECT_GT(poly_opr_clipper(square, circle, QStringLiteral("NY"), c.operation), 0);
            const PolyOpsMade result = polyMadeAfter(last);
            ASSERT_EQ(result.rings.size(), 1u);
            const double area = std::fabs(polyOpsArea(result.rings));
            if (c.operation == PolygonOperation::Klip) {
                EXPECT_GE(area, c.exact - 1e-6);
                EXPECT_LE(area, c.exact + slack);
            } else {
                EXPECT_LE(area, c.exact + 1e-6);
                EXPECT_GE(area, c.exact - slack);
            }
            // The curved part follows the circle: every new vertex off the
            // square's sides lies on it, to far below a millimetre.
            for (const PlanePoint &p : result.rings.front()) {
                const double dx = p.x - origin.x, dy = p.y - origin.y;
                const bool onSquare = std::fabs(dx) < 1e-6 || std::fabs(dy) < 1e-6 || std::fabs(dx - 20) < 1e-6 ||
                                      std::fabs(dy - 20) < 1e-6;
                if (!onSquare) {
                    EXPECT_NEAR(std::hypot(dx, dy), r, 1e-4) << dx << " " << dy;
                }
            }
        }
    }

    // A 10 x 10 square whose east side is a half circle bulging out through
    // (15, 5): its intersection with a large square is the whole of it.
    clearPktList();
    punkttype *rounded = polyAdd("1", "R.1", 0, 0);
    polyAdd("2", "R.3", 10, 0);
    polyAdd("3", "R.3", 15, 5);
    polyAdd("4", "R.1", 10, 10);
    polyAdd("5", "R.8", 0, 10);
    punkttype *big = polySquare("B", 6, -50, -50, 100);
    const punkttype *last = pktLast;
    poly_opr_clipper(rounded, big, QStringLiteral("NY"), PolygonOperation::Faelles);
    const PolyOpsMade result = polyMadeAfter(last);
    ASSERT_EQ(result.rings.size(), 1u);
    const double exact = 100 + 12.5 * pi;
    EXPECT_LE(std::fabs(polyOpsArea(result.rings)), exact + 1e-6);
    EXPECT_GE(std::fabs(polyOpsArea(result.rings)), exact - polygonArcTolerance * 5 * pi);
}

TEST_F(PolygonOpsList, FlatArcSidesKeepTheirRiseInTheUnionTheBufferAndTheMeasure)
{
    // A c x 10 area whose north side is a flat arc over its chord c, closed
    // by "3,3,8": its area 10 c + r²/2 (θ - sin θ), its perimeter
    // c + 20 + r θ, as the measure gives them. Its union with a 10 x 10
    // square over its south-west corner adds 75; its round buffer of 1 (it
    // is convex) adds the perimeter and π. In both, the vertices along the
    // arc lie on its circle (widened by the buffer), every chord between
    // them within the tolerance of it, and the area falls short by no more
    // than the tolerance along the curves.
    const double pi = std::numbers::pi, d = 1;
    for (const FlatArc &arc : flatArcs) {
        SCOPED_TRACE(arc.what);
        const FlatArcCircle k = flatArcCircle(arc);
        const double x0 = k.a.x(), y0 = k.a.y(), chord = k.c.x() - k.a.x();
        const std::vector<MeasureVertex> area{
            {x0, y0 - 10, 10, gkVertex},     {k.c.x(), y0 - 10, 10, gkVertex}, {k.c.x(), y0, 10, gkArcVertex},
            {k.b.x(), k.b.y(), 10, gkArcVertex}, {x0, y0, 10, gkClosedEnd},
        };
        const ObjectMeasure measure = measureObject(area, true);
        EXPECT_NEAR(measure.area, 10 * chord + k.segment(), 1e-6 * (1 + k.segment()));
        EXPECT_NEAR(measure.length, chord + 20 + k.length(), 1e-6);

        const auto addArea = [&area] {
            punkttype *first = nullptr;
            for (std::size_t i = 0; i < area.size(); ++i) {
                punkttype *p = polyAdd(QByteArray::number(int(i) + 1), "A." + QByteArray::number(area[i].gkod),
                                       area[i].x, area[i].y);
                first = first ? first : p;
            }
            return first;
        };
        const auto points = [](const PlaneRing &ring) {
            std::vector<QPointF> out;
            for (const PlanePoint &p : ring)
                out.emplace_back(p.x, p.y);
            return out;
        };

        clearPktList();
        punkttype *first = addArea();
        punkttype *square = polySquare("B", 10, x0 - 5, y0 - 15, 10);
        const punkttype *last = pktLast;
        EXPECT_GT(poly_opr_clipper(first, square, QStringLiteral("NY"), PolygonOperation::Samlet), 0);
        const PolyOpsMade united = polyMadeAfter(last);
        ASSERT_EQ(united.rings.size(), 1u);
        const FlatArcFit u = flatArcFit(points(united.rings.front()), true, k, -1e-9);
        // The figures, in the XML report (--gtest_output=xml:<file>).
        const std::string figure = "arc" + std::to_string(&arc - flatArcs) + "_";
        RecordProperty(figure + "union_chord_mm", std::to_string(u.chordInside * 1000));
        RecordProperty(figure + "union_area", std::to_string(u.area - 75));
        RecordProperty(figure + "measure_area", std::to_string(measure.area));
        EXPECT_LE(u.area, measure.area + 75 + 1e-6);
        EXPECT_GE(u.area, measure.area + 75 - polygonArcTolerance * k.length());
        EXPECT_LE(u.vertexOff, 1e-6);
        EXPECT_LE(u.chordInside, polygonArcTolerance + 1e-9);

        clearPktList();
        addArea();
        last = pktLast;
        EXPECT_GT(buffer_polygons(QStringLiteral("A"), QStringLiteral("BUF"), BufferEnds::Rund, d, false), 0);
        const PolyOpsMade buffered = polyMadeAfter(last);
        ASSERT_EQ(buffered.rings.size(), 1u);
        const FlatArcFit b = flatArcFit(points(buffered.rings.front()), true, k, d / 2, d);
        const double exactBuffer = measure.area + measure.length * d + pi * d * d;
        EXPECT_LE(b.area, exactBuffer + 1e-6 * (1 + exactBuffer));
        EXPECT_GE(b.area, exactBuffer - bufferArcTolerance * (k.length() + 2 * pi * d));
        EXPECT_LE(b.vertexOff, bufferArcTolerance);
        EXPECT_LE(b.chordInside, bufferArcTolerance + 1e-9);
    }
}

TEST_F(PolygonOpsList, ABufferOfACircleIsTheCircleWidened)
{
    // A round buffer of d around a circle of r is the circle of r + d (a
    // negative d: r - d); the circle and the round joins are each stroked to
    // the buffer's tolerance, so the area may fall short by that much along
    // both.
    const double r = 10, pi = std::numbers::pi;
    for (const double d : {1.0, 3.0, -2.0}) {
        SCOPED_TRACE(d);
        clearPktList();
        polyCircle("C", 1, 500, 300, r);
        const punkttype *last = pktLast;
        EXPECT_GT(buffer_polygons(QStringLiteral("C"), QStringLiteral("BUF"), BufferEnds::Rund, d, false), 0);
        const PolyOpsMade result = polyMadeAfter(last);
        ASSERT_EQ(result.rings.size(), 1u);
        const double exact = pi * (r + d) * (r + d);
        const double area = std::fabs(polyOpsArea(result.rings));
        EXPECT_LE(area, exact + 1e-6);
        EXPECT_GE(area, exact - 2 * bufferArcTolerance * 2 * pi * (r + std::fabs(d)));
        for (const PlanePoint &p : result.rings.front())
            EXPECT_NEAR(std::hypot(p.x - 500, p.y - 300), r + d, 2 * bufferArcTolerance);
    }

    // The line of an open arc (codes 3, 3, 9) through (0,0), (50,20),
    // (100,0) buffered by 1 with round ends: the band along the arc (its
    // length by 2) and the two half discs at its ends. Chord 100, rise 20:
    // r = (100²/4 + 20²) / 40, the angle 2 asin(50 / r).
    clearPktList();
    polyAdd("1", "L.3", 0, 0);
    polyAdd("2", "L.3", 50, 20);
    polyAdd("3", "L.9", 100, 0);
    const punkttype *last = pktLast;
    EXPECT_GT(buffer_polygons(QStringLiteral("L"), QStringLiteral("BUF"), BufferEnds::Rund, 1, true), 0);
    const PolyOpsMade result = polyMadeAfter(last);
    ASSERT_EQ(result.rings.size(), 1u);
    const double arcR = (100.0 * 100.0 / 4 + 20.0 * 20.0) / 40.0;
    const double arcLength = arcR * 2 * std::asin(50 / arcR);
    const double exact = 2 * arcLength + pi;
    const double area = std::fabs(polyOpsArea(result.rings));
    EXPECT_NEAR(area, exact, 2 * bufferArcTolerance * (2 * arcLength + 2 * pi));
}

}  // namespace
}  // namespace qeltest
