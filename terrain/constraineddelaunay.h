#pragma once
// The constrained Delaunay triangulation of plane points with heights,
// behind a plain interface: CGAL's constrained triangulation (with its
// constraint hierarchy, so that crossing constraints meet in a new vertex)
// over the x-y projection, with exact predicates. CGAL's headers stay in
// constraineddelaunay.cpp.

#include "engine/recordpool.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

struct TinVertex {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct TinMesh {
    // The vertices given, in their order, followed by the vertices made
    // where two constraints cross (height: the mean of the heights
    // interpolated along each of the two).
    std::vector<TinVertex> vertices;
    // Corners as indices into vertices, counter-clockwise in the x-y plane.
    std::vector<std::array<int, 3>> triangles;
    // For each vertex given, the vertex that stands for it: itself, or the
    // earlier one it was merged into.
    std::vector<int> mergedInto;
    // Told to stop half-way: nothing else of the mesh holds.
    bool stopped = false;
};

// Triangulates the vertices. A vertex closer than mergeDistance in the
// plane to an earlier vertex that stays (exact duplicates included) is
// merged into it: triangles and constraints name that one instead. Each
// constraint is a pair of vertex indices whose segment is an edge chain of
// the result: no triangle side crosses it. Pairs naming one vertex twice or
// a vertex out of range are passed over. room, when given, is memory laid
// out ahead (of tinWorkBytes of the vertex count) that the triangulation
// works in; it takes it over. stop, when given, is looked at every few
// hundred vertices and constraints (and between the stages): once it is
// true the triangulation ends where it is, its memory goes back, and the
// mesh comes back stopped.
TinMesh constrainedDelaunay(std::vector<TinVertex> vertices, const std::vector<std::pair<int, int>> &constraints,
                            double mergeDistance, RecordBlock room = {}, const std::atomic<bool> *stop = nullptr);

// Bytes of the memory a triangulation of this many vertices works in.
std::size_t tinWorkBytes(std::size_t vertices);
