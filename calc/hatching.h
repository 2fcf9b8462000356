#pragma once
// "Skra&vér flade": the selected areas filled with hatch lines laid out
// from each area's longest edge, at right angles to it (angle 100 gon) or
// at 50 gon to it, spacing apart (measured across the lines), clipped to
// the area's rings (even-odd, so holes stay free) and kept where longer
// than a minimum. Each hatch line becomes a new two-point line of the
// active code at height 0. GUI thread only; no undo, no redraw.

#include <QLineF>
#include <QPointF>

#include <vector>

// The hatch lines of one area given as its closed rings (each ring's first
// corner not repeated); the first ring's longest edge, else the longest of
// all, lays them out. Nothing for a spacing that is not positive, an angle
// other than 50 or 100 or rings without length, and nothing (with
// tooDense set) when more than maxHatchLines lines would cross the area.
inline constexpr double maxHatchLines = 1e6;
std::vector<QLineF> hatchLinesOfArea(const std::vector<std::vector<QPointF>> &rings, double spacing, int angleGon,
                                     double minLength, bool *tooDense = nullptr);

// Hatches every selected area (objects recognised among the selected
// points, an area's rings split at its ring ends); selected lines and lone
// points are passed over, and areas too large for the spacing counted in
// tooDense. Returns the hatch lines made.
int hatch_areas(double spacing, int angleGon, double minLength, int *tooDense = nullptr);
