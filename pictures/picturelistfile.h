#pragma once
// The two side files of a point file that belong to the pictures: the
// picture list (".lis") and the photo list (".fli").
//
// Picture list: one line per used picture (the terrain relief excepted):
//   <file name>; 4, y1, x1, y2, x2, y3, x3, y4, x4,alpha,contrast,light,
//   mono,transp,ontop,vis,transcolor
// the four corners (ymin, xmin), (ymax, xmin), (ymax, xmax), (ymin, xmax)
// of the placement 12 wide with 3 decimals, the flags as 1 or 0. Lines are
// written as UTF-8; a line that is not valid UTF-8 is read as Windows-1252
// (the lists of older versions). A name holding ";" cannot be listed.
//
// Reading opens each listed picture with openPicture (without asking, so a
// picture without its own placement takes the list's) and applies the
// listed display settings; a listed ".asc" elevation grid is loaded as the
// terrain model through the hook instead. GUI thread only.

#include <QString>

#include <functional>

// Loads an elevation grid as the terrain model; installed by the terrain
// layer. Without it a listed grid is skipped.
void setTerrainGridLoader(std::function<bool(const QString &ascFile)> loader);

// Writes the list of the used pictures and the kept lines, whole or not at
// all. False with
// error set when it could not be written, or when a picture was left out
// because its name holds ";" (the others are then written).
bool writePictlist(const QString &fileName, QString &error);

// Reads a picture list. A file that cannot be read shows "Filen <name> kan
// ikke læses !" in a message box; pictures opened so far stay. Missing or
// unreadable pictures are skipped silently, but their lines are kept as
// they stand: the next list written holds them still (after the used
// pictures, unless one of them is a picture of that file by then), so that
// a picture out of reach for a while is not taken off the list by a save.
void getPictlist(const QString &fileName);

// Whether a list written now would hold a line: a picture is used, or a
// line of a list read is kept.
bool pictureListHasEntries();
// The kept lines are forgotten: the document's pictures went.
void forgetUnopenedListLines();

// The photo list: fotoList := the file's lines (empty when it is
// missing). True when the file was read.
bool loadFotoList(const QString &fileName);
// Writes fotoList, one name per line (UTF-8, read back like the picture
// list), whole or not at all.
bool writeFotoList(const QString &fileName, QString &error);

// No terrain loader. For tests.
void resetPictureListFile();
