#pragma once
// The EXIF facts of a geotagged photo that the photo import uses: its GPS
// latitude, longitude and altitude and the date and time it was taken,
// read with exiv2. Degrees, minutes and seconds are exact rationals (a
// position given in minutes with decimals keeps them), and the hemisphere
// references turn south latitudes and west longitudes negative; the values
// are what the tags say, whatever they say (a latitude of 95 degrees, an
// altitude of 4000000000 m): the import judges them. Only plain
// local files are read (pictures/pictureopen.h's isPlainPictureName), never
// a URL. Pure; any thread.

#include <QString>

#include <array>
#include <cstdint>
#include <utility>

struct PhotoExif {
    bool hasExif = false;  // the file holds EXIF data
    bool hasGps = false;   // ... with a readable latitude and longitude
    bool hasAltitude = false;                 // ... and a readable altitude
    double latitude = 0.0, longitude = 0.0;  // degrees, north and east positive
    double altitude = 0.0;                    // metres, below sea level negative
    QString dateTime;                         // as the photo states it
};

// The EXIF facts of a photo; hasExif false when the file cannot be read or
// holds none.
PhotoExif readPhotoExif(const QString &fileName);

// Degrees from the three rationals (degrees, minutes, seconds) and the
// reference ("N", "S", "E", "W"); false when a denominator is 0, a value is
// negative, or the reference is none of the four.
using GpsRational = std::pair<std::uint32_t, std::uint32_t>;
bool gpsDegrees(const std::array<GpsRational, 3> &dms, const QString &reference, double &degrees);
