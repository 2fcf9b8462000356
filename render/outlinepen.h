#pragma once
// The pen of the redraw's anti-aliased lines and outlines: the line painter
// (render/ezline.h) set from the pen of the canvas they are drawn on.

#include "render/ezline.h"

class DrawCanvas;

// The canvas's pen: its colour, width (0 counts as the 1 pixel it draws)
// and style, opaque, dash phase 0, cut-off off, pmCopy. A pen without
// colour paints nothing.
void setOutlinePen(TEZLine &line, const DrawCanvas &canvas);
