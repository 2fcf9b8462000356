#pragma once
// Turning the selection about an axis in space ("Rotér 3D"), and, with the
// swept faces, one step of a solid of revolution. GUI thread only.

// Turns every selected, undeleted point that is not an orto point by angle
// (radians) about the axis from (x1, y1, z1) to (x2, y2, z2). Vectors here
// list the internal y first, then x, then z, which fixes the sense of the
// turn. With drawSwept each turned point also leaves new points of its
// object code after the last point: a lone point the two-point line of its
// path (before "1", after "9"); from an object's second vertex on, the
// closed face swept by the segment from the vertex before (that vertex
// before, it after, this vertex after, this vertex before, each "1", and
// the first again "8"). The new points are not selected and not turned.
//
// A height that is undefined takes part as 0, on the axis and on the
// points; a point without height keeps it undefined when the axis is
// vertical (the turn does not change heights then), else it gets the
// turned height. Axis points closer than 1e-6 show "Punkter er
// sammenfaldende" in the error window, turn nothing and give false.
// Nothing is redrawn; the caller marks the data changed.
bool rotate3d_selected(double x1, double y1, double z1, double x2, double y2, double z2, double angle,
                       bool drawSwept);
