#pragma once
// The facts of a raster file (a GeoTIFF elevation grid) as GDAL reads them:
// size, band count, placement, no-data value and projection. Any thread.

#include <QString>

// Where the cells of a raster lie, read from its GDAL geotransform: the
// x of a column and the y of a line are each a multiple of their step from
// the origin, so lines may run north-up or south-up, columns west-to-east
// or east-to-west, and cells need not be square. A geotransform with
// rotation terms turns or shears the raster: then none of the rest holds.
struct RasterPlacement {
    double originX = 0.0;    // the west edge
    double bottomY = 0.0;    // the south edge
    double cellWidth = 1.0;  // of a column, positive
    double cellHeight = 1.0; // of a line, positive
    bool southUp = false;    // the raster's first line is its southernmost
    bool eastToWest = false; // the raster's first column is its easternmost
    bool rotated = false;
};

// The placement of a raster of width columns and height lines.
RasterPlacement rasterPlacement(const double (&transform)[6], int width, int height);

struct RasterFacts {
    int width = 0;           // columns
    int height = 0;          // rows
    int bands = 0;
    double originX = 0.0;    // the west edge
    double bottomY = 0.0;    // the south edge
    double cellSize = 0.0;   // the width of a column
    double cellHeight = 0.0; // the height of a row (cellSize when square)
    bool rotated = false;    // the raster is turned or sheared: no placement above holds
    double noData = 9999.0;  // 9999 when the first band has none
    QString projection;      // the projection as WKT, empty when none
};

// Opens the raster read-only; false when GDAL cannot open it as a raster
// (facts are then left unchanged). allowedDrivers, when given, is the
// null-terminated list of the GDAL drivers that may open it. A raster
// without a geotransform lies with its top-left corner at (0, 0) in cells
// of 1.
bool gdalRasterInfo(const QString &fileName, RasterFacts &facts, const char *const *allowedDrivers = nullptr);

// The geotransform of an open GDAL dataset (a GDALDatasetH); without one,
// north-up cells of 1 from (0, 0).
void rasterGeoTransform(void *dataset, double (&transform)[6]);
