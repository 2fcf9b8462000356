// The elevation grid's ASCII reader: a file is either refused with a
// GridFileError or gives a whole grid (support/elevationgridfuzz.h); height
// look-ups anywhere on and around it stay inside the cells.

#include "support/elevationgridfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TGrd grid;
    QString file;
    if (!qelfuzz::fuzzLoadElevationGrid(data, size, QStringLiteral("fuzz.asc"), grid, file))
        return 0;
    // Look-ups on a lattice of 33 × 33 positions from one cell outside the
    // grid to one cell past it.
    const double stepX = (grid.right() - grid.originX + 2.0 * grid.cellsize) / 32.0;
    const double stepY = (grid.top() - grid.OriginY + 2.0 * grid.cellsizeY) / 32.0;
    volatile double sum = 0.0;
    for (int i = 0; i <= 32; ++i)
        for (int j = 0; j <= 32; ++j)
            sum = sum + grid.getTerrainZ(grid.OriginY - grid.cellsizeY + j * stepY,
                                         grid.originX - grid.cellsize + i * stepX);
    return 0;
}
