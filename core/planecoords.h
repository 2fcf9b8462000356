#pragma once
// Record lines and coordinate lists hold two plane values per record in the
// axis order of the coordinate system; internally xp grows towards the west
// and yp towards the north. These two functions are the only conversion.
//
//   axisOrder  first in file   second in file
//   "NW"       north (yp)      west (xp)        (every other system)
//   "NE"       north (yp)      east (-xp)
//   "EN"       east (-xp)      north (yp)
//
// Heights never change. Orto points hold a station and an offset instead of
// coordinates; their readers and writers keep them as they are and do not
// call these.

#include <QString>

// "NE", "EN" or "NW": the axis order of the project's coordinate system.
extern QString axisOrder;
// The names of the three axes in the displayed order, as the coordinate
// system names them ("Y", "X" and "Z" until one does); prompts and labels
// use them.
extern QString axisNameX, axisNameY, axisNameZ;
// axisOrder back at its start value "NW" and the axis names at theirs
// (tests call it between cases).
void resetPlaneCoords();

void fileToInternal(const QString &order, double first, double second, double &xp, double &yp);
void internalToFile(const QString &order, double xp, double yp, double &first, double &second);

// Files and requests for outside tools (GIS layers, world files, grids,
// GeoTIFFs, KML, meshes, web-service boxes) hold an easting and a northing
// instead, x growing east in every axis order:
//
//   axisOrder  internal xp          easting   northing
//   "NE"       the easting negated  -xp       yp
//   "EN"       the easting negated  -xp       yp
//   "NW"       a west value         -xp       yp   (the west value negated)
//
// These two functions are the only conversion between the internal frame
// and those files; every reader and writer of them goes through here.
struct EastNorth {
    double east = 0.0;
    double north = 0.0;
};
EastNorth toEastNorth(double xp, double yp);
void fromEastNorth(double east, double north, double &xp, double &yp);

// The edges of the rectangle spanned by two internal corners (in either
// order), as eastings (west, east) and northings (south, north).
struct EastNorthBox {
    double west = 0.0;
    double south = 0.0;
    double east = 0.0;
    double north = 0.0;
};
EastNorthBox eastNorthBox(double x1, double y1, double x2, double y2);
