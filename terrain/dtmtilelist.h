#pragma once
// Building the tile list dtm.par of a folder of elevation grids: one line
// per grid file, "name,bottom,left,top,right" with each number in the
// coordinate format (12 characters, leading blanks kept), y northing and x
// easting, top = bottom + rows × cell size, right = left + columns × cell
// size. A file whose extent cannot be read (missing, not a grid GDAL or the
// ASCII header reader takes) stays a line of its bare name. The list is
// read by findDtmFile (engine/dtmtiles.h). GUI thread only.

#include <QString>
#include <QStringList>

// The tile list of a folder: "dtm.par" inside it, whether or not the
// folder text ends with a separator.
QString dtmParFile(const QString &folder);


// The tile-list line of the grid file name in folder (see above); the name
// as it is when the file does not exist or its extent cannot be read, so a
// line that is already a tile-list line stays as it was.
QString dtmTileLine(const QString &folder, const QString &name);

// Writes the lines as the folder's dtm.par (all or nothing); false with
// the reason in error when it cannot be written.
bool saveDtmTileList(const QString &folder, const QStringList &lines, QString *error = nullptr);
