// The elevation grid: ASCII grids (plain and zipped) and GeoTIFFs made here
// through GDAL, the bilinear height look-up and the two writers read back
// through GDAL.

#include "terrain/elevationgrid.h"

#include "core/records.h"
#include "support/baselayer.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace qeltest {
namespace {

// The height of a test raster's cell at column c of raster line r (line 0
// the northernmost).
double rasterValue(int r, int c) { return 100.0 + r * 10.0 + c; }

struct TiffLayout {
    int width = 5;
    int height = 3;
    GDALDataType type = GDT_Float32;
    int block = 0; // tiles of block × block; 0 strips
    std::optional<double> noData{};
    double originX = 500000.0;
    double topY = 6200000.0;
    double cell = 2.0;
    std::function<double(int, int)> value = rasterValue;
    // When given, the geotransform instead of originX, topY and cell.
    std::optional<std::array<double, 6>> transform{};
};

void writeTiff(const QString &file, const TiffLayout &layout)
{
    GDALAllRegister();
    char **options = nullptr;
    if (layout.block > 0) {
        options = CSLSetNameValue(options, "TILED", "YES");
        options = CSLSetNameValue(options, "BLOCKXSIZE", QByteArray::number(layout.block).constData());
        options = CSLSetNameValue(options, "BLOCKYSIZE", QByteArray::number(layout.block).constData());
    }
    GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), layout.width,
                                      layout.height, 1, layout.type, options);
    CSLDestroy(options);
    ASSERT_NE(dataset, nullptr);
    std::array<double, 6> transform = {layout.originX, layout.cell, 0.0, layout.topY, 0.0, -layout.cell};
    if (layout.transform)
        transform = *layout.transform;
    GDALSetGeoTransform(dataset, transform.data());
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    if (layout.noData)
        GDALSetRasterNoDataValue(band, *layout.noData);
    std::vector<double> line(layout.width);
    for (int r = 0; r < layout.height; ++r) {
        for (int c = 0; c < layout.width; ++c)
            line[c] = layout.value(r, c);
        ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, r, layout.width, 1, line.data(), layout.width, 1, GDT_Float64, 0, 0),
                  CE_None);
    }
    GDALClose(dataset);
}

// What GDAL reads of a written raster.
struct RasterReadBack {
    int width = 0;
    int height = 0;
    double transform[6] = {};
    bool hasNoData = false;
    double noData = 0.0;
    QString authority; // the SRS's EPSG code, empty when none
    std::vector<float> values; // raster lines from the north
};

RasterReadBack readBack(const QString &file)
{
    RasterReadBack back;
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpen(file.toUtf8().constData(), GA_ReadOnly);
    EXPECT_NE(dataset, nullptr);
    if (!dataset)
        return back;
    back.width = GDALGetRasterXSize(dataset);
    back.height = GDALGetRasterYSize(dataset);
    GDALGetGeoTransform(dataset, back.transform);
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    int has = FALSE;
    back.noData = GDALGetRasterNoDataValue(band, &has);
    back.hasNoData = has;
    const char *wkt = GDALGetProjectionRef(dataset);
    if (wkt && *wkt) {
        OGRSpatialReferenceH srs = OSRNewSpatialReference(wkt);
        if (const char *code = OSRGetAuthorityCode(srs, nullptr))
            back.authority = QString::fromLatin1(code);
        OSRDestroySpatialReference(srs);
    }
    back.values.resize(std::size_t(back.width) * back.height);
    EXPECT_EQ(GDALRasterIO(band, GF_Read, 0, 0, back.width, back.height, back.values.data(), back.width, back.height,
                           GDT_Float32, 0, 0),
              CE_None);
    GDALClose(dataset);
    return back;
}

class ElevationGridTest : public BaseLayerTest {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// A 4 × 3 grid: row r from the south, column c: 10·r + c.
const QByteArray smallGridRows = " 20 21 22 23\n 10 11 12 13\n 0 1 2 3\n";

TEST_F(ElevationGridTest, AsciiHeaderVariantsPlaceTheGrid)
{
    const struct {
        const char *name;
        QByteArray header;
        double originX, originY;
        float null;
        float firstNorthValue; // row 2, column 0
    } cases[] = {
        {"corner", "ncols 4\nnrows 3\nxllcorner 1000\nyllcorner 2000\ncellsize 10\nNODATA_value -9999\n", 1000, 2000,
         -9999, 20},
        {"centre", "ncols 4\nnrows 3\nxllcenter 1000\nyllcenter 2000\ncellsize 10\nnodata_value -9999\n", 995, 1995,
         -9999, 20},
        // Without a no-data line the sixth line is the first row of heights.
        {"no nodata line", "ncols 4\r\nnrows 3\r\nxllcorner 1000\r\nyllcorner 2000\r\ncellsize 10\r\n", 1000, 2000, 0,
         20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("grid.asc");
        qeltest::writeBytes(file, c.header + smallGridRows);
        TGrd grid;
        grid.Loadfromfile(file);
        EXPECT_EQ(grid.width, 4);
        EXPECT_EQ(grid.height, 3);
        EXPECT_DOUBLE_EQ(grid.originX, c.originX);
        EXPECT_DOUBLE_EQ(grid.OriginY, c.originY);
        EXPECT_FLOAT_EQ(grid.cellsize, 10.0f);
        EXPECT_FLOAT_EQ(grid.null, c.null);
        EXPECT_FLOAT_EQ(grid.cell(2, 0), c.firstNorthValue);
        EXPECT_FLOAT_EQ(grid.cell(0, 3), 3.0f);
        EXPECT_FLOAT_EQ(grid.cell(1, 2), 12.0f);
        EXPECT_EQ(grid.fname, file);
        EXPECT_FLOAT_EQ(grid.maxz, 23.0f);
        // With no no-data line a height of 0 is no data: it is not the least.
        EXPECT_FLOAT_EQ(grid.minz, c.null == 0.0f ? 1.0f : 0.0f);
    }
}

TEST_F(ElevationGridTest, AsciiValuesFlowAcrossLinesAndShortFilesLeaveNoData)
{
    const QByteArray header = "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata_value -9999\n";
    const QString file = path("flow.asc");
    qeltest::writeBytes(file, header + "1\n2 3 4\n\n5 6 7 8 9\n");
    TGrd grid;
    grid.Loadfromfile(file);
    EXPECT_FLOAT_EQ(grid.cell(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(grid.cell(1, 2), 3.0f);
    EXPECT_FLOAT_EQ(grid.cell(0, 0), 4.0f);
    EXPECT_FLOAT_EQ(grid.cell(0, 2), 6.0f); // 7, 8, 9 are surplus
    EXPECT_FLOAT_EQ(grid.maxz, 6.0f);

    qeltest::writeBytes(file, header + "1 2 3 4\n");
    grid.Loadfromfile(file);
    EXPECT_FLOAT_EQ(grid.cell(0, 0), 4.0f);
    EXPECT_TRUE(grid.isNull(grid.cell(0, 1)));
    EXPECT_TRUE(grid.isNull(grid.cell(0, 2)));
    // The margin holds no data.
    EXPECT_TRUE(grid.isNull(grid.cell(2, 0)));
    EXPECT_TRUE(grid.isNull(grid.cell(0, 3)));
}

TEST_F(ElevationGridTest, BadGridFilesRaiseTheirMessage)
{
    const struct {
        const char *name;
        QByteArray text;
    } cases[] = {
        {"letters as a height", "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata_value -9999\n1 x\n"},
        {"size not a number", "ncols a\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n"},
        {"no cells", "ncols 0\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n"},
        {"cell size zero", "ncols 1\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 0\n1\n"},
        {"header cut short", "ncols 1\nnrows 1\n"},
        {"too many cells", "ncols 2000000\nnrows 2000000\nxllcorner 0\nyllcorner 0\ncellsize 1\n"},
        // With the margin these sizes pass the largest int.
        {"columns at the largest int", "ncols 2147483647\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1\n"},
        {"rows at the largest int", "ncols 1\nnrows 2147483647\nxllcorner 0\nyllcorner 0\ncellsize 1\n1\n"},
        {"both at the largest int",
         "ncols 2147483647\nnrows 2147483647\nxllcorner 0\nyllcorner 0\ncellsize 1\n1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("bad.asc");
        qeltest::writeBytes(file, c.text);
        TGrd grid;
        EXPECT_THROW(grid.Loadfromfile(file), GridFileError);
    }
    TGrd grid;
    EXPECT_THROW(grid.Loadfromfile(path("missing.asc")), GridFileError);
    EXPECT_THROW(grid.Loadfromfile(path("missing.tif")), GridFileError);
    qeltest::writeBytes(path("nonsense.tif"), "not a tiff");
    EXPECT_THROW(grid.Loadfromfile(path("nonsense.tif")), GridFileError);
}

// The cell limit counts the margin; a grid past what a vector can hold is
// refused with a message like any other bad size, not with the library's
// exception.
TEST_F(ElevationGridTest, TheCellLimitCountsTheMarginAndNoOtherErrorEscapes)
{
    const QString file = path("limit.asc");
    qeltest::writeBytes(file, "ncols 4\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata_value -9999\n" + smallGridRows);
    TGrd grid;
    grid.cellLimit = 5 * 4 - 1;
    EXPECT_THROW(grid.Loadfromfile(file), GridFileError);
    grid.cellLimit = 5 * 4;
    EXPECT_NO_THROW(grid.Loadfromfile(file));

    qeltest::writeBytes(file, "ncols 2000000000\nnrows 2000000000\nxllcorner 0\nyllcorner 0\ncellsize 1\n1\n");
    TGrd unlimited;
    unlimited.cellLimit = std::numeric_limits<std::int64_t>::max();
    try {
        unlimited.Loadfromfile(file);
        ADD_FAILURE() << "a grid of 4e18 cells was read";
    } catch (const GridFileError &error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(file)) << error.what();
    }
}

// GDAL decodes every band of a raster stored pixel by pixel to read its
// first: a few hundred bytes can promise thousands of bands, so all of them
// count against the cell limit. Stored band by band, only the first is read.
TEST_F(ElevationGridTest, BandsStoredPixelByPixelCountAgainstTheCellLimit)
{
    GDALAllRegister();
    for (const char *interleave : {"PIXEL", "BAND"}) {
        SCOPED_TRACE(interleave);
        const QString file = path(QLatin1String(interleave) == QLatin1String("PIXEL") ? "pixel.tif" : "band.tif");
        char **options = CSLSetNameValue(nullptr, "INTERLEAVE", interleave);
        GDALDatasetH dataset = GDALCreate(GDALGetDriverByName("GTiff"), file.toUtf8().constData(), 40, 30, 20,
                                          GDT_Float32, options);
        CSLDestroy(options);
        ASSERT_NE(dataset, nullptr);
        double transform[6] = {500000.0, 1.0, 0.0, 6200000.0, 0.0, -1.0};
        GDALSetGeoTransform(dataset, transform);
        GDALClose(dataset);
        TGrd grid;
        // 41 x 31 cells fit, 40 x 30 x 20 samples do not.
        grid.cellLimit = 41 * 31 * 10;
        if (QLatin1String(interleave) == QLatin1String("PIXEL")) {
            EXPECT_THROW(grid.Loadfromfile(file), GridFileError);
        } else {
            EXPECT_NO_THROW(grid.Loadfromfile(file));
            EXPECT_EQ(grid.width, 40);
        }
    }
}

// A geotransform whose origin is not a finite number places no grid: the
// raster is refused, not placed at NaN.
TEST_F(ElevationGridTest, AGeoTiffAtNoFinitePlaceIsRefused)
{
    for (const double origin : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(origin);
        const QString file = path("nowhere.tif");
        writeTiff(file, {.width = 4, .height = 3, .transform = std::array<double, 6>{origin, 2.5, 0.0, 6200000.0, 0.0, -2.5}});
        GDALDatasetH dataset = GDALOpen(file.toUtf8().constData(), GA_ReadOnly);
        ASSERT_NE(dataset, nullptr);
        double transform[6] = {};
        GDALGetGeoTransform(dataset, transform);
        GDALClose(dataset);
        ASSERT_FALSE(std::isfinite(transform[0])) << "the file keeps the origin";
        TGrd grid;
        EXPECT_THROW(grid.Loadfromfile(file), GridFileError);
    }
}

TEST_F(ElevationGridTest, ZippedAsciiGridIsReadFromItsNamedEntry)
{
    const QString archive = path("Tile_7.zip");
    const QByteArray text = "ncols 2\nnrows 2\nxllcorner 10\nyllcorner 20\ncellsize 5\nnodata_value -9999\n3 4\n1 2\n";
    // GDAL writes zip archives through the same virtual file system; the
    // entry's name differs in case from the archive's.
    const QByteArray entry = ("/vsizip/" + archive + "/tile_7.ASC").toUtf8();
    VSILFILE *out = VSIFOpenL(entry.constData(), "wb");
    ASSERT_NE(out, nullptr);
    VSIFWriteL(text.constData(), 1, text.size(), out);
    VSIFCloseL(out);

    TGrd grid;
    grid.Loadfromfile(archive);
    EXPECT_EQ(grid.width, 2);
    EXPECT_DOUBLE_EQ(grid.OriginY, 20.0);
    EXPECT_FLOAT_EQ(grid.cell(1, 0), 3.0f);
    EXPECT_FLOAT_EQ(grid.cell(0, 1), 2.0f);

    // An archive without the entry of its own name.
    ASSERT_TRUE(QFile::copy(archive, path("other.zip")));
    EXPECT_THROW(grid.Loadfromfile(path("other.zip")), GridFileError);
}

TEST_F(ElevationGridTest, GeoTiffBlocksOfAnyTypeFillTheGridExactly)
{
    const struct {
        const char *name;
        TiffLayout layout;
    } cases[] = {
        // 37 × 21 in tiles of 16: the last block row and column are partial.
        {"float tiles", {37, 21, GDT_Float32, 16, std::nullopt}},
        {"int16 tiles", {37, 21, GDT_Int16, 16, -32768.0}},
        {"float64 strips", {7, 5, GDT_Float64, 0, -9999.0}},
        {"byte strips", {6, 4, GDT_Byte, 0, 0.0, 0.0, 40.0, 1.0, [](int r, int c) { return r * 6 + c; }}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("dem.tif");
        writeTiff(file, c.layout);
        TGrd grid;
        grid.Loadfromfile(file);
        ASSERT_EQ(grid.width, c.layout.width);
        ASSERT_EQ(grid.height, c.layout.height);
        EXPECT_DOUBLE_EQ(grid.originX, c.layout.originX);
        EXPECT_DOUBLE_EQ(grid.OriginY, c.layout.topY - c.layout.cell * c.layout.height);
        EXPECT_FLOAT_EQ(grid.cellsize, float(c.layout.cell));
        EXPECT_FLOAT_EQ(grid.null, float(c.layout.noData.value_or(9999.0)));
        double least = 1e300;
        double most = -1e300;
        for (int r = 0; r < c.layout.height; ++r)
            for (int col = 0; col < c.layout.width; ++col) {
                const double v = c.layout.value(r, col);
                ASSERT_FLOAT_EQ(grid.cell(c.layout.height - 1 - r, col), float(v)) << r << " " << col;
                if (c.layout.noData && v == *c.layout.noData)
                    continue;
                least = std::min(least, v);
                most = std::max(most, v);
            }
        EXPECT_FLOAT_EQ(grid.minz, float(least));
        EXPECT_FLOAT_EQ(grid.maxz, float(most));
        EXPECT_TRUE(grid.isNull(grid.cell(c.layout.height, 0)));
    }
}

// Rasters made by GDAL with each kind of geotransform: at the centre of
// every cell (found through the geotransform, as GDAL's own location
// queries find it) the grid gives that cell's value; a turned raster is
// refused with a message that names it.
TEST_F(ElevationGridTest, GeoTiffsArePlacedThroughTheirGeoTransform)
{
    const struct {
        const char *name;
        std::array<double, 6> transform;
    } cases[] = {
        {"north-up, square", {500000.0, 2.0, 0.0, 6200000.0, 0.0, -2.0}},
        {"north-up, oblong", {500000.0, 2.0, 0.0, 6200000.0, 0.0, -0.5}},
        {"south-up", {500000.0, 2.0, 0.0, 6200000.0, 0.0, 2.0}},
        {"south-up, oblong", {500000.0, 0.4, 0.0, 6200000.0, 0.0, 1.6}},
        {"east to west", {500010.0, -2.0, 0.0, 6200000.0, 0.0, -2.0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TiffLayout layout{5, 4};
        layout.transform = c.transform;
        const QString file = path("placed.tif");
        writeTiff(file, layout);
        TGrd grid;
        grid.Loadfromfile(file);
        const auto &t = c.transform;
        EXPECT_FLOAT_EQ(grid.cellsize, float(std::fabs(t[1])));
        EXPECT_FLOAT_EQ(grid.cellsizeY, float(std::fabs(t[5])));
        int compared = 0;
        for (int line = 0; line < layout.height; ++line)
            for (int column = 0; column < layout.width; ++column) {
                const double x = t[0] + (column + 0.5) * t[1];
                const double y = t[3] + (line + 0.5) * t[5];
                // The northern row and the eastern column border on the
                // margin, which has no data.
                if (x > grid.right() - grid.cellsize || y > grid.top() - grid.cellsizeY)
                    continue;
                EXPECT_NEAR(grid.getTerrainZ(y, x), rasterValue(line, column), 1e-4)
                    << "line " << line << ", column " << column;
                ++compared;
            }
        EXPECT_EQ(compared, 4 * 3);
        // The extent is the raster's.
        const double xs[2] = {t[0], t[0] + layout.width * t[1]};
        const double ys[2] = {t[3], t[3] + layout.height * t[5]};
        EXPECT_NEAR(grid.originX, std::min(xs[0], xs[1]), 1e-6);
        EXPECT_NEAR(grid.right(), std::max(xs[0], xs[1]), 1e-6);
        EXPECT_NEAR(grid.OriginY, std::min(ys[0], ys[1]), 1e-6);
        EXPECT_NEAR(grid.top(), std::max(ys[0], ys[1]), 1e-6);
    }

    TiffLayout turned{5, 4};
    turned.transform = std::array<double, 6>{500000.0, 2.0, 0.5, 6200000.0, 0.5, -2.0};
    const QString file = path("turned.tif");
    writeTiff(file, turned);
    TGrd grid;
    try {
        grid.Loadfromfile(file);
        ADD_FAILURE() << "a turned raster was read";
    } catch (const GridFileError &error) {
        EXPECT_TRUE(QString::fromStdString(error.what()).contains(file)) << error.what();
    }
}

// A grid of oblong cells cannot be written as an ASCII grid, which has one
// cell size; as a GeoTIFF it keeps both sides.
TEST_F(ElevationGridTest, OblongCellsAreSavedAsGeoTiffOnly)
{
    TiffLayout layout{5, 4};
    layout.transform = std::array<double, 6>{500000.0, 2.0, 0.0, 6200000.0, 0.0, -0.5};
    writeTiff(path("oblong.tif"), layout);
    TGrd grid;
    grid.Loadfromfile(path("oblong.tif"));
    EXPECT_THROW(grid.savefile(path("oblong.asc")), GridFileError);
    EXPECT_FALSE(QFile::exists(path("oblong.asc")));
    grid.saveNewTiffFile(path("again.tif"), QString());
    const RasterReadBack back = readBack(path("again.tif"));
    EXPECT_DOUBLE_EQ(back.transform[1], 2.0);
    EXPECT_DOUBLE_EQ(back.transform[5], -0.5);
    EXPECT_DOUBLE_EQ(back.transform[3], 6200000.0);
}

TEST_F(ElevationGridTest, NanNoDataCellsReadAsMissing)
{
    TiffLayout layout{3, 2, GDT_Float32, 0, std::nan("")};
    layout.value = [](int r, int c) { return r == 0 && c == 1 ? std::nan("") : 5.0 + c; };
    writeTiff(path("nan.tif"), layout);
    TGrd grid;
    grid.Loadfromfile(path("nan.tif"));
    EXPECT_TRUE(grid.isNull(grid.cell(1, 1)));
    EXPECT_FALSE(std::isnan(grid.null));
    EXPECT_FLOAT_EQ(grid.minz, 5.0f);
    EXPECT_FLOAT_EQ(grid.maxz, 7.0f);
    EXPECT_TRUE(grid.leftOut.isEmpty());  // the no-data value is no data
}

// Cells that hold no height the document can hold (nan, inf, -inf, 1e308,
// 1e15) are left out alike from an ASCII grid and a GeoTIFF: they hold no
// data, take no part in the least and greatest height, and the message
// names how many and which by row and column of the file. A no-data cell is
// no data and not named, whatever its value.
TEST_F(ElevationGridTest, CellsOutsideTheRangeAreLeftOutAndNamed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Raster lines from the north; the no-data cell at line 2, column 2.
    const double lines[3][4] = {{5, nan, 7, 8}, {inf, 10, -inf, 12}, {1e308, 14, -9999, 1e15}};
    const QString named = QStringLiteral("5 celler udenfor det tilladte område (fra -100000000 til 100000000) er "
                                         "udeladt og har ingen data: række 1 kolonne 2: nan, række 2 kolonne 1: inf, "
                                         "række 2 kolonne 3: -inf, række 3 kolonne 1: 1e+308, række 3 kolonne 4: "
                                         "1e+15.");
    const double floatNoData = -3.4028234663852886e38;
    const struct {
        const char *name;
        std::function<QString()> write;
        float null;
        QString message;
    } cases[] = {
        {"ASCII",
         [&] {
             qeltest::writeBytes(path("outside.asc"), "ncols 4\nnrows 3\nxllcorner 1000\nyllcorner 2000\n"
                                                      "cellsize 10\nnodata_value -9999\n"
                                                      "5 nan 7 8\ninf 10 -inf 12\n1e308 14 -9999 1e15\n");
             return path("outside.asc");
         },
         -9999.0f, named},
        {"GeoTIFF of doubles",
         [&] {
             TiffLayout layout{4, 3, GDT_Float64, 0, -9999.0, 1000.0, 2030.0, 10.0};
             layout.value = [&](int r, int c) { return lines[r][c]; };
             writeTiff(path("outside.tif"), layout);
             return path("outside.tif");
         },
         -9999.0f, named},
        // The no-data value of float rasters, itself beyond the range.
        {"GeoTIFF of floats",
         [&] {
             TiffLayout layout{4, 3, GDT_Float32, 0, floatNoData, 1000.0, 2030.0, 10.0};
             layout.value = [&](int r, int c) {
                 return r == 2 && c == 2 ? floatNoData : r == 2 && (c == 0 || c == 3) ? 13.0 + c : lines[r][c];
             };
             writeTiff(path("outside32.tif"), layout);
             return path("outside32.tif");
         },
         float(floatNoData),
         QStringLiteral("3 celler udenfor det tilladte område (fra -100000000 til 100000000) er udeladt og har ingen "
                        "data: række 1 kolonne 2: nan, række 2 kolonne 1: inf, række 2 kolonne 3: -inf.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.write();
        TGrd grid;
        ASSERT_NO_THROW(grid.Loadfromfile(file));
        EXPECT_EQ(grid.leftOut, c.message);
        EXPECT_DOUBLE_EQ(grid.originX, 1000.0);
        EXPECT_DOUBLE_EQ(grid.OriginY, 2000.0);
        EXPECT_FLOAT_EQ(grid.null, c.null);
        // Grid rows from the south: file line 0 is row 2.
        for (const auto &[row, column] : {std::pair{2, 1}, std::pair{1, 0}, std::pair{1, 2}, std::pair{0, 2}})
            EXPECT_TRUE(grid.isNull(grid.cell(row, column))) << row << ' ' << column;
        EXPECT_FLOAT_EQ(grid.cell(2, 0), 5.0f);
        EXPECT_FLOAT_EQ(grid.cell(1, 1), 10.0f);
        EXPECT_FLOAT_EQ(grid.cell(0, 1), 14.0f);
        for (const float v : grid.pts)
            EXPECT_TRUE(grid.isNull(v) || (std::isfinite(v) && std::fabs(v) <= 1e8)) << v;
        EXPECT_FLOAT_EQ(grid.minz, 5.0f);
        EXPECT_FLOAT_EQ(grid.maxz, c.message == named ? 14.0f : 16.0f);
        // No height is interpolated from a cell left out.
        EXPECT_EQ(grid.getTerrainZ(2000.0 + 25.0, 1000.0 + 5.0), undefReal);
    }
    // A sound grid says nothing.
    TGrd grid;
    qeltest::writeBytes(path("sound.asc"), "ncols 4\nnrows 3\nxllcorner 0\nyllcorner 0\ncellsize 10\n"
                                           "nodata_value -9999\n" + smallGridRows);
    grid.Loadfromfile(path("sound.asc"));
    EXPECT_TRUE(grid.leftOut.isEmpty());
}

TEST_F(ElevationGridTest, BilinearHeightsAtCentresAndAlikeAtAllFourEdges)
{
    // Heights 10·row + column from the south, cells of 2 from (100, 200).
    const QString file = path("slope.asc");
    qeltest::writeBytes(file, "ncols 4\nnrows 3\nxllcorner 100\nyllcorner 200\ncellsize 2\nnodata_value -9999\n" + smallGridRows);
    TGrd grid;
    grid.Loadfromfile(file);
    const struct {
        const char *name;
        double y, x;
        double z;
    } cases[] = {
        {"centre of row 0, column 0", 201, 101, 0},
        {"centre of row 1, column 2", 203, 105, 12},
        {"between two centres of a row", 201, 102, 0.5},
        {"between two centres of a column", 202, 103, 6},
        {"inside four centres", 202.5, 103.5, 8.75},
        {"exactly at originX", 203, 100, 9.5},
        {"exactly at OriginY", 200, 103, -4},
        {"outer half cell in the west", 203, 100.5, 9.75},
        {"outer half cell in the south", 200.5, 103, -1.5},
        // The two outermost centres extrapolate alike at every edge.
        {"centre of the last column", 203, 107, 13},
        {"centre of the last row", 205, 103, 21},
        {"outer half cell in the east", 203, 107.5, 13.25},
        {"outer half cell in the north", 205.5, 103, 23.5},
        {"outer half cell in the north-east", 205.9, 107.9, 27.95},
        {"exactly at the east edge", 203, 108, 13.5},
        {"exactly at the north edge", 206, 103, 26},
        {"east of the grid", 203, 108.5, undefReal},
        {"north of the grid", 206.5, 103, undefReal},
        {"south-west of the grid", 199, 99, undefReal},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(grid.getTerrainZ(c.y, c.x), c.z, 1e-9);
    }
    // A corner without data makes the height missing.
    grid.cell(1, 1) = grid.null;
    EXPECT_DOUBLE_EQ(grid.getTerrainZ(202, 102), undefReal);
    EXPECT_NEAR(grid.getTerrainZ(204, 106), 17.5, 1e-9);
    // The grid as the height look-up of the map engine sees it.
    const ElevationGrid &asLookup = grid;
    EXPECT_NEAR(asLookup.getTerrainZ(203, 105), 12, 1e-9);
}

// What gdallocationinfo reads at the map position: the cell's value, or
// nothing off the file.
std::optional<double> gdalLocationValue(const QString &file, double x, double y)
{
    QProcess process;
    process.start(QStringLiteral("gdallocationinfo"),
                  {QStringLiteral("-valonly"), QStringLiteral("-geoloc"), file, QString::number(x, 'f', 6),
                   QString::number(y, 'f', 6)});
    EXPECT_TRUE(process.waitForFinished(60000)) << "gdallocationinfo did not run";
    const QString out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (out.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = out.toDouble(&ok);
    EXPECT_TRUE(ok) << out.toStdString();
    return value;
}

TEST_F(ElevationGridTest, EveryPointInsideTheOuterEdgeHasAHeightAsGdalPlacesIt)
{
    const QString file = path("edges.asc");
    qeltest::writeBytes(file, "ncols 4\nnrows 3\nxllcorner 100\nyllcorner 200\ncellsize 2\nnodata_value -9999\n" + smallGridRows);
    TGrd grid;
    grid.Loadfromfile(file);
    // The centres of the edge cells on every side, points in the outer half
    // cells, and points just outside the grid (x east, y north).
    const std::pair<double, double> places[] = {
        {101, 203}, {107, 203}, {103, 201}, {103, 205}, {101, 201}, {107, 205},                    // centres
        {100.01, 203}, {107.99, 203}, {103, 200.01}, {103, 205.99}, {100.01, 200.01}, {107.99, 205.99},  // inside
        {99.99, 203}, {108.01, 203}, {103, 199.99}, {103, 206.01}, {108.5, 206.5},                   // outside
    };
    for (const auto &[x, y] : places) {
        SCOPED_TRACE(testing::Message() << x << " " << y);
        const std::optional<double> gdal = gdalLocationValue(file, x, y);
        const double ours = grid.getTerrainZ(y, x);
        EXPECT_EQ(gdal.has_value(), ours != undefReal);
        // On a cell's centre the height is the cell's own.
        const bool centre = std::fmod(x - 100, 2) == 1 && std::fmod(y - 200, 2) == 1;
        if (gdal && centre) {
            EXPECT_NEAR(ours, *gdal, 1e-9);
        }
    }
}

// Points exactly on the outer edge, on each side and at each corner, of a
// grid whose heights are no plane: each has the height that the two
// outermost centres give by extrapolating bilinearly, as in the outer half
// cells inside the edge, worked out here from the heights GDAL reads. GDAL
// places the points of the west and north edges in a cell, those of the
// east and south edges in none; the grid gives a height on all four.
TEST_F(ElevationGridTest, EveryPointOnTheOuterEdgeHasItsHeight)
{
    const QString file = path("edge.asc");
    qeltest::writeBytes(file, "ncols 4\nnrows 3\nxllcorner 100\nyllcorner 200\ncellsize 2\nnodata_value -9999\n"
                              " 7 -3 12.5 4\n 2 9 -6 1\n 5 0.5 8 -2\n");
    TGrd grid;
    grid.Loadfromfile(file);
    const RasterReadBack gdal = readBack(file);
    ASSERT_EQ(gdal.width, 4);
    ASSERT_EQ(gdal.height, 3);
    const double x0 = gdal.transform[0], top = gdal.transform[3], cs = gdal.transform[1];
    const double x1 = x0 + gdal.width * cs, y0 = top + gdal.height * gdal.transform[5];
    // Bilinear between the centres of GDAL's cells, the outermost two of a
    // line extrapolating beyond the last centre.
    const auto expected = [&](double x, double y) {
        const auto span = [](double t, int n, int &first, double &fraction) {
            first = t < 1.0 ? 0 : (t >= n - 1 ? n - 2 : int(std::floor(t)));
            fraction = t - first;
        };
        int column = 0, rowFromSouth = 0;
        double fx = 0, fy = 0;
        span((x - x0) / cs - 0.5, gdal.width, column, fx);
        span((y - y0) / cs - 0.5, gdal.height, rowFromSouth, fy);
        const auto z = [&](int r, int c) { return double(gdal.values[std::size_t((gdal.height - 1 - r) * gdal.width + c)]); };
        const double south = z(rowFromSouth, column) * (1 - fx) + z(rowFromSouth, column + 1) * fx;
        const double north = z(rowFromSouth + 1, column) * (1 - fx) + z(rowFromSouth + 1, column + 1) * fx;
        return south * (1 - fy) + north * fy;
    };
    struct Place {
        const char *side;
        double x, y;
        bool gdalHasOne;
    };
    std::vector<Place> places;
    for (int row = 0; row < 3; ++row) {
        const double y = y0 + (row + 0.5) * cs;
        places.push_back({"west", x0, y, true});
        places.push_back({"east", x1, y, false});
    }
    for (int column = 0; column < 4; ++column) {
        const double x = x0 + (column + 0.25) * cs;
        places.push_back({"south", x, y0, false});
        places.push_back({"north", x, top, true});
    }
    places.push_back({"south-west corner", x0, y0, false});
    places.push_back({"south-east corner", x1, y0, false});
    places.push_back({"north-west corner", x0, top, true});
    places.push_back({"north-east corner", x1, top, false});
    for (const Place &p : places) {
        SCOPED_TRACE(testing::Message() << p.side << " " << p.x << " " << p.y);
        EXPECT_EQ(gdalLocationValue(file, p.x, p.y).has_value(), p.gdalHasOne);
        EXPECT_NEAR(grid.getTerrainZ(p.y, p.x), expected(p.x, p.y), 1e-9);
    }
    // Just beyond the edge there is none.
    EXPECT_DOUBLE_EQ(grid.getTerrainZ(y0 + 1, x0 - 1e-9), undefReal);
    EXPECT_DOUBLE_EQ(grid.getTerrainZ(y0 + 1, x1 + 1e-9), undefReal);
    EXPECT_DOUBLE_EQ(grid.getTerrainZ(y0 - 1e-9, x0 + 1), undefReal);
    EXPECT_DOUBLE_EQ(grid.getTerrainZ(top + 1e-9, x0 + 1), undefReal);
}

TEST_F(ElevationGridTest, AsciiRoundTripKeepsPlacementHeightsAndNoData)
{
    TiffLayout layout{6, 4, GDT_Float32, 0, -1.0, 512345.5, 6171234.0, 0.5};
    layout.value = [](int r, int c) { return r == 1 && c == 2 ? -1.0 : 12.345 + r - 0.25 * c; };
    writeTiff(path("in.tif"), layout);
    TGrd grid;
    grid.Loadfromfile(path("in.tif"));
    const QString asc = path("out.asc");
    grid.savefile(asc);

    QFile written(asc);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    EXPECT_EQ(lines.at(0), "ncols        6\r");
    EXPECT_EQ(lines.at(5), "nodata_value  -9999\r");
    EXPECT_TRUE(lines.at(6).startsWith(' '));

    const RasterReadBack back = readBack(asc);
    EXPECT_EQ(back.width, 6);
    EXPECT_EQ(back.height, 4);
    EXPECT_NEAR(back.transform[0], 512345.5, 1e-6);
    EXPECT_NEAR(back.transform[3], 6171234.0, 1e-6);
    EXPECT_NEAR(back.transform[1], 0.5, 1e-9);
    EXPECT_TRUE(back.hasNoData);
    EXPECT_DOUBLE_EQ(back.noData, -9999.0);
    EXPECT_FLOAT_EQ(back.values[1 * 6 + 2], -9999.0f);

    TGrd again;
    again.Loadfromfile(asc);
    EXPECT_EQ(again.width, grid.width);
    EXPECT_EQ(again.height, grid.height);
    EXPECT_DOUBLE_EQ(again.originX, grid.originX);
    EXPECT_DOUBLE_EQ(again.OriginY, grid.OriginY);
    EXPECT_FLOAT_EQ(again.cellsize, grid.cellsize);
    EXPECT_FLOAT_EQ(again.null, -9999.0f);
    for (int r = 0; r < grid.height; ++r)
        for (int c = 0; c < grid.width; ++c) {
            if (grid.isNull(grid.cell(r, c)))
                EXPECT_TRUE(again.isNull(again.cell(r, c)));
            else
                EXPECT_NEAR(again.cell(r, c), grid.cell(r, c), 0.0006);
        }
}

TEST_F(ElevationGridTest, TiffRoundTripKeepsExtentSystemAndNoData)
{
    const QString file = path("in.asc");
    qeltest::writeBytes(file, "ncols 4\nnrows 3\nxllcorner 100\nyllcorner 200\ncellsize 2\nnodata_value -9999\n"
                    " 20 21 22 23\n 10 -9999 12 13\n 0 1 2 3\n");
    TGrd grid;
    grid.Loadfromfile(file);
    const struct {
        const char *system;
        const char *authority;
    } cases[] = {{"EPSG:25833", "25833"}, {"EPSG:4093", "4093"}, {"-", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.system);
        const QString tif = path("out.tif");
        grid.saveNewTiffFile(tif, QString::fromLatin1(c.system));
        const RasterReadBack back = readBack(tif);
        EXPECT_EQ(back.width, 4);
        EXPECT_EQ(back.height, 3);
        EXPECT_DOUBLE_EQ(back.transform[0], 100.0);
        EXPECT_DOUBLE_EQ(back.transform[3], 206.0);
        EXPECT_DOUBLE_EQ(back.transform[1], 2.0);
        EXPECT_DOUBLE_EQ(back.transform[5], -2.0);
        EXPECT_EQ(back.authority, QString::fromLatin1(c.authority));
        EXPECT_TRUE(back.hasNoData);
        EXPECT_DOUBLE_EQ(back.noData, -9999.0);
        EXPECT_FLOAT_EQ(back.values[0], 20.0f);
        EXPECT_FLOAT_EQ(back.values[4 + 1], -9999.0f);

        TGrd again;
        again.Loadfromfile(tif);
        EXPECT_TRUE(again.isNull(again.cell(1, 1)));
        EXPECT_DOUBLE_EQ(again.getTerrainZ(203, 105), grid.getTerrainZ(203, 105));
    }
    EXPECT_FALSE(QFile::exists(path("out.tif.tmp.tif")));
}

// A GeoTIFF that the disk cannot take: the message names the file and the
// system's reason, and the old file stays as it was.
TEST_F(ElevationGridTest, AGeoTiffThatDoesNotFitSaysWhy)
{
    const QString file = path("in.asc");
    QByteArray text = "ncols 200\nnrows 200\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata_value -9999\n";
    for (int i = 0; i < 200 * 200; ++i)
        text += QByteArray::number(i % 97) + ' ';
    qeltest::writeBytes(file, text);
    TGrd grid;
    grid.Loadfromfile(file);
    qeltest::writeBytes(path("old.tif"), "old");
    QString message;
    {
        qeltest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        try {
            grid.saveNewTiffFile(path("old.tif"), QStringLiteral("EPSG:25832"));
        } catch (const GridFileError &e) {
            message = QString::fromUtf8(e.what());
        }
    }
    EXPECT_EQ(message, "Filen " + path("old.tif") + " kan ikke gemmes: " + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(qeltest::fileBytes(path("old.tif")), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"in.asc", "old.tif"}));
}

TEST_F(ElevationGridTest, FailedSavesLeaveTheOldFileAlone)
{
    const QString file = path("in.asc");
    qeltest::writeBytes(file, "ncols 1\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\nnodata_value -9999\n5\n");
    TGrd grid;
    grid.Loadfromfile(file);
    EXPECT_THROW(grid.savefile(path("no/such/folder/x.asc")), GridFileError);
    EXPECT_THROW(grid.saveNewTiffFile(path("no/such/folder/x.tif"), QStringLiteral("EPSG:25832")), GridFileError);
    // An unknown system: the old file stays as it was, no leftovers.
    qeltest::writeBytes(path("old.tif"), "old");
    EXPECT_THROW(grid.saveNewTiffFile(path("old.tif"), QStringLiteral("no such system")), GridFileError);
    QFile old(path("old.tif"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_FALSE(QFile::exists(path("old.tif.tmp.tif")));
    TGrd empty;
    EXPECT_THROW(empty.saveNewTiffFile(path("e.tif"), QString()), GridFileError);
}

}  // namespace
}  // namespace qeltest
