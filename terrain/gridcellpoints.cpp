/*
 * Walks the grid from its south-west cell in strides of step, adding one point per visited cell.
 */
#include "terrain/gridcellpoints.h"

#include "core/planecoords.h"
#include "core/records.h"
#include "engine/objectcreation.h"
#include "terrain/elevationgrid.h"

long long addGridCellPoints(const TGrd &grid, int step)
{
    // With 0 the loops below would never advance.
    if (step < 1)
        step = 1;
    const double cs = double(grid.cellsize);
    const double csY = double(grid.cellsizeY);
    long long added = 0;
    for (int i = 0; i < grid.height; i += step)
        for (int j = 0; j < grid.width; j += step) {
            const float v = grid.cell(i, j);
            double x = 0, y = 0;
            // The 0.5 reaches the centre: origin 1000, cell size 10 and column 3 give 1035.
            fromEastNorth(grid.originX + (j + 0.5) * cs, grid.OriginY + (i + 0.5) * csY, x, y);
            addPkt(x, y, grid.isNull(v) ? undefReal : double(v), QStringLiteral("0"), QStringLiteral("-"));
            ++added;
        }
    return added;
}
