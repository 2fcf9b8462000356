#pragma once
// The symbol of a lone point: what its code-table row names (symbType 1 a
// character of a symbol font, 2 a PNG picture, 3 a vector symbol of the
// symbol file, 4 an SVG icon), scaled with the map (the row's symbSize is
// the symbol's height in map units) and turned with the point. Where no
// symbol can be drawn the point gets its marker (render/pointmarkers.h).
//
// What each row needs (its trimmed name, index, font) is worked out once
// and kept until the row changes; the full redraw calls
// resetPointSymbolCache() when it starts, so that a changed font table or
// symbol list is always seen. GUI thread only.

#include "render/drawcontext.h"

// The symbol of a point of code-table row tabidx, rotation irot (tenths of
// a degree, its iRot) at the pixel (x1, y1) and map position (xp, yp), in
// colour number (or colour value) pix; a dimmed symbol (an unselected one
// while "F&remhæv valgte" is on) draws a vector symbol in dimmedColorNr.
// The default row 0, a row of symbType 0, a symbol below 10 pixels or
// higher than the drawing rectangle, and a symbol that cannot be drawn get
// the marker instead. With point marking on (tyx.par entry 17) every symbol
// also gets its marker.
void plot_symb(DrawCanvas &pcanvas, int tabidx, int irot, int x1, int y1, int pix, bool dimmed, double xp, double yp);

// How far (pixels, in x or y) from its point the symbol or marker of a
// lone point of row tabidx can paint at the current pixPerUnit; -1 when
// that cannot be bounded (symbols of the vector symbol file). The redraw
// leaves out the painting of points farther off its target than this.
int symbolReach(int tabidx);

// The pixel height of a symbol of the row at pixPerUnit: minus the row's
// symbSize in hundredths of a map unit (rounded) times pixPerUnit / 100,
// rounded; negative, as Windows gives character heights.
int symbolPixelHeight(double symbSize);

// The rotation a symbol is drawn with: irot, plus the view's rotation when
// the view is rotated and irot is above 0 (unrotated points stay upright).
int symbolRotation(int irot);

// Forgets what was worked out for the rows, the vector-symbol index and
// the kept symbol pictures. Also the reset for tests.
void resetPointSymbolCache();
