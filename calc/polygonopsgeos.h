#pragma once
// The bridge to GEOS (its reentrant C API) for the polygon operations and
// buffers: rings of map positions in, rings of map positions out, with the
// same rings and results as the Clipper bridge (calc/polygonopsclipper.h).
// Every position is taken relative to a centre (the mean of the data the
// caller reads) while GEOS computes, so that UTM magnitudes keep their
// millimetres in the noding, and moved back afterwards.
//
// The rings of one operand are filled even-odd, as Clipper fills them: rings
// that do not cross nest as areas, holes and islands in holes; rings that
// cross or touch themselves are made valid by GEOS and taken together by
// their exclusive or. Result polygons come as their outer ring (counter-
// clockwise) followed by their holes (clockwise), without the repeated
// first position. No window and no document list is touched here; any
// thread may call (each has a GEOS context of its own).

#include "calc/polygonopsclipper.h"

#include <vector>

// The operation of the subject rings (closed, or open lines when
// !subjectClosed) with the closed clip rings. Open subjects give the pieces
// of the lines: those inside the clip area for the intersection, those
// outside it for every other operation. outOfRange when a position is not a
// finite number or GEOS cannot compute the result.
ClipperResult geosClipRings(const std::vector<PlaneRing> &subject, bool subjectClosed,
                            const std::vector<PlaneRing> &clip, PolygonOperation operation, PlanePoint centre);

// The buffer at `distance` (map units; negative shrinks areas) around the
// rings: as open lines with the chosen ends when asLines (a ring of one
// position is a point), else the rings' even-odd area offset as closed
// polygons. Round joins and ends keep within bufferArcTolerance of the arc.
ClipperResult geosBufferRings(const std::vector<PlaneRing> &rings, double distance, BufferEnds ends, bool asLines,
                              PlanePoint centre);

// GEOS's segments per quarter circle that keep a round buffer of the
// distance within the tolerance of its arcs.
int geosQuadrantSegments(double distance, double tolerance);
