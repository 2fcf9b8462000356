#pragma once
// The computations of the construction windows: a new point from two given
// points and two measured values (circle intersection, orthogonal and polar
// construction, and their inverse values), trilateration from three spheres,
// and the constructions on two lines (intersection of parallel-moved lines,
// extension to the intersection, angle between the lines, forward
// intersection, corner cut-off by an arc or a line).
//
// Pure functions of their arguments in the internal frame
// (core/planecoords.h); angles are radians, directions as in
// engine/planegeometry.h (from the first axis towards the second). No
// function reads a setting: the callers pass what the project's axis order
// asks for. A construction that has no result returns std::nullopt.

#include "core/records.h"

#include <QPointF>

#include <array>
#include <optional>

// Two given points closer than this in the plane count as one.
inline constexpr double givenPointsTol = 1e-4;

// --- A new point from two given points -----------------------------------

// The intersection of the circle of radius a about p1 with the circle of
// radius b about p2: of the two, the one nearer to `near` in the plane (the
// one on the negative side of the base line p1 -> p2 on a tie). None when
// the points coincide or the circles do not cut (touching circles
// included).
std::optional<QPointF> circleIntersection(QPointF p1, QPointF p2, double a, double b, QPointF near);

// The point at `foot` along the base line p1 -> p2 (negative: behind p1) and
// `offset` across it (positive: a quarter turn from the base direction
// towards the second axis). None when the base direction cannot be formed.
std::optional<QPointF> orthogonalPoint(QPointF p1, QPointF p2, double foot, double offset);

// The foot distance and the perpendicular offset of p (the inverse of
// orthogonalPoint). None when the base direction cannot be formed.
struct OrthogonalValues {
    double foot = 0.0, offset = 0.0;
};
std::optional<OrthogonalValues> orthogonalValues(QPointF p1, QPointF p2, QPointF p);

// The point at `distance` from p1 in the direction `angle` from the base
// direction p1 -> p2, that base turned back a quarter turn when
// quarterTurnBase (the axis order "EN"). None when the base direction
// cannot be formed.
std::optional<QPointF> polarPoint(QPointF p1, QPointF p2, double distance, double angle, bool quarterTurnBase);

// The distance and the angle (radians, in (0, 2π]; a point on the base
// direction gives 2π) of p (the inverse of polarPoint).
struct PolarValues {
    double distance = 0.0, angle = 0.0;
};
std::optional<PolarValues> polarValues(QPointF p1, QPointF p2, QPointF p, bool quarterTurnBase);

// --- Trilateration ---------------------------------------------------------

// The point at the space distances r[0..2] from the given points p[0..2]:
// of the two mirror images in the plane of the three, the one nearer to p[3]
// (the one on the side away from the normal (p2 - p1) × (p3 - p1) on a
// tie). Spheres that touch give their one point. None when the points 1
// and 2 coincide, when the spheres do not meet, or when the three centres
// lie on one line and no point of it fits the distances.
//
// precision: how far each distance may lie from the true one (half a unit
// of its last decimal). Spheres that miss each other by no more than
// distances that far off could make up (to first order) touch: their point
// lies in the plane of the three centres, as a point measured there gives
// with rounded distances. 0: only the tolerance of the computation.
std::optional<XYZType> trilaterate(const std::array<XYZType, 4> &p, const std::array<double, 3> &r,
                                   double precision = 0.0);

// --- Two lines --------------------------------------------------------------

// A line by its two ends.
struct LineEnds {
    QPointF a, b;
};

// The line moved parallel by `distance`: a quarter turn from its direction
// a -> b towards the second axis for a positive distance.
LineEnds parallelLine(const LineEnds &line, double distance);

// The intersection of the two (infinite) lines; none when they are parallel
// (directions within 1e-6 radians, either way round) or a line's ends
// coincide.
std::optional<QPointF> linesIntersection(const LineEnds &line1, const LineEnds &line2);

// The horizontal angle between the directions of the lines, in [0, π].
double angleBetweenLines(const LineEnds &line1, const LineEnds &line2);

// The line from a station towards the new point of a forward
// intersection: from `station` at the angle from the sighting direction
// station -> sighting (that direction turned back a quarter turn when
// quarterTurnBase, the axis order "NE"), 100 units long.
LineEnds forwardRay(QPointF station, QPointF sighting, double angle, bool quarterTurnBase);

// Which end of a line moves onto the intersection s when the line is
// extended to it: the end nearer to s (end b on a tie); with keepShorter,
// when s lies between the ends, the end farther from s, so that the
// shorter part remains. True: end a.
bool extendMovesFirstEnd(const LineEnds &line, QPointF s, bool keepShorter);

// A corner cut off by an arc or a straight line. The corner is the
// intersection of the two lines; each line is taken from its end farther
// from the corner towards its nearer end, and when the second direction
// lies more than a half turn beyond the first, the lines change places, so
// that t1 lies on the first of them after the exchange (`exchanged`).
struct CornerCut {
    QPointF corner;
    QPointF t1, t2;       // the touching or cut points on line 1 and line 2
    QPointF centre, mid;  // the arc's centre and middle point (arc only)
    bool exchanged = false;
};
// The arc of the radius touching both lines inside the corner. None for
// parallel lines.
std::optional<CornerCut> cornerArc(const LineEnds &line1, const LineEnds &line2, double radius);
// The straight cut of the length between the lines, its ends equally far
// from the corner. None for parallel lines.
std::optional<CornerCut> cornerLine(const LineEnds &line1, const LineEnds &line2, double length);
