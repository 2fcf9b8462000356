#pragma once
// Cutting an area (or a line) by a straight cut line from P1 to P2, the
// work of "Split linie/flade" (cut_area_by_line).
//
// Every edge of the object that the cut line crosses strictly inside both
// gets a new vertex at the crossing, inserted after the edge's first vertex:
// the number after that vertex's (made unique), its code and origin, its
// height interpolated along the edge by distance (undefined when either end
// has none). A vertex that the cut line passes through is taken as it is.
// The edges of an area are those of each ring, the closing edge from its
// end vertex (code 6 or 8) back to its first vertex included; a vertex on a
// closing edge becomes the ring's new end (it takes the end vertex's code,
// the old end vertex the digit "1"), so that it stays inside its ring.
//
// The crossings and P1 and P2, ordered by their distance from P1, split the
// cut line into pieces; each piece whose middle lies inside the area (even
// and odd crossings of its rings) becomes a new two-point line of the
// active code (engine/objectcreation.h's addLine2). A line object gets its
// new vertices only.
//
// Deleted vertices are skipped. The caller takes the undo snapshot and
// redraws. GUI thread only.

struct punkttype;

// What one cut did.
struct CutResult {
    int newVertices = 0;
    int newLines = 0;
};

// start: the first vertex of the object (an object ends at a vertex with
// geometry code 0, 8 or 9). Map coordinates in the internal frame.
CutResult cut_area_by_line(punkttype *start, double x1, double y1, double x2, double y2);
