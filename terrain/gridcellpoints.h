#pragma once
// The cells of an elevation grid as survey points: every step-th row from
// the southernmost and every step-th column from the westernmost give a
// lone point at the cell centre (internal frame: x negated) with the
// cell's height, undefined for no-data, in the active code with geometry
// digits "0" "0", numbered on from the last point. The caller takes the
// undo snapshot and redraws. GUI thread only.

class TGrd;

// The number of points added.
long long addGridCellPoints(const TGrd &grid, int step);
