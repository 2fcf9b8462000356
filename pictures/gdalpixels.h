#pragma once
// Decoding a GeoTIFF's pixels through GDAL: as fast as Qt's TIFF plugin for
// a plain 8-bit TIFF (bench/picturedraw_timing compares them), and the
// same reader that gives the picture's georeference. Any thread.

#include <QImage>
#include <QString>

// The 8-bit RGB, RGBA or grey raster of the file in pictureBitmapFormat
// (pictures/picturetable.h), opened read-only by the GTiff driver only; a
// null image when the file is no such raster (the caller then tries Qt).
QImage readGdalPixels(const QString &fileName);
