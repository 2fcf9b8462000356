// The grid file and the terrain picture of a rectangle, read back by GDAL:
// each cell must hold the model's height at the cell's place, in every
// axis order.

#include "core/planecoords.h"
#include "terrain/terraingridfile.h"

#include "support/baselayer.h"

#include <gdal.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The model: a tilted plane in the internal frame (x grows west).
double gridFilePlane(double x, double y) { return 50.0 + 0.01 * (x + 600000.0) + 0.02 * (y - 6200000.0); }

// Matches the height callback's shape: the height goes out through z and the return value says
// whether there is one. It is true everywhere here, so no cell of the first test may come out as
// missing.
bool gridFileHeight(double x, double y, double &z)
{
    z = gridFilePlane(x, y);
    return true;
}

// Each test gets its own temporary directory, which is deleted with the fixture.
class TerrainGridFileTest : public qeltest::BaseLayerTest {
protected:
    QTemporaryDir dir;
    QString file(const char *name) const { return dir.filePath(QLatin1String(name)); }
};

// Owns a GDAL dataset for one scope. A failed open leaves ds null, so tests check it before use.
// Closing at the end of each loop round releases the file before the next round writes the same
// path.
struct GdalRaster {
    GDALDatasetH ds = nullptr;
    explicit GdalRaster(const QString &path) { ds = GDALOpen(path.toUtf8().constData(), GA_ReadOnly); }
    ~GdalRaster()
    {
        if (ds)
            GDALClose(ds);
    }
};

TEST_F(TerrainGridFileTest, GridPlacedAndSampledInEveryAxisOrder)
{
    // GDALOpen finds no format until the drivers are registered.
    GDALAllRegister();
    for (const char *order : {"NE", "EN", "NW"}) {
        // Set before the layout is made, so layout and sampling run under the same order. The
        // expected numbers below do not depend on it.
        axisOrder = QLatin1String(order);
        // Internal rectangle: easting 600100..600130, northing 6200200..6200220.
        const TerrainGridLayout layout = snappedGridLayout(-600130.4, 6200199.6, -600099.7, 6200220.2, 2.0);
        // 30 m of easting and 20 m of northing at 2 m spacing give 15 by 10 cells, hence the 150
        // samples.
        EXPECT_EQ(layout.columns, 15) << order;
        EXPECT_EQ(layout.rows, 10) << order;
        const QString path = file("grid.asc");
        const TerrainGridResult result = sampleTerrainGrid(layout, gridFileHeight, path, QString(), HeightColours{});
        ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        EXPECT_EQ(result.samples, 150);

        GdalRaster raster(path);
        ASSERT_NE(raster.ds, nullptr) << order;
        double gt[6] = {};
        ASSERT_EQ(GDALGetGeoTransform(raster.ds, gt), CE_None);
        // Corners on whole multiples of the spacing, north-up.
        EXPECT_NEAR(gt[0], 600100.0, 1e-6) << order;
        EXPECT_NEAR(gt[3], 6200220.0, 1e-6) << order;
        EXPECT_NEAR(gt[1], 2.0, 1e-9);
        // Rows run southwards from the top edge, so the row step is negative.
        EXPECT_NEAR(gt[5], -2.0, 1e-9);
        EXPECT_EQ(GDALGetRasterXSize(raster.ds), 15);
        EXPECT_EQ(GDALGetRasterYSize(raster.ds), 10);
        GDALRasterBandH band = GDALGetRasterBand(raster.ds, 1);
        int hasNoData = 0;
        EXPECT_DOUBLE_EQ(GDALGetRasterNoDataValue(band, &hasNoData), -9999.0);
        EXPECT_TRUE(hasNoData);
        // The value at a place (the way gdallocationinfo looks it up) is
        // the model's height at that place.
        for (const auto &[east, north] : {std::pair{600101.0, 6200219.0}, std::pair{600129.0, 6200201.0},
                                          std::pair{600115.0, 6200207.0}}) {
            // The places are cell centres: 600101 gives floor(1 / 2) = 0 and 6200219 gives
            // floor(-1 / -2) = 0, the first cell. The second place lands in the last cell, column
            // 14 and row 9.
            const int col = int(std::floor((east - gt[0]) / gt[1]));
            const int row = int(std::floor((north - gt[3]) / gt[5]));
            float value = 0;
            ASSERT_EQ(GDALRasterIO(band, GF_Read, col, row, 1, 1, &value, 1, 1, GDT_Float32, 0, 0), CE_None);
            // Easting is negated because internal x grows west. One column changes the plane by
            // 0.02 and one row by 0.04, so a shift of a single cell exceeds the tolerance.
            EXPECT_NEAR(value, gridFilePlane(-east, north), 1e-3) << order << " " << east << " " << north;
        }
    }
}

TEST_F(TerrainGridFileTest, MissingHeightsAndPictureWithWorldFile)
{
    GDALAllRegister();
    axisOrder = QStringLiteral("NE");
    // The picture layout: one more row and column than the sides.
    const TerrainGridLayout layout = pickedGridLayout(-1010.0, 2000.0, -1000.0, 2004.0, 1.0);
    EXPECT_EQ(layout.columns, 11);
    EXPECT_EQ(layout.rows, 5);
    HeightColours colours;
    colours.low = 0;
    colours.high = 100;
    colours.missingColour = qRgb(0, 0, 0);
    // No height east of easting 1005.
    const auto half = [](double x, double y, double &z) {
        // z is filled even where the answer is false, so only the return value can mark a cell as
        // missing.
        z = 50.0 + 0.0 * y;
        return -x < 1005.0;
    };
    const QString grid = file("half.asc");
    const QString picture = file("half.png");
    const TerrainGridResult result = sampleTerrainGrid(layout, half, grid, picture, colours);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.samples, 55);
    // Five of the eleven columns lie west of 1005, times five rows.
    EXPECT_EQ(result.withHeight, 25);

    GdalRaster raster(grid);
    ASSERT_NE(raster.ds, nullptr);
    float row[11] = {};
    ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(raster.ds, 1), GF_Read, 0, 0, 11, 1, row, 11, 1, GDT_Float32, 0, 0),
              CE_None);
    EXPECT_FLOAT_EQ(row[0], 50.0f);
    EXPECT_FLOAT_EQ(row[10], -9999.0f);

    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(11, 5));
    // Height 50 on the scale 0 to 100 is the fraction 0.5 of the spectrum.
    EXPECT_EQ(image.pixel(0, 0), spectrumColor(0.5, spectrumMinNm, spectrumMaxNm));
    EXPECT_EQ(image.pixel(10, 4), qRgb(0, 0, 0));
    // The pixels carry no coordinates, so the placement GDAL reports shows that the world file was
    // written and found.
    GdalRaster placed(picture);
    ASSERT_NE(placed.ds, nullptr);
    double gt[6] = {};
    ASSERT_EQ(GDALGetGeoTransform(placed.ds, gt), CE_None);
    EXPECT_NEAR(gt[0], 1000.0, 1e-6);
    EXPECT_NEAR(gt[3], 2004.0, 1e-6);
    EXPECT_NEAR(gt[1], 1.0, 1e-9);
}

TEST_F(TerrainGridFileTest, FailedWriteLeavesTheOldFile)
{
    const QString path = file("old.asc");
    {
        // The inner scope closes the file, so its content is on disk before the sampling calls.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    TerrainGridLayout empty;
    // A default layout must be refused with an error, and the existing file at the path must
    // survive.
    EXPECT_FALSE(sampleTerrainGrid(empty, gridFileHeight, path, QString(), HeightColours{}).error.isEmpty());
    // This layout is valid; the failure comes from the missing directory.
    const TerrainGridLayout layout = snappedGridLayout(0, 0, 4, 4, 1);
    EXPECT_FALSE(sampleTerrainGrid(layout, gridFileHeight, dir.filePath(QStringLiteral("no/such/dir/g.asc")), QString(),
                                   HeightColours{})
                     .error.isEmpty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

}  // namespace
