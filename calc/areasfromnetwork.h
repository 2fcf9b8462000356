#pragma once
// Areas traced in the network of the selected line segments
// (calc/areasfromlines.h), in two modes: named by the selected texts
// ("Areal (auto)") or one for every closed polygon ("Dan fla&der/Centroider
// (fra linjer)"). The segments are the edges from every selected vertex of
// a line or area (arcs and splines taken as straight) to the next live
// point, when longer than traceTolerance.
//
// "Dan fla&der/Centroider (fra linjer)": every segment not yet
// used by an area found before is tried with a seed 1.0 to its left, then
// to its right; an area found flags its edges' segments as used, becomes a
// new area of the active code at the active height and, when wanted, gets
// a centroid: a lone point of its own code at the area's centroid (at the
// seed when the centroid falls outside). GUI thread only; no undo, no
// redraw.

#include <QString>

#include <vector>

struct NetworkAreasResult {
    int areas = 0;
    bool curves = false;  // spline or arc vertices were taken as straight
};

NetworkAreasResult areas_from_network(bool centroids, const QString &centroidCode);

// "Areal (auto)": the polygon around each selected text, in list order,
// becomes a new area of the active code at the active height, and a text
// of its size in m² (nine wide, " m²") is put under the name: the name's
// position lowered by its size × 0.011, its size, rotation and
// justification, the active code. A text that lies in no closed polygon
// makes nothing and gets its failure's message. Two names in one polygon
// make it twice. GUI thread only; no undo, no redraw.
struct NamedArea {
    QString name;         // the text that named it
    QString areaText;     // the new text; empty when the trace failed
    QString failure;      // traceFailureText of a failed trace
};
struct NamedAreasResult {
    int areas = 0;
    bool curves = false;  // spline or arc vertices were taken as straight
    std::vector<NamedArea> names;  // one per selected text, in list order
};

NamedAreasResult areas_from_named_network();
