#pragma once
// Heights from the terrain model (engine/terrainheight.h: the loaded grid,
// else the selected triangles) given to points: "Projicér koter" in the
// triangle menu (Projicrkoter1Click) copies the points of one code at
// terrain height, "Projicér koter" in the grid menu (Projicrkoter2Click)
// sets the heights of the selected points, and the read-out of "Vis kote".
// A command is one undo step, kept when it changed something (the grid
// menu's is its caller's); the caller redraws. GUI thread only.

#include <QString>

#include <vector>

struct punkttype;

// The points where the segment from a to b crosses the sides of the
// selected triangles and lines (a selected vertex coded 1 to the point after
// it), strictly inside both, ordered from a; points within 0.000001 of the
// one before are left out. Their height lies on the crossed side.
struct SideCrossing {
    double x = 0.0, y = 0.0, z = 0.0;
};
std::vector<SideCrossing> sideCrossings(double ax, double ay, double bx, double by);

// The copy: for every live point of the list as it was when the command
// began whose object code is sourceCode (blanks trimmed) and whose geometry
// code is 0, 1, 8 or 9, a new point at its place in targetCode with its
// geometry digit, at the height found there (its own where none is found).
// With radius > 0 the heights are inverse-distance estimates from points of
// other codes within radius (idwHeight); otherwise they come from the
// terrain model, and a vertex coded 1 is followed by the crossings of its
// segment to the next point (sideCrossings), coded 1 too, so that a draped
// line follows the terrain. Gives the number of points made.
int projectCodeHeights(const QString &sourceCode, const QString &targetCode, double radius);

// The command "Projicér koter" of the triangle menu with its questions.
// True when the point list changed.
bool projectHeightsToCopies();

// Sets the height of every selected point that lies in the terrain model;
// the others keep theirs. Gives the number of points changed.
int projectSelectedHeights();

// "Kote: " and the terrain height at (x, y) of the internal frame, or why
// there is none: without a grid, that no triangle is selected (the heights
// come from the selected triangles), else that the place lies outside the
// model.
QString heightReadout(double x, double y);
