#pragma once
// Small drawing operations in device pixels that the redraw, the grid, the
// print decorations and the interactive commands share: straight lines, a
// thin line, a circle or arc through three pixels and single pixels. They
// draw with the pen and brush of the canvas they are given, except where a
// routine says otherwise. GUI thread only.

#include "render/drawcontext.h"

#include <array>

// Moves the pen to (x1, y1) and draws to (x2, y2) with the current pen.
void line(DrawCanvas &canvas, int x1, int y1, int x2, int y2);
// Draws from the current pen position to (x1, y1).
void lineTil(DrawCanvas &canvas, int x1, int y1);
// The line with a pen of width penBase; the pen is at the standard width
// (standardPenWidth) afterwards, whatever it was before.
void thin_line(DrawCanvas &canvas, int x1, int y1, int x2, int y2);
// thin_line between the pixels of two map positions (worldToScreen).
void thinMapLine(DrawCanvas &canvas, double x1, double y1, double x2, double y2);

// The three positions of the last circ, as handed to the circle
// construction (x values, y values).
struct Circle3Pts {
    std::array<double, 3> x{};
    std::array<double, 3> y{};
};
extern Circle3Pts circle3Pts;

// The circle through the three pixels (filled with the current brush), or
// with arc set the arc from the first through the second to the third. Three
// positions on one line, or a radius (rounded) of 5 pixels or less, draw
// nothing. An arc whose radius is half the width of the drawing rectangle
// (drawXMax / 2) or more is drawn as the straight line from the first to the
// third position.
void circ(DrawCanvas &canvas, int x1, int y1, int x2, int y2, int x3, int y3, bool arc);

// One pixel of a colour number (getColor) when it lies strictly inside the
// drawing rectangle (drawXMin < x < drawXMax, drawYMin < y < drawYMax).
void putPixel(DrawCanvas &canvas, int x, int y, int colorNr);

// circle3Pts back to zeros. For tests.
void resetDrawPrimitives();
