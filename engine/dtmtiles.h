#pragma once
// The tile list of elevation grids (dtm.par): one line per grid file, its
// name and the bounds of the tile in the order min first, min second, max
// first, max second, separated by commas (blanks and TABs too, as the
// field readers of core/fieldreaders.h take them).

#include <QString>

// The file-dialog kinds of the DTM folder (its tile list dtm.par) and of
// the grid files.
inline constexpr int dtmFolderKind = 18;
inline constexpr int gridFileKind = 19;

// The results of findDtmFile.
inline constexpr int dtmTileFound = 0;
inline constexpr int dtmTileNotCovered = 1;
inline constexpr int dtmTileListMissing = 2;

// Finds the first tile of the list whose box holds (y, x) strictly inside
// (on an edge is outside); the bounds may be given in either order. y is
// compared with the first and third value of a line, x with the second and
// fourth. Returns dtmTileFound and sets gridFile to the line's file name
// (its case kept: the reader finds the file whatever its case); otherwise
// gridFile is empty and the result is dtmTileNotCovered, or
// dtmTileListMissing when the list does not exist, cannot be read, or holds
// a line whose four bounds cannot be read. Blank lines and lines of a bare
// name (a tile whose file was missing when the list was made) are skipped.
int findDtmFile(const QString &tileList, double y, double x, QString &gridFile);
