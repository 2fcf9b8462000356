#pragma once
// SVG drawings as bitmaps: a picture file in SVG rendered into a new
// transparent bitmap (32 bits with alpha, transparent where the drawing
// paints nothing), so that it can be used like any other picture. The
// drawing is read without its links to other files (core/pictureload.h).
// GUI thread only (the scale question).

#include <QImage>
#include <QSize>
#include <QString>

// Whether the file is an SVG drawing by its extension (".svg", any case).
bool isSvgFile(const QString &fileName);
// The drawing's own size in pixels; empty when the file is no readable SVG.
QSize svgDefaultSize(const QString &fileName);

// Renders the SVG file at width × height pixels when both are non-zero;
// otherwise at its own size times a factor asked for with "Indtast
// skaleringsfaktor for SVG (w,h)" (default 1). False when the file is not
// a readable SVG, the size is not above 0, or the question was cancelled;
// the bitmap is then null.
bool svgToBitmap(const QString &fileName, int width, int height, QImage &bitmap);
