/*
 * Turns geotagged photos into survey points. getExifCoord() reads one photo, tests its position
 * against the globe, converts it to the project's system and answers with an outcome code.
 * importPhotoPoints() runs it over the files and appends a point and a photo list entry for each
 * success, while it gathers the reasons for the others. It changes the global point list, fotoList
 * and photosLoaded and takes no undo step itself, so the caller has to open one around it.
 */
#include "pictures/photoimport.h"

#include "core/document.h"
#include "core/importedcoordinates.h"
#include "core/nothingread.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "core/records.h"
#include "engine/geoconversion.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "params/zupopar.h"
#include "pictures/photoexif.h"
#include "pictures/picturetable.h"

#include <QFileInfo>

namespace {

// What the GPS tags of a photo say, for the message: "breddegrad 95.5
// længdegrad 200".
QString photoGpsText(const PhotoExif &facts)
{
    return QStringLiteral("breddegrad ") + OutsideCoordinates::shown(facts.latitude) + QStringLiteral(" længdegrad ")
           + OutsideCoordinates::shown(facts.longitude);
}

}  // namespace

int getExifCoord(const QString &fname, double &a, double &b, double &z, QString &dato, bool *heightLeftOut)
{
    const PhotoExif facts = readPhotoExif(fname);
    if (!facts.hasExif)
        return photoNoExif;
    // Set before the position is tested, so the caller can show the date of a photo that has no
    // usable position.
    dato = facts.dateTime;
    if (!facts.hasGps)
        return photoNoGps;
    if (!isOnGlobe(facts.latitude, facts.longitude))
        return photoOffGlobe;
    double north = 0.0, east = 0.0, h = 0.0;
    // The conversion is given height 0 and its height result is not used; z comes from the tag
    // unchanged.
    if (!geoToSys(facts.latitude, facts.longitude, 0.0, north, east, h) || !isAcceptedCoordinate(north)
        || !isAcceptedCoordinate(east))
        return photoNotConverted;
    // The coordinates are written after the last test that can fail, so a refused photo leaves a,
    // b and z alone.
    a = north;
    b = east;
    const bool heightTaken = facts.hasAltitude && isAcceptedHeight(facts.altitude);
    // An unusable altitude does not cost the photo its position; the point is then made without a
    // height.
    z = heightTaken ? facts.altitude : undefReal;
    if (heightLeftOut)
        *heightLeftOut = facts.hasAltitude && !heightTaken;
    return photoPositionOk;
}

QString photoPositionText(int outcome)
{
    switch (outcome) {
    case photoNoExif: return QStringLiteral("Ingen Exif metadata");
    case photoNoGps: return QStringLiteral("Ingen GPS-position");
    case photoNotConverted: return QStringLiteral("Positionen kan ikke omregnes til projektets koordinatsystem");
    case photoOffGlobe: return QStringLiteral("GPS-positionen ligger udenfor kloden (") + globeRangeText() + QLatin1Char(')');
    default: return {};
    }
}

void photoMapPosition(double a, double b, double &x, double &y)
{
    // The easting goes first here, the reverse of this function's own order.
    fromEastNorth(b, a, x, y);
}

int importPhotoPoints(const QStringList &files, const QString &code, QString *leftOut, QString *nothingRead)
{
    int made = 0;
    QStringList whyNot;
    OutsideCoordinates outside(OutsideWording{globeRangeText(), QStringLiteral("GPS-positioner"),
                                              QStringLiteral(", billederne er ikke indlæst"), {},
                                              QStringLiteral("GPS-position")});
    for (qsizetype i = 0; i < files.size(); ++i) {
        double a = 0.0, b = 0.0, z = 0.0;
        QString dato;
        bool heightLeftOut = false;
        const int outcome = getExifCoord(files[i], a, b, z, dato, &heightLeftOut);
        const QString place = QFileInfo(files[i]).fileName();
        // The outcome code carries no numbers, so the tags are read once more for the message.
        if (outcome == photoOffGlobe)
            outside.position(place, photoGpsText(readPhotoExif(files[i])));
        if (outcome != photoPositionOk) {
            whyNot << place + QStringLiteral(": ") + photoPositionText(outcome);
            continue;
        }
        if (heightLeftOut)
            outside.height(place, OutsideCoordinates::shown(readPhotoExif(files[i]).altitude));
        NewPoint point = activeNewPoint();
        photoMapPosition(a, b, point.x, point.y);
        point.z = z;
        // Later photos number on from the point appended just before, because the last point is
        // looked up in each round.
        if (numPkt <= 0 || !pktLast)
            point.pktnr = QStringLiteral("1");
        else
            nextPktnr(point.pktnr, pktLast->pktnr, false);
        // Counts skipped photos too: when the second of three has no position, the points get
        // origins 0 and 2.
        point.oprind = QString::number(i);
        makeKode(point.kode, code, QStringLiteral("0"), QStringLiteral("0"));
        photosLoaded = true;
        fotoList.append(files[i]);
        // Taken after the append, so it is one-based: the first photo in an empty list gets 1.
        // Entries already in fotoList shift it on, and removing one would make later indexes name
        // the wrong photo.
        point.photoIdx = int(fotoList.size());
        punkttype *after = pktLast;
        insertPkt(after, point);
        ++made;
    }
    // Told once after the loop rather than per point, and not at all when the list is unchanged.
    if (made > 0)
        notePointListChanged();
    if (leftOut)
        *leftOut = outside.message();
    // An empty selection has no per-photo reasons, so it gets a line of its own.
    if (nothingRead && made == 0)
        *nothingRead = nothingReadMessage(QStringLiteral("billederne"),
                                          files.isEmpty() ? QStringList{QStringLiteral("ingen billeder valgt.")}
                                                          : whyNot);
    return made;
}
