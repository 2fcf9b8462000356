/*
 * Records a drawing by running it once on a transparent scratch image and collecting the painted
 * pixels as offsets with colours, then replays them by writing straight into image memory. The
 * bounds test relies on the offsets' box computed while recording; the replay loops themselves
 * check no columns.
 */
#include "render/pixelstamp.h"

#include <algorithm>

bool PixelStamp::record(int reach, const std::function<void(QImage &scratch, int x, int y)> &draw)
{
    m_pixels.reset();
    m_left = m_top = m_right = m_bottom = 0;
    std::vector<Pixel> pixels;
    // One more pixel all round: what is painted there went beyond reach.
    const int side = 2 * reach + 3;
    // With reach 2 the side is 7 and the centre 3: columns 1 to 5 are usable, 0 and 6 are the
    // guard border.
    const int centre = reach + 1;
    QImage scratch(side, side, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    draw(scratch, centre, centre);
    for (int y = 0; y < side; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0)
                continue;
            const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
            if (alpha != 255 || edge)
                return false;
            pixels.push_back(Pixel{x - centre, y - centre, line[x]});
        }
    }
    // The box starts at (0, 0), so it takes in the reference pixel even when that is unpainted.
    for (const Pixel &p : pixels) {
        m_left = std::min(m_left, p.dx);
        m_top = std::min(m_top, p.dy);
        m_right = std::max(m_right, p.dx);
        m_bottom = std::max(m_bottom, p.dy);
    }
    m_pixels = std::make_shared<const std::vector<Pixel>>(std::move(pixels));
    return true;
}

bool PixelStamp::fits(const QImage &image, int x, int y) const
{
    return x + m_left >= 0 && y + m_top >= 0 && x + m_right < image.width() && y + m_bottom < image.height();
}

void PixelStamp::setDownRows(uchar *bits, qsizetype stride, int x, int y, int rowFrom, int rowTo) const
{
    if (!m_pixels)
        return;
    for (const Pixel &p : *m_pixels) {
        const int row = y + p.dy;
        // Both ends are inclusive, so bands that share a row would both write it.
        if (row >= rowFrom && row <= rowTo)
            reinterpret_cast<QRgb *>(bits + row * stride)[x + p.dx] = p.color;
    }
}

bool PixelStamp::setDown(QImage &image, int x, int y) const
{
    if (!fits(image, x, y))
        return false;
    if (!m_pixels)
        return true;
    // The non-const bits() detaches an image that shares its data, so other copies keep their
    // pixels.
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Pixel &p : *m_pixels)
        reinterpret_cast<QRgb *>(bits + (y + p.dy) * stride)[x + p.dx] = p.color;
    return true;
}
