#pragma once
// TGrd: one raster elevation model in memory, a regular grid of heights
// with its lower-left corner, square cell size and no-data value. It reads
// a GeoTIFF (or any raster GDAL opens) or an ESRI ASCII grid, plain or as
// the entry of a .zip archive named like the archive; it answers the height
// at a map position by bilinear interpolation between cell centres, and
// writes itself as an ESRI ASCII grid or as a new GeoTIFF.
//
// Coordinates are plain map coordinates (x east, y north); callers holding
// the internal coordinates of the point list pass y and the negated x.
//
// Row 0 is the southernmost row, column 0 the westernmost. The cell in row
// q, column p covers x from originX + p·cellsize to originX + (p+1)·cellsize
// and y from OriginY + q·cellsizeY to OriginY + (q+1)·cellsizeY; its height
// stands for its centre. Cells are square (cellsizeY = cellsize) but in a
// raster whose geotransform gives them another height. One extra row and
// column (the margin) north and east hold the no-data value. cellsize,
// cellsizeY and null are single precision, and every computation uses the
// stored single-precision values. GUI thread (no shared state of its own).

#include "engine/terrainheight.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

// The largest grid read: a million times a thousand cells would not fit the
// memory of the machines the program runs on.
inline constexpr std::int64_t maxGridCells = std::int64_t(1) << 30;

class OutsideCoordinates;

// A grid file that cannot be read or written; what() is the Danish message.
class GridFileError : public std::runtime_error {
public:
    explicit GridFileError(const QString &message);
};

class TGrd : public ElevationGrid {
public:
    // Replaces the contents with the file's. The extension (in any case)
    // chooses the reader: ".tif" GDAL, ".zip" the ASCII reader on the
    // archive's entry <archive base name>.asc, anything else the ASCII
    // reader. A raster is placed by its geotransform, north-up or south-up;
    // one that is turned or sheared is refused. Throws GridFileError (also
    // for a grid of more than cellLimit cells, margin included, a raster
    // stored pixel by pixel with more than cellLimit samples in all its
    // bands, or one the memory cannot hold); the grid may then be partly
    // filled. A cell whose height is neither the no-data value nor a
    // height the document can hold (NaN, an infinity, beyond the
    // coordinate range: core/importedcoordinates.h) is left out: it holds
    // the no-data value, and leftOut names it.
    void Loadfromfile(const QString &filename);

    // The height at northing ytr, easting xtr, or undefReal (-999.999)
    // outside the grid's outer edge or where a corner used holds no data.
    // In the outer half cell along every edge, the edge itself included,
    // the two outermost centres extrapolate, alike on all four sides.
    double getTerrainZ(double ytr, double xtr) const override;

    // Writes an ESRI ASCII grid (coordinate and height decimals of the
    // program, no-data as -9999). All or nothing: throws GridFileError and
    // leaves an existing file untouched when the write fails, and refuses a
    // grid of oblong cells, which the format cannot hold.
    void savefile(const QString &filename) const;

    // Writes a single-band 32-bit float GeoTIFF with the grid's no-data
    // value and the coordinate system srs (any text GDAL's OSR takes:
    // "EPSG:25832", WKT; empty or "-" for none). All or nothing, as
    // savefile.
    void saveNewTiffFile(const QString &fname, const QString &srs) const;

    // The height of a cell (row 0..height, column 0..width, margin
    // included).
    float cell(int row, int column) const { return pts[index(row, column)]; }
    float &cell(int row, int column) { return pts[index(row, column)]; }
    // Whether a height is the no-data value.
    bool isNull(float value) const { return value == null; }

    // The extent: x from originX to right(), y from OriginY to top().
    double right() const { return originX + double(width) * double(cellsize); }
    double top() const { return OriginY + double(height) * double(cellsizeY); }

    int height = 0;
    int width = 0;
    float maxz = -std::numeric_limits<float>::infinity();
    float minz = std::numeric_limits<float>::infinity();
    float null = 0.0f;
    float cellsize = 0.0f;
    float cellsizeY = 0.0f;
    double originX = 0.0;
    double OriginY = 0.0;

    // (height+1) rows of (width+1) heights, row by row from the south.
    std::vector<float> pts;

    // The most cells (margin included) Loadfromfile takes.
    std::int64_t cellLimit = maxGridCells;

    // The Danish message of the cells the last Loadfromfile left out: how
    // many, and the first few by row and column of the file (from 1, the
    // first row the northernmost as the file stores it); empty when none.
    QString leftOut;

private:
    std::size_t index(int row, int column) const
    {
        return std::size_t(row) * (std::size_t(width) + 1) + std::size_t(column);
    }
    // Allocates pts for width × height with the margin, all null; resets
    // minz and maxz.
    void allocate();
    // minz and maxz take a stored value into account.
    void noteHeight(float value);
    void readAscii(const QByteArray &text, OutsideCoordinates &outside);
    void readRaster(const QString &filename, OutsideCoordinates &outside);
};
