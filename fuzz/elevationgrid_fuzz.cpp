// The elevation grid's ASCII reader: a file is either refused with a
// GridFileError or gives a grid whose heights fill (width + 1) × (height + 1)
// cells with the margin row and column holding no data; height look-ups
// anywhere on and around it stay inside the cells. The cell limit is kept
// low so that a header promising a huge grid costs no memory here; the
// same check guards the full limit.

#include "support/fuzzsession.h"

#include "terrain/elevationgrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("fuzz.asc"), data, size);
    TGrd grid;
    grid.cellLimit = std::int64_t(1) << 22;
    try {
        grid.Loadfromfile(file);
    } catch (const GridFileError &) {
        return 0;
    }
    if (grid.width <= 0 || grid.height <= 0)
        qelfuzz::fuzzFinding(QStringLiteral("a grid of %1 x %2 cells was read").arg(grid.width).arg(grid.height));
    const std::int64_t cells = (std::int64_t(grid.width) + 1) * (std::int64_t(grid.height) + 1);
    if (cells > grid.cellLimit || std::int64_t(grid.pts.size()) != cells)
        qelfuzz::fuzzFinding(QStringLiteral("%1 x %2 cells held in %3 heights")
                                 .arg(grid.width)
                                 .arg(grid.height)
                                 .arg(grid.pts.size()));
    for (int row = 0; row <= grid.height; ++row)
        if (!grid.isNull(grid.cell(row, grid.width)))
            qelfuzz::fuzzFinding(QStringLiteral("the margin of row %1 holds a height").arg(row));
    for (int column = 0; column <= grid.width; ++column)
        if (!grid.isNull(grid.cell(grid.height, column)))
            qelfuzz::fuzzFinding(QStringLiteral("the margin of column %1 holds a height").arg(column));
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
