#pragma once
// The north arrow of the print area: a shaft 1.5 cm long from its position
// (printArea.northArrow) towards map north, with two barbs from the tip
// ending 2 mm to either side and 5 mm below it. The lengths are centimetres
// of the target device laid out as map distances, so the arrow keeps its
// size on paper and turns with the map in a rotated view.
//
// Drawn in the current view transform with one-pixel lines (thin_line) in
// the canvas's pen colour; the full redraw draws it on every target while
// the print area is shown. GUI thread only.

#include "render/drawcontext.h"

// Draws the arrow when printNorthArrow (tyx.par entry 44) is on.
void tegnpil(DrawCanvas &canvas);
