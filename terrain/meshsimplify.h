#pragma once
// Reduces a triangle mesh to about a target number of triangles by
// quadric-error edge collapse: every vertex carries the summed quadric of
// the planes of its triangles; edges are collapsed, cheapest first under a
// threshold that rises with each round, into the point where the summed
// quadric is smallest, unless a neighbouring triangle would flip or become
// degenerate. The outline keeps its shape: an edge between a vertex on the
// mesh's boundary and one inside, or between two boundary vertices across
// the mesh, is never collapsed; an edge of the outline collapses into its
// corner end (a corner never moves) or, on a straight stretch, along it.
// Any thread.

#include <cstdint>
#include <functional>
#include <vector>

struct TPoint3f {
    float X = 0.0f, Y = 0.0f, Z = 0.0f;
};
// Three vertex numbers, from 0.
struct TPoint3i {
    std::int32_t X = 0, Y = 0, Z = 0;
};
using TVertices = std::vector<TPoint3f>;
using TFaces = std::vector<TPoint3i>;

// Simplifies in place; both arrays are replaced by the result (unused
// vertices dropped and the rest renumbered). Nothing changes for 4 faces
// or fewer, fewer than 5 vertices, a target below 4 or above the face
// count. aggressiveness sets how fast the threshold rises (7 is usual);
// scale fits the mesh into the unit box while it works (the result is
// scaled back), which keeps the threshold meaningful for any coordinates.
// At most 100 rounds: the target is an aim, not a promise. Faces that name
// a vertex the array does not hold are dropped first.
//
// progress, when given, is told now and then how many faces are gone of
// the face count less the target; its false stops the work, and then both
// arrays are as they were (invalid faces dropped) and the result is false.
using MeshSimplifyProgress = std::function<bool(std::int64_t removed, std::int64_t toRemove)>;
bool simplifyMesh(TFaces &faces, TVertices &vertices, int targetCount, double aggressiveness, bool scale,
                  const MeshSimplifyProgress &progress = {});
