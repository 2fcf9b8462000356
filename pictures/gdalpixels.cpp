#include "pictures/gdalpixels.h"

#include "pictures/picturetable.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace {

struct DatasetCloser {
    GDALDatasetH dataset;
    ~DatasetCloser()
    {
        if (dataset)
            GDALClose(dataset);
    }
};

}  // namespace

QImage readGdalPixels(const QString &fileName)
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
    const char *const drivers[] = {"GTiff", nullptr};
    CPLPushErrorHandler(CPLQuietErrorHandler);
    DatasetCloser ds{GDALOpenEx(fileName.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, nullptr,
                                nullptr)};
    CPLPopErrorHandler();
    if (!ds.dataset)
        return {};
    const int w = GDALGetRasterXSize(ds.dataset), h = GDALGetRasterYSize(ds.dataset);
    const int bands = GDALGetRasterCount(ds.dataset);
    if (bands < 1 || w <= 0 || h <= 0)
        return {};
    for (int b = 1; b <= bands; ++b)
        if (GDALGetRasterDataType(GDALGetRasterBand(ds.dataset, b)) != GDT_Byte)
            return {};
    GDALRasterBandH first = GDALGetRasterBand(ds.dataset, 1);
    if (bands < 3 && GDALGetRasterColorInterpretation(first) == GCI_PaletteIndex)
        return {};
    QImage image(w, h, pictureBitmapFormat);
    if (image.isNull())
        return {};
    image.fill(qRgba(0, 0, 0, 255));
    // Bytes of a pixel in memory (little endian ARGB32): blue, green, red, alpha.
    int bandMap[4] = {3, 2, 1, 4};
    int count = bands >= 4 ? 4 : 3;
    if (bands < 3) {
        bandMap[0] = bandMap[1] = bandMap[2] = 1;
        count = 3;
    }
    const CPLErr err = GDALDatasetRasterIO(ds.dataset, GF_Read, 0, 0, w, h, image.bits(), w, h, GDT_Byte, count,
                                           bandMap, 4, image.bytesPerLine(), 1);
    return err == CE_None ? image : QImage();
}
