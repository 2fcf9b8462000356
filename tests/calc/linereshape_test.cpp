// The line and area routines of "V&algte" > "&Diverse" on small point lists:
// closing and opening objects, splitting, ring orientation, turn and pitch,
// thinning (a very long line included), the fill grid, hatch lines and the
// line fit.

#include "calc/areasfromnetwork.h"
#include "calc/hatching.h"
#include "calc/linefit.h"
#include "calc/linereshape.h"

#include "calc/selection.h"
#include "core/pointvalues.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace qeltest {
namespace {

class LineReshape : public GuiLayerTest {
protected:
    void SetUp() override
    {
        GuiLayerTest::SetUp();
        aktKode = QStringLiteral("NY");
    }

    struct ReshapeVertex {
        double x, y;
    };
    // An object of code K1 through the corners, the last with the digit;
    // every vertex selected.
    static void reshapeObject(const char *firstNr, std::initializer_list<ReshapeVertex> corners, const char *lastDigit,
                              bool select = true)
    {
        int nr = QString::fromLatin1(firstNr).toInt();
        std::size_t i = 0;
        for (const ReshapeVertex &c : corners) {
            const bool last = ++i == corners.size();
            punkttype *p = appendPoint(QString::number(nr++), last ? QStringLiteral("K1.") + QLatin1String(lastDigit)
                                                                   : QStringLiteral("K1.1"),
                                       c.x, c.y, 5.0);
            if (select)
                setSelected(*p, true);
        }
    }

    struct SeenVertex {
        QString nr, kode;
        double x, y;
    };
    static std::vector<SeenVertex> reshapeList()
    {
        std::vector<SeenVertex> seen;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->slettet == 0)
                seen.push_back({trimBlanks(p->pktnr), p->pkode, p->xp, p->yp});
        return seen;
    }
    static void expectReshapeList(const std::vector<SeenVertex> &expected, const char *what)
    {
        const std::vector<SeenVertex> seen = reshapeList();
        ASSERT_EQ(seen.size(), expected.size()) << what;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].nr, expected[i].nr) << what << " " << i;
            EXPECT_EQ(seen[i].kode, expected[i].kode) << what << " " << i;
            EXPECT_NEAR(seen[i].x, expected[i].x, 1e-9) << what << " " << i;
            EXPECT_NEAR(seen[i].y, expected[i].y, 1e-9) << what << " " << i;
        }
    }
};

TEST_F(LineReshape, LinesBecomeAreasWithinTheTolerance)
{
    struct Case {
        const char *what;
        double gap, tolerance;
        std::vector<SeenVertex> expected;
    } cases[] = {
        {"0.005 apart: the end becomes the area end",
         0.005,
         0.01,
         {{"1", "K1.1", 0, 0}, {"2", "K1.1", 10, 0}, {"3", "K1.1", 10, 10}, {"4", "K1.8", 0.005, 0}}},
        {"0.05 apart with 0.01: stays a line",
         0.05,
         0.01,
         {{"1", "K1.1", 0, 0}, {"2", "K1.1", 10, 0}, {"3", "K1.1", 10, 10}, {"4", "K1.9", 0.05, 0}}},
        {"0.05 apart with 0.1: a closing vertex of the active code",
         0.05,
         0.1,
         {{"1", "K1.1", 0, 0},
          {"2", "K1.1", 10, 0},
          {"3", "K1.1", 10, 10},
          {"4", "K1.1", 0.05, 0},
          {"5", "NY.8", 0, 0}}},
    };
    for (const Case &c : cases) {
        clearPktList();
        reshapeObject("1", {{0, 0}, {10, 0}, {10, 10}, {c.gap, 0}}, "9");
        lines_to_areas(c.tolerance);
        expectReshapeList(c.expected, c.what);
    }
    // A lone point and an area stay as they are; the second line is found
    // after a line that got a closing vertex.
    clearPktList();
    setSelected(*appendPoint("20", "P.0", 50, 50), true);
    reshapeObject("1", {{0, 0}, {10, 0}, {10, 10}, {0, 0.05}}, "9");
    reshapeObject("30", {{0, 0}, {10, 0}, {10, 10}}, "8");
    reshapeObject("40", {{20, 0}, {30, 0}, {20, 0.05}}, "9");
    EXPECT_EQ(lines_to_areas(0.1), 2);
    expectReshapeList({{"20", "P.0", 50, 50},
                       {"1", "K1.1", 0, 0},
                       {"2", "K1.1", 10, 0},
                       {"3", "K1.1", 10, 10},
                       {"4", "K1.1", 0, 0.05},
                       {"5", "NY.8", 0, 0},
                       {"30", "K1.1", 0, 0},
                       {"31", "K1.1", 10, 0},
                       {"32", "K1.8", 10, 10},
                       {"40", "K1.1", 20, 0},
                       {"41", "K1.1", 30, 0},
                       {"42", "K1.1", 20, 0.05},
                       {"43", "NY.8", 20, 0}},
                      "mixed");
}

TEST_F(LineReshape, AreasBecomeLinesThatCloseTheRing)
{
    reshapeObject("1", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "8");
    reshapeObject("5", {{20, 0}, {30, 0}, {20, 0.001}}, "8");
    EXPECT_EQ(areas_to_lines(), 2);
    expectReshapeList({{"1", "K1.1", 0, 0},
                       {"2", "K1.1", 10, 0},
                       {"3", "K1.1", 10, 10},
                       {"4", "K1.1", 0, 10},
                       {"5", "NY.9", 0, 0},
                       {"5", "K1.1", 20, 0},
                       {"6", "K1.1", 30, 0},
                       {"7", "K1.9", 20, 0.001}},
                      "areas to lines");
}

TEST_F(LineReshape, SplitMakesTwoPointLines)
{
    reshapeObject("1", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, "9");
    reshapeObject("5", {{0, 10}, {10, 10}, {5, 20}}, "8");
    split_selected();
    expectReshapeList({{"1", "K1.1", 0, 0},
                       {"2", "K1.9", 10, 0},
                       {"2", "K1.1", 10, 0},
                       {"3", "K1.9", 20, 0},
                       {"3", "K1.1", 20, 0},
                       {"4", "K1.9", 30, 0},
                       {"5", "K1.1", 0, 10},
                       {"6", "K1.9", 10, 10},
                       {"6", "K1.1", 10, 10},
                       {"7", "K1.9", 5, 20},
                       {"7", "K1.1", 5, 20},
                       {"5", "K1.9", 0, 10}},
                      "split");
    for (const punkttype *p = pktFirst; p; p = p->next)
        EXPECT_TRUE(p->selected);
}

TEST_F(LineReshape, RingsAreOrientedOuterPositiveInnerNegative)
{
    // A counter-clockwise outer ring (positive), a clockwise outer ring
    // (negative, reversed), a clockwise inner ring (negative) and a
    // counter-clockwise outer ring after it.
    reshapeObject("1", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "8");
    reshapeObject("5", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, "8");
    reshapeObject("10", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, "6");
    reshapeObject("20", {{2, 2}, {4, 2}, {4, 4}}, "8");
    EXPECT_EQ(orient_areas(), 1);
    const std::vector<SeenVertex> seen = reshapeList();
    const QPointF expected[] = {{0, 0},  {10, 0}, {10, 10}, {0, 10}, {10, 0}, {10, 10},
                                {0, 10}, {0, 0},  {0, 0},   {0, 10}, {10, 10}, {10, 0}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(seen[i].x, expected[i].x()) << i;
        EXPECT_EQ(seen[i].y, expected[i].y()) << i;
    }
    EXPECT_EQ(seen[4].nr, "5");  // records and numbers stay in place
    // The inner ring (10..13, "6") ran clockwise already: unchanged; the
    // last area (20..22) is counter-clockwise: unchanged.
    EXPECT_EQ(seen[12].x, 2.0);
    EXPECT_EQ(seen[14].x, 4.0);
    EXPECT_EQ(seen[14].y, 4.0);
}

TEST_F(LineReshape, InnerRingRunningCounterClockwiseIsReversed)
{
    reshapeObject("1", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "6");
    reshapeObject("10", {{2, 2}, {4, 2}, {4, 4}}, "8");
    // The first run ends in "6" after a start: an inner ring of positive area.
    EXPECT_EQ(orient_areas(), 1);
    const std::vector<SeenVertex> seen = reshapeList();
    const QPointF reversed[] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}, {2, 2}, {4, 2}, {4, 4}};
    for (std::size_t i = 0; i < std::size(reversed); ++i) {
        EXPECT_EQ(seen[i].x, reversed[i].x()) << i;
        EXPECT_EQ(seen[i].y, reversed[i].y()) << i;
    }
}

TEST_F(LineReshape, TurnAndPitchNeverStoreNaN)
{
    struct Case {
        const char *what;
        double dx, dy, z1, z2;
        double pitch, turn, distance;
    } cases[] = {
        {"10 along, 10 up", 10, 0, 0, 10, 45, -90, std::sqrt(200.0)},
        {"the quadrant above 360", -1, 1, 0, 0, 0, 405, std::sqrt(2.0)},
        {"straight up", 0, 0, 0, 5, 90, -90, 5},
        {"straight down", 0, 0, 5, 0, -90, -90, 5},
        {"the same place", 0, 0, 5, 5, undefReal, -90, 0},
        {"an undefined height", 3, 4, undefReal, 5, undefReal, std::atan2(4.0, 3.0) * 180 / M_PI - 90, 5},
    };
    for (const Case &c : cases) {
        clearPktList();
        punkttype *p = appendPoint("1", "P.0", 100, 100, c.z1);
        appendPoint("2", "P.0", 100 + c.dx, 100 + c.dy, c.z2);
        setSelected(*p, true);
        EXPECT_EQ(add_turn_pitch(), 1) << c.what;
        const PointValues v = valuesOf(*p);
        EXPECT_FALSE(std::isnan(v.rval1) || std::isnan(v.rval2) || std::isnan(v.rval3)) << c.what;
        EXPECT_TRUE(isUndef(c.pitch) ? isUndef(v.rval1) : std::abs(v.rval1 - c.pitch) < 1e-4) << c.what << " " << v.rval1;
        EXPECT_NEAR(v.rval2, c.turn, 1e-4) << c.what;
        EXPECT_NEAR(v.rval3, c.distance, 1e-4) << c.what;
        EXPECT_TRUE(isUndef(valuesOf(*pktLast).rval1)) << c.what << ": the last point keeps its values";
    }
}

TEST_F(LineReshape, ThinningSelectsTheRemovableVertices)
{
    auto selectedNumbers = [] {
        QStringList nrs;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->selected)
                nrs << trimBlanks(p->pktnr);
        return nrs;
    };
    // A straight line of ten vertices: the eight inner ones, any tolerance.
    for (double tolerance : {0.0, 0.5, -1.0}) {
        clearPktList();
        std::initializer_list<ReshapeVertex> straight = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                                                         {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}};
        reshapeObject("1", straight, "9", false);
        EXPECT_EQ(thin_lines(tolerance), 8) << tolerance;
        EXPECT_EQ(selectedNumbers(), QStringList({"2", "3", "4", "5", "6", "7", "8", "9"})) << tolerance;
    }
    // A bump of 1: kept above the tolerance, removable at exactly it.
    struct Case {
        double tolerance;
        QStringList selected;
    } cases[] = {{0.5, {"2", "4"}}, {1.0, {"2", "3", "4"}}, {0.0, {}}};
    for (const Case &c : cases) {
        clearPktList();
        reshapeObject("1", {{0, 0}, {5, 0}, {10, 1}, {15, 0}, {20, 0}}, "9", false);
        setSelected(*appendPoint("9", "P.0", 3, 3), true);  // a lone point ends unselected
        thin_lines(c.tolerance);
        EXPECT_EQ(selectedNumbers(), c.selected) << c.tolerance;
    }
}

TEST_F(LineReshape, ALineOfTwoHundredThousandVerticesIsThinned)
{
    // A zigzag, so that every vertex is kept: the deepest split sequence a
    // recursive thinning would follow.
    const int n = 200000;
    for (int i = 0; i < n; ++i)
        appendPoint(QString::number(i + 1), i + 1 == n ? QStringLiteral("K1.9") : QStringLiteral("K1.1"), i,
                    double(i) * double(i) * 1e-6);
    EXPECT_EQ(thin_lines(0.0), 0);
    clearPktList();
    for (int i = 0; i < n; ++i)
        appendPoint(QString::number(i + 1), i + 1 == n ? QStringLiteral("K1.9") : QStringLiteral("K1.1"), i, 0);
    EXPECT_EQ(thin_lines(0.1), n - 2);
}

TEST_F(LineReshape, FillPutsAGridStrictlyInsideTheAreas)
{
    defaultZ = 7;
    // An open line before the square must not join its boundary.
    reshapeObject("1", {{-100, -100}, {-100, 100}}, "9");
    reshapeObject("10", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, "8");
    EXPECT_EQ(fill_selected_areas(10, 10), 1);
    ASSERT_EQ(pktLast->xp, 10.0);
    EXPECT_EQ(pktLast->yp, 10.0);
    EXPECT_EQ(pktLast->zp, 7.0);
    EXPECT_EQ(pktLast->pkode, "NY.0");
    // A square of 40 with a hole of 10 in its middle: the ring inside is
    // left free.
    clearPktList();
    reshapeObject("1", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, "6");
    reshapeObject("10", {{15, 15}, {25, 15}, {25, 25}, {15, 25}}, "8");
    EXPECT_EQ(fill_selected_areas(5, 10), 8);  // 3 by 3 inside, minus the middle
    for (const punkttype *p = pktFirst; p; p = p->next)
        EXPECT_FALSE(p->xp == 20 && p->yp == 20);
    // Nothing but lines selected; a spacing of 0.
    clearPktList();
    reshapeObject("1", {{0, 0}, {20, 0}, {20, 20}}, "9");
    EXPECT_EQ(fill_selected_areas(10, 10), 0);
    reshapeObject("10", {{0, 0}, {20, 0}, {20, 20}, {0, 20}}, "8");
    EXPECT_EQ(fill_selected_areas(10, 0), 0);
    // A spacing far too small for the area is refused, not run for ever.
    int tooDense = 0;
    EXPECT_EQ(fill_selected_areas(10, 1e-6, &tooDense), 0);
    EXPECT_EQ(tooDense, 1);
}

TEST_F(LineReshape, HatchLinesLieSpacingApartAcrossTheArea)
{
    const std::vector<std::vector<QPointF>> rectangle = {{{0, 0}, {20, 0}, {20, 10}, {0, 10}}};
    // At right angles: lines across the short way, 2 apart, each from one
    // long side to the other.
    std::vector<QLineF> lines = hatchLinesOfArea(rectangle, 2, 100, 0.5);
    ASSERT_EQ(lines.size(), 10u);
    std::sort(lines.begin(), lines.end(), [](const QLineF &a, const QLineF &b) { return a.x1() < b.x1(); });
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].x1(), lines[i].x2(), 1e-9);
        EXPECT_NEAR(std::abs(lines[i].y1() - lines[i].y2()), 10, 1e-9);
        EXPECT_NEAR(std::min(lines[i].y1(), lines[i].y2()), 0, 1e-9);
        EXPECT_NEAR(lines[i].x1(), 1 + 2.0 * double(i), 1e-9);
    }
    // At 50 gon: the lines at 45 degrees to the long side, 2 apart measured
    // across them.
    lines = hatchLinesOfArea(rectangle, 2, 50, 0.5);
    ASSERT_GE(lines.size(), 2u);
    for (const QLineF &line : lines)
        EXPECT_NEAR(std::abs(line.dx()), std::abs(line.dy()), 1e-9);
    const QLineF &a = lines[0], &b = lines[1];
    const double across = std::abs((b.x1() - a.x1()) * a.dy() - (b.y1() - a.y1()) * a.dx()) / a.length();
    EXPECT_NEAR(across, 2, 1e-9);
    // The "O": a rectangle with a hole; no line crosses the hole.
    const std::vector<std::vector<QPointF>> ring = {{{0, 0}, {20, 0}, {20, 10}, {0, 10}},
                                                    {{4, 3}, {4, 7}, {14, 7}, {14, 3}}};
    lines = hatchLinesOfArea(ring, 2, 100, 0.5);
    int split = 0;
    for (const QLineF &line : lines) {
        const double y1 = std::min(line.y1(), line.y2()), y2 = std::max(line.y1(), line.y2());
        EXPECT_FALSE(line.x1() > 4 && line.x1() < 14 && y1 < 5 && y2 > 5) << line.x1();
        split += line.x1() > 4 && line.x1() < 14 ? 1 : 0;
    }
    EXPECT_EQ(split, 10);  // five columns over the hole, each in two pieces
    EXPECT_EQ(lines.size(), 15u);
    // A short minimum drops the pieces of a corner only touched.
    EXPECT_TRUE(hatchLinesOfArea(rectangle, 2, 100, 11).empty());
    // No spacing, no angle of 50 or 100, no length: no lines.
    EXPECT_TRUE(hatchLinesOfArea(rectangle, 0, 100, 0.5).empty());
    EXPECT_TRUE(hatchLinesOfArea(rectangle, -1, 100, 0.5).empty());
    EXPECT_TRUE(hatchLinesOfArea(rectangle, 2, 70, 0.5).empty());
    EXPECT_TRUE(hatchLinesOfArea({{{1, 1}, {1, 1}}}, 2, 100, 0.5).empty());
    bool tooDense = false;
    EXPECT_TRUE(hatchLinesOfArea(rectangle, 1e-9, 100, 0.5, &tooDense).empty());
    EXPECT_TRUE(tooDense);
}

TEST_F(LineReshape, HatchAreasMakesTwoPointLinesOfTheActiveCode)
{
    reshapeObject("1", {{0, 0}, {20, 0}, {20, 10}, {0, 10}}, "8");
    reshapeObject("10", {{50, 0}, {70, 0}, {70, 10}}, "9");  // a line: not hatched
    EXPECT_EQ(hatch_areas(2, 100, 0.5), 10);
    const std::vector<SeenVertex> seen = reshapeList();
    ASSERT_EQ(seen.size(), 7u + 20u);
    EXPECT_EQ(seen[7].nr, "13");
    EXPECT_EQ(seen[7].kode, "NY.1");
    EXPECT_EQ(seen[8].nr, "14");
    EXPECT_EQ(seen[8].kode, "NY.9");
    EXPECT_EQ(pktLast->zp, 0.0);
}

TEST_F(LineReshape, LineFitHasNoSingularCase)
{
    struct Case {
        const char *what;
        std::vector<QPointF> points, feet;
    } cases[] = {
        {"on one slanted line", {{0, 0}, {1, 2}, {3, 6}}, {{0, 0}, {1, 2}, {3, 6}}},
        {"all with the same y", {{0, 5}, {3, 5}, {10, 5}}, {{0, 5}, {3, 5}, {10, 5}}},
        {"first and last with the same y", {{0, 0}, {5, 2}, {10, 0}}, {{0, 2.0 / 3}, {5, 2.0 / 3}, {10, 2.0 / 3}}},
        {"parallel to the second axis", {{4, 0}, {6, 5}, {4, 10}}, {{14.0 / 3, 0}, {14.0 / 3, 5}, {14.0 / 3, 10}}},
    };
    // Near the origin and at a survey's eastings and northings.
    for (const QPointF o : {QPointF(0, 0), QPointF(612345.37, 6154321.61)}) {
        for (const Case &c : cases) {
            std::vector<QPointF> points;
            for (const QPointF &p : c.points)
                points.push_back(p + o);
            const auto feet = fitLineFeet(points);
            ASSERT_TRUE(feet.has_value()) << c.what;
            ASSERT_EQ(feet->size(), c.feet.size()) << c.what;
            for (std::size_t i = 0; i < c.feet.size(); ++i) {
                EXPECT_NEAR((*feet)[i].x() - o.x(), c.feet[i].x(), 1e-8) << c.what << " " << i;
                EXPECT_NEAR((*feet)[i].y() - o.y(), c.feet[i].y(), 1e-8) << c.what << " " << i;
            }
        }
        EXPECT_FALSE(fitLineFeet({o + QPointF(1, 1)}).has_value());
        EXPECT_FALSE(fitLineFeet({o + QPointF(1, 1), o + QPointF(1, 1), o + QPointF(1, 1)}).has_value());
    }
    // Points on one spot have no direction, also where their mean is not
    // quite on them (five at E 900 000.13: the mean lies 1.2e-10 off).
    EXPECT_FALSE(fitLineFeet(std::vector<QPointF>(5, QPointF(900000.13, 6399999.87))).has_value());
    EXPECT_FALSE(fitLineFeet({}).has_value());
}

TEST_F(LineReshape, AreasAreTracedInTheLineNetwork)
{
    // Two squares sharing an edge, drawn as three lines: the outline's
    // lower and upper halves and the shared edge.
    reshapeObject("1", {{0, 0}, {10, 0}, {20, 0}, {20, 10}}, "9");
    reshapeObject("10", {{20, 10}, {10, 10}, {0, 10}, {0, 0}}, "9");
    reshapeObject("20", {{10, 0}, {10, 10}}, "9");
    defaultZ = 3;
    const NetworkAreasResult made = areas_from_network(true, QStringLiteral("C"));
    EXPECT_EQ(made.areas, 2);
    EXPECT_FALSE(made.curves);
    // Each area: its corners of the active code ending "8", then its centroid.
    std::vector<QPointF> centres;
    int areaEnds = 0;
    for (const punkttype *p = pktFirst; p; p = p->next) {
        if (p->pkode == "C.0") {
            centres.emplace_back(p->xp, p->yp);
            EXPECT_EQ(p->zp, 3.0);
        }
        areaEnds += p->pkode == "NY.8" ? 1 : 0;
    }
    EXPECT_EQ(areaEnds, 2);
    ASSERT_EQ(centres.size(), 2u);
    std::sort(centres.begin(), centres.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    EXPECT_NEAR(centres[0].x(), 5, 1e-9);
    EXPECT_NEAR(centres[0].y(), 5, 1e-9);
    EXPECT_NEAR(centres[1].x(), 15, 1e-9);
    // One closed square without centroids: one area, no lone point.
    clearPktList();
    reshapeObject("1", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "9");
    const int before = numPkt;
    EXPECT_EQ(areas_from_network(false, QString()).areas, 1);
    EXPECT_EQ(numPkt - before, 4);
    // A dangling line alone gives nothing.
    clearPktList();
    reshapeObject("1", {{0, 0}, {10, 0}, {10, 10}}, "9");
    EXPECT_EQ(areas_from_network(false, QString()).areas, 0);
}

}  // namespace
}  // namespace qeltest
