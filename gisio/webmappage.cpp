/*
 * Derives a zoom level from the extent of a map window and builds the web address of the page
 * showing that place.
 */
#include "gisio/webmappage.h"

#include "core/formatting.h"
#include "core/texthelpers.h"


#include <algorithm>
#include <cmath>

int webMapZoomLevel(double diagonalKm, int widthPixels)
{
    if (!(diagonalKm > 0.0) || widthPixels <= 0 || !std::isfinite(diagonalKm))
        return 0;
    const double w = widthPixels;
    // A diagonal of 1 km on 1000 pixels gives about 17.7, cut to 17; halving the diagonal adds one
    // level.
    const double level = 8.0 - std::log(diagonalKm * 1.6446 / std::sqrt(2.0 * w * w)) / std::log(2.0);
    return std::clamp(int(std::trunc(level)), 0, 21);
}

QString webMapAddress(double latitude, double longitude, int level)
{
    QString position = trimBlanks(fmtCoord(latitude)) + QLatin1Char(',') + trimBlanks(fmtCoord(longitude));
    position.remove(QLatin1Char(' '));
    return QStringLiteral("https://maps.google.com/maps?ll=") + position + QStringLiteral("&t=k&z=") +
           QString::number(level);
}
