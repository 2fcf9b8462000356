#pragma once
// Plane survey geometry: directions, distances, perpendicular feet, points
// by station and offset or by polar values, and small box tests. Pure
// functions of their arguments (inBoxTol also reads epsilon).
//
// Coordinates are the internal plane values (xp grows towards the west, yp
// towards the north, core/planecoords.h); here they are just the first (x)
// and second (y) coordinate, whichever way north lies.
//
// Directions are radians in [0, 2π), measured from the positive first axis
// towards the positive second axis: the vector (dx, dy) has the direction
// atan2(dy, dx) brought into [0, 2π). In the internal frame 0 points west
// and π/2 north. polarStep alone measures the other way round (an azimuth,
// from the second axis towards the first).
//
// Routines with an err argument set it to one of the codes below and report
// nothing else; outputs are left unchanged whenever err is not geomOk.

inline constexpr int geomOk = 0;
// Two points that define a direction lie within coincideTol of each other
// in both coordinates, or three points lie on one line.
inline constexpr int geomErrDegenerate = 1;
// The lines are parallel (or antiparallel), or a line misses or only
// touches a circle.
inline constexpr int geomErrNoCut = 2;

// Coordinate differences up to this size count as 0 when a direction is
// taken.
inline constexpr double coincideTol = 1e-4;

// b when a > b, else a.
double minr(double a, double b);
// b when a < b, else a.
double maxr(double a, double b);

// The direction of (dx, dy): atan2(dy, dx) brought into [0, 2π) (a
// direction that rounds to 2π is 0), err := geomOk. When both |dx| and |dy|
// are within coincideTol the points coincide: err := geomErrDegenerate and
// the result is 0.
double bearing(double dx, double dy, int &err);
// The same for callers that take the 0 of a degenerate vector as it is.
double bearing(double dx, double dy);

double dist2D(double x1, double y1, double x2, double y2);
double dist2DSqr(double x1, double y1, double x2, double y2);
// The space distance; the plane distance when z1 or z2 is undefined.
double dist3D(double x1, double y1, double z1, double x2, double y2, double z2);

// The foot of the perpendicular from (px, py) on the line through points 1
// and 2 (it may lie beyond them). When the two points coincide (bearing
// fails) fx and fy are left unchanged and the result is false.
bool perpFoot(double px, double py, double x1, double y1, double x2, double y2, double &fx,
              double &fy);

// x += dist·sin(direction), y += dist·cos(direction): the direction is an
// azimuth from the second axis towards the first.
void polarStep(double &x, double &y, double direction, double dist);

// The point at station along the line from point 1 towards point 2 and
// offset across it: a positive offset (and 0) lies a quarter turn from the
// line's direction towards the second axis, a negative one the other way.
// An undefined offset counts as 0. Coinciding points give the direction 0.
void stationOffsetPkt(double x1, double y1, double x2, double y2, double station, double offset,
                      double &x, double &y);

// px = x + dist·cos(angle + rotation), py = y + dist·sin(angle + rotation).
void polarPkt(double x, double y, double dist, double angle, double rotation, double &px,
              double &py);

// 1, 0 or -1: the sign of (x2 - x1)(y3 - y2) - (y2 - y1)(x3 - x2), values
// within 1e-10 of 0 counting as 0. 1 means point 3 lies to the left of the
// line from 1 to 2 (turned from the first axis towards the second).
int orientation(double x1, double y1, double x2, double y2, double x3, double y3);

// True when the pixel lies strictly inside the rectangle of the two corners
// (given in any order); the border is outside.
bool inRectPix(int x, int y, int x1, int y1, int x2, int y2);
// True when the point lies in the box of the two corners (any order)
// widened by epsilon (engine/screentransform.h) on every side.
bool inBoxTol(double x, double y, double x1, double y1, double x2, double y2);
