#pragma once
// Where GDAL places a picture by its world file (or its own georeference):
// the outer edges as eastings and northings, read back through the GDAL
// API as gdalinfo reads them, independent of the program's own reader.

#include <QString>

#include <gdal.h>

#include <gtest/gtest.h>

namespace qeltest {

struct GdalPlacement {
    double west = 0, north = 0, east = 0, south = 0;
};

// False (with a test failure) when GDAL cannot open the picture or finds no
// placement.
inline bool gdalPlacement(const QString &picture, GdalPlacement &placement)
{
    GDALAllRegister();
    GDALDatasetH ds = GDALOpen(picture.toUtf8().constData(), GA_ReadOnly);
    EXPECT_NE(ds, nullptr) << picture.toStdString();
    if (!ds)
        return false;
    double gt[6] = {};
    const bool placed = GDALGetGeoTransform(ds, gt) == CE_None;
    EXPECT_TRUE(placed) << picture.toStdString();
    EXPECT_EQ(gt[2], 0.0);
    EXPECT_EQ(gt[4], 0.0);
    placement.west = gt[0];
    placement.north = gt[3];
    placement.east = gt[0] + GDALGetRasterXSize(ds) * gt[1];
    placement.south = gt[3] + GDALGetRasterYSize(ds) * gt[5];
    GDALClose(ds);
    return placed;
}

}  // namespace qeltest
