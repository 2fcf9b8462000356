/*
 * Reads a photo's position, altitude and time from its EXIF tags through exiv2. readPhotoExif()
 * checks the name and the file, then fills the facts tag by tag; a missing or unusable tag leaves
 * its own flag or text unset without stopping the rest. GPS positions pass through
 * gpsCoordinate(), which fetches three rationals and the reference letter and leaves the
 * arithmetic and the sign to gpsDegrees(). Latitude and longitude count only when hasGps is set,
 * since one may be filled although the other failed.
 */
#include "pictures/photoexif.h"

#include "pictures/pictureopen.h"

#include <QFile>
#include <QFileInfo>

#include <exiv2/exiv2.hpp>

namespace {

// Value n of a tag as the unsigned rational the GPS tags are: all 32 bits
// of each part (exiv2's toRational reads them signed, so that 4000000000
// would turn negative). A value of another type is taken while it is not
// negative.
bool unsignedRational(const Exiv2::Value &value, long n, GpsRational &r)
{
    if (const auto *u = dynamic_cast<const Exiv2::URationalValue *>(&value)) {
        // The vector is indexed directly below, so n has to be checked first.
        if (n < 0 || std::size_t(n) >= u->value_.size())
            return false;
        r = {u->value_[std::size_t(n)].first, u->value_[std::size_t(n)].second};
        return true;
    }
    // Read as signed here; a negative part is refused before the cast, which would turn it into a
    // huge positive number.
    const Exiv2::Rational s = value.toRational(n);
    if (s.first < 0 || s.second < 0)
        return false;
    r = {std::uint32_t(s.first), std::uint32_t(s.second)};
    return true;
}

// The three rationals of a GPS position tag; false when it has not three.
bool gpsTriple(const Exiv2::ExifData &exif, const char *key, std::array<GpsRational, 3> &dms)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    // A tag with another count is refused whole, so degrees are not worked out from a partial
    // position.
    if (found == exif.end() || found->count() != 3)
        return false;
    for (long i = 0; i < 3; ++i)
        if (!unsignedRational(found->value(), i, dms[std::size_t(i)]))
            return false;
    return true;
}

QString exifText(const Exiv2::ExifData &exif, const char *key)
{
    // A missing tag and a blank one both give an empty text, which gpsDegrees() refuses as a
    // reference.
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end())
        return {};
    return QString::fromStdString(found->toString()).trimmed();
}

bool gpsCoordinate(const Exiv2::ExifData &exif, const char *valueKey, const char *referenceKey, double &degrees)
{
    std::array<GpsRational, 3> dms{};
    return gpsTriple(exif, valueKey, dms) && gpsDegrees(dms, exifText(exif, referenceKey), degrees);
}

}  // namespace

bool gpsDegrees(const std::array<GpsRational, 3> &dms, const QString &reference, double &degrees)
{
    const QString ref = reference.trimmed().toUpper();
    if (ref != QLatin1String("N") && ref != QLatin1String("S") && ref != QLatin1String("E") &&
        ref != QLatin1String("W"))
        return false;
    double value = 0.0;
    double unit = 1.0;
    for (const GpsRational &part : dms) {
        // Refuses the whole position rather than dividing by zero, even when it is just the
        // seconds that have no denominator.
        if (part.second == 0)
            return false;
        // The unit goes 1, 60, 3600: 55/1, 30/1, 36/1 gives 55 + 0.5 + 0.01 = 55.51 degrees.
        value += double(part.first) / double(part.second) / unit;
        unit *= 60.0;
    }
    // Written on success alone, so a refused position leaves the caller's value as it was.
    degrees = ref == QLatin1String("S") || ref == QLatin1String("W") ? -value : value;
    return true;
}

PhotoExif readPhotoExif(const QString &fileName)
{
    PhotoExif facts;
    if (!isPlainPictureName(fileName))
        return facts;
    const QFileInfo info(fileName);
    if (!info.isFile())
        return facts;
    // The canonical path starts with "/": exiv2 takes nothing else for a
    // protocol.
    const std::string path = QFile::encodeName(info.canonicalFilePath()).toStdString();
    try {
        auto image = Exiv2::ImageFactory::open(path, false);
        if (!image.get())
            return facts;
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        if (exif.empty())
            return facts;
        facts.hasExif = true;
        facts.hasGps = gpsCoordinate(exif, "Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLatitudeRef", facts.latitude) &&
                       gpsCoordinate(exif, "Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSLongitudeRef",
                                     facts.longitude);
        const auto altitude = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSAltitude"));
        GpsRational r{};
        // Altitude is judged apart from the position, so a photo may have one without the other.
        // The test on the denominator must come last, after r has been filled.
        if (altitude != exif.end() && altitude->count() >= 1 && unsignedRational(altitude->value(), 0, r)
            && r.second > 0) {
            facts.hasAltitude = true;
            facts.altitude = double(r.first) / double(r.second);
            // Reference 1 means below sea level; without the tag the altitude stays positive.
            if (exifText(exif, "Exif.GPSInfo.GPSAltitudeRef") == QLatin1String("1"))
                facts.altitude = -facts.altitude;
        }
        facts.dateTime = exifText(exif, "Exif.Photo.DateTimeOriginal");
        // Falls back on the general date tag when the time of the exposure is missing or blank.
        if (facts.dateTime.isEmpty())
            facts.dateTime = exifText(exif, "Exif.Image.DateTime");
    } catch (const std::exception &) {
        // exiv2 reports damaged files by exceptions; a fresh object drops whatever was filled
        // before the throw.
        return PhotoExif{};
    }
    return facts;
}
