/*
 * Builds the readout text for a cursor pixel, choosing its form by the global coordReadout. The
 * map and geographic forms both turn the pixel into map coordinates with screenToWorldGrid and
 * share heightPart, while the colour form reads the image alone. Settings, view and running
 * command are read from globals at each call, so the text follows the state of that moment.
 */
#include "mainwindow/coordreadout.h"

#include "commandfacets/commandstates.h"
#include "core/planecoords.h"
#include "engine/coordtexts.h"
#include "engine/geoconversion.h"
#include "engine/screentransform.h"
#include "engine/terrainheight.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"

#include <cmath>

namespace {

// Rounds halves away from zero, so 2.5 gives "3" and -2.5 gives "-3".
QString wholeNumber(double value) { return QString::number(std::llround(value)); }

bool rectangleCornerPending(int nextPick)
{
    // Pick 2 is next only once the first corner is fixed, so the anchor is meaningful here.
    return nextPick == 2 &&
           (runningCommand.cmdState == rectangleState ||
            (runningCommand.cmdState == pickState && runningCommand.cmdSubState == pickSub::coordinateGrid));
}

// "[" width "x" height "m]" of the rectangle from the anchor pixel to (x, y).
QString rectangleSides(double x, double y, QPoint anchor)
{
    double ax = 0.0, ay = 0.0;
    screenToWorldGrid(anchor.x(), anchor.y(), ax, ay);
    // The absolute difference lets the rectangle be drawn in any direction: from (100, 200) to
    // (130.4, 150) gives "[30x50m]", or "[50x30m]" for "EN".
    QString first = wholeNumber(std::abs(x - ax));
    QString second = wholeNumber(std::abs(y - ay));
    if (axisOrder == QLatin1String("EN"))
        std::swap(first, second);
    return QLatin1Char('[') + first + QLatin1Char('x') + second + QStringLiteral("m]");
}

// The height part of the readout at (x, y): the active height, or with
// "Snap &DTM" on the terrain's height there when it has one.
QString heightPart(double x, double y)
{
    double z = defaultZ;
    if (snapDTM) {
        double terrain = 0.0;
        int err = terrainHeightMissing;
        // Takes y before x. Unless err comes back as found, z keeps the active height.
        getTerrainHeight(y, x, terrain, err);
        if (err == terrainHeightFound)
            z = terrain;
    }
    QString height;
    fmtKoord(height, z, 3);
    return height;
}

QString mapPosition(QPoint cursor, QPoint anchor, int nextPick)
{
    double x = 0.0, y = 0.0;
    screenToWorldGrid(cursor.x(), cursor.y(), x, y);
    QString first, second;
    const QString height = heightPart(x, y);
    fmtKoord(first, y, 1);
    fmtKoord(second, x, 2);
    // Swapped after formatting, so each text keeps the format of its own axis.
    if (axisOrder == QLatin1String("EN"))
        std::swap(first, second);
    QString text = QLatin1Char('[') + first + QStringLiteral(" , ") + second + QStringLiteral(" , ") + height +
                   QStringLiteral("][V=") + wholeNumber(curView().rot) + QLatin1Char(']');
    if (rectangleCornerPending(nextPick))
        text += rectangleSides(x, y, anchor);
    return text;
}

// Whole degrees, whole minutes and seconds with 3 decimals in 6 places.
QString degreesMinutesSeconds(double angle)
{
    // Splits the magnitude and puts the sign back at the end, so -0.5 still shows its minus: "-0
    // 30  0.000".
    const double whole = std::abs(angle);
    auto degrees = static_cast<long long>(whole);
    const double minutesAll = (whole - double(degrees)) * 60.0;
    auto minutes = static_cast<long long>(minutesAll);
    double seconds = (minutesAll - double(minutes)) * 60.0;
    // 59.9996 seconds shows as the next minute, not as "60.000".
    if (std::round(seconds * 1000.0) >= 60000.0) {
        seconds = 0.0;
        // The carry can reach the degrees: 55 59 59.9996 becomes "56 0  0.000".
        if (++minutes == 60) {
            minutes = 0;
            ++degrees;
        }
    }
    return (angle < 0 ? QStringLiteral("-") : QString()) + QString::number(degrees) + QLatin1Char(' ') +
           QString::number(minutes) + QLatin1Char(' ') + QStringLiteral("%1").arg(seconds, 6, 'f', 3);
}

QString geographicPosition(QPoint cursor)
{
    double x = 0.0, y = 0.0;
    screenToWorldGrid(cursor.x(), cursor.y(), x, y);
    const QString height = heightPart(x, y);
    const EastNorth at = toEastNorth(x, y);
    double latitude = 0.0, longitude = 0.0, h = 0.0;
    // Converts with the active height even when the shown height is the terrain's; the resulting h
    // is not shown.
    if (!sysToGeo(at.north, at.east, defaultZ, latitude, longitude, h))
        return {};
    return QLatin1Char('[') + degreesMinutesSeconds(latitude) + QStringLiteral(" , ") +
           degreesMinutesSeconds(longitude) + QStringLiteral(" , ") + height + QLatin1Char(']');
}

QString pixelColour(QPoint cursor, const QImage &shownMap)
{
    // The cursor may lie outside the image, where there is no pixel to read.
    if (!shownMap.valid(cursor))
        return {};
    const QRgb pixel = shownMap.pixel(cursor);
    return QStringLiteral("[%1 , %2][RGB=(%3,%4,%5)]")
        .arg(cursor.x())
        .arg(cursor.y())
        .arg(qRed(pixel))
        .arg(qGreen(pixel))
        .arg(qBlue(pixel));
}

}  // namespace

QString coordReadoutText(QPoint cursor, QPoint anchor, const QImage &shownMap, int nextPick)
{
    switch (coordReadout) {
    case 0:
        return mapPosition(cursor, anchor, nextPick);
    case 1:
        return geographicPosition(cursor);
    case 2:
        return pixelColour(cursor, shownMap);
    default:
        return {};
    }
}
