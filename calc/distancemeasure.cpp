/*
 * Measures the legs between positions, sums them, and works out where a dimension line lies and
 * how its text is turned, leaving the basic plane geometry to the engine's helpers.
 */
#include "calc/distancemeasure.h"

#include "core/texthelpers.h"
#include "engine/planegeometry.h"
#include "engine/projectionconstants.h"

#include <cmath>
#include <numbers>

DistanceLeg measureLeg(const MeasuredPosition &from, const MeasuredPosition &to, bool northEast)
{
    DistanceLeg leg;
    leg.plane = dist2D(from.x, from.y, to.x, to.y);
    leg.ground = groundDist(from.x, from.y, to.x, to.y);
    if (!isUndef(from.z) && !isUndef(to.z))
        leg.space = dist3D(from.x, from.y, from.z, to.x, to.y, to.z);
    double a = bearing(to.x - from.x, to.y - from.y);
    // Taking off a quarter turn can go below zero, and the next step then adds a full turn: π/4
    // becomes -π/4 and then 7π/4.
    if (northEast)
        a -= std::numbers::pi / 2;
    if (a < 0)
        a += 2 * std::numbers::pi;
    leg.bearing = a;
    return leg;
}

void DistanceSums::add(const DistanceLeg &leg)
{
    plane += leg.plane;
    ground += leg.ground;
    if (leg.space)
        space += *leg.space;
}

DimensionLine dimensionLine(QPointF p1, QPointF p2, bool parallel, double offset)
{
    if (!parallel)
        return {p1, p2};
    const double length = dist2D(p1.x(), p1.y(), p2.x(), p2.y());
    DimensionLine line;
    double x = 0, y = 0;
    stationOffsetPkt(p1.x(), p1.y(), p2.x(), p2.y(), 0.0, offset, x, y);
    line.from = {x, y};
    stationOffsetPkt(p1.x(), p1.y(), p2.x(), p2.y(), length, offset, x, y);
    line.to = {x, y};
    return line;
}

double dimensionTextRotation(QPointF from, QPointF to)
{
    double angle = 180.0 - bearing(to.x() - from.x(), to.y() - from.y()) * 180.0 / std::numbers::pi;
    if (angle < 0)
        angle += 360.0;
    // Text that would read backwards is turned half round: a bearing of 5π/4 gives -45, then 315,
    // then 495, and ends as 135.
    if (angle < 90.0 || angle > 270.0)
        angle += 180.0;
    if (angle > 360.0)
        angle -= 360.0;
    return angle;
}

std::optional<double> typedNumber(const QString &text)
{
    return finiteNumber(text);
}
