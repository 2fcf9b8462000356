#pragma once
// The terrain model of "Dan trekanter": the triangles of the selected
// points, with break lines that no triangle side crosses, a maximum side
// length and boundary polygons outside which triangles are dropped. This
// is the part that knows no document: points and barrier objects in,
// vertices and triangles out (terrain/constraineddelaunay.h does the
// triangulation itself).

#include "engine/ringinterior.h"
#include "terrain/constraineddelaunay.h"

#include <atomic>
#include <vector>

// One break-line or boundary object: its vertices in list order with the
// geometry code of the point each was taken from. It is closed (a boundary
// polygon) when its last vertex has code 8.
struct TinBarrier {
    std::vector<TinVertex> vertices;
    std::vector<int> gkods;
    bool closed() const { return !gkods.empty() && gkods.back() == 8; }
};

struct TinSettings {
    // Triangles with a side longer than this (in the plane) are dropped.
    double maxSide = 0.0;
    // The barrier segments are kept as triangle sides ("Check for overlap").
    bool useBarriers = true;
    // Only triangles whose centroid lies in a closed barrier object are
    // kept ("Benyt omfangspolygon").
    bool useBoundary = false;
};

// Points closer than this in the plane are one point of the model.
inline constexpr double tinDuplicateDistance = 0.01;

struct TinModel {
    // The distinct points, in the order given; then barrier vertices that
    // were not among the points; then the vertices made where two barriers
    // cross.
    std::vector<TinVertex> vertices;
    // Counter-clockwise in the x-y plane.
    std::vector<std::array<int, 3>> triangles;
    // Points passed over as within tinDuplicateDistance of an earlier one
    // that lies elsewhere or at another height (a copy of a point, such as
    // the closing vertex of an area, is not counted).
    int duplicates = 0;
    // Triangles of the triangulation before the side and boundary filters.
    int triangulated = 0;
    // Told to stop before it was done: nothing else of the model holds.
    bool stopped = false;
};

// The model of the points (each with its own height; the first of points
// closer than tinDuplicateDistance stands for the others) and the barrier
// objects (each vertex is the model point it coincides with; consecutive
// vertices form a barrier segment, and so does each ring's closing edge of
// a closed object, as boundaryRings closes it). workRoom, when given, is memory laid
// out ahead for the triangulation (tinWorkBytes of the points and barrier
// vertices); it is taken over. Once stop (when given) is true, the model
// ends where it is and comes back stopped (constrainedDelaunay).
TinModel buildTin(const std::vector<TinVertex> &points, const std::vector<TinBarrier> &barriers,
                  const TinSettings &settings, RecordBlock workRoom = {}, const std::atomic<bool> *stop = nullptr);

// The rings of a closed barrier object as a boundary polygon: a ring ends
// at code 6 and at the object's end, and each closes back to its own first
// vertex, whether or not it was keyed with a copy of it (engine/ringholds.h).
std::vector<PlaneRing> boundaryRings(const TinBarrier &polygon);

// Whether (x, y) lies inside the barrier object as a boundary polygon: its
// rings (boundaryRings) filled even-odd, so a hole's inside is outside.
bool inOutPoly(double x, double y, const TinBarrier &polygon);
