#pragma once
// The scale bar of the print area: four boxes of one segment length each,
// 5 mm of paper high, running from its position (printArea.scaleBar)
// towards decreasing internal x (to the right on the map: internal x is the
// negated easting), the first box divided into fifths, and the values 0 to
// 4 segments written 8 mm of paper above the bar, the last with its unit.
//
// The segment length follows the print scale (printScale, tyx.par entry 42)
// so that the bar is 1 to 3 cm long on paper; the paper millimetre is the
// print area's (2 x halfWidth / paperW map units), so the bar is right on
// paper whatever the target. Drawn in the current view transform with
// one-pixel lines in the canvas's pen colour and texts through plottxt; the
// full redraw draws it on every target while the print area is shown.
// GUI thread only.

#include "render/drawcontext.h"

#include <QString>

// The segment length in map units for a scale denominator: 0.25, 0.5 and 1
// below 15, 30 and 75, and so on by powers of ten (2.5 below 150, ...,
// 100000 below 7500000, 250000 below 15000000, ...).
double scaleBarSegment(int scaleDenominator);

// The value at segment boundary i (0 to 4): i x segment in whole metres,
// or in whole kilometres above the scale 1:149000; the last (i = 4) gets
// " m" or " km".
QString scaleBarValue(int i, double segment, int scaleDenominator);

// Draws the bar when printScaleBar (tyx.par entry 47) is on. A print area
// without width or paper size, or a view without scale, draws nothing.
void tegnMaalestok(DrawCanvas &canvas);
