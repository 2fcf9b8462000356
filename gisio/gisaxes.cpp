/*
 * Turns positions into layer coordinates and back, the one function undoing the other's steps in
 * reverse order.
 */
#include "gisio/gisaxes.h"

#include "core/planecoords.h"

void ogrFromInternal(const GisAxisChoice &choice, double xp, double yp, double &X, double &Y)
{
    const EastNorth position = toEastNorth(xp, yp);
    double u = position.north, v = position.east;
    if (choice.negateFirst)
        u = -u;
    if (choice.negateSecond)
        v = -v;
    X = choice.swapXY ? v : u;
    Y = choice.swapXY ? u : v;
}

void internalFromOgr(const GisAxisChoice &choice, double X, double Y, double &xp, double &yp)
{
    // With swap and negateFirst, X 500 and Y 6200 give u -6200 and v 500: easting 500, northing
    // -6200.
    double u = choice.swapXY ? Y : X;
    double v = choice.swapXY ? X : Y;
    if (choice.negateFirst)
        u = -u;
    if (choice.negateSecond)
        v = -v;
    fromEastNorth(v, u, xp, yp);
}
