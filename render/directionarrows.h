#pragma once
// Direction arrows of lines and areas (point labels "L"): a filled arrow
// head on the middle of each long enough segment, pointing along the line,
// and a filled marker on the first vertex of every object. GUI thread only.

#include "render/drawcontext.h"

#include <QPoint>

// Length and width of an arrow head in pixels; segments of 80 pixels or
// less get none.
inline constexpr int arrowHeadLength = 18;
inline constexpr int arrowHeadWidth = 10;

// The arrow head on the segment from `from` to `to`: its tip on the
// segment's (whole-pixel) midpoint, its base arrowHeadLength back towards
// `from`, filled and outlined in the colour with a pen of the standard
// width. With lineAntialias the canvas fills it and the line painter
// outlines it (anti-aliased) in the canvas's image. Nothing (false) when
// the tip lies 40 pixels or less from `from`.
bool drawDirectionArrow(DrawCanvas &canvas, const QPoint &from, const QPoint &to, QRgb color,
                        bool lineAntialias = false);

// The marker of an object's first vertex: a white-filled square of half
// side 3 in colour number 255.
void drawObjectStartMarker(DrawCanvas &canvas, const QPoint &at);
