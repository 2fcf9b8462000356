#pragma once
// Decoding a GeoTIFF's pixels through GDAL, which reads a large TIFF many
// times faster than Qt's TIFF plugin. Any thread.

#include <QImage>
#include <QString>

// The 8-bit RGB, RGBA or grey raster of the file in pictureBitmapFormat
// (pictures/picturetable.h), opened read-only by the GTiff driver only; a
// null image when the file is no such raster (the caller then tries Qt).
QImage readGdalPixels(const QString &fileName);
