#pragma once
// World files: six text lines beside a picture that place it on the map.
//   1 pixel size in map units, 2 and 3 rotation terms ("0"), 4 minus the
//   row size (the pixel's height), 5 easting and 6 northing of the centre
//   of the upper-left pixel.
// Pixels are taken as unrotated: reading uses lines 1, 4, 5 and 6 (a line 4
// that is no number or 0 is taken as the pixel size: square pixels).
//
// The extension comes from the picture's in upper case: "." + its second
// and fourth character + "W" (.TIF gives .TFW, .JPG .JGW, .PNG .PGW; a
// missing character is left out). Finding one ignores the case of the
// name; writing one lower-cases the extension only. Lines 5 and 6 are an
// easting and a northing in every axis order (core/planecoords.h); reading
// in a "NW" system also takes a positive line 5 as a west value, as older
// files of those systems hold it. GUI thread only.

#include "core/planecoords.h"
#include "core/records.h"

#include <QString>

// The world-file extension of a picture name (".TFW" for "a.tif"); empty
// when the name has no extension.
QString worldFileExt(const QString &pictureFile);

// The existing world file of the picture, whatever the case of its name;
// empty when there is none.
QString findWorldFile(const QString &pictureFile);

enum class WorldFileRead { Placed, Unreadable };

// The rectangle (internal map coordinates) of a picture of widthPx by
// heightPx pixels placed by the world file worldFile. Unreadable when the
// file cannot be read, line 1, 5 or 6 is not a number, the pixel size is
// not above 0, or an edge of the picture would lie beyond the doubles.
WorldFileRead readWorldFile(const QString &worldFile, int widthPx, int heightPx, view_type &rect);

// Writes the world file of imageFile (its name with the world-file
// extension in lower case) for a picture of widthPx by heightPx pixels that
// covers box (eastings and northings, core/planecoords.h: x grows east in
// every axis order): pixel size (east - west) / widthPx, row size
// (north - south) / heightPx (the pixel size when either is not above 0),
// line 5 and 6 the centre of the upper-left pixel. Every number is written
// with as many digits as it takes to read back as the same double (a
// geographic pixel of 2.69957e-6 degrees is not rounded to 0.000003).
// Written whole or not at all; false with error set when it failed.
bool writeWorldFile(const QString &imageFile, int widthPx, int heightPx, const EastNorthBox &box,
                    QString *error = nullptr);

// A number of a world file: the shortest decimal text (no exponent) that
// reads back as the same double.
QString worldFileNumber(double value);
