#pragma once
// A picture's pixels read through GDAL: the whole raster, or any part of it
// at the resolution a view needs. A part read smaller than its size is
// sampled by the nearest pixel while reading (from the file's overviews
// when it has them), so a large picture's first view costs what the view
// shows, not what the file holds. The same reader gives the picture's
// georeference (engine/rasterfacts.h).

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

// An opened 8-bit RGB, RGBA or grey raster (GTiff driver, read-only). The
// file stays open as long as the reader lives, so the picture keeps its
// pixels when the file is replaced or removed by name. Not shared between
// threads.
class GdalPixelReader {
public:
    // Null when the file is no such raster (the caller then tries Qt).
    static std::shared_ptr<GdalPixelReader> open(const QString &fileName);
    ~GdalPixelReader();
    GdalPixelReader(const GdalPixelReader &) = delete;
    GdalPixelReader &operator=(const GdalPixelReader &) = delete;

    QSize size() const { return m_size; }
    // A number no other reader of this run has (above 0).
    qint64 key() const { return m_key; }
    // The source rectangle (picture pixels, fractions allowed, within
    // size()) sampled onto an image of the given size by the nearest pixel,
    // in pictureBitmapFormat (pictures/picturetable.h); null on a read error.
    QImage read(const QRectF &source, const QSize &size) const;
    // All pixels, in pictureBitmapFormat; null on a read error.
    QImage readAll() const;

private:
    explicit GdalPixelReader(void *dataset);
    void *m_dataset;
    QSize m_size;
    qint64 m_key;
};

// The whole raster in pictureBitmapFormat; null when the file is no such
// raster. Any thread.
QImage readGdalPixels(const QString &fileName);
