#pragma once
// What the picks of the 3D intersections and the plane cut share
// (commands/construction/intersect3d.cpp, commands/construction/intersect3dplanecut.cpp): the object
// a click picks, the corners of a line or a face read from it, and the
// messages that refuse an object the computation cannot use. GUI thread
// only.

#include "core/records.h"

#include <QString>

#include <vector>

struct MapEvent;
struct punkttype;

// The first vertex of the object a click picks: a point confirmed in the
// accept-point window, else a straight line piece; nullptr for nothing, and
// for a lone point when refuseLone. The work line the search showed is
// cleared.
punkttype *pick3DObject(const MapEvent &click, bool refuseLone);

// The positions of the first n live vertices of the object that begins at
// start (fewer when it has fewer).
std::vector<XYZType> firstCorners(punkttype *start, std::size_t n);
// The corners of the face that begins at start: its first three vertices,
// and the fourth when it is a plain polygon of four corners.
std::vector<XYZType> pickedFaceCorners(punkttype *start);
// Every corner has a height.
bool cornersHaveHeights(const std::vector<XYZType> &corners);

// The refusals (error window).
QString tooFewForLineMessage();   // fewer than two vertices
QString tooFewForFaceMessage();   // fewer than three vertices
QString noPlaneMessage();         // the first three corners on one line
QString noHeightMessage();        // a corner without height
