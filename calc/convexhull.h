#pragma once
// The three-dimensional convex hull of a set of points and the volume it
// encloses. Positions are taken in hundredths of the coordinate unit
// relative to the points' mean, so that every orientation test is exact
// (128-bit integers): points closer than 0.01 are one point, and a point
// on a hull face is not a hull vertex. The faces name the input points, so
// the hull's corners keep their coordinates. Each point outside the hull
// built so far waits with one face it lies above, and the farthest is
// added first, so points found inside are never looked at again. Any
// thread.

#include "core/records.h"

#include <array>
#include <vector>

enum class HullShape {
    Solid,     // a hull of positive volume
    Flat,      // all points in one plane
    Collinear  // all points on one line (or fewer than three distinct)
};

struct ConvexHull {
    HullShape shape = HullShape::Collinear;
    // Triangles as numbers of input points, turned so that the inside lies
    // to the left seen from outside (counter-clockwise from outside).
    std::vector<std::array<int, 3>> faces;
    // The enclosed volume; 0 unless Solid.
    double volume = 0.0;
};

ConvexHull convexHull3D(const std::vector<XYZType> &points);

// The volume enclosed by closed, outward-turned triangles (the sum of the
// signed tetrahedra to their first corner's point).
double enclosedVolume(const std::vector<XYZType> &points, const std::vector<std::array<int, 3>> &faces);
