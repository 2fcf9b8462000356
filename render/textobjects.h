#pragma once
// Text objects on the map: one text of the text list (or one that a command
// or the scale bar composes) drawn at its map position with its rotation,
// size, justification, font, colour, box and outline. The full redraw calls
// plottxt for every visible text and stores the corners it hands back as
// the text's extent (txtExtend), which the text pick tests.
//
// Two ways of writing: the program's stroke font (render/strokefont.h) when
// it is loaded (vectorFontLoaded) and switched on (tyxFontOn, tyx.par entry
// 28; switching it off clears vectorFontLoaded for good), else a system font
// through the canvas (render/systemfonttext.h). Stroke-font texts have no
// box and no corners.
//
// The rotation is the text's own (degrees) plus the rotation of the current
// view; a text reads left to right when that sum is 180.
// GUI thread only.

#include "core/records.h"
#include "render/drawcontext.h"

#include <QString>

// Draws the text anchored at the map position (xp, yp): in_rot in degrees,
// size the character height in hundredths of a map unit, just the
// justification code (render/textjustification.h), Pfont the font name
// (may end in " Bold" and " Italic"), pcolor its colour number, outline 1
// for an outline band in outlineColor (the full redraw passes it only while
// "Fr&emhæv" is on), boks
// the box style (0 none, 1 rectangle, 2 rounded rectangle) with its fill and
// edge colour numbers and edge width in standard line widths.
//
// box_points gets the four pixel corners of the text for the justifications
// that have them ((0, 0) each otherwise); ok tells whether the text was
// drawn. Nothing is drawn, and ok is false, when the anchor does not lie
// strictly inside the drawing rectangle, or when a system-font text would be
// 6 pixels high or less, or half the drawing height or more.
void plottxt(DrawCanvas &canvas, double xp, double yp, double in_rot, int size, int just, const QString &Pfont,
             int pcolor, const QString &txt, int outline, int outlineColor, int boks, int boksFillColor,
             int boksEdgeColor, int boksEdgeWidth, point4Type &box_points, bool &ok);
