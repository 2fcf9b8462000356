// The routines behind "S&nap", "&Vend linier", "Opløs flade-gruppe" and
// "Areal (auto)" on small point lists: which points snap and where to,
// which lines turn around (whole), rings of an area group that become
// areas, and the areas named by texts in a line network.

#include "calc/areagroups.h"
#include "calc/areasfromnetwork.h"
#include "calc/linesnap.h"

#include "calc/selection.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "engine/snapping.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <QStringList>

#include <functional>

namespace qeltest {
namespace {

// Builds small point and text lists in the program's global lists, runs one editing routine on
// them and compares what the lists then hold. The helpers append objects at the end of the list
// and read them back as strings in list order, so a wrong move, order, number or code shows up as
// a differing line. The routines take their input from globals: the selection marks, the snap
// settings and the active code. A test with several cases must therefore clear the lists and build
// its data again before each call.
class LineSnap : public GuiLayerTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the settings below hold whatever it leaves behind.
        GuiLayerTest::SetUp();
        aktKode = QStringLiteral("NY");
        // The cases are laid out around this reach: offsets of 0.04 or 0.05 are within it, one of
        // 0.2 is outside.
        snapDist = 0.1;
        snapPkts = true;
        snapLines = false;
    }

    struct SnapCorner {
        double x, y;
    };
    // An object of the code through the corners, numbered from firstNr, the
    // last vertex with the digit; every vertex selected unless told.
    static void snapObject(int firstNr, const char *code, std::initializer_list<SnapCorner> corners,
                           const char *lastDigit, bool select = true)
    {
        std::size_t i = 0;
        for (const SnapCorner &c : corners) {
            // i is raised before the comparison, so only the final corner gets lastDigit; with a
            // single corner that is the first one too.
            const bool last = ++i == corners.size();
            const QString kode = QLatin1String(code) + (last ? QStringLiteral(".") + QLatin1String(lastDigit)
                                                             : QStringLiteral(".1"));
            // Height 5.0 differs from the 7.5 given to target points, so a height taken over in a
            // snap can be told from the vertex's own.
            punkttype *p = appendPoint(QString::number(firstNr++), kode, c.x, c.y, 5.0);
            if (select)
                setSelected(*p, true);
        }
    }
    static punkttype *lonePoint(const char *nr, double x, double y, double z, bool select = false)
    {
        punkttype *p = appendPoint(QLatin1String(nr), QStringLiteral("P.0"), x, y, z);
        if (select)
            setSelected(*p, true);
        return p;
    }

    // "number code x y" of every live point in list order.
    static QStringList snapList()
    {
        // Two decimals are enough to show the offsets used here, but a shift below 0.005 can
        // vanish in the rounding; heights and selection are not part of the string.
        QStringList seen;
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->slettet == 0)
                seen << QStringLiteral("%1 %2 %3 %4")
                            .arg(trimBlanks(p->pktnr), p->pkode, QString::number(p->xp, 'f', 2),
                                 QString::number(p->yp, 'f', 2));
        return seen;
    }

    // The first live point with the number in list order, or nullptr. Numbers need not be unique:
    // a vertex inserted by a snap can share its neighbour's number. The callers use the result
    // unchecked, so they may ask only for numbers they have built.
    static const punkttype *numbered(const char *nr)
    {
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (trimBlanks(p->pktnr) == QLatin1String(nr) && p->slettet == 0)
                return p;
        return nullptr;
    }
};

TEST_F(LineSnap, LineEndsAndLonePointsSnapInnerVerticesAndAreaEndsStay)
{
    struct Case {
        const char *what;
        // A function rather than ready data, because the points go straight into the global list
        // and must be appended after the previous case is cleared.
        std::function<void()> data;
        bool points, lines;
        // The number of points expected to move; it also decides whether dataChanged must be set.
        int moved;
        QStringList after;
    };
    const Case cases[] = {
        {"a line's first vertex onto a point, taking its height",
         [] {
             // The first vertex lies sqrt(0.03² + 0.04²) = 0.05 from the point, within the reach
             // of 0.1.
             lonePoint("50", 0, 0, 7.5);
             snapObject(1, "L", {{0.03, 0.04}, {10, 0}, {10, 10}}, "9");
         },
         true, false, 1,
         {"50 P.0 0.00 0.00", "1 L.1 0.00 0.00", "2 L.1 10.00 0.00", "3 L.9 10.00 10.00"}},
        {"a line's last vertex onto a point; the inner vertex beside another stays",
         [] {
             // The inner vertex is 0.05 from point 51, just as near as the last vertex is to point
             // 50, so distance alone cannot explain why it stays.
             lonePoint("50", 20, 10, 7.5);
             lonePoint("51", 10.05, 0, 7.5);
             snapObject(1, "L", {{0, 0}, {10, 0}, {20.05, 10}}, "9");
         },
         true, false, 1,
         {"50 P.0 20.00 10.00", "51 P.0 10.05 0.00", "1 L.1 0.00 0.00", "2 L.1 10.00 0.00", "3 L.9 20.00 10.00"}},
        {"a selected lone point onto a point",
         [] {
             lonePoint("50", 5, 5, 1);
             lonePoint("60", 5.05, 5, 2, true);
         },
         true, false, 1, {"50 P.0 5.00 5.00", "60 P.0 5.00 5.00"}},
        {"a line's end onto another line, which gets a vertex there",
         [] {
             // The end is 0.04 short of the line at x = 25. The unselected line gains a vertex at
             // (25, 5), but the count stays 1, since only the snapped end counts as moved.
             snapObject(10, "M", {{25, 0}, {25, 10}}, "9", false);
             snapObject(1, "L", {{15, 5}, {24.96, 5}}, "9");
         },
         false, true, 1, {"10 M.1 25.00 0.00", "11 M.1 25.00 5.00", "11 M.9 25.00 10.00", "1 L.1 15.00 5.00",
                          "2 L.9 25.00 5.00"}},
        {"an area's last vertex stays",
         [] {
             lonePoint("50", 0, 0, 7.5);
             snapObject(1, "A", {{0, 0}, {10, 0}, {10, 10}, {0.05, 0}}, "8");
         },
         true, false, 0,
         {"50 P.0 0.00 0.00", "1 A.1 0.00 0.00", "2 A.1 10.00 0.00", "3 A.1 10.00 10.00", "4 A.8 0.05 0.00"}},
        {"an end already on a point, or farther than the snap distance, stays",
         [] {
             // The first vertex is at distance 0 and must not count as moved; the last is 0.2 from
             // point 51, twice the reach.
             lonePoint("50", 0, 0, 7.5);
             lonePoint("51", 10.2, 0, 7.5);
             snapObject(1, "L", {{0, 0}, {10, 0}}, "9");
         },
         true, false, 0, {"50 P.0 0.00 0.00", "51 P.0 10.20 0.00", "1 L.1 0.00 0.00", "2 L.9 10.00 0.00"}},
    };
    for (const Case &c : cases) {
        clearPktList();
        snapPkts = c.points;
        snapLines = c.lines;
        c.data();
        // Reset after the data is built, so that only the snap itself can account for the flag.
        dataChanged = false;
        EXPECT_EQ(snap_selected(), c.moved) << c.what;
        EXPECT_EQ(snapList(), c.after) << c.what;
        EXPECT_EQ(dataChanged, c.moved > 0) << c.what;
    }
    // The snapped first vertex took the point's height.
    clearPktList();
    // The switches of the last case still apply here: snapping to points, not to lines.
    lonePoint("50", 0, 0, 7.5);
    snapObject(1, "L", {{0.03, 0.04}, {10, 0}}, "9");
    snap_selected();
    EXPECT_EQ(numbered("1")->zp, 7.5);
    // snapDist2 holds the square of snapDist after a snap, 0.1 * 0.1 = 0.01; it is compared with a
    // margin because 0.1 has no exact binary form.
    EXPECT_NEAR(snapDist2, 0.01, 1e-12);
}

TEST_F(LineSnap, LinesWhoseEndTouchesAnotherObjectTurnAroundWhole)
{
    struct Case {
        const char *what;
        std::function<void()> data;
        // Counts whole lines, not vertices: the line of four gives 1.
        int reversed;
        QStringList after;
    };
    const Case cases[] = {
        {"a two-point line ending on a point",
         [] {
             // Numbers travel with their vertices while the end digit belongs to the place in the
             // list: vertex 2 comes first with ".1" and vertex 1 last with ".9".
             lonePoint("50", 10, 0, 1);
             snapObject(1, "L", {{0, 0}, {10, 0}}, "9");
         },
         1, {"50 P.0 10.00 0.00", "2 L.1 10.00 0.00", "1 L.9 0.00 0.00"}},
        {"a line of four vertices: every vertex, not only the last two",
         [] {
             snapObject(1, "L", {{0, 0}, {10, 0}, {10, 10}, {20, 10}}, "9");
             lonePoint("50", 20.05, 10, 1);
         },
         1,
         {"4 L.1 20.00 10.00", "3 L.1 10.00 10.00", "2 L.1 10.00 0.00", "1 L.9 0.00 0.00", "50 P.0 20.05 10.00"}},
        {"a line whose end touches nothing",
         [] {
             lonePoint("50", 30, 0, 1);
             snapObject(1, "L", {{0, 0}, {10, 0}, {10, 10}}, "9");
         },
         0, {"50 P.0 30.00 0.00", "1 L.1 0.00 0.00", "2 L.1 10.00 0.00", "3 L.9 10.00 10.00"}},
        {"a line whose end comes back to its own start",
         [] { snapObject(1, "L", {{0, 0}, {10, 0}, {10, 10}, {0, 0.05}}, "9"); },
         0, {"1 L.1 0.00 0.00", "2 L.1 10.00 0.00", "3 L.1 10.00 10.00", "4 L.9 0.00 0.05"}},
        {"a line not wholly selected",
         [] {
             // The end lies exactly on point 50, so the unselected middle vertex is the only thing
             // that keeps this line from turning.
             snapObject(1, "L", {{0, 0}, {10, 0}, {20, 0}}, "9");
             lonePoint("50", 20, 0, 1);
             setSelected(*const_cast<punkttype *>(numbered("2")), false);
         },
         0, {"1 L.1 0.00 0.00", "2 L.1 10.00 0.00", "3 L.9 20.00 0.00", "50 P.0 20.00 0.00"}},
    };
    for (const Case &c : cases) {
        clearPktList();
        c.data();
        EXPECT_EQ(reverse_selected_lines(), c.reversed) << c.what;
        EXPECT_EQ(snapList(), c.after) << c.what;
        // The list's links agree both ways.
        const punkttype *before = nullptr;
        // before trails p by one vertex and ends on the last one, which is what pktLast is then
        // compared with.
        for (const punkttype *p = pktFirst; p; before = p, p = p->next)
            EXPECT_EQ(p->prev, before) << c.what;
        EXPECT_EQ(pktLast, before) << c.what;
    }
    // A line ending on a line, with snapping to lines only.
    clearPktList();
    snapPkts = false;
    snapLines = true;
    snapObject(10, "M", {{25, 0}, {25, 10}}, "9", false);
    snapObject(1, "L", {{15, 5}, {24.95, 5}}, "9");
    EXPECT_EQ(reverse_selected_lines(), 1);
    // mid(2) skips the two vertices of the touched line. The turned vertex keeps x = 24.95:
    // touching decides the turn but moves nothing, and the other line gains no vertex.
    EXPECT_EQ(snapList().mid(2), (QStringList{"2 L.1 24.95 5.00", "1 L.9 15.00 5.00"}));
}

TEST_F(LineSnap, TheRingsOfAnAreaGroupBecomeAreasOfTheirOwn)
{
    // An area group of two rings, the first ending with digits "6" and "2",
    // then a line.
    appendPoint("1", "G.1", 0, 0);
    appendPoint("2", "G.1", 10, 0);
    // The "6" closes the first ring inside the group; the "8" on vertex 6 closes the last.
    appendPoint("3", "G.62", 10, 10);
    appendPoint("4", "G.1", 20, 0);
    appendPoint("5", "G.1", 30, 0);
    appendPoint("6", "G.8", 30, 10);
    appendPoint("7", "L.1", 40, 0);
    appendPoint("8", "L.6", 50, 0);
    appendPoint("9", "L.9", 50, 10);
    dataChanged = false;
    // Picked through a vertex of the second ring, yet the end of the first ring is what changes:
    // "6" becomes "8" and the following "2" is kept, giving "G.82". The result 1 matches that one
    // changed ring end.
    EXPECT_EQ(dissolve_area_group(const_cast<punkttype *>(numbered("5"))), 1);
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(numbered("3")->pkode, "G.82");
    // The kind of vertex is stored beside the code text, and the two must change together.
    EXPECT_EQ(numbered("3")->gkod, gkClosedEnd);
    // Picking the first ring now picks an area of its own: nothing left to do.
    EXPECT_EQ(dissolve_area_group(const_cast<punkttype *>(numbered("1"))), 0);
    // A line is no area group.
    EXPECT_EQ(dissolve_area_group(const_cast<punkttype *>(numbered("7"))), 0);
    // A "6" within an object that ends in "9" closes no ring, so it must be left alone.
    EXPECT_EQ(numbered("8")->pkode, "L.6");
    EXPECT_EQ(dissolve_area_group(nullptr), 0);
}

TEST_F(LineSnap, TextsNameTheAreasOfTheLinesAroundThem)
{
    // Two squares of side 10 sharing an edge, drawn as three lines.
    auto network = [] {
        // Both lists are emptied because each run adds areas to the one and texts to the other.
        clearPktList();
        clearTxtList();
        // The outline has vertices at (10, 0) and (10, 10), where the shared edge starts and ends,
        // so the three lines meet at common vertices.
        snapObject(1, "K", {{0, 0}, {10, 0}, {20, 0}, {20, 10}}, "9");
        snapObject(10, "K", {{20, 10}, {10, 10}, {0, 10}, {0, 0}}, "9");
        snapObject(20, "K", {{10, 0}, {10, 10}}, "9");
    };
    auto name = [](const char *text, double x, double y) {
        // newTxt is a global that addTxt stores from; resetting it keeps fields of an earlier text
        // from carrying over.
        newTxt = txt_type{};
        newTxt.txt = QLatin1String(text);
        newTxt.xp = x;
        newTxt.yp = y;
        // Size, rotation and justification get distinct values so that the area's text can be seen
        // to inherit them.
        newTxt.size = 200;
        newTxt.rot = 15;
        newTxt.just = 2;
        addTxt();
        setSelected(*txtLast, true);
    };
    struct Case {
        const char *what;
        std::vector<std::pair<const char *, QPointF>> names;
        int areas;
        QStringList areaTexts;  // per name, empty for a failure
        QStringList failures;
    };
    const Case cases[] = {
        {"a name in each square", {{"A", {5, 5}}, {"B", {15, 3}}}, 2, {"  100.000 m²", "  100.000 m²"}, {"", ""}},
        {"both names in one square: that square twice", {{"A", {3, 5}}, {"B", {7, 5}}}, 2,
         {"  100.000 m²", "  100.000 m²"}, {"", ""}},
        {"a name outside every polygon", {{"C", {25, 5}}}, 0, {""}, {" Idnr. ligger ikke i polygon: C"}},
    };
    for (const Case &c : cases) {
        network();
        for (const auto &[text, at] : c.names)
            name(text, at.x(), at.y());
        const int points = numPkt;
        const NamedAreasResult result = areas_from_named_network();
        EXPECT_EQ(result.areas, c.areas) << c.what;
        // A square adds four vertices, its start not repeated at the end. Two names in one square
        // make that square twice, hence 8 new points there too.
        EXPECT_EQ(numPkt - points, 4 * c.areas) << c.what;
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(result.names.size(), c.names.size()) << c.what;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(result.names[i].name, QLatin1String(c.names[i].first)) << c.what;
            EXPECT_EQ(result.names[i].areaText, c.areaTexts[qsizetype(i)]) << c.what;
            EXPECT_EQ(result.names[i].failure, c.failures[qsizetype(i)]) << c.what;
        }
        // Each area found adds one text beside its name; a name outside every polygon adds none.
        EXPECT_EQ(numTxt, int(c.names.size()) + c.areas) << c.what;
        // New areas of the active code, each ending "8".
        int areaEnds = 0;
        for (const punkttype *p = pktFirst; p; p = p->next)
            areaEnds += p->pkode == "NY.8" ? 1 : 0;
        EXPECT_EQ(areaEnds, c.areas) << c.what;
    }
    // The area's text lies under its name, with the name's size, rotation
    // and justification.
    network();
    name("A", 5, 5);
    areas_from_named_network();
    // txtLast was the name before the call and is now the text added for its area.
    EXPECT_EQ(txtLast->txt, "  100.000 m²");
    // The drop follows the text size: 200 * 0.011 = 2.2, so the text lands at y = 2.8.
    EXPECT_NEAR(txtLast->yp, 5 - 200 * 0.011, 1e-9);
    EXPECT_NEAR(txtLast->xp, 5, 1e-9);
    EXPECT_EQ(txtLast->size, 200);
    EXPECT_EQ(txtLast->rot, 15);
    EXPECT_EQ(txtLast->just, 2);
    EXPECT_EQ(txtLast->pkode, "NY.0");
}

}  // namespace
}  // namespace qeltest
