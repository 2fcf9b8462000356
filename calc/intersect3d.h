#pragma once
// Constructions in space on picked lines and faces: the plane of a face,
// where a line meets it, the closest approach of two lines, the foot of a
// point on a plane, whether a point lies in a face of three or four
// corners, and the cut of a face by a plane into triangles. Pure functions
// of their arguments; every formula works on differences of the given
// points, so survey coordinates of millions of metres keep their
// millimetres.

#include "core/records.h"

#include <array>
#include <optional>
#include <vector>

// A plane by one of its points and its unit normal.
struct Plane3D {
    XYZType point;
    XYZType normal;
};

// The plane through p, q and r, its point p and its normal (q - p) × (r - p)
// made unit; none when the three lie on one line or coincide.
std::optional<Plane3D> planeThrough(const XYZType &p, const XYZType &q, const XYZType &r);

// Where the line through l1 and l2 meets the plane; none when the line runs
// parallel to it (within an angle of 1e-9) or its two points coincide.
std::optional<XYZType> lineMeetsPlane(const Plane3D &plane, const XYZType &l1, const XYZType &l2);

// The foot of q on the plane.
XYZType footOnPlane(const Plane3D &plane, const XYZType &q);

// The closest points of the line a1-a2 and the line b1-b2 (the feet of
// their common perpendicular) and their distance; none when a line's two
// points coincide or the lines run parallel (within an angle of 1e-9).
struct ClosestApproach {
    XYZType onFirst, onSecond;
    double distance = 0.0;
};
std::optional<ClosestApproach> closestApproach(const XYZType &a1, const XYZType &a2, const XYZType &b1,
                                               const XYZType &b2);

// s lies in the face of corners f (three, or four taken as the triangles
// f1 f2 f3 and f1 f3 f4), as inTriangle3D (engine/spacegeometry.h) tells.
bool insideFace(const XYZType &s, const std::vector<XYZType> &face);

// The face of three or four corners f cut by the plane, as the triangles
// that take its place: each of its triangles (f1 f2 f3, and f1 f4 f3 for a
// fourth corner) gives the part on the side where the plane's signed
// distance is not positive (one triangle, or two for a four-sided part); a
// triangle wholly on one side stays whole. A corner that lies in the plane
// while the two others lie on either side splits the triangle there.
using Triangle3D = std::array<XYZType, 3>;
std::vector<Triangle3D> cutFaceByPlane(const std::vector<XYZType> &face, const Plane3D &plane);
