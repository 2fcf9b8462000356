#pragma once
// The previews of the code-table entry editor.
//
// kodeSymbolPreview: the symbol of a row of symbol type 2 (the bitmap list) or 4 (the SVG collection) at
// its number, stretched over a white picture, with a black one-pixel frame
// and both diagonals drawn over it so that the picture's extent shows even
// when the symbol is empty or cannot be drawn.

#include <QColor>
#include <QImage>
#include <QSize>

QImage kodeSymbolPreview(int symbType, int nr, const QSize &size);

// The pen preview of a "Liniebredde" field: a black horizontal line of the
// width (0 draws one pixel) at mid height, from 4 pixels inside the left
// edge to 5 pixels inside the right edge, on a button-face picture with a
// black one-pixel frame.
QImage kodePenPreview(int width, const QSize &size, const QColor &buttonFace);

// The brush of an area fill pattern number: "2 - Diagonal kryds" a
// diagonal cross-hatch, "3 - Kryds" a cross-hatch, "4 - Diagonal" a
// diagonal hatch, every other pattern solid.
Qt::BrushStyle kodeFillBrushStyle(int pattern);

// The fill sample beside the fill colour: the colour in the pattern's brush
// on white, in a black one-pixel frame.
QImage kodeFillSample(const QColor &colour, int pattern, const QSize &size);
