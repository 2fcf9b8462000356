#pragma once
// The legend ("Signaturer"): for every shown code in use, in code order, a
// small sample object of the code and its description beside it, in a
// column downwards from a position on the map. GUI thread only.

// Row by row from (x, y) downwards, each row u = textSize × 0.0125 high
// plus textLineSpace × 0.01 apart: a lone point, a line of four vertices,
// an area of four corners or (any other kind of code) a triangle, by the
// code's geometry type, with the code itself; the description as a text
// at (x − u, y) with the active code, right-justified (2). The active code
// stays what it was. Returns the number of rows; marks the data changed
// when any.
int place_legend(double x, double y);
