#pragma once
// Geometry-code expansion ("&Auto beregn"): field surveys record some
// objects in shorthand, in the second geometry digit of the point code —
// a rectangle by three corners ("12") or by two corners and its width
// ("11"), an arc or circle through two points with its radius ("31"), its
// circumference ("35") or its diameter ("36"), a circle by its centre and
// diameter ("32"), by centre and a point on it ("33") or by the two ends of
// a diameter ("34"), a circle through three points ("37") — and orto points
// by station and offset. The expansion computes the missing vertices,
// inserts them into the point list and rewrites the geometry digits, so
// that the objects draw as ordinary lines, areas, arcs and circles. The
// command takes the undo snapshot and redraws. GUI thread only.

#include "engine/outcome.h"

// Walks the point list once (deleted and hidden points are passed over):
// resolves orto points (their point numbers become "-" with
// numbersToDash: the command asks "Sæt <Pktnr> til "-" (orto. pkt.)?"
// first, when there are points) and expands every shorthand whose partner
// points precede it. A radius too small for its chord stops it, refused
// with "Fejl: R for lille: (" and the point number; what was expanded
// before stays. Nothing without points.
Outcome expandGeomCodes(bool numbersToDash);
