#pragma once
// Texts written with the program's own stroke font (tyx.fon, read at
// start-up into the character lists of core/vectorfont.h). Each character is
// a list of vertices in character heights; a vertex whose geometry digit is
// 1 starts or continues a stroke, and the next vertex is joined to it unless
// its own digit is 0 (or not a digit). The font is monospaced: characters
// advance by one character height.
//
// The text is laid out in map coordinates and turned by its rotation there,
// so it turns with the map in a rotated view like every other object. Its
// rotation is the text's own (degrees; 180 reads left to right along the
// map's east), turned by a further -90 degrees when the axis order of the
// coordinate system is "EN".

#include "engine/screentransform.h"
#include "render/drawcontext.h"
#include "render/textjustification.h"
#include "render/worldtopixel.h"

#include <QLine>
#include <QString>

#include <vector>

// Where and how a stroke-font text is laid out: anchor (xp, yp) in map
// coordinates, rotation in degrees, character height in map units.
struct StrokeTextPlace {
    double xp = 0.0, yp = 0.0;
    double rot = 180.0;
    double height = 1.0;
    TextJustification just;
};

// The strokes of the text as pixel segments, in drawing order. Characters
// without a glyph add nothing.
std::vector<QLine> strokeTextLines(const StrokeTextPlace &place, const QString &txt,
                                   WorldToPixelFn toPixel = worldToScreen);

// Draws the strokes with the canvas's pen in the colour of the colour
// number; the pen colour is restored afterwards.
void drawStrokeText(DrawCanvas &canvas, const StrokeTextPlace &place, const QString &txt, int pcolor);
