/*
 * Numbers positions by halving a rectangle four times and writing each choice of quarter as a
 * decimal digit. The frame lives in shared globals that initBlockFrame fills from the extents;
 * until then its sides are 0 and blockNr answers 0. commonBlock and sameBlock work on the digits
 * alone and never read the frame.
 */
#include "engine/blocknumbers.h"

#include "engine/extents.h"
#include "engine/objectlists.h"

double blkX0 = 0.0, blkY0 = 0.0;
double blkW = 0.0, blkH = 0.0;
double blkSize = 0.0;
bool useBloknr = false;
bool useBlocks = true;
int viewBloknr = 0;
bool rebuildBlocks = true;

void rebuildBlocksIfLarge()
{
    if (numPkt > manyPointsLimit)
        rebuildBlocks = true;
}

namespace {

constexpr int blockLevels = 4;
constexpr double minFrameSide = 0.01;

}  // namespace

void initBlockFrame()
{
    blkH = 1.2 * (extYMax - extYMin);
    blkW = 1.2 * (extXMax - extXMin);
    blkY0 = extYMin - 0.1 * blkH;
    blkX0 = extXMin - 0.1 * blkW;
    blkSize = blkW > blkH ? blkW : blkH;
}

int blockNr(double y, double x)
{
    if (blkH < minFrameSide || blkW < minFrameSide)
        return 0;
    double x0 = blkX0, y0 = blkY0, w = blkW, h = blkH;
    int key = 0;
    for (int level = 0; level < blockLevels; ++level) {
        w /= 2.0;
        h /= 2.0;
        key *= 10;
        // Written as a negated less-than, so a NaN coordinate also counts as high and still gives
        // a digit of 1 to 4.
        const bool highX = !(x < x0 + w);
        const bool highY = !(y < y0 + h);
        if (highX)
            x0 += w;
        if (highY)
            y0 += h;
        // In a frame from 0 to 16 on both axes, x 5 and y 9 give the digits 2, 3, 1, 4, so 2314.
        key += 1 + (highY ? 1 : 0) + (highX ? 2 : 0);
    }
    return key;
}

int commonBlock(int a, int b)
{
    if (a / 1000 != b / 1000)
        return 0;
    if (a / 100 != b / 100)
        return (a / 1000) * 1000;
    if (a / 10 != b / 10)
        return (a / 100) * 100;
    if (a == b)
        return a;
    return (a / 10) * 10;
}

bool sameBlock(int a, int b)
{
    if (a == 0 || b == 0 || a == b)
        return true;
    for (int unit = 1000; unit >= 1; unit /= 10) {
        const int da = (a / unit) % 10;
        const int db = (b / unit) % 10;
        // 3100 and 3142 match here at the tens; 3100 and 3242 already differ at the hundreds.
        if (da == 0 || db == 0)
            return true;
        if (da != db)
            return false;
    }
    return true;
}

void resetBlockNumbers()
{
    blkX0 = blkY0 = 0.0;
    blkW = blkH = 0.0;
    blkSize = 0.0;
    useBloknr = false;
    useBlocks = true;
    viewBloknr = 0;
    rebuildBlocks = true;
}
