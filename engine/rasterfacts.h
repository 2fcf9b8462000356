#pragma once
// The facts of a raster file (a GeoTIFF elevation grid) as GDAL reads them:
// size, band count, placement, no-data value and projection. Any thread.

#include <QString>

struct RasterFacts {
    int width = 0;          // columns
    int height = 0;         // rows
    int bands = 0;
    double originX = 0.0;   // the left edge
    double bottomY = 0.0;   // the top edge minus the height of all rows
    double cellSize = 0.0;  // the width of a column
    double noData = 9999.0; // 9999 when the first band has none
    QString projection;     // the projection as WKT, empty when none
};

// Opens the raster read-only; false when GDAL cannot open it as a raster
// (facts are then left unchanged). allowedDrivers, when given, is the
// null-terminated list of the GDAL drivers that may open it.
bool gdalRasterInfo(const QString &fileName, RasterFacts &facts, const char *const *allowedDrivers = nullptr);
