/*
 * Lays out a raster of square cells over a picked rectangle and samples a height at the centre of
 * each cell, writing a text grid, a picture with its world file, or both. A layout comes from the
 * snapped or the picked variant and holds the west and north edges, the spacing and the counts.
 * The snapped cell count and least spacing let a caller judge the size beforehand.
 * sampleTerrainGrid then walks the layout from the north row down, and its result tells success,
 * error, stop and no heights apart.
 */
#include "terrain/terraingridfile.h"

#include "core/formatting.h"
#include "core/planecoords.h"
#include "pictures/bitmapfiles.h"
#include "pictures/worldfiles.h"
#include "platform/textfile.h"

#include <cmath>
#include <optional>

namespace {

constexpr int gridProgressStep = 400;

double roundedGridFile(double v) { return std::nearbyint(v); }

QString gridNumber(double v) { return fmtXY(v).trimmed(); }

}  // namespace

// Works in eastings and converts at the end; north is passed only because the conversion wants a
// pair. With west 1000 and spacing 10, column 0 is sampled at easting 1005.
double TerrainGridLayout::centreX(long long column) const
{
    double x = 0, y = 0;
    fromEastNorth(west + (double(column) + 0.5) * spacing, north, x, y);
    return x;
}

double TerrainGridLayout::centreY(long long row) const { return north - (double(row) + 0.5) * spacing; }

// Moves each edge to the nearest multiple of d, which must be above zero. Eastings 1004 to 1036
// with d = 10 become 1000 to 1040, four columns; 1001 to 1004 both become 1000, which leaves none,
// and sampleTerrainGrid refuses such a layout.
TerrainGridLayout snappedGridLayout(double x1, double y1, double x2, double y2, double d)
{
    TerrainGridLayout layout;
    layout.spacing = d;
    const EastNorthBox box = eastNorthBox(x1, y1, x2, y2);
    const double eastMin = roundedGridFile(box.west / d) * d;
    const double eastMax = roundedGridFile(box.east / d) * d;
    const double southY = roundedGridFile(box.south / d) * d;
    const double northY = roundedGridFile(box.north / d) * d;
    layout.west = eastMin;
    layout.north = northY;
    // The quotient is whole but for floating-point error; rounding keeps a 3.9999999 from being
    // cut to 3.
    layout.columns = (long long)roundedGridFile(std::abs(eastMax - eastMin) / d);
    layout.rows = (long long)roundedGridFile(std::abs(northY - southY) / d);
    return layout;
}

// Counts as snappedGridLayout does, but stays in double so that a tiny spacing cannot overflow an
// integer.
double snappedGridCellCount(double x1, double y1, double x2, double y2, double d)
{
    const double columns = roundedGridFile(std::abs(roundedGridFile(x1 / d) * d - roundedGridFile(x2 / d) * d) / d);
    const double rows = roundedGridFile(std::abs(roundedGridFile(y2 / d) * d - roundedGridFile(y1 / d) * d) / d);
    return columns * rows;
}

// Gives a spacing, rounded up to three significant digits, that keeps the snapped grid within
// mostCells. For a 100 by 100 area and 121 cells, t is 0.1 and the spacing 10: at most 11 cells a
// side. The result is 0 when a side is zero or mostCells is 1 or less.
double leastSnappedGridSpacing(double x1, double y1, double x2, double y2, long long mostCells)
{
    const double w = std::abs(x2 - x1), h = std::abs(y2 - y1);
    const double m = double(mostCells);
    // Snapped, a side is at most w t + 1 cells at t = 1 / d: t is the
    // positive root of w h t² + (w + h) t + 1 - m.
    double t = 0.0;
    if (w > 0.0 && h > 0.0)
        t = (-(w + h) + std::sqrt((w + h) * (w + h) + 4.0 * w * h * (m - 1.0))) / (2.0 * w * h);
    if (!(t > 0.0))
        return 0.0;
    double least = 1.0 / t;
    // One unit of the third digit: 12.3456 has unit 0.1 and goes up to 12.4. The 1e-9 keeps
    // rounding noise from lifting an already round value by a whole unit.
    const double unit = std::pow(10.0, std::floor(std::log10(least)) - 2.0);
    least = std::ceil(least / unit - 1e-9) * unit;
    for (int i = 0; i < 10 && snappedGridCellCount(x1, y1, x2, y2, least) > m; ++i)
        least += unit;
    return least;
}

// Keeps the picked west and north edges unsnapped. The extra column and row mean that even an area
// smaller than one cell gets a sample; a side of 100 with d = 10 gives 11.
TerrainGridLayout pickedGridLayout(double x1, double y1, double x2, double y2, double d)
{
    TerrainGridLayout layout;
    layout.spacing = d;
    const EastNorthBox box = eastNorthBox(x1, y1, x2, y2);
    layout.west = box.west;
    layout.north = box.north;
    layout.columns = (long long)roundedGridFile(std::abs(x2 - x1) / d) + 1;
    layout.rows = (long long)roundedGridFile(std::abs(y2 - y1) / d) + 1;
    return layout;
}

TerrainGridResult sampleTerrainGrid(const TerrainGridLayout &layout, const GridHeightAt &heightAt,
                                    const QString &gridPath, const QString &picturePath,
                                    const HeightColours &colours, const std::function<bool(long long)> &progress)
{
    TerrainGridResult result;
    if (layout.rows <= 0 || layout.columns <= 0 || !(layout.spacing > 0.0)) {
        result.error = QStringLiteral("Nettet har ingen celler");
        return result;
    }
    // Stays empty without a grid path, and the later tests of grid rely on that.
    std::optional<platform::TextFileWriter> grid;
    if (!gridPath.isEmpty()) {
        grid.emplace(gridPath);
        if (!grid->open()) {
            result.error = grid->errorString();
            result.errorFile = gridPath;
            return result;
        }
        grid->writeLine(QStringLiteral("ncols        ") + QString::number(layout.columns));
        grid->writeLine(QStringLiteral("nrows        ") + QString::number(layout.rows));
        grid->writeLine(QStringLiteral("xllcorner    ") + gridNumber(layout.west));
        grid->writeLine(QStringLiteral("yllcorner    ") + gridNumber(layout.south()));
        grid->writeLine(QStringLiteral("cellsize     ") + gridNumber(layout.spacing));
        grid->writeLine(QStringLiteral("nodata_value  -9999"));
    }
    QImage picture;
    if (!picturePath.isEmpty()) {
        picture = QImage(int(layout.columns), int(layout.rows), QImage::Format_RGB32);
        if (picture.isNull()) {
            result.error = QStringLiteral("Billedet er for stort");
            return result;
        }
    }
    QString line;
    for (long long r = 0; r < layout.rows; ++r) {
        const double y = layout.centreY(r);
        line.clear();
        for (long long c = 0; c < layout.columns; ++c) {
            // Reset for each cell, so a height from the previous cell is not carried over.
            double z = 0.0;
            const bool found = heightAt(layout.centreX(c), y, z);
            if (found)
                ++result.withHeight;
            if (grid)
                line += found ? QLatin1Char(' ') + fmtZ(z).trimmed() : QStringLiteral(" -9999");
            if (!picture.isNull())
                picture.setPixel(int(c), int(r), colours.colourOf(z, found));
            // Reports after each 400 samples, so 1000 samples give calls at 400 and 800. A false
            // answer cancels the grid file and returns before a picture is saved.
            if (++result.samples % gridProgressStep == 0 && progress && !progress(result.samples)) {
                if (grid)
                    grid->cancel();
                result.stopped = true;
                return result;
            }
        }
        if (grid)
            grid->writeLine(line);
    }
    // No height anywhere is not an error: no file is kept, and the caller sees it from withHeight
    // being 0.
    if (result.withHeight == 0) {
        if (grid)
            grid->cancel();
        return result;
    }
    // The grid is committed before the picture is saved, so a picture error leaves the finished
    // grid in place.
    if (grid && !grid->commit()) {
        result.error = grid->errorString();
        result.errorFile = gridPath;
        return result;
    }
    if (!picture.isNull()) {
        QString error;
        // The outer edges of the cells, not the sampled centres.
        const EastNorthBox box{layout.west, layout.south(), layout.west + double(layout.columns) * layout.spacing,
                               layout.north};
        // The world file is tried only after the picture has been saved.
        if (!saveBitmapByExt(picturePath, picture, &error)
            || !writeWorldFile(picturePath, picture.width(), picture.height(), box, &error)) {
            result.error = error;
            result.errorFile = picturePath;
        }
    }
    return result;
}
