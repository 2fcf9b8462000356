#pragma once
// Circles in the plane for the circle constructions: the circle through
// three points, the arc of a given radius on a chord, the crossings of two
// circles and the common tangent of two circles chosen by the sides of two
// picked points. Pure functions; coordinates are the stored plane values
// (engine/planegeometry.h), directions radians from the first axis towards
// the second.

#include <QPointF>

#include <optional>
#include <utility>

struct Circle {
    QPointF centre;
    double radius = 0.0;
};

// The circle through the three points; nothing when they lie on one line
// or two of them coincide.
std::optional<Circle> circleThrough(QPointF a, QPointF b, QPointF c);

// The shorter arc (a half circle at most) from p1 to p2 on a circle of
// radius |radius|: its centre and the point halfway along it. A positive
// radius puts the centre left of p1→p2 and the arc on its right; a negative
// one mirrors both. Nothing when |radius| is shorter than half the chord.
struct ChordArc {
    QPointF centre;
    QPointF middle;
};
std::optional<ChordArc> arcOnChord(QPointF p1, QPointF p2, double radius);

// The two crossings of the circles, the first left of the line from the
// first centre to the second. Nothing when one circle lies inside the other
// or they lie apart; touching circles count as not crossing.
std::optional<std::pair<QPointF, QPointF>> circleCrossings(const Circle &first, const Circle &second);

// The common tangent of two circles that touches each on the side of the
// line of centres where its picked point lies: an outer tangent when both
// picks lie on the same side, else an inner one.
struct Tangent {
    QPointF onFirst, onSecond;
};
enum class TangentFailure {
    None,
    Nested,        // one circle inside the other (or both on one centre): no tangent at all
    NoInnerTangent // the circles overlap, so no tangent runs between them
};
struct TangentResult {
    Tangent tangent;
    TangentFailure failure = TangentFailure::None;
};
TangentResult commonTangent(const Circle &first, const Circle &second, QPointF pickOnFirst, QPointF pickOnSecond);
