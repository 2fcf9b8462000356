#pragma once
// Plane constructions: the circle through three points, the intersections
// of two lines and of a line and a circle, and corners cut off by a
// straight line or rounded by an arc.
//
// Points come as two arrays: xs holds the first coordinates of 3 or 4
// points and ys the second, point i being (xs[i], ys[i]). Directions and
// error codes are those of engine/planegeometry.h: err is geomOk,
// geomErrDegenerate or geomErrNoCut, and every output is left unchanged
// when err is not geomOk.

#include <span>

// The circle through the three points: centre (cx, cy) and radius r (the
// distance from the centre to point 1). Three points on one line, or two
// that coincide, give geomErrDegenerate.
void circle3Pkt(std::span<const double, 3> xs, std::span<const double, 3> ys, double &cx,
                double &cy, double &r, int &err);

// The intersection (x, y) of the line through points 0 and 1 with the line
// through points 2 and 3 (it may lie beyond the points). A line whose two
// points coincide gives geomErrDegenerate; lines whose directions differ by
// at most 1e-6 radians, taken modulo π (parallel or antiparallel, also
// across direction 0), give geomErrNoCut.
void lineIntersect(std::span<const double, 4> xs, std::span<const double, 4> ys, double &x,
                   double &y, int &err);

// The two points where the line through points 0 and 1 meets the circle of
// the given radius about point 2: (ax, ay) lies farther along the line's
// direction 0→1 than (bx, by). A line that misses or only touches the
// circle gives geomErrNoCut; coinciding line points geomErrDegenerate.
void lineCircleIntersect(std::span<const double, 3> xs, std::span<const double, 3> ys,
                         double radius, double &ax, double &ay, double &bx, double &by, int &err);

// The corner between line 0-1 and line 2-3 cut off by a straight line whose
// end points (ax, ay) on line 0-1 and (bx, by) on line 2-3 are the given
// length apart. Both end points lie at the same distance t from the
// intersection I, towards the point of each line farther from I (point 0,
// or point 2, when equally far), with t = |length / 2 / sin((b2 - b1) / 2)|
// where b1, b2 are the directions 0→1 and 2→3. The angle is that between
// the directions as given: reversing one line gives the other half angle.
void cornerCutLine(std::span<const double, 4> xs, std::span<const double, 4> ys, double length,
                   double &ax, double &ay, double &bx, double &by, int &err);

// The corner between line 0-1 and line 2-3 rounded by an arc of the given
// radius: line 0-1 is moved by the radius a quarter turn from its direction
// 0→1 towards the first axis, line 2-3 a quarter turn from its direction
// 2→3 towards the second axis; the centre (cx, cy) is where the moved lines
// meet, and the tangent points (ax, ay) and (bx, by) are the feet of the
// centre on the given lines 0-1 and 2-3. Which corner of the crossing gets
// the arc thus depends on the directions in which the lines are given.
void cornerCutArc(std::span<const double, 4> xs, std::span<const double, 4> ys, double radius,
                  double &ax, double &ay, double &bx, double &by, double &cx, double &cy,
                  int &err);
