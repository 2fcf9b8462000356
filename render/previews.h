#pragma once
// Temporary graphics of the interactive commands and the pieces of the full
// redraw that draw a line piece by piece:
//
// - rubber bands and moved or turned object outlines, drawn straight onto
//   the shown map image with a pen mode the caller chooses, so that drawing
//   the same figure again with PenMode::NotXor erases it (draw_line,
//   draw_objekt);
// - highlights of a picked object, segment or triangle (mark_sel_line,
//   mark_line, drawTriangle);
// - dashed and dotted lines drawn as solid pieces (DrawDottedLine).
//
// The shown map image is the main window's: it installs a painter that
// opens a canvas on the image it shows, runs the drawing and shows the
// result, without a redraw of the map. Without one, the operations that
// draw on the shown image do nothing. GUI thread only.

#include "core/records.h"
#include "render/drawcontext.h"

#include <QPoint>

#include <functional>
#include <utility>
#include <vector>

// Runs the drawing on a canvas over the shown map image and shows it.
using ShownMapPainter = std::function<void(const std::function<void(DrawCanvas &)> &draw)>;
void setShownMapPainter(ShownMapPainter painter);
// Draws on the shown map image; false when no painter is installed.
bool drawOnShownMap(const std::function<void(DrawCanvas &)> &draw);

// The solid pieces of a dashed (Qt::DashLine) or dotted (Qt::DotLine) line
// from p1 to p2 for a pen of width penWidth: dots of penWidth x penBase at a
// period of three dots, dashes of 5 x penWidth x penBase at a period of two
// dashes; the last piece ends at p2. None for a line shorter than 1 pixel,
// a period below 1 or another style.
std::vector<std::pair<QPoint, QPoint>> dottedLinePieces(const QPoint &p1, const QPoint &p2, Qt::PenStyle style,
                                                        int penWidth);
// Draws those pieces with the canvas's pen made solid; the pen style is
// restored afterwards.
void DrawDottedLine(DrawCanvas &canvas, const QPoint &p1, const QPoint &p2, Qt::PenStyle style);

// On the shown map image: the segment between two pixels in the highlight
// colour, pen width 2 x penBase, pen mode pmode; the pen is at the standard
// width afterwards.
void draw_line(int x1, int y1, int x2, int y2, PenMode pmode);

// On the shown map image: the outline of the object that begins at
// act_link, moved by (xf, yf) pixels, or, when rota (radians) is 1e-6 or
// more, turned by rota about the pixel (xf, yf) (clockwise on the screen).
// Areas with holes are drawn ring by ring; the walk ends at the first end
// code (8 or 9).
void draw_objekt(const punkttype *act_link, int xf, int yf, double rota, PenMode pmode);

// The object of the work line outlined on the canvas in the colour, with a
// pen of the width: closed rings as outlines, an open object as a
// polyline. Nothing when the work line is empty.
void mark_sel_line(DrawCanvas &canvas, int inLineWidthScale, QRgb inCol);

// On the shown map image, in the highlight colour: one segment with a thin
// pen (mark_line), or a triangle's outline (drawTriangle), all corners in
// map coordinates.
void mark_line(double xp1, double yp1, double xp2, double yp2);
void drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3);

// No painter installed. For tests.
void resetPreviews();
