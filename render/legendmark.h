#pragma once
// The legend mark of the print area: one line 2.5 cm (of the target
// device) long from its position (printArea.legend) towards map north.
// Drawn in the current view transform with a one-pixel line (thin_line) in
// the canvas's pen colour; the full redraw draws it on every target while
// the print area is shown. GUI thread only.

#include "render/drawcontext.h"

// Draws the mark when printLegend (render/printarea.h) is on.
void tegnSignatur(DrawCanvas &canvas);
