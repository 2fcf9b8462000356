#pragma once
// A small drawing made once and then set down at many pixels: the pixels it
// paints, each with its colour, relative to a reference pixel. The redraw
// sets point markers down so instead of drawing a path per point; setting
// down copies exactly the pixels the drawing painted, so the map comes out
// the same as if each had been drawn.
//
// Only a drawing that paints whole pixels in opaque colours (no smoothing,
// no transparency) can be kept so; record says whether it could.

#include <QImage>
#include <QRgb>

#include <functional>
#include <memory>
#include <vector>

class PixelStamp {
public:
    // Has draw(scratch, x, y) draw once on a clear scratch picture (32-bit
    // premultiplied), with the reference pixel (x, y) at least reach pixels
    // from every edge, and keeps what it painted: the drawing is done when
    // draw returns (a canvas it drew with has ended). False (and nothing
    // kept) when a pixel came out partly covered, or painted beyond reach.
    bool record(int reach, const std::function<void(QImage &scratch, int x, int y)> &draw);

    // Sets the kept pixels down on the image with the reference pixel at
    // (x, y). False, and nothing set, when a pixel would fall outside the
    // image: a drawing cut by the edge is not always the same pixels.
    bool setDown(QImage &image, int x, int y) const;
    // Whether setDown would set the stamp down at (x, y).
    bool fits(const QImage &image, int x, int y) const;
    // The kept pixels that fall in the rows [rowFrom, rowTo], set down with
    // the reference pixel at (x, y) into the 32-bit pixel rows at bits,
    // stride bytes apart; the stamp must fit there.
    void setDownRows(uchar *bits, qsizetype stride, int x, int y, int rowFrom, int rowTo) const;
    // The rows the stamp covers, relative to the reference pixel.
    int top() const { return m_top; }
    int bottom() const { return m_bottom; }

private:
    struct Pixel {
        int dx;
        int dy;
        QRgb color;
    };
    // Shared by the copies of the stamp (each mark the redraw keeps for the
    // band painters is a copy): copying one takes no memory. Never changed
    // once made; record makes new ones.
    std::shared_ptr<const std::vector<Pixel>> m_pixels;
    // The box of the kept pixels, relative to the reference pixel.
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};
