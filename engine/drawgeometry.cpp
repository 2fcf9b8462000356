/*
 * Works out where a right-angled vertex falls and how a symbol must turn to read upright, using
 * bearings in radians.
 */
#include "engine/drawgeometry.h"

#include "engine/planegeometry.h"
#include "engine/screentransform.h"

#include <cmath>
#include <numbers>

void perpendicularLeg(double x1, double y1, double x2, double y2, double sideX, double sideY, double distance,
                      double &x, double &y)
{
    const double legDir = bearing(x2 - x1, y2 - y1);
    double turn = std::numbers::pi / 2;
    // The sine of the angle from leg to side point is negative on one side of the leg, which flips
    // the quarter turn.
    if (std::sin(bearing(sideX - x1, sideY - y1) - legDir) < 0)
        turn = -turn;
    x = x2 + distance * std::cos(legDir + turn);
    y = y2 + distance * std::sin(legDir + turn);
}

void squareToLeg(double x1, double y1, double x2, double y2, double &x, double &y)
{
    // A leg without length has no line to measure from: the click keeps its
    // distance from the leg's start.
    double fx = x1, fy = y1;
    perpFoot(x, y, x1, y1, x2, y2, fx, fy);
    perpendicularLeg(x1, y1, x2, y2, x, y, dist2D(fx, fy, x, y), x, y);
}

bool uprightRotation(double px, double py, double qx, double qy, int &tenths)
{
    if (dist2D(px, py, qx, qy) <= epsilon)
        return false;
    double a = 180.0 - bearing(px - qx, py - qy) * 180.0 / std::numbers::pi;
    if (a < 0)
        a += 360.0;
    // Bearing 150° gives 30, flipped to 210, then 390 and 30: 300 tenths. Bearing 80° gives 100,
    // then 280: 2800.
    if (a < 90.0 || a > 270.0)
        a += 180.0;
    a += 180.0;
    if (a > 360.0)
        a -= 360.0;
    tenths = int(std::lround(a * 10.0));
    return true;
}
