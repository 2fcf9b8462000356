#pragma once
// The terrain sampled on a regular grid over a rectangle of the map: the
// layout of the cells, the ESRI ASCII grid file and the picture coloured
// by height with its world file.
//
// A grid file holds eastings and northings (core/planecoords.h), whatever
// the axis order of the project, as the elevation grid is read, so that a
// written grid loads back onto the same place. Header corners are
// the outer corners of the lower left cell; rows run from the north, the
// columns from the west. Each sample is taken at its cell's centre.

#include "terrain/colourscale.h"

#include <QImage>
#include <QString>

#include <functional>

struct TerrainGridLayout {
    double west = 0.0;   // easting of the left edge
    double north = 0.0;  // northing of the top edge
    double spacing = 1.0;
    long long rows = 0, columns = 0;

    double south() const { return north - double(rows) * spacing; }
    // The centre of cell (row, column) in the internal frame.
    double centreX(long long column) const;
    double centreY(long long row) const;
    long long cells() const { return rows * columns; }
};

// The layout of the grid-file command: the picked rectangle (internal
// corners x1 < x2, y1 < y2) rounded to whole multiples of the spacing;
// rows and columns the rounded sides divided by the spacing.
TerrainGridLayout snappedGridLayout(double x1, double y1, double x2, double y2, double spacing);

// The cells of snappedGridLayout, counted in doubles so that no spacing
// overflows them.
double snappedGridCellCount(double x1, double y1, double x2, double y2, double spacing);

// The least spacing (three digits, rounded up) whose snapped grid over the
// rectangle has no more than mostCells cells.
double leastSnappedGridSpacing(double x1, double y1, double x2, double y2, long long mostCells);

// The layout of the terrain-picture command: cells from the north-west
// corner of the picked rectangle, one more row and column than the sides
// divided by the spacing (rounded).
TerrainGridLayout pickedGridLayout(double x1, double y1, double x2, double y2, double spacing);

// The height at (x, y) of the internal frame; false where there is none.
using GridHeightAt = std::function<bool(double x, double y, double &z)>;

// What a sampling run made.
struct TerrainGridResult {
    long long samples = 0;
    long long withHeight = 0;
    QString error;         // empty when every file was written
    QString errorFile;     // the file that could not be written (error is the system's reason)
    bool stopped = false;  // progress said stop: no file was written
    // No sample had a height: no file was written (an old one stays).
    bool noHeights() const { return !stopped && error.isEmpty() && samples > 0 && withHeight == 0; }
};

// Samples the layout row by row; writes the grid file (when gridPath is not
// empty) and the picture (when picturePath is not empty; colours by
// colours, world file beside it). progress, when given, hears the number
// of samples every 400; its false stops the sampling, and then neither file
// is written (an old file stays as it was). When no sample has a height,
// neither file is written either: a grid of nothing but no-data is no
// result. A file is written whole or not at all.
TerrainGridResult sampleTerrainGrid(const TerrainGridLayout &layout, const GridHeightAt &heightAt,
                                    const QString &gridPath, const QString &picturePath,
                                    const HeightColours &colours,
                                    const std::function<bool(long long)> &progress = {});
