// The elevation grid read from a GeoTIFF (through GDAL): a file is either
// refused with a GridFileError or gives a grid whose heights fill
// (width + 1) × (height + 1) cells with the margin row and column holding
// no data, and whose size is the one the grid header reader finds in the
// same file. The cell limit is kept low so that a header promising a huge
// raster costs no memory here; the same check guards the full limit.

#include "support/fuzzsession.h"

#include "engine/gridheader.h"
#include "terrain/elevationgrid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    const QString file = session.writeInput(QStringLiteral("fuzz.tif"), data, size);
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
    GridHeader header;
    if (!readGridHeader(file, header) || header.ncols != grid.width || header.nrows != grid.height)
        qelfuzz::fuzzFinding(QStringLiteral("a grid of %1 x %2 cells with a header of %3 x %4")
                                 .arg(grid.width)
                                 .arg(grid.height)
                                 .arg(header.ncols)
                                 .arg(header.nrows));
    return 0;
}
