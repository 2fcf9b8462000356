#pragma once
// The preview of a list symbol in the code-table entry editor: the symbol
// of a row of symbol type 2 (the bitmap list) or 4 (the SVG collection) at
// its number, stretched over a white picture, with a black one-pixel frame
// and both diagonals drawn over it so that the picture's extent shows even
// when the symbol is empty or cannot be drawn.

#include <QImage>
#include <QSize>

QImage kodeSymbolPreview(int symbType, int nr, const QSize &size);
