// Parallel copies of line strings and areas: the offset side, the joints,
// square buffer ends, closed areas with and without a repeated first
// vertex, collinear segments and reversed copies.

#include "calc/selectionparallel.h"

#include "calc/selectionobjects.h"
#include "engine/objectlists.h"
#include "support/appendpoint.h"
#include "support/guilayer.h"

#include <QPointF>

namespace qeltest {
namespace {

// Checks the offset geometry first on bare vertex vectors, then on points held in the global list.
// A table of cases runs through parallelCopy, and each copy is compared with its expected corners
// vertex by vertex. The last test follows the whole chain: objectVertices reads an object from the
// list, parallelCopy shifts it, and appendParallelCopy adds the result, which changes the shared
// numPkt, pktLast and dataChanged.
class SelectionParallel : public GuiLayerTest {
protected:
    // Every vertex gets height 5 and the code K1.1; then the last code is replaced, with 9 ending
    // a line string and 8 an area. At least one corner is needed, as back() is called on the
    // result.
    static std::vector<ParallelVertex> parallelPath(std::initializer_list<QPointF> corners, const char *lastDigit)
    {
        std::vector<ParallelVertex> path;
        for (const QPointF &c : corners)
            path.push_back({c.x(), c.y(), 5.0, QStringLiteral("K1.1")});
        path.back().kode = QStringLiteral("K1.") + QLatin1String(lastDigit);
        return path;
    }
};

TEST_F(SelectionParallel, CopiesOfOpenAndClosedObjects)
{
    // A positive distance lies left of the direction of travel: from (0, 0) to (10, 0), 2 gives y
    // = 2 and -2 gives y = -2. At the corner (10, 0) with distance 1, the shifted lines y = 1 and
    // x = 9 meet at (9, 1). Extending pushes both ends outwards by the distance, so x runs from -2
    // to 12.
    struct Case {
        const char *what;
        std::vector<ParallelVertex> path;
        bool closed;
        double distance;
        bool extend, reverse;
        std::vector<QPointF> expected;
    } cases[] = {
        {"two points", parallelPath({{0, 0}, {10, 0}}, "9"), false, 2, false, false, {{0, 2}, {10, 2}}},
        {"the other side", parallelPath({{0, 0}, {10, 0}}, "9"), false, -2, false, false, {{0, -2}, {10, -2}}},
        {"square ends", parallelPath({{0, 0}, {10, 0}}, "9"), false, 2, true, false, {{-2, 2}, {12, 2}}},
        {"a corner", parallelPath({{0, 0}, {10, 0}, {10, 10}}, "9"), false, 1, false, false,
         {{0, 1}, {9, 1}, {9, 10}}},
        {"reversed", parallelPath({{0, 0}, {10, 0}, {10, 10}}, "9"), false, 1, false, true,
         {{9, 10}, {9, 1}, {0, 1}}},
        {"collinear segments keep the straight joint", parallelPath({{0, 0}, {5, 0}, {10, 0}}, "9"), false, 1,
         false, false, {{0, 1}, {5, 1}, {10, 1}}},
        {"an area repeating its first vertex", parallelPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "8"),
         true, 1, false, false, {{1, 1}, {9, 1}, {9, 9}, {1, 9}}},
        {"an area ending on its last corner", parallelPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "8"), true, -1,
         false, false, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}},
        {"an area with a straight corner", parallelPath({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, "8"), true,
         1, false, false, {{1, 1}, {5, 1}, {9, 1}, {9, 9}, {1, 9}}},
    };
    for (const Case &c : cases) {
        const std::vector<ParallelVertex> copy = parallelCopy(c.path, c.closed, c.distance, c.extend, c.reverse);
        // A wrong size ends the test here, since the loop below uses the copy's positions to index
        // expected.
        ASSERT_EQ(copy.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < copy.size(); ++i) {
            EXPECT_NEAR(copy[i].x, c.expected[i].x(), 1e-9) << c.what << " " << i;
            EXPECT_NEAR(copy[i].y, c.expected[i].y(), 1e-9) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(copy[i].z, 5.0) << c.what;
        }
        // Codes stay in their places: an open copy ends with the end code,
        // a closed one with the area's.
        EXPECT_EQ(copy.back().kode, c.closed ? QStringLiteral("K1.8") : QStringLiteral("K1.9")) << c.what;
        EXPECT_EQ(copy.front().kode, QStringLiteral("K1.1")) << c.what;
    }
}

TEST_F(SelectionParallel, TooFewVerticesGiveNothing)
{
    EXPECT_TRUE(parallelCopy(parallelPath({{0, 0}}, "0"), false, 1, false, false).empty());
    EXPECT_TRUE(parallelCopy(parallelPath({{0, 0}, {0, 0}}, "9"), false, 1, false, false).empty());
    // The repeated first vertex leaves two distinct corners, too few for an area.
    EXPECT_TRUE(parallelCopy(parallelPath({{0, 0}, {4, 0}, {0, 0}}, "8"), true, 1, false, false).empty());
}

TEST_F(SelectionParallel, TheObjectOfTheListAndItsCopyAppended)
{
    appendPoint("1", "K1.0", 100, 100);
    // The area lies between two lone points, so reading must start here and stop at the code
    // ending in 8.
    punkttype *start = appendPoint("2", "K1.1", 0, 0, 3);
    appendPoint("3", "K1.1", 10, 0, 3);
    appendPoint("4", "K1.8", 10, 10, 3);
    appendPoint("5", "K1.0", 50, 50);
    bool closed = false;
    const std::vector<ParallelVertex> area = objectVertices(start, closed);
    ASSERT_EQ(area.size(), 3u);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(objectVertices(pktFirst, closed).empty());  // a lone point

    const int before = numPkt;
    dataChanged = false;
    EXPECT_EQ(appendParallelCopy(parallelCopy(area, closed, 1, false, false)), 3);
    EXPECT_EQ(numPkt, before + 3);
    EXPECT_TRUE(dataChanged);
    EXPECT_EQ(pktLast->pkode, "K1.8");
    EXPECT_EQ(pktLast->gkod, 8);
    // Five points came before, so the copies are numbered 6, 7 and 8.
    EXPECT_EQ(pktLast->pktnr, "8");  // numbered on from the last point
    EXPECT_FALSE(pktLast->selected);
}

}  // namespace
}  // namespace qeltest
