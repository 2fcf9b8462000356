#include "render/maskblend.h"

#include <algorithm>

// Blends row by row, reading each pixel's old value and writing over it, so bands must not share
// rows or the fill would be laid on twice.
void blendMaskRows(const BlendMask &blend, uchar *bits, qsizetype stride, int rowFrom, int rowTo)
{
    const int top = blend.topLeft.y(), left = blend.topLeft.x();
    // Both ends are inclusive: a box 5 high at row 10, asked for rows 0 to 12, blends 10 to 12.
    const int from = std::max(rowFrom, top), to = std::min(rowTo, top + blend.mask.height() - 1);
    const int width = blend.mask.width(), transluc = blend.transluc;
    const int fr = qRed(blend.fill), fg = qGreen(blend.fill), fb = qBlue(blend.fill);
    for (int y = from; y <= to; ++y) {
        const uchar *m = blend.mask.constScanLine(y - top);
        auto *row = reinterpret_cast<QRgb *>(bits + qsizetype(y) * stride) + left;
        for (int x = 0; x < width; ++x) {
            if (!m[x])
                continue;
            const QRgb old = row[x];
            row[x] = qRgba(blendByte(fr, qRed(old), transluc), blendByte(fg, qGreen(old), transluc),
                           blendByte(fb, qBlue(old), transluc), qAlpha(old));
        }
    }
}
