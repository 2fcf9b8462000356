/*
 * Recolours a picture in a single pass over its pixels. Brightness and contrast are first folded
 * into one 256-entry table, starting from the identity, so a pixel needs one lookup per channel
 * whichever of them is on. makeRamp() fills the sloping parts of both tables. Grey and the
 * transparent colour are settled on the pixel's own values before that lookup.
 */
#include "pictures/imageadjust.h"

#include <QColor>

#include <algorithm>
#include <cmath>

void makeRamp(LookupTable &t, int iFrom, int vFrom, int iTo, int vTo)
{
    iFrom &= 0xFF;
    vFrom &= 0xFF;
    iTo &= 0xFF;
    vTo &= 0xFF;
    const int n = iTo - iFrom;
    // Leaves the table untouched and keeps the division below from meeting zero.
    if (n <= 0)
        return;
    const std::int32_t step = ((vTo - vFrom + 1) * 65536) / n;
    std::int32_t acc = vFrom * 65536;
    for (int i = iFrom; i <= iTo; ++i) {
        t[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(acc) >> 16);
        acc += step;
    }
}

void contrastTable(LookupTable &t, int k)
{
    if (k < 0) {
        // A contrast of -40 maps black to 40 and white to 215.
        makeRamp(t, 0, -k, 255, 255 + k);
        return;
    }
    k = std::min(k, 255);
    for (int i = 0; i < k; ++i)
        t[i] = 0;
    // With k = 40 the inputs 0..39 are 0, 40..215 spread over the full range, and 216..255 are
    // 255.
    makeRamp(t, k, 0, 255 - k, 255);
    for (int i = 256 - k; i <= 255; ++i)
        t[i] = 255;
}

void brightnessTable(LookupTable &t, int b)
{
    if (b < 0)
        makeRamp(t, 0, 0, 255, 255 + b);
    else
        makeRamp(t, 0, std::min(b, 255), 255, 255);
}

QImage adjustPicture(const QImage &source, const PictureAdjustments &adjust)
{
    // Not premultiplied, so the tables see the true colours even in half-transparent pixels.
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    if (out.isNull())
        return out;
    LookupTable table;
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(i);
    if (adjust.light != 0) {
        LookupTable light;
        light.fill(0);
        brightnessTable(light, adjust.light);
        // The table already holds the brightened value, and looking that up again chains the
        // steps; swapping the two blocks would change the result.
        for (auto &v : table)
            v = light[v];
    }
    if (adjust.contrast != 0) {
        LookupTable contrast;
        contrast.fill(0);
        contrastTable(contrast, adjust.contrast);
        for (auto &v : table)
            v = contrast[v];
    }
    const int alphaPct = std::clamp(adjust.alphaPct, 0, 100);
    // A transparency of 40 % gives 255 - 102 = 153, 0 % gives 255 and 100 % gives 0.
    const int alpha = static_cast<int>(std::rint(255 - alphaPct * 2.55));
    // The transparent colour as the pixels hold it (0xRRGGBB).
    const QRgb trans = qRgb(adjust.transColor & 0xFF, (adjust.transColor >> 8) & 0xFF,
                            (adjust.transColor >> 16) & 0xFF) & 0xFFFFFF;
    const int w = out.width();
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb p = row[x];
            int r = qRed(p), g = qGreen(p), b = qBlue(p), a = qAlpha(p);
            if (adjust.mono)
                r = g = b = (r + g + b) / 3;
            // In grey mode r, g and b are equal here, so just a grey transparent colour can match.
            if (adjust.useTransColor && (qRgb(r, g, b) & 0xFFFFFF) == trans) {
                row[x] = 0;
                continue;
            }
            a = a * alpha / 255;
            row[x] = qRgba(table[r], table[g], table[b], a);
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
