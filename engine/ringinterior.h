#pragma once
// Rings of plane positions, and a position that lies strictly inside one:
// what decides whether a ring lies inside another.
//
// Rings that do not cross each other may still touch: a hole may meet its
// outer ring at a vertex, an island its hole, two areas of one object each
// other. A vertex of a ring can then lie on the other ring, where no
// inside test can tell, and the one ring counts as outside the other or
// inside it by how the test happens to round. A position strictly inside
// the ring (off every edge of it) lies off every ring that does not cross
// it, so it lies in another ring exactly when the whole ring does.
//
// One caution: the rings inside this one may hold that position too (an
// island in a hole holds it when it lies there). Rings that lie around a
// ring are larger than it, so a classification asks only the rings before
// it in the order of falling area (equal areas in their own order; the
// later of two equal rings then lies in the earlier, as their even-odd
// fill has it).
//
// Pure functions of their arguments; any thread.

#include <QPointF>

#include <optional>
#include <vector>

struct PlanePoint {
    double x = 0.0, y = 0.0;
};
using PlaneRing = std::vector<PlanePoint>;

// A position strictly inside the ring (closed from its last position back
// to its first; a repeated first position at the end changes nothing). It
// lies on a horizontal line that passes between the heights of the ring's
// vertices, in the middle of the widest stretch of that line inside the
// ring, its crossings with the edges computed as a crossing-number test
// computes them; of a few such lines, the one whose position keeps the
// farthest from the vertices above and below and from the stretch's ends.
// Nothing for a ring without area: fewer than three positions, all on one
// line, or a position that is no finite number.
std::optional<PlanePoint> ringInteriorPoint(const PlaneRing &ring);
std::optional<QPointF> ringInteriorPoint(const std::vector<QPointF> &ring);
