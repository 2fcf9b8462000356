#pragma once
// The coordinate grid of the map ("&Vis net" of the "&Net menu"): a square
// net at the grid distance (gridDist, tyx.par entry 6) in the grid colour
// (crossColor, entry 25), drawn as lines through the whole view
// ("&Net-linjer", gridAsLines) or as crosses at the nodes, with the
// coordinate values at the left and bottom edges ("&Tal"; lines in an
// unrotated view only) and, while the view spans fewer than ten grid
// distances, dots at a tenth of the distance. The net covers a square
// about the view's centre as large as the view's diagonal, so it fills a
// rotated view too.
//
// It draws in the current view transform (engine/screentransform.h) on the
// canvas given: the full redraw draws it near its end on every target, the
// screen, a printer page and a picture. GUI thread only.

#include "render/drawcontext.h"

// The pixel distance of neighbouring grid lines, left by initkryds.
extern int gridSpacingPx;

// gridSpacingPx from the grid distance and the view's scale; ok when the
// lines lie at least 10 pixels apart (a denser net is not drawn). The
// spacing is measured along the net's own axes, so a rotated view has the
// same as an unrotated one.
void initkryds(bool &ok);

// Draws the grid on the canvas, with the coordinate values when values is
// set ("&Tal"); nothing while "&Vis net" is off or the net is too dense.
void koordkryds(DrawCanvas &canvas, bool values);

// gridSpacingPx 0. For tests.
void resetCoordGrid();
