#pragma once
// The quick road of the polygon operations: two areas (each filled
// even-odd) whose rings cross each other only cleanly, overlaid straight
// from those crossings. Each ring is cut where it crosses the other area's
// rings; each piece runs either inside or outside the other area, which the
// crossing it starts at tells; the operation keeps its pieces (the
// difference keeps the second area's pieces turned back) and links them
// into the result rings at the crossings. Every decision takes a sign only
// when floating point gives it for certain (calc/simplerings.h), and the
// result must prove valid again; otherwise there is no answer and the
// caller takes GEOS. For areas of many vertices and few crossings this costs
// a small part of GEOS's overlay, which nodes and labels every edge.

#include "calc/polygonopsgeos.h"

#include <optional>
#include <vector>

// The operation (not for lines) on the subject's and the clip's areas, as
// geosClipRings gives it: each outer ring counter-clockwise followed by its
// holes clockwise, in map positions. The positions are computed relative to
// the centre. nullopt when the quick road cannot prove its answer: rings
// that touch, run along each other or cross themselves, an empty operand,
// positions that are no numbers, more rings than a small budget.
std::optional<std::vector<PlaneRing>> quickRingOverlay(const std::vector<PlaneRing> &subject,
                                                       const std::vector<PlaneRing> &clip,
                                                       PolygonOperation operation, PlanePoint centre);
