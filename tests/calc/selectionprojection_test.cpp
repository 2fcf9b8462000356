// Projection of selected points onto a line string or area: the target of
// one point (feet, feet too near a segment's end, vertices, the maximum
// distance, 2D and 3D) and the whole projection with its choices.

#include "calc/selectionprojection.h"

#include "calc/selection.h"
#include "core/texthelpers.h"
#include "engine/objectlists.h"
#include "params/tyxpar.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

namespace qeltest {
namespace {

// Tests the projection at two levels. projectionTarget is pure geometry: it gets vertices, a point
// and options, and returns where the point would land. project_selected works on the global point
// list: it takes the first point of the target line, handles the selected points and moves, adds
// or joins points as the options say. The helpers build that list and read it back as text or by
// number, so the tests can compare order, codes and positions afterwards.
class SelectionProjection : public GuiLayerTest {
protected:
    // The line 1-2-3 from (0, 0) over (10, 0) to (10, 10) at heights 0, 10
    // and 10; the lone points 4 at (5, 3) and 5 at (5, 200), both selected.
    static punkttype *projectionFixture()
    {
        punkttype *start = appendPoint("1", "K1.1", 0, 0, 0);
        appendPoint("2", "K1.1", 10, 0, 10);
        appendPoint("3", "K1.9", 10, 10, 10);
        appendPoint("4", "P.0", 5, 3, 7);
        appendPoint("5", "P.0", 5, 200, 7);
        for (punkttype *p = pktFirst; p; p = p->next)
            if (p->pktnr == "4" || p->pktnr == "5")
                setSelected(*p, true);
        // New points take this code: NY.0 for a lone point, NY.1 and NY.9 for the two ends of a
        // joining line.
        aktKode = QStringLiteral("NY");
        return start;
    }

    // Number and code of each point in list order, so one comparison shows what was inserted,
    // where, and which codes changed.
    static QStringList projectionNumbers()
    {
        QStringList numbers;
        for (const punkttype *p = pktFirst; p; p = p->next)
            numbers << p->pktnr + " " + p->pkode;
        return numbers;
    }

    // Gives the first match in list order, or null when no point has the number.
    static const punkttype *projectionPoint(const char *nr)
    {
        for (const punkttype *p = pktFirst; p; p = p->next)
            if (p->pktnr == QLatin1String(nr))
                return p;
        return nullptr;
    }
};

TEST_F(SelectionProjection, TheTargetOfAPoint)
{
    const std::vector<ProjectionVertex> open = {{0, 0, 0}, {10, 0, 10}, {10, 10, 10}};
    const std::vector<ProjectionVertex> segment = {{0, 0, 0}, {10, 0, 10}};
    const std::vector<ProjectionVertex> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // In 2D a foot keeps the point's own height: z stays 7 although the line is at 5 there. A
    // vertex hit takes the vertex's height instead, and its segment is the index of that vertex,
    // so 1 for (10, 0) on a line with a single segment. In space, (5, 3, 5) lands halfway along
    // the rising segment at (5, 0, 5). The square's closing segment, from (0, 10) back to (0, 0),
    // has index 3.
    struct Case {
        const char *what;
        // Held by reference, so the vectors above must outlive the table.
        const std::vector<ProjectionVertex> &line;
        bool closed;
        ProjectionVertex p;
        bool use3d;
        bool found;
        ProjectionVertex at;
        bool onVertex;
        int segment;
        double distance;
    } cases[] = {
        {"a foot on the first segment", open, false, {5, 3, 7}, false, true, {5, 0, 7}, false, 0, 3},
        {"a foot on the second segment", open, false, {12, 5, 7}, false, true, {10, 5, 7}, false, 1, 2},
        {"too far from everything", open, false, {5, 200, 7}, false, false, {}, false, -1, 0},
        {"a foot too near an end goes to the vertex", segment, false, {0.05, 3, 7}, false, true, {0, 0, 0}, true, 0,
         std::hypot(0.05, 3.0)},
        {"beyond the end", segment, false, {11, -1, 7}, false, true, {10, 0, 10}, true, 1, std::hypot(1.0, 1.0)},
        {"in space", segment, false, {5, 3, 5}, true, true, {5, 0, 5}, false, 0, 3},
        {"the closing segment of an area", square, true, {-1, 5, 0}, false, true, {0, 5, 0}, false, 3, 1},
    };
    for (const Case &c : cases) {
        ProjectionOptions options;
        options.use3d = c.use3d;
        const ProjectionTarget t = projectionTarget(c.line, c.closed, c.p, options);
        EXPECT_EQ(t.found, c.found) << c.what;
        // Without a target there is no position to compare.
        if (!t.found || !c.found)
            continue;
        EXPECT_NEAR(t.x, c.at.x, 1e-9) << c.what;
        EXPECT_NEAR(t.y, c.at.y, 1e-9) << c.what;
        EXPECT_NEAR(t.z, c.at.z, 1e-9) << c.what;
        EXPECT_EQ(t.onVertex, c.onVertex) << c.what;
        EXPECT_EQ(t.segment, c.segment) << c.what;
        EXPECT_NEAR(t.distance, c.distance, 1e-9) << c.what;
    }
}

TEST_F(SelectionProjection, MovedPointsNewPointsNewVerticesAndJoiningLines)
{
    // A lone new point goes to the end of the list, while a new vertex goes between 1 and 2 and
    // takes the line's code K1.1 instead of NY. Only moving changes point 4 itself, from (5, 3) to
    // its foot (5, 0).
    struct Case {
        const char *what;
        bool move, insertOnLine, connect;
        QStringList list;  // numbers and codes afterwards, in list order
        QPointF four;      // where point 4 is then
    } cases[] = {
        {"moved", true, false, false, {"1 K1.1", "2 K1.1", "3 K1.9", "4 P.0", "5 P.0"}, {5, 0}},
        {"a new point", false, false, false, {"1 K1.1", "2 K1.1", "3 K1.9", "4 P.0", "5 P.0", "6 NY.0"}, {5, 3}},
        {"a new vertex", false, true, false, {"1 K1.1", "6 K1.1", "2 K1.1", "3 K1.9", "4 P.0", "5 P.0"}, {5, 3}},
        {"joined",
         true,
         false,
         true,
         {"1 K1.1", "2 K1.1", "3 K1.9", "4 P.0", "5 P.0", "6 NY.1", "7 NY.9"},
         {5, 0}},
    };
    for (const Case &c : cases) {
        // Each case changes the list, so the five points are built afresh.
        resetGuiLayer();
        punkttype *start = projectionFixture();
        ProjectionOptions options;
        options.move = c.move;
        options.insertOnLine = c.insertOnLine;
        options.connect = c.connect;
        // Cleared after the fixture is built, so that a set flag comes from project_selected.
        dataChanged = false;
        EXPECT_EQ(project_selected(start, options), 1) << c.what;  // 5 is too far
        EXPECT_TRUE(dataChanged) << c.what;
        EXPECT_EQ(projectionNumbers(), c.list) << c.what;
        EXPECT_NEAR(projectionPoint("4")->xp, c.four.x(), 1e-9) << c.what;
        EXPECT_NEAR(projectionPoint("4")->yp, c.four.y(), 1e-9) << c.what;
        EXPECT_NEAR(projectionPoint("5")->yp, 200, 1e-9) << c.what;
        if (c.insertOnLine) {
            EXPECT_NEAR(projectionPoint("6")->xp, 5, 1e-9);
            EXPECT_NEAR(projectionPoint("6")->yp, 0, 1e-9);
            EXPECT_EQ(projectionPoint("6")->gkod, 1);
        }
    }
}

TEST_F(SelectionProjection, ANewVertexOnTheClosingSegmentEndsTheArea)
{
    punkttype *start = appendPoint("1", "K1.1", 0, 0);
    appendPoint("2", "K1.1", 10, 0);
    appendPoint("3", "K1.8", 10, 10);
    // Nearest is the closing segment from (10, 10) to (0, 0): the foot is (5, 5), about 2.83 away,
    // against 7 for both other sides.
    appendPoint("4", "P.0", 3, 7);
    for (punkttype *p = pktFirst; p; p = p->next)
        if (p->pktnr == "4")
            setSelected(*p, true);
    ProjectionOptions options;
    options.insertOnLine = true;
    EXPECT_EQ(project_selected(start, options), 1);
    // The new vertex follows point 3 and becomes the last of the area, so it takes over the end
    // code K1.8 and point 3 drops to K1.1.
    EXPECT_EQ(projectionNumbers(), QStringList({"1 K1.1", "2 K1.1", "3 K1.1", "5 K1.8", "4 P.0"}));
    // The numeric gkod must change along with the text of the code.
    EXPECT_EQ(projectionPoint("3")->gkod, 1);
    EXPECT_EQ(projectionPoint("5")->gkod, 8);
    EXPECT_NEAR(projectionPoint("5")->xp, 5, 1e-9);
    EXPECT_NEAR(projectionPoint("5")->yp, 5, 1e-9);
}

}  // namespace
}  // namespace qeltest
