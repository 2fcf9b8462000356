/*
 * Each way of typing a vertex has two functions here, one that works out the proposal for a
 * position and one that turns typed values back into a vertex. Both functions of a pair share the
 * same axis sign or base rotation, so they must change together. Nothing is kept between calls.
 */
#include "calc/keyedvertex.h"

#include "core/records.h"
#include "core/texthelpers.h"
#include "engine/planegeometry.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double keyedFullTurn = 2.0 * std::numbers::pi;

// The first internal axis counts backwards in "NE".
double keyedFirstAxisSign(const QString &axisOrder) { return axisOrder == QLatin1String("NE") ? -1.0 : 1.0; }

double keyedIntoTurn(double angle)
{
    angle = std::fmod(angle, keyedFullTurn);
    // fmod keeps the sign of its argument: −π/2 stays −π/2 and becomes 3π/2 here.
    if (angle < 0)
        angle += keyedFullTurn;
    return angle;
}

}  // namespace

KeyedPoint offsetFromLast(const QString &axisOrder, const KeyedPoint &last, double x, double y)
{
    KeyedPoint offset;
    // Under "NE", going from x 100 to 90 gives dX 10, and vertexAtOffset takes 100 − 10 back to
    // 90.
    offset.x = keyedFirstAxisSign(axisOrder) * (x - last.x);
    offset.y = y - last.y;
    offset.z = isUndef(last.z) ? undefReal : 0.0;
    return offset;
}

KeyedPoint vertexAtOffset(const QString &axisOrder, const KeyedPoint &last, const KeyedPoint &offset)
{
    KeyedPoint vertex;
    vertex.x = last.x + keyedFirstAxisSign(axisOrder) * offset.x;
    vertex.y = last.y + offset.y;
    // An undefined height is a marker value, so it must not enter the sum.
    vertex.z = isUndef(last.z) || isUndef(offset.z) ? undefReal : last.z + offset.z;
    return vertex;
}

double baseRotation(const QString &axisOrder, const KeyedLeg &leg)
{
    if (!leg.hasPrevious)
        return 0.0;
    double rotation = bearing(leg.last.x - leg.previous.x, leg.last.y - leg.previous.y);
    if (axisOrder == QLatin1String("EN"))
        rotation -= std::numbers::pi / 2;
    else if (axisOrder == QLatin1String("NE"))
        rotation += std::numbers::pi;
    return keyedIntoTurn(rotation);
}

void angleDistanceTo(const QString &axisOrder, const KeyedLeg &leg, double x, double y, double &angle,
                     double &distance)
{
    distance = dist2D(leg.last.x, leg.last.y, x, y);
    angle = keyedIntoTurn(bearing(x - leg.last.x, y - leg.last.y) - baseRotation(axisOrder, leg));
}

KeyedPoint vertexAtAngle(const QString &axisOrder, const KeyedLeg &leg, double angle, double distance, double z)
{
    KeyedPoint vertex;
    polarPkt(leg.last.x, leg.last.y, distance, angle, baseRotation(axisOrder, leg), vertex.x, vertex.y);
    vertex.z = z;
    return vertex;
}
