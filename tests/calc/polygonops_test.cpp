// The polygon operations and buffers: Clipper itself on two squares (the
// four operations' areas exact, also at UTM magnitudes down to the
// millimetre), a round-ended buffer against its true area, and the list
// routines that read objects and codes and append the results as new
// objects, with their refusals.

#include "calc/bufferpolygons.h"
#include "calc/polygonops.h"
#include "calc/polygonopsclipper.h"

#include "core/errorwindow.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <QStringList>

#include <cmath>
#include <numbers>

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

// The area Clipper's rings cover: outer rings count positive, holes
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

TEST(PolygonOpsClipper, TwoSquaresGiveTheExactAreaOfEachOperation)
{
    const std::vector<PlaneRing> a{polyOpsSquare(0, 0, 10)}, b{polyOpsSquare(5, 5, 10)};
    for (const PolyOpsAreaCase &c : polyOpsSquareCases) {
        const ClipperResult result = clipRings(a, true, b, c.operation, ringsCentre(a));
        EXPECT_FALSE(result.outOfRange);
        EXPECT_EQ(result.paths.size(), c.rings) << int(c.operation);
        EXPECT_NEAR(polyOpsArea(result.paths), c.area, 1e-9) << int(c.operation);
    }
}

TEST(PolygonOpsClipper, UtmMagnitudesKeepTheMillimetre)
{
    // The same squares at x ~ 6e6, y ~ 7e5, on millimetre positions.
    const double x0 = 6123456.789, y0 = 712345.678;
    const std::vector<PlaneRing> a{polyOpsSquare(x0, y0, 10)}, b{polyOpsSquare(x0 + 5, y0 + 5, 10)};
    for (const PolyOpsAreaCase &c : polyOpsSquareCases) {
        const ClipperResult result = clipRings(a, true, b, c.operation, ringsCentre(a));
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
    const ClipperResult strip = clipRings(a, true, overlapping, PolygonOperation::Faelles, ringsCentre(a));
    ASSERT_EQ(strip.paths.size(), 1u);
    EXPECT_NEAR(polyOpsArea(strip.paths), 0.001 * 10, 1e-8);
    const std::vector<PlaneRing> apart{polyOpsSquare(x0 + 10.001, y0, 10)};
    const ClipperResult two = clipRings(a, true, apart, PolygonOperation::Samlet, ringsCentre(a));
    EXPECT_EQ(two.paths.size(), 2u);
    EXPECT_NEAR(polyOpsArea(two.paths), 200.0, 1e-6);
}

TEST(PolygonOpsClipper, ARoundEndedBufferOfASegmentHasTheAreaOfAStadium)
{
    // r = 2 around a segment of L = 10: pi r^2 + 2 r L, less at most the
    // arc tolerance along the arcs (the buffer's vertices lie on the arc).
    const double r = 2, length = 10;
    for (const PlanePoint origin : {PlanePoint{0, 0}, PlanePoint{6123456.789, 712345.678}}) {
        const std::vector<PlaneRing> segment{{origin, {origin.x + length * 0.6, origin.y + length * 0.8}}};
        const ClipperResult buffer = bufferRings(segment, r, BufferEnds::Rund, true, ringsCentre(segment));
        ASSERT_EQ(buffer.paths.size(), 1u);
        const double exact = std::numbers::pi * r * r + 2 * r * length;
        const double area = polyOpsArea(buffer.paths);
        EXPECT_LE(area, exact + 1e-6);
        EXPECT_GE(area, exact - 2 * std::numbers::pi * r * bufferArcTolerance);
        EXPECT_GT(buffer.paths.front().size(), 25u);  // round, not a few facets
    }
}

TEST(PolygonOpsClipper, SquareEndsAndAShrinkingBuffer)
{
    const std::vector<PlaneRing> segment{{{0, 0}, {10, 0}}};
    const ClipperResult square = bufferRings(segment, 1, BufferEnds::Kantet, true, ringsCentre(segment));
    EXPECT_NEAR(polyOpsArea(square.paths), 12.0 * 2.0, 1e-6);

    const std::vector<PlaneRing> area{polyOpsSquare(0, 0, 10)};
    const ClipperResult shrunk = bufferRings(area, -1, BufferEnds::Miter, false, ringsCentre(area));
    EXPECT_NEAR(polyOpsArea(shrunk.paths), 64.0, 1e-6);
    const ClipperResult grown = bufferRings(area, 1, BufferEnds::Miter, false, ringsCentre(area));
    EXPECT_NEAR(polyOpsArea(grown.paths), 144.0, 1e-6);
}

TEST(PolygonOpsClipper, PositionsBeyondClippersIntegersAreRefused)
{
    const std::vector<PlaneRing> far{{{0, 0}, {1e15, 0}, {1e15, 1e15}}};
    EXPECT_TRUE(clipRings(far, true, far, PolygonOperation::Samlet, {0, 0}).outOfRange);
    const std::vector<PlaneRing> nan{{{0, 0}, {std::nan(""), 0}, {1, 1}}};
    EXPECT_TRUE(bufferRings(nan, 1, BufferEnds::Rund, false, {0, 0}).outOfRange);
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

}  // namespace
}  // namespace qeltest
