#pragma once
// The translucent fill's blend: a fill colour blended into the pixels of an
// image where a mask is set, row by row, so that the rows can be blended
// at once or band by band (render/deferredpainting.h).

#include <QImage>
#include <QPoint>
#include <QRgb>

// The blend of one colour byte: (fill x (100 - transluc) + old x transluc)
// div 100.
inline int blendByte(int fill, int old, int transluc) { return (fill * (100 - transluc) + old * transluc) / 100; }

// A mask over a box of an image: the pixels to blend are those of the box
// (its top left corner at topLeft) whose mask byte is not 0.
struct BlendMask {
    QImage mask;  // Format_Grayscale8, the box's size
    QPoint topLeft;
    QRgb fill = 0;
    int transluc = 0;  // 0 to 100
};

// Blends the fill into the 32-bit pixel rows at bits (stride bytes apart)
// where the mask is set, in the rows [rowFrom, rowTo] of the image; the
// box must lie on the image. Alpha is kept.
void blendMaskRows(const BlendMask &blend, uchar *bits, qsizetype stride, int rowFrom, int rowTo);
