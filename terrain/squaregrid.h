#pragma once
// The cells of the national square grid over a rectangle picked on the
// map: each a closed square of four corners (one point number per cell)
// with an info line naming the cell and a name text in its middle, and,
// when the user asks for it, a list file of the cells. Internal x is the
// negated easting, so a cell runs from upper x (its smallest easting) down
// by the cell size. GUI thread only.

#include <QString>

// Cell sizes by level: 0 100 km, 1 10 km, 2 1 km, 3 250 m, 4 100 m
// (another level: 100 m without a size name).
struct SquareGridSize {
    double size;
    QString name;  // "100km", "10km", "1km", "250m", "100m"
};
SquareGridSize squareGridSize(int level);

// The name of the cell whose upper corner is (x, y): size name + "_" +
// (y - S) / S + "_" + (-x) / S, each to the nearest integer (halves to
// even): the lower northing and the smallest easting in cells.
QString squareGridCellName(const SquareGridSize &size, double x, double y);

// Asks " Der dannes <n> net-celler.  " and " Udskriv liste til fil ?" (a
// save dialog for the list, "Kvadratnet.lst" proposed; cancelling it means
// no list), then appends the cells in a new group, in the active code. A
// cell size below 1e-6 or larger than a side of the rectangle is refused
// with "Ugyldig net afstand !", and more cells than one command may make
// points for (maxPointsPerCommand, four corners a cell) by a message that
// names both counts, before the question. The caller takes the undo
// snapshot and redraws. A list that cannot be written is reported; the
// cells stay. The work shows its progress; stopped with "Afbryd", the
// document and the active group are as they were, and no list is written.
void makeKvadratnet(int level, double x1, double y1, double x2, double y2);
