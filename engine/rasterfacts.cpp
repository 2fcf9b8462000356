#include "engine/rasterfacts.h"

#include <cpl_error.h>
#include <gdal.h>

#include <cmath>
#include <mutex>

namespace {

void registerDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

}  // namespace

bool gdalRasterInfo(const QString &fileName, RasterFacts &facts, const char *const *allowedDrivers)
{
    registerDrivers();
    const QByteArray name = fileName.toUtf8();
    // A file that cannot be opened is the false result, not a message of
    // GDAL's on stderr.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    GDALDatasetH dataset = GDALOpenEx(name.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, allowedDrivers, nullptr, nullptr);
    CPLPopErrorHandler();
    if (!dataset)
        return false;
    RasterFacts read;
    read.width = GDALGetRasterXSize(dataset);
    read.height = GDALGetRasterYSize(dataset);
    read.bands = GDALGetRasterCount(dataset);
    double transform[6] = {0.0, 1.0, 0.0, 0.0, 0.0, -1.0};
    GDALGetGeoTransform(dataset, transform);
    read.originX = transform[0];
    read.cellSize = transform[1];
    read.bottomY = transform[3] - std::fabs(transform[5]) * read.height;
    if (read.bands > 0) {
        int hasNoData = FALSE;
        const double noData = GDALGetRasterNoDataValue(GDALGetRasterBand(dataset, 1), &hasNoData);
        if (hasNoData)
            read.noData = noData;
    }
    if (const char *wkt = GDALGetProjectionRef(dataset))
        read.projection = QString::fromUtf8(wkt);
    GDALClose(dataset);
    facts = read;
    return true;
}
