// The elevation grid read from a GeoTIFF (through GDAL): a file is either
// refused with a GridFileError or gives a whole grid
// (support/elevationgridfuzz.h) whose size is the one the grid header reader
// finds in the same file.

#include "support/elevationgridfuzz.h"

#include "engine/gridheader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TGrd grid;
    QString file;
    if (!qelfuzz::fuzzLoadElevationGrid(data, size, QStringLiteral("fuzz.tif"), grid, file))
        return 0;
    GridHeader header;
    if (!readGridHeader(file, header) || header.ncols != grid.width || header.nrows != grid.height)
        qelfuzz::fuzzFinding(QStringLiteral("a grid of %1 x %2 cells with a header of %3 x %4")
                                 .arg(grid.width)
                                 .arg(grid.height)
                                 .arg(header.ncols)
                                 .arg(header.nrows));
    return 0;
}
