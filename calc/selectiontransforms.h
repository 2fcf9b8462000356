#pragma once
// Geometric changes of the whole selection: the selected points (orto
// points excepted, whose position follows their base line) and the
// selected texts. None of these takes the undo snapshot or redraws; the
// commands do. GUI thread only.

// Turns the selection about (cx, cy) by angle, given in the configured
// angle unit (engine/angleunits.h), from the first axis towards the second.
// Each point and text anchor keeps its distance from the centre; heights
// stay. A text's own rotation turns by the same angle, so it keeps its
// direction relative to the data. Marks the data changed.
void rotate_selected(double cx, double cy, double angle);
