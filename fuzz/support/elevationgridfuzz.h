#pragma once
// The one loading of the elevation-grid targets: the input written under
// the given name and read by TGrd with a low cell limit, so that a header
// promising a huge grid costs no memory here (the same check guards the full
// limit). False when the reader refused it with a GridFileError; otherwise
// the grid's heights fill (width + 1) × (height + 1) cells with the margin
// row and column holding no data, and every other cell no data or a height
// the document can hold.

#include "support/fuzzsession.h"

#include "core/numberfield.h"
#include "terrain/elevationgrid.h"

#include <cstddef>
#include <cstdint>

namespace qelfuzz {

inline bool fuzzLoadElevationGrid(const std::uint8_t *data, std::size_t size, const QString &fileName, TGrd &grid,
                                  QString &file)
{
    file = fuzzSession().writeInput(fileName, data, size);
    grid.cellLimit = std::int64_t(1) << 22;
    try {
        grid.Loadfromfile(file);
    } catch (const GridFileError &) {
        return false;
    }
    if (grid.width <= 0 || grid.height <= 0)
        fuzzFinding(QStringLiteral("a grid of %1 x %2 cells was read").arg(grid.width).arg(grid.height));
    const std::int64_t cells = (std::int64_t(grid.width) + 1) * (std::int64_t(grid.height) + 1);
    if (cells > grid.cellLimit || std::int64_t(grid.pts.size()) != cells)
        fuzzFinding(QStringLiteral("%1 x %2 cells held in %3 heights")
                        .arg(grid.width)
                        .arg(grid.height)
                        .arg(grid.pts.size()));
    for (int row = 0; row <= grid.height; ++row)
        if (!grid.isNull(grid.cell(row, grid.width)))
            fuzzFinding(QStringLiteral("the margin of row %1 holds a height").arg(row));
    for (int column = 0; column <= grid.width; ++column)
        if (!grid.isNull(grid.cell(grid.height, column)))
            fuzzFinding(QStringLiteral("the margin of column %1 holds a height").arg(column));
    for (const float v : grid.pts)
        if (!grid.isNull(v) && !isAcceptedHeight(v))
            fuzzFinding(QStringLiteral("a cell holds the height %1").arg(double(v)));
    return true;
}

}  // namespace qelfuzz
