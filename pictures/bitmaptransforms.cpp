/*
 * Both operations work in a 32-bit image and replace the caller's image only at the end. The
 * overlay copies pixels one by one without blending. The turn lets QPainter draw the image in a
 * moved and rotated coordinate system.
 */
#include "pictures/bitmaptransforms.h"

#include <QPainter>

#include <cmath>
#include <numbers>

void overlayBitmap(QImage &destination, const QImage &source, QRgb colour)
{
    if (destination.size() != source.size())
        return;
    const QImage::Format format = destination.format();
    QImage target = destination.convertToFormat(QImage::Format_ARGB32);
    const QImage layer = source.convertToFormat(QImage::Format_ARGB32);
    // With the alpha masked off, 0xFFFFFFFF and 0x80FFFFFF both count as white.
    const QRgb key = colour & RGB_MASK;
    for (int y = 0; y < layer.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            if ((from[x] & RGB_MASK) != key)
                to[x] = from[x];
        }
    }
    destination = target.convertToFormat(format);
}

void rotateBitmapPlg(QImage &image, double angle, bool enlarge, const QColor &background)
{
    if (image.isNull())
        return;
    const double a = angle * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double w = image.width(), h = image.height();
    const int newW = enlarge ? int(std::lround(w * std::abs(c) + h * std::abs(s))) : image.width();
    const int newH = enlarge ? int(std::lround(w * std::abs(s) + h * std::abs(c))) : image.height();
    // The turned top-left corner, so that the turned image's centre is the
    // new bitmap's centre.
    const double x0 = (newW - w * c + h * s) / 2.0;
    // A 100 by 40 image at 90 degrees with enlarge gives newW 40 and newH 100, so x0 is (40 + 40)
    // / 2 = 40 and y0 is (100 - 100) / 2 = 0: its top-left corner lands at the top right.
    const double y0 = (newH - w * s - h * c) / 2.0;
    QImage turned(std::max(newW, 1), std::max(newH, 1), QImage::Format_ARGB32_Premultiplied);
    turned.fill(background.isValid() ? background : QColor(Qt::transparent));
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The call made last acts first on the image: it is turned about its own top-left corner, then
    // moved by x0, y0.
    painter.translate(x0, y0);
    painter.rotate(angle);
    painter.drawImage(QPointF(0, 0), image);
    painter.end();
    image = turned.convertToFormat(image.hasAlphaChannel() || !background.isValid() ? QImage::Format_ARGB32
                                                                                     : image.format());
}
