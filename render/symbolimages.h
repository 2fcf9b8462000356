#pragma once
// The PNG symbols of the code table (symbol type 2): the list of picture
// files named by the symbol list file (tyx.par entry 51, one file name per
// line) and the 64 x 64 images made from them. A code-table row names a
// symbol by its index in symbolNames. GUI thread only.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

inline constexpr int symbolImageSide = 64;

// The lines of the list file, in order.
extern QStringList symbolNames;
// One 64 x 64 image per file that could be loaded, in list order.
extern QList<QImage> symbolImages;

// The picture file of a line of the list file: a relative name is taken
// from the list file's folder when it is there, else as it is; letter case
// need not match.
QString symbolImageFile(const QString &name, const QString &listFolder);

// Rebuilds both lists from the list file. A relative file name is taken
// from the list file's folder, else as it is. A file that cannot be loaded
// is skipped (the picture loader reports it). False, with both lists empty,
// when the list file cannot be read.
bool loadSymbolImages(const QString &listFile);

// Appends the picture of file, made 64 x 64, to symbolImages and the file
// name to symbolNames. A file that cannot be loaded is left out (the
// picture loader reports it): false.
bool addSymbolImage(const QString &file);

// Both lists empty. For tests.
void resetSymbolImages();
