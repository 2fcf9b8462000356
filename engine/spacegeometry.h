#pragma once
// Space geometry on XYZType (core/records.h): vector arithmetic, feet of
// perpendiculars, closest points of two lines, planes through three points,
// clipping a triangle at a plane, point-in-triangle tests, the sphere
// through four points, rotation about an axis, points on a circle around a
// line and trilateration.
//
// Pure functions of their arguments, except that the degeneracy tests
// marked below use epsilon (engine/screentransform.h, 1e-6). Degenerate
// input is reported through the results; perpFoot3D, the plane routines
// with three points on one line and vecDiv by 0 have no guard (callers pass
// distinct line points and real planes).

#include "core/records.h"

// --- Vectors -------------------------------------------------------------

void xyzSet(XYZType &v, double x, double y, double z);
void vecSub(XYZType &r, const XYZType &a, const XYZType &b);    // a - b
void vecAdd(XYZType &r, const XYZType &a, const XYZType &b);    // a + b
void vecScale(XYZType &r, const XYZType &a, double s);          // a·s
void vecDiv(XYZType &r, const XYZType &a, double s);            // a / s
double vecLength(const XYZType &a);
double vecDot(const XYZType &a, const XYZType &b);
void vecCross(XYZType &r, const XYZType &a, const XYZType &b);  // a × b

// --- Scalars and planes --------------------------------------------------

// -1 when x < 0, else 1 (also for 0).
double signOf(double x);
// The quadrant-correct arc tangent of num/den in [-π/2, 3π/2): plus π when
// den < 0; signOf(num)·π/2 when den = 0 (so angleOf(0, 0) is π/2).
double angleOf(double num, double den);
// 1, -1 or 0: the sign of (bx - ax)(py - ay) - (px - ax)(by - ay), no
// tolerance.
int sideOfLine(double ax, double ay, double bx, double by, double px, double py);
// True when (px, py) lies in the triangle or on its edges (no tolerance).
bool inTriangle2D(double px, double py, double x1, double y1, double x2, double y2, double x3, double y3);
// The area of a triangle by Heron's formula (0 for a degenerate one).
double triArea3D(const XYZType &p1, const XYZType &p2, const XYZType &p3);
// The determinant of the upper-left n×n part (n from 1 to 4) of m.
double determinant(const double m[4][4], int n);
// The plane nx·x + ny·y + nz·z + w = 0 through three points.
void planeCoeffs(const XYZType &p1, const XYZType &p2, const XYZType &p3, double &nx, double &ny, double &nz,
                 double &w);

// --- Constructions in space ----------------------------------------------

// The foot of the perpendicular from p on the line a-b.
void perpFoot3D(const XYZType &a, const XYZType &b, const XYZType &p, XYZType &foot);
// True when the three triangles that p makes with the edges have together
// less than 1.001 times the triangle's area (so up to about 0.1 % off its
// plane or outside its edges); false for a triangle of no area.
bool inTriangle3D(const XYZType &p, const XYZType &t1, const XYZType &t2, const XYZType &t3);
// The closest points of the lines p1-p2 and p3-p4 (the feet of their common
// perpendicular). False, outputs untouched, when a line's two points
// coincide (every component within epsilon) or the lines are parallel.
bool closestPoints3D(const XYZType &p1, const XYZType &p2, const XYZType &p3, const XYZType &p4, XYZType &on1,
                     XYZType &on2);
// Where the line l1-l2 meets the plane through p1, p2, p3. parallel is true
// (and result untouched) when the line is parallel to the plane (within
// epsilon).
void linePlaneIntersect(const XYZType &p1, const XYZType &p2, const XYZType &p3, const XYZType &l1,
                        const XYZType &l2, XYZType &result, bool &parallel);
// The orthogonal projection of q on the plane through p1, p2, p3. Returns
// the z part of the move from the projection to q (f·nz).
double projectToPlane(const XYZType &p1, const XYZType &p2, const XYZType &p3, const XYZType &q, XYZType &result);

// The results of clipTrianglePlane.
inline constexpr int clipNothingKept = 0;
inline constexpr int clipTriangleKept = 3;
inline constexpr int clipQuadKept = 4;
inline constexpr int clipUndecided = -1;
// Keeps the part of the triangle t[0..2] on the side of the plane (point
// p0, unit normal n) where n·(p - p0) <= 0, written back into the corners:
// clipNothingKept when no corner lies on that side (all in front or in the
// plane, corners unchanged); clipTriangleKept when all lie there (unchanged)
// or when one corner lies behind and two in front (the corners become the
// kept triangle); clipQuadKept when one corner lies in front and two behind
// (t[0..3] become the kept quadrilateral, in order around it);
// clipUndecided for a corner exactly in the plane with the others on both
// sides (unchanged).
int clipTrianglePlane(XYZType t[4], const XYZType &n, const XYZType &p0);

// The sphere through four points. When they do not define one (on one
// plane, within sphereFlatness of their spread or within the rounding of
// their coordinates), centre and radius are untouched and the result is
// false (the command says "The points dont define a sphere!"). Worked out
// relative to p1, so that it holds at survey coordinates as at the origin.
inline constexpr double sphereFlatness = 1e-9;
bool sphere4Pkt(const XYZType &p1, const XYZType &p2, const XYZType &p3, const XYZType &p4, XYZType &centre,
                double &radius);

// v rotated by angle (radians) about the unit axis k, right-handed
// (Rodrigues' formula; k is not normalised here).
void rotateAroundAxis(XYZType &result, const XYZType &v, double angle, const XYZType &k);

// The offset from a point of the line p1-p2 to the point at angle
// (radians) on the circle of the radius around the line, in the plane at
// right angles to it; angle 0 lies horizontal. (0, 0, 0) for a vertical line.
void circlePoint3D(XYZType &result, const XYZType &p1, const XYZType &p2, double angle, double radius);

// The results of trilaterate3D.
inline constexpr int trilaterateOk = 0;
inline constexpr int trilaterateCoincide = -1;   // p1 and p2 coincide
inline constexpr int trilaterateNoPoint = -2;    // on one line, no point fits the distances
inline constexpr int trilaterateNoMeet = -3;     // the spheres do not meet
// The two points at the distances d1, d2, d3 from p1, p2, p3 (the same
// point twice when they touch, or when the three points lie on one line
// and a point on it fits); tol is the tolerance of every test. r1 and r2
// are untouched on failure.
int trilaterate3D(XYZType &r1, XYZType &r2, const XYZType &p1, const XYZType &p2, const XYZType &p3, double d1,
                  double d2, double d3, double tol);
