/*
 * Reads a raster's description through GDAL without touching its cells. gdalRasterInfo opens the
 * dataset, takes its geotransform from rasterGeoTransform, has rasterPlacement turn that into
 * edges and cell sizes, and closes the dataset before it hands the result over. rasterPlacement is
 * plain arithmetic and needs no dataset.
 */
#include "engine/rasterfacts.h"

#include <cpl_error.h>
#include <gdal.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

void registerDrivers()
{
    // Threads that arrive during the registration wait for its end, so none opens a file with half
    // the drivers present.
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

}  // namespace

RasterPlacement rasterPlacement(const double (&transform)[6], int width, int height)
{
    RasterPlacement placement;
    placement.rotated = transform[2] != 0.0 || transform[4] != 0.0;
    placement.eastToWest = transform[1] < 0.0;
    placement.southUp = transform[5] > 0.0;
    placement.cellWidth = std::fabs(transform[1]);
    placement.cellHeight = std::fabs(transform[5]);
    // The transform gives the corner where the first line and column start, so an edge on the far
    // side lies width or height steps away. With x 600000, step 10, y 6200000, step -10 and 50
    // lines, originX stays 600000 and bottomY is 6200000 - 500 = 6199500.
    placement.originX = placement.eastToWest ? transform[0] + transform[1] * width : transform[0];
    placement.bottomY = placement.southUp ? transform[3] : transform[3] + transform[5] * height;
    return placement;
}

void rasterGeoTransform(void *dataset, double (&transform)[6])
{
    // GDAL fills in a south-up default when there is none: the raster
    // keeps its lines from the top down instead.
    if (GDALGetGeoTransform(static_cast<GDALDatasetH>(dataset), transform) != CE_None) {
        // The negative line step puts the bottom edge of 50 lines at y = -50.
        const double plain[6] = {0.0, 1.0, 0.0, 0.0, 0.0, -1.0};
        std::copy(std::begin(plain), std::end(plain), std::begin(transform));
    }
}

bool gdalRasterInfo(const QString &fileName, RasterFacts &facts, const char *const *allowedDrivers)
{
    registerDrivers();
    const QByteArray name = fileName.toUtf8();
    // A file that cannot be opened is the false result, not a message of
    // GDAL's on stderr.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    GDALDatasetH dataset = GDALOpenEx(name.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, allowedDrivers, nullptr, nullptr);
    // Taken off before the result is tested, so that the failing path restores the earlier handler
    // too.
    CPLPopErrorHandler();
    if (!dataset)
        return false;
    // Filled apart and assigned at the end, which keeps the caller's facts whole on failure.
    RasterFacts read;
    read.width = GDALGetRasterXSize(dataset);
    read.height = GDALGetRasterYSize(dataset);
    read.bands = GDALGetRasterCount(dataset);
    double transform[6];
    rasterGeoTransform(dataset, transform);
    const RasterPlacement placement = rasterPlacement(transform, read.width, read.height);
    read.originX = placement.originX;
    read.bottomY = placement.bottomY;
    read.cellSize = placement.cellWidth;
    read.cellHeight = placement.cellHeight;
    read.rotated = placement.rotated;
    // GDAL counts bands from 1, and a dataset may have none to ask.
    if (read.bands > 0) {
        int hasNoData = FALSE;
        const double noData = GDALGetRasterNoDataValue(GDALGetRasterBand(dataset, 1), &hasNoData);
        if (hasNoData)
            read.noData = noData;
    }
    if (const char *wkt = GDALGetProjectionRef(dataset))
        read.projection = QString::fromUtf8(wkt);
    // The WKT text belongs to the dataset, so it has to be copied into the QString before this.
    GDALClose(dataset);
    facts = read;
    return true;
}
