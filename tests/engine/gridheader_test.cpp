/*
 * Checks how the placement of a grid (size, south-west corner, cell sides, no-data value) is read
 * from ASCII grids and from GeoTIFFs. Each test writes its files to a temporary directory of its
 * own, reads them with readGridHeader, and for some rasters with gdalRasterInfo too, and compares
 * the fields. A refused file must leave the caller's header as it was, so those tests start from a
 * header filled with nines. The rasters are made through GDAL, which needs its drivers registered
 * before the first create and the dataset closed before the file is read.
 */
#include "engine/gridheader.h"

#include "engine/rasterfacts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// GoogleTest makes a new fixture object for each test, so the directory and its files go away with
// the test.
class GridHeaderFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The file is closed when the QFile goes out of scope, so the contents are on disk before a
    // caller uses the path. Writing the same name again replaces the old contents.
    QString write(const QString &name, const QByteArray &contents)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

TEST_F(GridHeaderFile, AsciiGridsByCornerOrCentre)
{
    struct Case {
        const char *what;
        QByteArray contents;
        // The rows give the columns, lines, west and south edge, cell size and no-data value, in
        // that order.
        GridHeader want;
    };
    // A header given by cell centre is moved half a cell to the corner: 500000 - 0.4 / 2 =
    // 499999.8. Keys are matched in either case, and lines may end in CR LF or LF. Without a
    // no-data line the value is 0, and the first data row "7 8" must not be taken for one.
    const Case cases[] = {
        {"corner with no-data line",
         "ncols        4\r\nnrows        3\r\nxllcorner    500000.0\r\nyllcorner    6100000\r\n"
         "cellsize     0.4\r\nNODATA_value -9999\r\n1 2 3 4\r\n",
         {4, 3, 500000.0, 6100000.0, 0.4, -9999.0}},
        {"centre, upper case",
         "NCOLS 2\nNROWS 2\nXLLCENTER 500000\nYLLCENTER 6100000\nCELLSIZE 0.4\nnodata_value 0\n1 2\n3 4\n",
         {2, 2, 499999.8, 6099999.8, 0.4, 0.0}},
        {"no no-data line",
         "ncols 2\nnrows 1\nxllcorner 10\nyllcorner 20\ncellsize 2.5\n7 8\n",
         {2, 1, 10.0, 20.0, 2.5, 0.0}},
        {"TAB after the key",
         "ncols\t3\nnrows\t2\nxllcorner\t1.5\nyllcorner\t2.5\ncellsize\t1\nNODATA_value\t-1\n",
         {3, 2, 1.5, 2.5, 1.0, -1.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GridHeader header;
        // The upper-case extension is deliberate: it has to be recognised as well as "asc".
        ASSERT_TRUE(readGridHeader(write(QStringLiteral("grid.ASC"), c.contents), header));
        EXPECT_EQ(header.ncols, c.want.ncols);
        EXPECT_EQ(header.nrows, c.want.nrows);
        EXPECT_DOUBLE_EQ(header.xll, c.want.xll);
        EXPECT_DOUBLE_EQ(header.yll, c.want.yll);
        EXPECT_DOUBLE_EQ(header.cellsize, c.want.cellsize);
        // An ASCII grid has a single cell size, so both sides must be set from it.
        EXPECT_DOUBLE_EQ(header.cellsizeY, c.want.cellsize);
        EXPECT_DOUBLE_EQ(header.nodata, c.want.nodata);
    }
}

TEST_F(GridHeaderFile, UnreadableHeadersLeaveTheValues)
{
    // No case below contains a 9, so a field that was overwritten before the refusal is noticed.
    const GridHeader before{9, 9, 9.0, 9.0, 9.0, 9.0};
    struct Case {
        const char *what;
        QString file;
    };
    // Each file has one reason to be refused. The contents of grid.txt would do as an ASCII grid,
    // so there the extension alone decides, while fake.tif has the right extension and no raster
    // in it.
    const Case cases[] = {
        {"missing file", path(QStringLiteral("none.asc"))},
        {"bad number", write(QStringLiteral("bad.asc"), "ncols x\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1\n")},
        {"too few lines", write(QStringLiteral("short.asc"), "ncols 1\nnrows 1\n")},
        {"other extension", write(QStringLiteral("grid.txt"), "ncols 1\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1\n")},
        {"tif that is no raster", write(QStringLiteral("fake.tif"), "not a tiff")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case, so that one case cannot spoil the values checked in the next.
        GridHeader header = before;
        EXPECT_FALSE(readGridHeader(c.file, header));
        EXPECT_EQ(header.ncols, 9);
        EXPECT_EQ(header.xll, 9.0);
        EXPECT_EQ(header.nodata, 9.0);
    }
}

// "inf" and "nan" read as numbers, but a grid placed at them, or whose far
// corner lies beyond the doubles, would be a line of the tile list that no
// reader takes: such headers are refused and leave the values.
TEST_F(GridHeaderFile, HeadersOutsideTheFiniteNumbersAreRefused)
{
    const GridHeader before{9, 9, 9.0, 9.0, 9.0, 9.0};
    // GDALGetDriverByName finds a driver only once it is registered. Registering again in a later
    // test does no harm.
    GDALAllRegister();
    const QString tif = path(QStringLiteral("far.tif"));
    GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("GTiff"), tif.toUtf8().constData(), 4, 3, 1, GDT_Byte, nullptr);
    ASSERT_NE(dataset, nullptr);
    // Four columns of 1e308 end at 4e308, beyond the largest double of about 1.8e308, although
    // each number in the transform is finite.
    double transform[6] = {0.0, 1e308, 0.0, 6200000.0, 0.0, -1.0};
    GDALSetGeoTransform(dataset, transform);
    // Closing writes the file out; before that a reader might find it incomplete.
    GDALClose(dataset);
    struct Case {
        const char *what;
        QString file;
    };
    // In huge.asc as well the fields are finite one by one: only 10 columns times 1e308 overflows.
    // A check of the single fields would let it through.
    const Case cases[] = {
        {"infinite corner",
         write(QStringLiteral("inf.asc"), "ncols 2\nnrows 2\nxllcorner inf\nyllcorner 0\ncellsize 1\n1 2\n3 4\n")},
        {"cell size not a number",
         write(QStringLiteral("nan.asc"), "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize nan\n1 2\n3 4\n")},
        {"far corner beyond the doubles",
         write(QStringLiteral("huge.asc"), "ncols 10\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1e308\n1 2\n")},
        {"GeoTIFF whose far corner lies beyond the doubles", tif},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GridHeader header = before;
        EXPECT_FALSE(readGridHeader(c.file, header));
        EXPECT_EQ(header.ncols, 9);
        EXPECT_EQ(header.xll, 9.0);
        // Checked here because the cell size is the field at fault in two of the text headers.
        EXPECT_EQ(header.cellsize, 9.0);
    }
}

TEST_F(GridHeaderFile, GeoTiffThroughGdal)
{
    GDALAllRegister();
    const QString file = path(QStringLiteral("dtm.TIF"));
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    ASSERT_NE(driver, nullptr);
    GDALDatasetH dataset = GDALCreate(driver, file.toUtf8().constData(), 5, 3, 1, GDT_Float32, nullptr);
    ASSERT_NE(dataset, nullptr);
    // The line step is negative, so the origin is the top edge. The south edge lies three lines of
    // 0.4 below it: 6200000 - 1.2 = 6199998.8.
    double transform[6] = {600000.0, 0.4, 0.0, 6200000.0, 0.0, -0.4};
    GDALSetGeoTransform(dataset, transform);
    // GDAL counts bands from 1.
    GDALSetRasterNoDataValue(GDALGetRasterBand(dataset, 1), -32767.0);
    GDALClose(dataset);

    GridHeader header;
    ASSERT_TRUE(readGridHeader(file, header));
    EXPECT_EQ(header.ncols, 5);
    EXPECT_EQ(header.nrows, 3);
    EXPECT_DOUBLE_EQ(header.xll, 600000.0);
    EXPECT_DOUBLE_EQ(header.yll, 6200000.0 - 1.2);
    EXPECT_DOUBLE_EQ(header.cellsize, 0.4);
    EXPECT_DOUBLE_EQ(header.cellsizeY, 0.4);
    EXPECT_DOUBLE_EQ(header.nodata, -32767.0);

    RasterFacts facts;
    ASSERT_TRUE(gdalRasterInfo(file, facts));
    EXPECT_EQ(facts.bands, 1);
}

// Rasters made by GDAL with each kind of geotransform: the header and the
// facts give the west and south edges and both cell sides as GDAL places
// the cells; a turned raster has no header.
TEST_F(GridHeaderFile, RastersArePlacedThroughTheirGeoTransform)
{
    GDALAllRegister();
    struct Case {
        const char *what;
        double transform[6];
        // What GDAL's placing of the cells comes to. The rotated case leaves these at zero, as its
        // round ends before they are compared.
        double west, south, cellWidth, cellHeight;
        bool rotated;
    };
    // 5 columns, 3 lines.
    const Case cases[] = {
        {"north-up, square", {600000.0, 0.4, 0.0, 6200000.0, 0.0, -0.4}, 600000.0, 6199998.8, 0.4, 0.4, false},
        {"north-up, oblong", {600000.0, 2.0, 0.0, 6200000.0, 0.0, -0.5}, 600000.0, 6199998.5, 2.0, 0.5, false},
        {"south-up", {600000.0, 2.0, 0.0, 6200000.0, 0.0, 0.5}, 600000.0, 6200000.0, 2.0, 0.5, false},
        {"east to west", {600010.0, -2.0, 0.0, 6200000.0, 0.0, -2.0}, 600000.0, 6199994.0, 2.0, 2.0, false},
        {"rotated", {600000.0, 2.0, 0.3, 6200000.0, 0.3, -2.0}, 0, 0, 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("placed.tif"));
        // All cases share one file name, so the raster of the round before is removed first.
        QFile::remove(file);
        GDALDatasetH dataset =
            GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), 5, 3, 1, GDT_Float32, nullptr);
        ASSERT_NE(dataset, nullptr);
        double transform[6];
        // The case table is const, so GDAL is handed a copy of its own.
        std::copy(std::begin(c.transform), std::end(c.transform), std::begin(transform));
        GDALSetGeoTransform(dataset, transform);
        GDALClose(dataset);

        RasterFacts facts;
        ASSERT_TRUE(gdalRasterInfo(file, facts));
        EXPECT_EQ(facts.rotated, c.rotated);
        GridHeader header;
        // A rotated raster still has facts, but its header is refused: columns, corner and cell
        // sides alone cannot describe a turned grid.
        EXPECT_EQ(readGridHeader(file, header), !c.rotated);
        if (c.rotated)
            continue;
        EXPECT_DOUBLE_EQ(facts.originX, c.west);
        // Doubles near 6.2 million lie about 9.3e-10 apart, so this tolerance allows for one step
        // of rounding in the subtraction.
        EXPECT_NEAR(facts.bottomY, c.south, 1e-9);
        EXPECT_DOUBLE_EQ(facts.cellSize, c.cellWidth);
        EXPECT_DOUBLE_EQ(facts.cellHeight, c.cellHeight);
        EXPECT_DOUBLE_EQ(header.xll, c.west);
        EXPECT_NEAR(header.yll, c.south, 1e-9);
        EXPECT_DOUBLE_EQ(header.cellsize, c.cellWidth);
        EXPECT_DOUBLE_EQ(header.cellsizeY, c.cellHeight);
    }
}

TEST_F(GridHeaderFile, RasterWithoutNoDataGivesTheDefault)
{
    GDALAllRegister();
    const QString file = path(QStringLiteral("plain.tif"));
    GDALDatasetH dataset =
        GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), 2, 2, 1, GDT_Byte, nullptr);
    ASSERT_NE(dataset, nullptr);
    // Closed with neither geotransform, projection nor no-data value set, so the facts below are
    // the fallbacks.
    GDALClose(dataset);
    RasterFacts facts;
    ASSERT_TRUE(gdalRasterInfo(file, facts));
    // The fallback for rasters differs from that of the ASCII grids above, where a missing no-data
    // line gives 0.
    EXPECT_EQ(facts.noData, 9999.0);
    EXPECT_TRUE(facts.projection.isEmpty());
    // Nor a geotransform: lines from the top down, cells of 1 from (0, 0).
    EXPECT_EQ(facts.originX, 0.0);
    // GDAL's own default transform has a line step of +1, which taken as it stands would put the
    // south edge at 0. Counted from the top down it is 0 - 2 * 1 = -2.
    EXPECT_EQ(facts.bottomY, -2.0);
    EXPECT_EQ(facts.cellSize, 1.0);
    EXPECT_EQ(facts.cellHeight, 1.0);
    EXPECT_FALSE(facts.rotated);
}

}  // namespace
