/*
 * Checks that netlock rewrites a pixel position in place to the nearest grid node, and leaves it
 * alone when the lock is off or the grid distance is zero. The plain view lets the expected pixels
 * be worked out by hand; the second test turns that view and checks the result in map coordinates
 * instead.
 */
#include "render/gridlock.h"

#include "engine/screentransform.h"
#include "engine/viewwindows.h"
#include "params/tyxpar.h"
#include "support/guilayer.h"

#include <cmath>

namespace {

class GridLock : public qeltest::GuiLayerTest {
protected:
    void SetUp() override
    {
        // 1 map unit per pixel: pixel (0, 0) is (1000, 1000), pixel (px, py)
        // is (1000 - px, 1000 - py).
        curView() = view_type{500, 500, 1000, 1000, 0};
        viewPixW = 500;
        viewPixH = 500;
        updateView();
    }
};

TEST_F(GridLock, PixelsMoveToTheNearestNodeOnlyWithTheLockOn)
{
    struct Case {
        const char *snap;
        double dist;
        QPoint at, want;
    };
    // In the first case pixel 13 is map 987, nearest node 990, so pixel 10; pixel 27 is 973, node
    // 970, so pixel 30.
    const Case cases[] = {
        {"J", 100, {13, 27}, {10, 30}},    // nodes every 10 map units
        {"J", 100, {16, 24}, {20, 20}},
        {"J", 50, {13, 27}, {15, 25}},     // every 5
        {"N", 100, {13, 27}, {13, 27}},
        {"J", 0, {13, 27}, {13, 27}},      // no grid
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.snap << " " << c.dist << " " << c.at.x() << "," << c.at.y());
        gridSnap = QString::fromLatin1(c.snap);
        gridDist = c.dist;
        int x = c.at.x(), y = c.at.y();
        netlock(x, y);
        EXPECT_EQ(QPoint(x, y), c.want);
    }
}

TEST_F(GridLock, ARotatedViewLocksToTheRotatedNodes)
{
    curView().rot = 30;
    updateView();
    gridSnap = QStringLiteral("J");
    gridDist = 100;
    int x = 123, y = 321;
    netlock(x, y);
    double wx = 0, wy = 0;
    screenToWorld(x, y, wx, wy);
    // Back on a node within the rounding of one pixel.
    EXPECT_NEAR(wx, 10 * std::round(wx / 10), 1.0);
    EXPECT_NEAR(wy, 10 * std::round(wy / 10), 1.0);
    // The nearest node of a 10 by 10 grid is at most about 7.1 away, which leaves room for
    // rounding.
    EXPECT_LE(std::hypot(x - 123, y - 321), 10.0);
}

}  // namespace
