#pragma once
// The header of an elevation grid file: its size, lower-left corner, cell
// size and no-data value, chosen by the extension (in any case):
//
//   .tif  through GDAL (engine/rasterfacts.h), placed by its geotransform
//         (south-up and non-square cells alike); a turned or sheared
//         raster has no header of this kind.
//   .asc  an ESRI ASCII grid: of each of the first six lines the value is
//         the 20 characters after the line's first blank (or TAB), blanks
//         removed: ncols, nrows, xll, yll, cellsize. A third line without
//         "XLLCORNER" (in any case) places the grid by the centre of its
//         corner cell: xll and yll move down by half a cell. The sixth line
//         gives the no-data value from its characters 13 to 62 when it
//         contains "NODATA" (in any case); otherwise it is the first row of
//         data and the no-data value is 0.

#include <QString>

struct GridHeader {
    int ncols = 0;
    int nrows = 0;
    double xll = 0.0;
    double yll = 0.0;
    double cellsize = 0.0;
    double nodata = 0.0;
    double cellsizeY = 0.0;  // the height of a row: cellsize but in a raster of oblong cells
};

// True when the file exists, has one of the two extensions and its header
// was read; otherwise header is left as it was (also when the file cannot
// be read, a header value is not a number, or the corner, the cell size or
// the far corner is not finite, as "inf" or "nan" would be).
bool readGridHeader(const QString &fileName, GridHeader &header);
