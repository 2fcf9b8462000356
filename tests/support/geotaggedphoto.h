#pragma once
// A small geotagged JPEG written with exiv2 for the tests of the photo
// import: the GPS position as a camera writes it, rationals as text
// ("55/1 4051/100 0/1"), with its hemisphere references, an altitude and
// the date "2026:12:14 10:11:12". For the test programs that link the
// window layer (which brings exiv2).

#include <QFile>
#include <QImage>
#include <QString>

#include <exiv2/exiv2.hpp>

#include <gtest/gtest.h>

namespace qeltest {

struct PhotoGeotag {
    const char *latitude, *latitudeRef, *longitude, *longitudeRef;
    const char *altitude = "0/1";
    const char *altitudeRef = "0";
};

inline QString writeGeotaggedPhoto(const QString &path, const PhotoGeotag &tag)
{
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(qRgb(40, 120, 200));
    EXPECT_TRUE(picture.save(path, "JPG"));
    auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.GPSInfo.GPSVersionID"] = std::string("2 3 0 0");
    exif["Exif.GPSInfo.GPSLatitudeRef"] = std::string(tag.latitudeRef);
    exif["Exif.GPSInfo.GPSLatitude"] = std::string(tag.latitude);
    exif["Exif.GPSInfo.GPSLongitudeRef"] = std::string(tag.longitudeRef);
    exif["Exif.GPSInfo.GPSLongitude"] = std::string(tag.longitude);
    exif["Exif.GPSInfo.GPSAltitude"] = std::string(tag.altitude);
    exif["Exif.GPSInfo.GPSAltitudeRef"] = std::string(tag.altitudeRef);
    exif["Exif.Photo.DateTimeOriginal"] = std::string("2026:12:14 10:11:12");
    image->setExifData(exif);
    image->writeMetadata();
    return path;
}

}  // namespace qeltest
