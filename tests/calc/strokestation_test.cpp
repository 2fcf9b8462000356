// The stroke, centre-line, stationing and cross-profile routines on small
// point lists: stroked copies and their numbers, codes and group; the
// mutually nearest vertex pairs of a centre line; stations along lines,
// arcs and circles with intervals and offsets; crossings of a section.

#include "calc/centreline.h"
#include "calc/profiles.h"
#include "calc/stationing.h"
#include "calc/strokeobjects.h"

#include "calc/selection.h"
#include "core/pointcodes.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace qeltest {
namespace {

class StrokeStation : public GuiLayerTest {
protected:
    void SetUp() override
    {
        GuiLayerTest::SetUp();
        aktKode = QStringLiteral("NY");
    }

    struct StationVertex {
        double x, y, z;
        const char *digit;
    };
    // An object of code L through the vertices, each with its digit; its
    // first vertex given back. Selected when select.
    static punkttype *stationObject(std::initializer_list<StationVertex> vertices, bool select = false)
    {
        punkttype *first = nullptr;
        for (const StationVertex &v : vertices) {
            punkttype *p = appendPoint(QString::number(numPkt + 1), QStringLiteral("L.") + QLatin1String(v.digit), v.x,
                                       v.y, v.z);
            if (select)
                setSelected(*p, true);
            if (!first)
                first = p;
        }
        return first;
    }

    struct MadePoint {
        QString nr, digit;
        double x, y, z;
        int grp;
    };
    // The points after the first `skip` of the list.
    static std::vector<MadePoint> madeAfter(int skip)
    {
        std::vector<MadePoint> made;
        int i = 0;
        for (const punkttype *p = pktFirst; p; p = p->next) {
            if (i++ < skip)
                continue;
            QString digit, second;
            splitGkod(p->pkode, digit, second);
            made.push_back({p->pktnr, digit, p->xp, p->yp, p->zp, p->grp});
        }
        return made;
    }
};

// --- Stationing ---------------------------------------------------------------

TEST_F(StrokeStation, StationsAlongStraightLines)
{
    struct Case {
        const char *name;
        std::vector<double> xs;  // vertices on the x axis
        double interval, offset;
        std::vector<double> at;  // x of the points made
        QStringList numbers;
    } cases[] = {
        {"interval 10", {0, 25}, 10, 0, {0, 10, 20, 25}, {"0.000", "10.000", "20.000", "25.000"}},
        {"offset 5", {0, 25}, 10, 5, {5, 15, 25, 25}, {"0.000", "10.000", "20.000", "20.000"}},
        {"vertices only", {0, 10, 30}, 0, 0, {0, 10, 30}, {"0.000", "10.000", "30.000"}},
        {"vertices only, offset 5", {0, 10, 30}, 0, 5, {5, 10, 30}, {"0.000", "5.000", "25.000"}},
        // 0.1 + 0.1 + 0.1 is a little more than 0.3 in binary: still on
        // the line.
        {"steps not exact", {0, 0.3}, 0.1, 0, {0, 0.1, 0.2, 0.3, 0.3}, {"0.000", "0.100", "0.200", "0.300", "0.300"}},
        // The second segment is shorter than the carried distance: no
        // point on it, its end still made, the rest carried on.
        {"short segment", {0, 25, 28, 40}, 10, 0, {0, 10, 20, 25, 28, 30, 40, 40},
         {"0.000", "10.000", "20.000", "25.000", "28.000", "30.000", "40.000", "40.000"}},
    };
    for (const Case &c : cases) {
        clearPktList();
        std::vector<StationVertex> vertices;
        for (std::size_t i = 0; i < c.xs.size(); ++i)
            vertices.push_back({c.xs[i], 0, 1, i + 1 == c.xs.size() ? "9" : "1"});
        punkttype *first = nullptr;
        for (const StationVertex &v : vertices) {
            punkttype *p = stationObject({v});
            first = first ? first : p;
        }
        const int before = numPkt;
        EXPECT_EQ(station_points(first, c.interval, c.offset, false), int(c.at.size())) << c.name;
        const std::vector<MadePoint> made = madeAfter(before);
        ASSERT_EQ(made.size(), c.at.size()) << c.name;
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_NEAR(made[i].x, c.at[i], 1e-9) << c.name << " " << i;
            EXPECT_EQ(made[i].nr, c.numbers[int(i)]) << c.name << " " << i;
            EXPECT_EQ(made[i].digit, i + 1 == made.size() ? "9" : "1") << c.name << " " << i;
            EXPECT_TRUE(isUndef(made[i].z)) << c.name;  // the active height, none set
        }
        EXPECT_EQ(lastKonsNr, c.numbers.last()) << c.name;
    }
}

TEST_F(StrokeStation, StationsInSpaceTakeHeightsAlongTheLine)
{
    // 30 in the plane and 40 up: 50 long in space.
    punkttype *first = stationObject({{0, 0, 0, "1"}, {0, 30, 40, "9"}});
    EXPECT_EQ(station_points(first, 10, 0, true), 7);
    const std::vector<MadePoint> made = madeAfter(2);
    ASSERT_EQ(made.size(), 7u);
    EXPECT_NEAR(made[1].y, 6, 1e-9);
    EXPECT_NEAR(made[1].z, 8, 1e-9);
    EXPECT_EQ(made[5].nr, "50.000");
    EXPECT_NEAR(made[6].z, 40, 1e-9);
    // In the plane the same line has 30 and the active height.
    defaultZ = 2.5;
    EXPECT_EQ(station_points(first, 10, 0, false), 5);
    EXPECT_EQ(pktLast->pktnr, "30.000");
    EXPECT_EQ(pktLast->zp, 2.5);
}

TEST_F(StrokeStation, StationsAlongArcsAndCircles)
{
    using std::numbers::pi;
    // A half circle of radius 10 about the origin, turning left.
    punkttype *arc = stationObject({{10, 0, 0, "3"}, {0, 10, 0, "3"}, {-10, 0, 0, "9"}});
    EXPECT_EQ(station_points(arc, 10, 0, false), 5);
    std::vector<MadePoint> made = madeAfter(3);
    ASSERT_EQ(made.size(), 5u);
    EXPECT_NEAR(made[1].x, 10 * std::cos(1.0), 1e-9);
    EXPECT_NEAR(made[1].y, 10 * std::sin(1.0), 1e-9);
    EXPECT_NEAR(made[4].x, -10, 1e-9);
    EXPECT_EQ(made[4].nr, "31.416");
    EXPECT_EQ(made[4].digit, "9");

    // The same half circle turning right runs below the axis.
    clearPktList();
    arc = stationObject({{10, 0, 0, "3"}, {0, -10, 0, "3"}, {-10, 0, 0, "9"}});
    EXPECT_EQ(station_points(arc, 10, 0, false), 5);
    made = madeAfter(3);
    EXPECT_NEAR(made[1].y, -10 * std::sin(1.0), 1e-9);

    // A full circle: stations round the whole circle from 0.000, its end
    // (the start) not made again, the last point closing it.
    clearPktList();
    punkttype *circle = stationObject({{10, 0, 0, "3"}, {0, 10, 0, "3"}, {-10, 0, 0, "8"}});
    EXPECT_EQ(station_points(circle, 10, 0, false), 7);  // 0 to 60 of 62.83
    made = madeAfter(3);
    ASSERT_EQ(made.size(), 7u);
    EXPECT_EQ(made.front().nr, "0.000");
    EXPECT_EQ(made.back().nr, "60.000");
    EXPECT_EQ(made.back().digit, "8");
    for (const MadePoint &m : made)
        EXPECT_NEAR(std::hypot(m.x, m.y), 10, 1e-9);
    EXPECT_NEAR(2 * pi * 10 - 60, std::hypot(made.back().x - 10, made.back().y), 0.05);
    // Vertices only: the circle's start alone, as a lone point.
    EXPECT_EQ(station_points(circle, 0, 0, false), 1);
    EXPECT_EQ(pktLast->gkod, gkLonePoint);
}

TEST_F(StrokeStation, StationsFollowTheOutlineTheDrawingShows)
{
    using std::numbers::pi;
    // An area closed by "3,3,8": its east side is the half circle of r = 5
    // about (10, 5), so the stations run 10 + 10 straight and then 5π round
    // it, and no circle through the last three vertices.
    punkttype *area = stationObject({{0, 10, 0, "1"}, {0, 0, 0, "1"}, {10, 0, 0, "3"}, {15, 5, 0, "3"}, {10, 10, 0, "8"}});
    EXPECT_EQ(station_points(area, 0, 0, false), 4);
    std::vector<MadePoint> made = madeAfter(5);
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[2].nr, "20.000");
    EXPECT_NEAR(made[3].x, 10, 1e-9);
    EXPECT_NEAR(made[3].y, 10, 1e-9);
    EXPECT_EQ(made[3].nr, QString::number(20 + 5 * pi, 'f', 3));
    EXPECT_EQ(made[3].digit, "9");
    EXPECT_GT(station_points(area, 2, 0, false), 15);
    made = madeAfter(9);
    for (const MadePoint &m : made) {
        EXPECT_GE(m.x, -1e-9);
        if (m.x > 10 + 1e-9) {
            EXPECT_NEAR(std::hypot(m.x - 10, m.y - 5), 5, 1e-9);
        }
    }

    // A lone arc vertex is a corner: 0,0 to 40,30 to 80,0, two legs of 50.
    clearPktList();
    punkttype *line = stationObject({{0, 0, 0, "1"}, {40, 30, 0, "3"}, {80, 0, 0, "9"}});
    EXPECT_EQ(station_points(line, 0, 0, false), 3);
    made = madeAfter(3);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[1].nr, "50.000");
    EXPECT_EQ(made[2].nr, "100.000");
    EXPECT_NEAR(made[2].x, 80, 1e-9);
}

TEST_F(StrokeStation, StationingAndStrokingRefuseEndlessWork)
{
    // A lone point has no segment; an interval or a point distance too
    // fine for a long line (or a huge circle) makes nothing and says so.
    punkttype *lone = stationObject({{0, 0, 0, "0"}});
    EXPECT_EQ(station_points(lone, 10, 0, false), 0);
    punkttype *line = stationObject({{0, 0, 0, "1"}, {5000, 0, 0, "9"}}, true);
    bool tooMany = false;
    EXPECT_EQ(station_points(line, 0.001, 0, false, &tooMany), 0);
    EXPECT_TRUE(tooMany);
    StrokeSettings fine;
    fine.step = 0.001;
    int tooManyObjects = 0;
    EXPECT_EQ(StrokeSelected(fine, &tooManyObjects), 0);
    EXPECT_EQ(tooManyObjects, 1);
    // Three vertices close together on a circle of radius 1000.
    punkttype *circle = stationObject({{1000, 0, 0, "3"}, {999.9995, 1, 0, "3"}, {999.998, 2, 0, "8"}});
    curObjNr = 3;
    fine.step = 0.002;
    EXPECT_EQ(strokePickedObject(circle, fine, &tooManyObjects), 0);
    EXPECT_EQ(tooManyObjects, 1);
    EXPECT_EQ(numPkt, 6);
}

// --- Centre line --------------------------------------------------------------

TEST_F(StrokeStation, CentreLineOfMutuallyNearestVertices)
{
    struct Case {
        const char *name;
        std::vector<double> xs1, xs2;  // line 1 at y 0, line 2 at y 10
        std::vector<double> at;        // x of the midpoints
        QStringList digits;
    } cases[] = {
        {"opposite vertices", {0, 10, 20}, {0, 10, 20}, {0, 10, 20}, {"1", "1", "9"}},
        {"line 2 denser", {0, 10, 20}, {0, 5, 10, 15, 20}, {0, 10, 20}, {"1", "1", "9"}},
        {"one mutual pair", {0, 10, 20}, {0, 1, 2}, {0}, {"0"}},
    };
    for (const Case &c : cases) {
        clearPktList();
        auto line = [](const std::vector<double> &xs, double y, double z) {
            punkttype *first = nullptr;
            for (std::size_t i = 0; i < xs.size(); ++i) {
                punkttype *p = stationObject({{xs[i], y, z, i + 1 == xs.size() ? "9" : "1"}});
                first = first ? first : p;
            }
            return first;
        };
        punkttype *first1 = line(c.xs1, 0, 10);
        punkttype *first2 = line(c.xs2, 10, 14);
        const int before = numPkt;
        EXPECT_EQ(center_line(first1, first2, 3), int(c.at.size())) << c.name;
        const std::vector<MadePoint> made = madeAfter(before);
        ASSERT_EQ(made.size(), c.at.size()) << c.name;
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_NEAR(made[i].x, c.at[i], 1e-9) << c.name;
            EXPECT_NEAR(made[i].y, 5, 1e-9) << c.name;
            EXPECT_NEAR(made[i].z, 12, 1e-9) << c.name;  // "Middelkote"
            EXPECT_EQ(made[i].digit, c.digits[int(i)]) << c.name << " " << i;
            EXPECT_EQ(made[i].nr, QString::number(before + 1 + int(i))) << c.name;
        }
    }
}

// --- Cross profile ------------------------------------------------------------

TEST_F(StrokeStation, CrossProfileOfTheSelectedLines)
{
    // The section from (0, 0) at height 5 to (100, 0) at height 7, scale 2.
    struct Case {
        const char *name;
        std::vector<std::vector<StationVertex>> lines;  // all selected
        std::vector<double> xs, ys;                      // the profile points
    } cases[] = {
        {"one crossing",
         {{{50, -10, 10, "1"}, {50, 10, 20, "9"}}},
         {0, -50, -100},
         {10, 30, 14}},
        {"no crossing", {{{50, 5, 10, "1"}, {50, 10, 20, "9"}}}, {0, -100}, {10, 14}},
        // Through a vertex: the strict tests count no crossing.
        {"through a vertex", {{{50, 0, 10, "1"}, {50, 10, 20, "9"}}}, {0, -100}, {10, 14}},
        {"two lines at one point",
         {{{50, -10, 10, "1"}, {50, 10, 20, "9"}}, {{40, -10, 15, "1"}, {60, 10, 15, "9"}}},
         {0, -50, -100},
         {10, 30, 14}},
        // Taken in order of nearness from the start, not of the list.
        {"nearest first",
         {{{70, -10, 1, "1"}, {70, 10, 1, "9"}}, {{30, -10, 3, "1"}, {30, 10, 3, "9"}}},
         {0, -30, -70, -100},
         {10, 6, 2, 14}},
        // A crossing without a height gives no profile point.
        {"no height", {{{50, -10, undefReal, "1"}, {50, 10, 20, "9"}}}, {0, -100}, {10, 14}},
    };
    for (const Case &c : cases) {
        clearPktList();
        for (const auto &line : c.lines) {
            std::vector<StationVertex> v = line;
            for (const StationVertex &vertex : v)
                stationObject({vertex}, true);
        }
        const int before = numPkt;
        EXPECT_EQ(cross_profile(0, 0, 5, 100, 0, 7, 2, true), int(c.xs.size())) << c.name;
        const std::vector<MadePoint> made = madeAfter(before);
        ASSERT_EQ(made.size(), c.xs.size()) << c.name;
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_NEAR(made[i].x, c.xs[i], 1e-9) << c.name << " " << i;
            EXPECT_NEAR(made[i].y, c.ys[i], 1e-9) << c.name << " " << i;
            EXPECT_EQ(made[i].z, 0.0) << c.name;
            EXPECT_EQ(made[i].digit, i + 1 == made.size() ? "9" : "1") << c.name;
        }
        EXPECT_EQ(pktLast->oprind, "100.000") << c.name;
    }
}

TEST_F(StrokeStation, CrossingsWithoutAProfileLieWhereTheyAre)
{
    stationObject({{50, -10, 10, "1"}, {50, 10, 20, "9"}}, true);
    EXPECT_EQ(cross_profile(0, 0, 0, 100, 0, 0, 1, false), 1);
    EXPECT_NEAR(pktLast->xp, 50, 1e-9);
    EXPECT_NEAR(pktLast->yp, 0, 1e-9);
    EXPECT_NEAR(pktLast->zp, 15, 1e-9);
    EXPECT_EQ(pktLast->gkod, gkLonePoint);
    // A section without length does nothing.
    EXPECT_EQ(cross_profile(0, 0, 0, 0, 0, 0, 1, true), 0);
}

// --- Stroke -------------------------------------------------------------------

TEST_F(StrokeStation, StrokedCopiesOfTheSelection)
{
    struct Case {
        const char *name;
        std::vector<StationVertex> object;
        StrokeSettings settings;
        std::vector<double> xs, ys;
        QStringList digits;
        QString code;  // object code of the copy
    };
    auto settings = [](bool onlyCurves, bool keepCode, bool onlyNew, bool asPoints) {
        StrokeSettings s;
        s.step = 5;
        s.onlyCurves = onlyCurves;
        s.keepCode = keepCode;
        s.onlyNew = onlyNew;
        s.asPoints = asPoints;
        return s;
    };
    const std::vector<StationVertex> line = {{0, 0, 1, "1"}, {10, 0, 1, "9"}};
    const std::vector<StationVertex> square = {{0, 0, 1, "1"}, {10, 0, 1, "1"}, {10, 10, 1, "1"}, {0, 10, 1, "8"}};
    const Case cases[] = {
        {"line", line, settings(false, false, false, false), {0, 5, 10}, {0, 0, 0}, {"1", "1", "9"}, "NY"},
        {"only curves", line, settings(true, false, false, false), {}, {}, {}, "NY"},
        {"own code", line, settings(false, true, false, false), {0, 5, 10}, {0, 0, 0}, {"1", "1", "9"}, "L"},
        {"as points", line, settings(false, false, false, true), {0, 5, 10}, {0, 0, 0}, {"0", "0", "0"}, "NY"},
        // The closing edge is stroked too; the copy ends on the first
        // corner as an area.
        {"area",
         square,
         settings(false, false, true, false),
         {0, 5, 10, 10, 10, 5, 0, 0, 0},
         {0, 0, 0, 5, 10, 10, 10, 5, 0},
         {"1", "1", "1", "1", "1", "1", "1", "1", "8"},
         "NY"},
    };
    for (const Case &c : cases) {
        clearPktList();
        appendPoint(QStringLiteral("g"), QStringLiteral("P.0"), 50, 50)->grp = 4;
        for (const StationVertex &v : c.object)
            stationObject({v}, true);
        const int before = numPkt;
        EXPECT_EQ(StrokeSelected(c.settings), int(c.xs.size())) << c.name;
        const std::vector<MadePoint> made = madeAfter(before);
        ASSERT_EQ(made.size(), c.xs.size()) << c.name;
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_NEAR(made[i].x, c.xs[i], 1e-9) << c.name << " " << i;
            EXPECT_NEAR(made[i].y, c.ys[i], 1e-9) << c.name << " " << i;
            EXPECT_EQ(made[i].digit, c.digits[int(i)]) << c.name << " " << i;
            EXPECT_EQ(made[i].grp, 5) << c.name;
        }
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->grp == 5) {
                EXPECT_EQ(baseKode(p->pkode), c.code) << c.name;
            }
        EXPECT_EQ(aktGrp, 0) << c.name;
    }
}

TEST_F(StrokeStation, StrokeNumbersVerticesOnAndKeepsChainages)
{
    auto pkt3rd = [] { return madeAfter(3).at(2).nr; };
    lastKonsNr = QStringLiteral("7");
    stationObject({{0, 0, 1, "1"}, {10, 0, 1, "1"}, {20, 0, 1, "9"}}, true);
    StrokeSettings s;
    s.step = 5;
    EXPECT_EQ(StrokeSelected(s), 5);
    const std::vector<MadePoint> made = madeAfter(3);
    QStringList numbers;
    for (const MadePoint &m : made)
        numbers << m.nr;
    // The points between carry their chainage, the vertices the numbers
    // after the last constructed one, each vertex once.
    EXPECT_EQ(numbers, QStringList({"0.000", "5.000", "8", "15.000", "9"}));
    // "Gem kun nye punkter": the vertex between keeps only its chainage,
    // the end is kept.
    clearPktList();
    stationObject({{0, 0, 1, "1"}, {10, 0, 1, "1"}, {20, 0, 1, "9"}}, true);
    s.onlyNew = true;
    EXPECT_EQ(StrokeSelected(s), 5);
    EXPECT_EQ(pkt3rd(), "10.000");
    EXPECT_NEAR(pktLast->xp, 20, 1e-9);
    // A distance that is not above 0 strokes nothing.
    s.step = 0;
    EXPECT_EQ(StrokeSelected(s), 0);
}

TEST_F(StrokeStation, StrokedCopyOfAPickedCircle)
{
    punkttype *circle = stationObject({{10, 0, 0, "3"}, {0, 10, 0, "3"}, {-10, 0, 0, "8"}});
    curObjNr = 1;
    StrokeSettings s;
    s.step = 2 * std::numbers::pi * 10 / 8;  // eight pieces
    s.onlyCurves = true;
    EXPECT_EQ(strokePickedObject(circle, s), 8);
    const std::vector<MadePoint> made = madeAfter(3);
    for (const MadePoint &m : made)
        EXPECT_NEAR(std::hypot(m.x, m.y), 10, 1e-9);
    EXPECT_EQ(made.back().digit, "8");
    EXPECT_EQ(made.front().grp, 1);
    EXPECT_EQ(aktGrp, 0);
}

}  // namespace
}  // namespace qeltest
