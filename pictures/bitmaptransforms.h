#pragma once
// Whole-bitmap operations: a layer laid over a bitmap, and a bitmap turned
// in place (a picture saved turned).

#include <QColor>
#include <QImage>

// Every pixel of source whose RGB value differs from colour (alpha not
// compared) is copied into destination at the same place, alpha included;
// pixels of that colour leave destination as it was. Both images must have
// the same size (otherwise nothing happens); destination keeps its format.
void overlayBitmap(QImage &destination, const QImage &source, QRgb colour);

// Turns image in place by angle degrees, clockwise on the screen (the
// image's top edge runs along (cos a, sin a) with y downwards), about the
// centre of the result. With enlarge the result is as large as the turned
// extent, round(W |cos a| + H |sin a|) by round(W |sin a| + H |cos a|);
// otherwise it keeps W by H and the corners are cut. Pixels the turned
// image does not cover get background (an invalid colour: transparent).
void rotateBitmapPlg(QImage &image, double angle, bool enlarge, const QColor &background = QColor());
