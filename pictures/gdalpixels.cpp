/*
 * Opens a raster through GDAL and copies a window of it, resampled to the wanted size, into a
 * QImage. open() is the gate: it turns away rasters that are not 8-bit, so read() can map bands to
 * colour bytes without looking at their types again. The reader owns the dataset handle from
 * construction to destruction, and each read() goes through that handle. readGdalPixels() opens a
 * file, reads it whole and lets the reader go again.
 */
#include "pictures/gdalpixels.h"

#include "pictures/picturetable.h"

#include <cpl_error.h>
#include <gdal.h>

#include <atomic>
#include <mutex>

namespace {

// Whether the dataset is a raster the reader gives as 8-bit colours.
bool isEightBitColours(GDALDatasetH ds)
{
    const int bands = GDALGetRasterCount(ds);
    if (bands < 1 || GDALGetRasterXSize(ds) <= 0 || GDALGetRasterYSize(ds) <= 0)
        return false;
    for (int b = 1; b <= bands; ++b)
        if (GDALGetRasterDataType(GDALGetRasterBand(ds, b)) != GDT_Byte)
            return false;
    // With one or two bands read() shows band 1 as grey, so palette numbers there would come out
    // as meaningless grey levels; such a raster is refused.
    return bands >= 3 || GDALGetRasterColorInterpretation(GDALGetRasterBand(ds, 1)) != GCI_PaletteIndex;
}

}  // namespace

std::shared_ptr<GdalPixelReader> GdalPixelReader::open(const QString &fileName)
{
    static std::once_flag once;
    // The drivers must be registered before the first open; call_once makes other threads wait
    // until that is done.
    std::call_once(once, [] { GDALAllRegister(); });
    const char *const drivers[] = {"GTiff", nullptr};
    // A file of another kind is an ordinary outcome here, so GDAL's message is silenced. The pop
    // must follow before any return.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    GDALDatasetH ds =
        GDALOpenEx(fileName.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, nullptr, nullptr);
    CPLPopErrorHandler();
    if (!ds)
        return nullptr;
    if (!isEightBitColours(ds)) {
        GDALClose(ds);
        return nullptr;
    }
    return std::shared_ptr<GdalPixelReader>(new GdalPixelReader(ds));
}

GdalPixelReader::GdalPixelReader(void *dataset)
    : m_dataset(dataset),
      m_size(GDALGetRasterXSize(GDALDatasetH(dataset)), GDALGetRasterYSize(GDALDatasetH(dataset)))
{
    // Atomic, since readers may be made on several threads at once; counting up before use makes
    // the first key 1.
    static std::atomic<qint64> lastKey{0};
    m_key = ++lastKey;
}

GdalPixelReader::~GdalPixelReader() { GDALClose(GDALDatasetH(m_dataset)); }

QImage GdalPixelReader::read(const QRectF &source, const QSize &size) const
{
    const QRectF part = source.intersected(QRectF(QPointF(0, 0), QSizeF(m_size)));
    // Rounds outward to whole pixels: x from 10.3 to 14.5 gives the window 10 to 15, five pixels
    // wide.
    const QRect window = part.toAlignedRect();
    if (part.isEmpty() || size.isEmpty())
        return {};
    QImage image(size, pictureBitmapFormat);
    if (image.isNull())
        return {};
    // Without a fourth band nothing writes the alpha byte, so it has to be opaque beforehand.
    image.fill(qRgba(0, 0, 0, 255));
    const auto ds = GDALDatasetH(m_dataset);
    const int bands = GDALGetRasterCount(ds);
    // Bytes of a pixel in memory (little endian ARGB32): blue, green, red, alpha.
    int bandMap[4] = {3, 2, 1, 4};
    int count = bands >= 4 ? 4 : 3;
    // Band 1 goes into blue, green and red alike, which makes grey; a second band is not read.
    if (bands < 3) {
        bandMap[0] = bandMap[1] = bandMap[2] = 1;
        count = 3;
    }
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    extra.eResampleAlg = GRIORA_NearestNeighbour;
    // A fractional part is passed on exactly, or the sampling would follow the rounded window and
    // shift the picture.
    if (QRectF(window) != part) {
        extra.bFloatingPointWindowValidity = TRUE;
        extra.dfXOff = part.x();
        extra.dfYOff = part.y();
        extra.dfXSize = part.width();
        extra.dfYSize = part.height();
    }
    CPLPushErrorHandler(CPLQuietErrorHandler);
    // Each band lands one byte after the previous one, and pixels lie 4 bytes apart.
    const CPLErr err = GDALDatasetRasterIOEx(ds, GF_Read, window.x(), window.y(), window.width(), window.height(),
                                             image.bits(), size.width(), size.height(), GDT_Byte, count, bandMap, 4,
                                             image.bytesPerLine(), 1, &extra);
    CPLPopErrorHandler();
    return err == CE_None ? image : QImage();
}

QImage GdalPixelReader::readAll() const { return read(QRectF(QPoint(0, 0), m_size), m_size); }

QImage readGdalPixels(const QString &fileName)
{
    const std::shared_ptr<GdalPixelReader> reader = GdalPixelReader::open(fileName);
    return reader ? reader->readAll() : QImage();
}
