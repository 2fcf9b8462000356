#pragma once
// The faces and points of the 3D solids placed on the map: box, pyramid,
// sphere, cylinder or cone, spiral and random points in a box. Pure
// geometry: each returns the corners of its faces (3 or 4 each, in the
// order they are appended) or its points; the commands (commands/solids*)
// append them as objects of one new group. Any thread.

#include "core/records.h"
#include "engine/longwork.h"

#include <random>
#include <vector>

// The corners of one face: three (a triangle) or four (a quadrilateral).
using SolidFace = std::vector<XYZType>;

// A box with its minimum corner at p (negative extents mirror it about p):
// the bottom, then top, side x = 0, side x = dx, side y = dy and side y = 0.
// Without withSides, a height below 0.000001 gives the bottom alone.
std::vector<SolidFace> boxFaces(const XYZType &p, double dx, double dy, double dz, bool withSides = false);

// A four-sided pyramid over the box's bottom with its apex above the middle
// at height dz: the bottom quadrilateral and four triangles, whatever dz.
std::vector<SolidFace> pyramidFaces(const XYZType &p, double dx, double dy, double dz);

// A sphere of 18 bands of 10 degrees and 18 sectors of 20 degrees: two
// triangles per band and sector (648), poles included.
std::vector<SolidFace> sphereFaces(const XYZType &centre, double radius);

// A helix of points 10 degrees apart about centre, spiralStepsPerTurn
// steps a turn: turns turns are 35 * turns steps, 35 * turns + 1 points,
// the last at 350 * turns degrees (two turns end at 700 degrees) and at
// height h. A conical spiral widens from 0 at the centre to the radius. At
// most maxSpiralTurns turns, so that a spiral stays within the points one
// command may make; more, or fewer than 1, give no point.
inline constexpr int spiralStepsPerTurn = 35;
inline constexpr int maxSpiralTurns = int((maxPointsPerCommand - 1) / spiralStepsPerTurn);
std::vector<XYZType> spiralPoints(const XYZType &centre, double radius, double height, int turns, bool conical);

// "Cylinder/cone": radius r1 about p1 and r2 about p2, steps faces around.
struct CylinderSettings {
    double r1 = 5.0;
    double r2 = 5.0;
    int steps = 40;       // 1 to 399
    bool bottom = false;  // "Bund"
    bool top = false;     // "Top"
};

// The point at angle (radians) on the circle of the radius about the axis
// p1-p2, as an offset from the axis, in the plane at right angles to it;
// angle 0 lies horizontal (along x for a vertical axis).
XYZType axisCircleOffset(const XYZType &p1, const XYZType &p2, double angle, double radius);

// For each step: the side face (a triangle where one radius is 0), then the
// bottom and top triangles when asked and their radius is not 0. Nothing
// when p1 and p2 coincide or both radii are 0.
std::vector<SolidFace> cylinderFaces(const XYZType &p1, const XYZType &p2, const CylinderSettings &settings);

// count points spread uniformly over the box spanned by the three corners
// (whatever their order), x, y and z drawn in that order for each point.
std::vector<XYZType> randomPointsInBox(const XYZType &a, const XYZType &b, const XYZType &c, int count,
                                       std::mt19937_64 &random);
