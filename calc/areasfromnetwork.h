#pragma once
// "Dan fla&der/Centroider (fra linjer)": areas traced in the network of the
// selected line segments (calc/areasfromlines.h). Every segment not yet
// used by an area found before is tried with a seed 1.0 to its left, then
// to its right; an area found flags its edges' segments as used, becomes a
// new area of the active code at the active height and, when wanted, gets
// a centroid: a lone point of its own code at the area's centroid (at the
// seed when the centroid falls outside). GUI thread only; no undo, no
// redraw.

#include <QString>

struct NetworkAreasResult {
    int areas = 0;
    bool curves = false;  // spline or arc vertices were taken as straight
};

NetworkAreasResult areas_from_network(bool centroids, const QString &centroidCode);
