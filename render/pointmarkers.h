#pragma once
// The small squares that mark points on the map: the point marker drawn
// wherever a point gets no symbol (and on vertices, mesh vertices, text
// anchors and object starts) and the squares on selected objects.
// GUI thread only.

#include "render/drawcontext.h"

// The marker of half side psize (0 or less: pointSize, tyx.par entry 35) at
// the pixel, in the colour of the number (black when "Far&ver" is "N"),
// with a pen of width penBase: outlined, or filled white when solid. Drawn
// only when the pixel lies strictly inside the drawing rectangle. The pen
// is at the standard width afterwards.
void plot_point(int x1, int y1, int pix, int psize, DrawCanvas &canvas, bool solid = false);

// The square round a selected object at the pixel (half side pointSize),
// with the canvas's pen colour and brush and a pen of width 2 x penBase;
// the pen is at the standard width afterwards.
void show_selected(DrawCanvas &canvas, int ix, int iy);

// The style of the selection squares of the redraw ("Valgte" colour and
// "Udfyldt", tyx.par entries 59 and 60): a pen of width penBase in the
// selection colour, a white brush, solid when the squares are filled and
// clear otherwise.
void setSelectionMarkStyle(DrawCanvas &canvas);
// One selection square of the redraw at the pixel (half side pointSize),
// in the style set by setSelectionMarkStyle.
void markSelected(DrawCanvas &canvas, int x, int y);
