#pragma once
// Geotagged photos as survey points: the position of a photo in the
// project's coordinate system (its EXIF GPS position through the project's
// geographic conversion, engine/geoconversion.h) and the import that
// appends one point per photo, each naming its photo in the point file's
// photo list (fotoList, saved as the ".fli" file). GUI thread only.

#include <QString>
#include <QStringList>

// The outcome of getExifCoord.
enum PhotoPositionError {
    photoPositionOk = 0,
    photoNoExif = 1,        // the file holds no EXIF data
    photoNoGps = 2,         // EXIF data but no readable GPS position
    photoNotConverted = 3,  // the project's system cannot take the position
    photoOffGlobe = 4,      // the GPS position lies outside the globe
};

// The photo's position in the project's system: a the northing, b the
// easting (as geoToSys gives them), z the GPS altitude, dato the date and
// time as the photo states it. Nothing is set unless the result is
// photoPositionOk (dato also with photoNoGps, photoNotConverted and
// photoOffGlobe). A GPS position is taken only on the globe (isOnGlobe of
// core/importedcoordinates.h), and only when its conversion is a
// coordinate the document can hold; an altitude only when it is a height
// the document can hold: z is undefReal for one that is not (heightLeftOut
// then set, when given) and for a photo without an altitude.
int getExifCoord(const QString &fname, double &a, double &b, double &z, QString &dato,
                 bool *heightLeftOut = nullptr);

// The line of the photo dialog that says why a photo has no position
// (getExifCoord's outcome other than photoPositionOk).
QString photoPositionText(int outcome);

// The internal map position of a project position (a the northing, b the
// easting), by fromEastNorth (core/planecoords.h) in every system.
void photoMapPosition(double a, double b, double &x, double &y);

// Appends one point per photo that has a position, in the order given:
// numbered on from the last point ("1" in an empty list), origin its index
// in files, the code base with the geometry digits "0" "0", and a photo
// index naming the photo, which joins fotoList. Returns how many were made.
// A photo whose position lies outside the globe gets no point, one whose
// altitude is no height a point without one; leftOut, when given, receives
// the Danish message naming them (empty when there were none). Where no
// photo made a point, nothingRead, when given, receives the message that
// says so with each photo's reason (core/nothingread.h).
int importPhotoPoints(const QStringList &files, const QString &code, QString *leftOut = nullptr,
                      QString *nothingRead = nullptr);
