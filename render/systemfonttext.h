#pragma once
// Texts written with a system font (a Windows font name of the font table,
// mapped to an installed family by platform/fontmap.h): size, rotation,
// justification, an optional box and an optional outline band.
//
// The character height in pixels is size/100 map units times pixPerUnit;
// texts of 6 pixels or less, or of half the drawing height (drawYMax / 2) or
// more, are not written. The font is turned by rot + 180 degrees
// counter-clockwise on the screen (rot 180 reads left to right).
//
// Background: none while transparentText (render/labels.h) is on, else the
// colour of textBgColor; a box's fill becomes the background of its text.

#include "render/drawcontext.h"
#include "render/textjustification.h"

#include "core/records.h"

#include <QPoint>
#include <QString>

// The box of a text: style 0 none, 1 rectangle (a polygon when the text is
// turned), 2 rounded rectangle (not drawn when the text is turned); colour
// numbers of fill and edge; edge width in standard line widths.
struct TextBoxStyle {
    int style = 0;
    int fillColor = 0;
    int edgeColor = 0;
    int edgeWidth = 1;
};

// An outline band around the glyphs, in a colour number; drawn when on
// (the full redraw asks for it while "Fr&emhæv" is switched on).
struct TextOutlineStyle {
    bool on = false;
    int color = 0;
};

// Writes txt at the anchor pixel. False when the text is too small or too
// large to write. For the justifications that have a box, corners gets the
// four corners of the text's extent, turned with the text: (left, top),
// (left, bottom), (right, bottom), (right, top); otherwise it stays as it
// was. The canvas keeps the font (plain again), colours and alignment of
// the text, its brush as the box or background left it.
bool drawSystemFontText(DrawCanvas &canvas, const QPoint &anchor, double rot, int size,
                        const TextJustification &just, const QString &fontName, int pcolor,
                        const QString &txt, const TextOutlineStyle &outline, const TextBoxStyle &box,
                        point4Type &corners);

// The pixel height a text of the size (hundredths of a map unit) gets:
// size/100 × pixPerUnit, rounded.
int systemTextPixelHeight(int size);
