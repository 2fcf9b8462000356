/*
 * Checks the block numbers that tell where in the drawing an object lies. initBlockFrame derives a
 * frame from the extents, and blockNr divides that frame into quarters four times, writing one
 * digit from 1 to 4 for each level. commonBlock and sameBlock then work on the numbers alone,
 * where a trailing 0 leaves the finer levels open, so 4100 stands for all cells whose numbers
 * begin with 41.
 */
#include "engine/blocknumbers.h"

#include "engine/extents.h"
#include "support/baselayer.h"

#include <gtest/gtest.h>

namespace {

class BlockNumbers : public qeltest::BaseLayerTest {
protected:
    // Sets the frame directly, so that a test can choose round or degenerate sizes without going
    // through the extents; blkSize is the longer side, as initBlockFrame leaves it.
    static void frame(double x0, double y0, double w, double h)
    {
        blkX0 = x0;
        blkY0 = y0;
        blkW = w;
        blkH = h;
        blkSize = w > h ? w : h;
    }
};

TEST_F(BlockNumbers, FrameReachesTwelvePercentBelowAndEightAbove)
{
    addToExtents(100, 1000, 0);
    addToExtents(600, 1100, 0);
    initBlockFrame();
    // The extents are 500 by 100, and 12 % below plus 8 % above make 120 %: 600 by 120. The corner
    // is 100 - 60 = 40 and 1000 - 12 = 988.
    EXPECT_DOUBLE_EQ(blkW, 600);
    EXPECT_DOUBLE_EQ(blkH, 120);
    EXPECT_DOUBLE_EQ(blkX0, 40);
    EXPECT_DOUBLE_EQ(blkY0, 988);
    EXPECT_DOUBLE_EQ(blkSize, 600);

    resetExtents();
    addToExtents(0, 0, 0);
    addToExtents(10, 50, 0);
    initBlockFrame();
    EXPECT_DOUBLE_EQ(blkSize, 60);
}

TEST_F(BlockNumbers, BlockNrNamesTheQuarterAtEachLevel)
{
    struct Case {
        double x0, y0, w, h, x, y;
        int want;
    };
    // Digit 1 is low x and low y, 2 low x and high y, 3 high x and low y, 4 both high. For 100,
    // 150 in the 1000 by 200 frame the dividing lines are 500 and 100 (2), 250 and 150 (2), 125
    // and 175 (1), then 62.5 and 162.5 (3).
    const Case cases[] = {
        {0, 0, 1000, 1000, 500, 500, 4111},  // the centre goes high, then low
        {0, 0, 1000, 200, 100, 150, 2213},   // y advances by the cell height
        {0, 0, 1000, 1000, 0, 0, 1111},
        {0, 0, 1000, 1000, 999.9, 999.9, 4444},
        {0, 0, 1000, 1000, 999.9, 0, 3333},
        {0, 0, 1000, 1000, 0, 999.9, 2222},
        {0, 0, 1000, 1000, 1000, 1000, 4444},   // the far border
        {0, 0, 1000, 1000, -5e6, 7e6, 2222},    // outside: the nearest border cell
        {-200, 300, 1600, 800, 0, 500, 1231},  // on dividing lines: high
        {0, 0, 0.005, 1000, 0, 0, 0},           // degenerate frames
        {0, 0, 1000, 0.009, 0, 0, 0},
        {0, 0, -1000, -1000, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.x << "," << c.y);
        frame(c.x0, c.y0, c.w, c.h);
        EXPECT_EQ(blockNr(c.y, c.x), c.want);
    }
}

TEST_F(BlockNumbers, BlockNrTakesYFirst)
{
    frame(0, 0, 1000, 1000);
    // Swapped arguments mirror the position in the diagonal, which exchanges the digits 2 and 3.
    EXPECT_EQ(blockNr(900, 100), 2223);
    EXPECT_EQ(blockNr(100, 900), 3332);
}

TEST_F(BlockNumbers, CommonBlockIsTheSmallestCellHoldingBoth)
{
    struct Case {
        int a, b, want;
    };
    // Only the digits before the first difference survive: 3142 and 3242 end alike, yet give 3000.
    const Case cases[] = {
        {3142, 3143, 3140}, {3142, 3242, 3000}, {1111, 2111, 0},  {3142, 3142, 3142},
        {3142, 3132, 3100}, {4444, 4441, 4440}, {2213, 0, 0},     {3100, 3142, 3100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(commonBlock(c.a, c.b), c.want);
        EXPECT_EQ(commonBlock(c.b, c.a), c.want);
    }
}

TEST_F(BlockNumbers, SameBlockWhenOneContainsTheOther)
{
    struct Case {
        int a, b;
        bool want;
    };
    const Case cases[] = {
        {3100, 3142, true},  {3142, 3143, false}, {0, 2222, true},    {2222, 2222, true},
        {3000, 3444, true},  {3140, 3142, true},  {3140, 3241, false}, {1111, 4111, false},
        {1234, 1243, false}, {1200, 1300, false}, {4440, 4443, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(sameBlock(c.a, c.b), c.want);
        EXPECT_EQ(sameBlock(c.b, c.a), c.want);
    }
}

TEST_F(BlockNumbers, TheBlockOfTwoCornersHoldsEveryPositionBetweenThem)
{
    // How the redraw uses them: the window's block against each object's.
    frame(0, 0, 1000, 1000);
    // The corners are 4111 and 4144, so the window lies in the cell from 500 to 750 both ways.
    const int window = commonBlock(blockNr(510, 510), blockNr(740, 740));
    EXPECT_EQ(window, 4100);
    for (double x = 510; x <= 740; x += 23)
        for (double y = 510; y <= 740; y += 23)
            EXPECT_TRUE(sameBlock(window, blockNr(y, x))) << x << " " << y;
    EXPECT_FALSE(sameBlock(window, blockNr(100, 100)));
    EXPECT_FALSE(sameBlock(window, blockNr(900, 100)));
}

}  // namespace
