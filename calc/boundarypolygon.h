#pragma once
// "Dan omfangspolygon": traces an outline round the visible points, point
// by point, and offers to store it as an area. GUI thread only.

#include <functional>

// Asks " Max. afstand: " (default 100) and " Min. vinkel: " (degrees,
// default 90); cancelling either ends it. The trace starts at the drawn
// point (vis and scaleOK; not an orto point) nearest to (0, 0) and goes on,
// from the current boundary point H reached from B (the origin before the
// first step), to the drawn point q farther than 0.5 and nearer than the maximum step from
// H that makes the smallest turn angle bearing(q -> H) - bearing(B -> H)
// (taken into 0 .. 2 pi) above the minimum angle (above 0 for the first
// step); a point within 0.5 of a boundary point other than the start is
// never taken again. Each boundary point is selected and copied into the
// work line. No point to go on to: "Fejl !", the work line is cleared, the
// points found stay selected. Back at the start: showTrace (when given)
// shows the selected boundary, then the question " Opret polygon J/N ?";
// "Ja" takes an undo snapshot named act_funktion and stores the work line
// as an area whose vertices keep the boundary points' numbers
// (work_line_to_object), "Nej" clears the work line. Without a drawn point
// it says "Der er ingen synlige punkter !".
void boundary_polygon(const std::function<void()> &showTrace = {});
