#include "pictures/photoimport.h"

#include "core/document.h"
#include "core/planecoords.h"
#include "core/pointcodes.h"
#include "engine/geoconversion.h"
#include "engine/objectlists.h"
#include "engine/pointnumbers.h"
#include "params/zupopar.h"
#include "pictures/photoexif.h"
#include "pictures/picturetable.h"

int getExifCoord(const QString &fname, double &a, double &b, double &z, QString &dato)
{
    const PhotoExif facts = readPhotoExif(fname);
    if (!facts.hasExif)
        return photoNoExif;
    dato = facts.dateTime;
    if (!facts.hasGps)
        return photoNoGps;
    double north = 0.0, east = 0.0, h = 0.0;
    if (!geoToSys(facts.latitude, facts.longitude, 0.0, north, east, h))
        return photoNotConverted;
    a = north;
    b = east;
    z = facts.altitude;
    return photoPositionOk;
}

void photoMapPosition(double a, double b, double &x, double &y)
{
    fromEastNorth(b, a, x, y);
}

int importPhotoPoints(const QStringList &files, const QString &code)
{
    int made = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        double a = 0.0, b = 0.0, z = 0.0;
        QString dato;
        if (getExifCoord(files[i], a, b, z, dato) != photoPositionOk)
            continue;
        NewPoint point = activeNewPoint();
        photoMapPosition(a, b, point.x, point.y);
        point.z = z;
        if (numPkt <= 0 || !pktLast)
            point.pktnr = QStringLiteral("1");
        else
            nextPktnr(point.pktnr, pktLast->pktnr, false);
        point.oprind = QString::number(i);
        makeKode(point.kode, code, QStringLiteral("0"), QStringLiteral("0"));
        photosLoaded = true;
        fotoList.append(files[i]);
        point.photoIdx = int(fotoList.size());
        punkttype *after = pktLast;
        insertPkt(after, point);
        ++made;
    }
    if (made > 0)
        notePointListChanged();
    return made;
}
