/*
 * Converts plane values by exchanging and negating alone, so each conversion and its counterpart
 * undo each other exactly. The order comes in as an argument; the global axisOrder is not read
 * here.
 */
#include "core/planecoords.h"

#include <algorithm>

QString axisOrder = QStringLiteral("NW");

QString axisNameX = QStringLiteral("Y");
QString axisNameY = QStringLiteral("X");
QString axisNameZ = QStringLiteral("Z");

void resetPlaneCoords()
{
    axisOrder = QStringLiteral("NW");
    axisNameX = QStringLiteral("Y");
    axisNameY = QStringLiteral("X");
    axisNameZ = QStringLiteral("Z");
}

void fileToInternal(const QString &order, double first, double second, double &xp, double &yp)
{
    if (order == QLatin1String("NE")) {
        yp = first;
        xp = -second;
    } else if (order == QLatin1String("EN")) {
        xp = -first;
        yp = second;
    } else {
        // Any text but "NE" and "EN", an empty one included, is taken as "NW".
        yp = first;
        xp = second;
    }
}

void internalToFile(const QString &order, double xp, double yp, double &first, double &second)
{
    if (order == QLatin1String("NE")) {
        first = yp;
        second = -xp;
    } else if (order == QLatin1String("EN")) {
        first = -xp;
        second = yp;
    } else {
        first = yp;
        second = xp;
    }
}

EastNorth toEastNorth(double xp, double yp) { return {-xp, yp}; }

void fromEastNorth(double east, double north, double &xp, double &yp)
{
    xp = -east;
    yp = north;
}

EastNorthBox eastNorthBox(double x1, double y1, double x2, double y2)
{
    // Negating xp reverses its order, so the edges are sorted after converting: xp 10 and 30 give
    // eastings -10 and -30, hence west -30, east -10.
    const EastNorth a = toEastNorth(x1, y1), b = toEastNorth(x2, y2);
    return {std::min(a.east, b.east), std::min(a.north, b.north), std::max(a.east, b.east),
            std::max(a.north, b.north)};
}
