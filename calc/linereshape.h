#pragma once
// Routines of "V&algte" > "&Diverse" that recode, reshape or measure the
// selected lines and areas of the point list. An object is recognised among
// the selected points only: a selected point starts one when the previous
// selected point ends one (geometry digit "9", "8", "0", " " or "7"). None
// of them asks anything, takes an undo snapshot or redraws; the starter
// does (commands/selection/linescommands.cpp). Each returns how many points it
// changed or made, so that a starter keeps its undo step only then.
// GUI thread only.

namespace platform {
class WorkProgress;
}

// Selected lines whose last vertex lies within tolerance of their first
// become areas: within 0.01 the last vertex itself becomes the area end,
// else a closing vertex of the active code is inserted after it.
// With a progress, it is advanced by the points passed (of numPkt); once it
// says stop, the walk ends where it is (the caller puts back what was
// changed, DocumentRollback).
int lines_to_areas(double tolerance, platform::WorkProgress *progress = nullptr);
// Selected areas become lines that close their ring: within 0.01 the area
// end becomes the line end, else a closing vertex is inserted after it.
// The progress as for lines_to_areas.
int areas_to_lines(platform::WorkProgress *progress = nullptr);
// Every straight segment of the selected lines and areas becomes a
// two-point line; neighbouring lines share their vertex numbers.
int split_selected();
// Outer rings (ending "8") turn to a positive and inner rings (ending "6")
// to a negative signed area in internal coordinates; records, numbers and
// codes stay, the positions are reversed. Returns the rings reversed.
int orient_areas();
// rval1 (pitch, degrees), rval2 (turn, degrees, bearing minus 90) and
// rval3 (space distance) of every selected point towards its successor in
// the list. A vertical leg has the pitch 90 or -90, a leg without length
// or with an undefined height an undefined pitch (never NaN).
int add_turn_pitch();
// Douglas-Peucker thinning of the visible objects with the largest allowed
// distance from the chord: afterwards exactly the vertices that may be
// removed are selected. A negative tolerance counts as 0. Works with an
// explicit stack, so a line of any length is thinned.
int thin_lines(double tolerance);
// A grid of new lone points of the active code inside each selected area:
// the area is densified every strokeStep, then the positions spacing apart
// from its lower-left corner that lie inside (even-odd over its rings) get
// a point at the active height. Vertices of open lines are left out.
// Returns the points made; a step or spacing that is not positive makes
// none. An area whose grid would have more than maxFillPositions positions
// is passed over and counted in tooDense.
inline constexpr double maxFillPositions = 4e6;
int fill_selected_areas(double strokeStep, double spacing, int *tooDense = nullptr);
