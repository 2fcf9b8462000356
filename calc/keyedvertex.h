#pragma once
// The geometry of a vertex typed while drawing: as an offset (dX, dY, dZ)
// from the last vertex, or as an angle and a distance from it. Positions
// are internal map coordinates; the offset's dX is read in the axis order
// of the project ("NE" counts it towards decreasing internal x), and the
// angle is radians here (the dialog shows the configured unit). Pure
// functions; the command is commands/drawing/pointentry.cpp.

#include <QString>

struct KeyedPoint {
    double x = 0.0, y = 0.0, z = 0.0;  // z may be the undefined value
};

// The last vertex and, from the second leg on, the one before it.
struct KeyedLeg {
    KeyedPoint last;
    bool hasPrevious = false;
    KeyedPoint previous;
};

// The offset that leads from the last vertex to (x, y): the dialog's
// proposal for a mouse position. dZ is 0, or undefined when the last
// vertex has no height.
KeyedPoint offsetFromLast(const QString &axisOrder, const KeyedPoint &last, double x, double y);

// The vertex at offset (dX, dY, dZ) from the last vertex. Its height is
// the last one's plus dZ, and stays undefined when either is.
KeyedPoint vertexAtOffset(const QString &axisOrder, const KeyedPoint &last, const KeyedPoint &offset);

// The direction the typed angle counts from: 0 on the first leg; from the
// second leg on the direction of the previous leg turned by the axis order
// ("EN" −π/2, "NE" +π, "NW" as it is), in [0, 2π).
double baseRotation(const QString &axisOrder, const KeyedLeg &leg);

// The angle (radians, [0, 2π)) and distance that lead from the last vertex
// to (x, y): the dialog's proposal for a mouse position.
void angleDistanceTo(const QString &axisOrder, const KeyedLeg &leg, double x, double y, double &angle,
                     double &distance);

// The vertex at distance along angle (radians) from the last vertex,
// counted from baseRotation: last + distance·(cos, sin)(angle + base),
// with height z.
KeyedPoint vertexAtAngle(const QString &axisOrder, const KeyedLeg &leg, double angle, double distance, double z);
