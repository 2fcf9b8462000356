#pragma once
// "Skra&vér flade": the selected areas filled with hatch lines laid out
// from each area's longest edge, at right angles to it (angle 100 gon) or
// at 50 gon to it, spacing apart (measured across the lines), clipped to
// the area's rings (even-odd, so holes stay free) and kept where longer
// than a minimum. Each hatch line becomes a new two-point line of the
// active code at height 0. GUI thread only; no undo, no redraw.
//
// Each edge of an area is crossed by the lines it spans only: the work
// grows with the crossings (twice the points made, at most), which
// countHatchCrossings tells before anything is made.

#include <QLineF>
#include <QPointF>

#include <vector>

namespace platform {
class WorkProgress;
}

// The hatch lines of one area given as its closed rings (each ring's first
// corner not repeated); the first ring's longest edge, else the longest of
// all, lays them out. Nothing for a spacing that is not positive, an angle
// other than 50 or 100 or rings without length, and nothing (with
// tooDense set) when more than maxHatchLines lines would cross the area.
inline constexpr double maxHatchLines = 1e6;
std::vector<QLineF> hatchLinesOfArea(const std::vector<std::vector<QPointF>> &rings, double spacing, int angleGon,
                                     double minLength, bool *tooDense = nullptr);

// How many crossings of the hatch lines with the edges of the rings (at
// most one more an edge than there are; no line has more points than two
// crossings), the width of the edges across the lines added up, and the
// edges: with spacing s the crossings are at most width / s + 2 edges.
struct HatchCount {
    double crossings = 0;
    double width = 0;
    double edges = 0;
};
HatchCount countHatchCrossings(const std::vector<std::vector<QPointF>> &rings, double spacing, int angleGon);
// The same over every selected area that hatch_areas hatches.
HatchCount countSelectedHatchCrossings(double spacing, int angleGon);

// Hatches every selected area (objects recognised among the selected
// points, an area's rings split at its ring ends); selected lines and lone
// points are passed over, and areas too large for the spacing counted in
// tooDense. Returns the hatch lines made. With a progress, each line made
// advances it by its two points; once it is stopped the work ends where it
// is (the caller puts the document back).
int hatch_areas(double spacing, int angleGon, double minLength, int *tooDense = nullptr,
                platform::WorkProgress *progress = nullptr);
