// The EXIF reader of the photo import (exiv2): any file gives facts or
// none, never an exception; a GPS position comes only with EXIF data and
// is finite, and a second reading gives the same. The facts found guide
// the fuzzer (support/fuzzfeatures.h): exiv2 is not instrumented.

#include "support/fuzzfeatures.h"
#include "support/fuzzsession.h"

#include "pictures/photoexif.h"

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <cstring>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const qelfuzz::FuzzSession &session = qelfuzz::fuzzSession();
    // exiv2's warnings about damaged files, one per input, only slow the
    // run down.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    const QString file = session.writeInput(QStringLiteral("fuzz.jpg"), data, size);
    const PhotoExif facts = readPhotoExif(file);
    const bool found[] = {facts.hasExif, facts.hasGps, facts.hasAltitude, !facts.dateTime.isEmpty(),
                          facts.latitude < 0, facts.longitude < 0, facts.altitude < 0};
    for (std::size_t i = 0; i < std::size(found); ++i)
        if (found[i])
            qelfuzz::markFeature(i);
    if (facts.hasGps && !facts.hasExif)
        qelfuzz::fuzzFinding(QStringLiteral("a GPS position without EXIF data"));
    if (!std::isfinite(facts.latitude) || !std::isfinite(facts.longitude) || !std::isfinite(facts.altitude))
        qelfuzz::fuzzFinding(QStringLiteral("the position %1 %2 %3").arg(facts.latitude).arg(facts.longitude).arg(facts.altitude));
    if (!facts.hasExif && (facts.hasGps || facts.hasAltitude || !facts.dateTime.isEmpty()))
        qelfuzz::fuzzFinding(QStringLiteral("facts of a file without EXIF data"));
    const PhotoExif again = readPhotoExif(file);
    if (again.hasExif != facts.hasExif || again.hasGps != facts.hasGps || again.hasAltitude != facts.hasAltitude ||
        again.dateTime != facts.dateTime ||
        std::memcmp(&again.latitude, &facts.latitude, sizeof(double)) != 0 ||
        std::memcmp(&again.longitude, &facts.longitude, sizeof(double)) != 0 ||
        std::memcmp(&again.altitude, &facts.altitude, sizeof(double)) != 0)
        qelfuzz::fuzzFinding(QStringLiteral("a second reading gave otherwise"));
    return 0;
}
