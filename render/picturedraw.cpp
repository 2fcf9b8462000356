#include "render/picturedraw.h"

#include "core/errorwindow.h"
#include "core/tracelog.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "pictures/gdalpixels.h"
#include "pictures/imageadjust.h"
#include "pictures/picturetable.h"
#include "render/drawcontext.h"
#include "render/drawprimitives.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace {

std::function<void(const QRect &)> frameListener;

PictureAdjustments adjustmentsOf(const Picture_type &p)
{
    PictureAdjustments a;
    a.mono = p.Mono;
    a.useTransColor = p.TransP;
    a.transColor = p.TransPColor;
    a.alphaPct = p.AlphaPct;
    a.light = p.Light;
    a.contrast = p.Contrast;
    return a;
}

// The source rectangle of the bitmap scaled to size (nearest pixel).
QImage scaledBitmapPart(const QImage &bitmap, const QRectF &source, const QSize &size)
{
    QImage work(size, QImage::Format_ARGB32_Premultiplied);
    work.fill(Qt::transparent);
    QPainter p(&work);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(0, 0, size.width(), size.height()), bitmap, source);
    return work;
}

// The source rectangle of the picture's pixels scaled to size (nearest
// pixel). A picture read from its file gives a reduced view as sampled
// while reading; at full resolution (no source pixel smaller than a target
// pixel) the pixels around the part are read and scaled as a decoded
// picture's are, so they are drawn the same.
QImage scaledPicturePart(const Picture_type &p, const QRectF &source, const QSize &size)
{
    if (!p.Bitmap.isNull())
        return scaledBitmapPart(p.Bitmap, source, size);
    if (source.width() > size.width() || source.height() > size.height()) {
        QImage reduced = p.Reader->read(source, size);
        return reduced.isNull() ? reduced : std::move(reduced).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const QRect around =
        source.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(QRect(QPoint(0, 0), p.Reader->size()));
    const QImage pixels = p.Reader->read(QRectF(around), around.size());
    return pixels.isNull() ? pixels : scaledBitmapPart(pixels, source.translated(-around.topLeft()), size);
}

QImage preparePicture(const Picture_type &p, const QRectF &source, const QSize &size, const PictureAdjustments &adjust)
{
    const QImage work = scaledPicturePart(p, source, size);
    return adjust.none() || work.isNull() ? work : adjustPicture(work, adjust);
}

// What identifies the picture's pixels: the decoded bitmap, else its reader.
qint64 picturePixelsKey(const Picture_type &p) { return p.Bitmap.isNull() ? -p.Reader->key() : p.Bitmap.cacheKey(); }

// The prepared images of the last redraws, so that a redraw that changes
// neither the view nor a picture's settings reuses them.
struct Prepared {
    qint64 bitmapKey = 0;
    PictureAdjustments adjust;
    QRectF source;
    QSize size;
    QImage image;
};
std::deque<Prepared> preparedImages;
constexpr size_t preparedKept = 8;

QImage preparedImage(const Picture_type &p, const QRectF &source, const QSize &size, const PictureAdjustments &adjust)
{
    const qint64 key = picturePixelsKey(p);
    for (auto it = preparedImages.begin(); it != preparedImages.end(); ++it) {
        if (it->bitmapKey == key && it->adjust == adjust && it->source == source && it->size == size) {
            if (it != preparedImages.begin()) {
                Prepared hit = std::move(*it);
                preparedImages.erase(it);
                preparedImages.push_front(std::move(hit));
            }
            return preparedImages.front().image;
        }
    }
    QImage image = preparePicture(p, source, size, adjust);
    if (image.isNull())
        return image;  // a picture whose file could not be read is tried again by the next redraw
    preparedImages.push_front({key, adjust, source, size, image});
    if (preparedImages.size() > preparedKept)
        preparedImages.pop_back();
    return image;
}

// A rectangle of target pixels in doubles (right and bottom exclusive), so
// that a picture far larger than the target at a high zoom neither
// overflows nor asks for a work bitmap of its size.
struct PixelBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool isEmpty() const { return !(right > left && bottom > top); }
};

// The part of source that falls on dest, drawn where dest meets target;
// cached: through the prepared images (the screen), else prepared anew.
void drawPart(DrawCanvas &canvas, const Picture_type &p, const QRectF &source, const PixelBox &dest,
              const QRect &target, const PictureAdjustments &adjust, bool cached)
{
    const PixelBox visible{std::max(dest.left, double(target.left())), std::max(dest.top, double(target.top())),
                           std::min(dest.right, double(target.left() + target.width())),
                           std::min(dest.bottom, double(target.top() + target.height()))};
    if (visible.isEmpty() || dest.isEmpty())
        return;
    const QRect pixels(QPoint(int(std::floor(visible.left)), int(std::floor(visible.top))),
                       QPoint(int(std::ceil(visible.right)) - 1, int(std::ceil(visible.bottom)) - 1));
    const double sx = source.width() / dest.width(), sy = source.height() / dest.height();
    const QRectF part(source.left() + (pixels.left() - dest.left) * sx, source.top() + (pixels.top() - dest.top) * sy,
                      pixels.width() * sx, pixels.height() * sy);
    const QImage image =
        cached ? preparedImage(p, part, pixels.size(), adjust) : preparePicture(p, part, pixels.size(), adjust);
    if (image.isNull())
        return;
    QPainter &painter = canvas.painter();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(pixels.topLeft(), image);
    painter.restore();
}

// A printed tile through "Optimér udskrift af bitmap": the tile's own
// pixels, adjusted, go to the page and are resampled smoothly onto it
// instead of being scaled to the printer's pixels by the nearest one. Made
// smaller, each target pixel takes the mean of the picture's pixels it
// covers; made larger (the usual case on a printer), the printer gets the
// tile at the picture's resolution and interpolates it itself. False when
// the tile's pixels cannot be had.
bool printTileSmoothly(DrawCanvas &canvas, const Picture_type &p, const QRectF &source, const PixelBox &tile,
                       const QRect &target, const PictureAdjustments &adjust)
{
    const PixelBox visible{std::max(tile.left, double(target.left())), std::max(tile.top, double(target.top())),
                           std::min(tile.right, double(target.left() + target.width())),
                           std::min(tile.bottom, double(target.top() + target.height()))};
    if (visible.isEmpty() || tile.isEmpty())
        return true;
    const QSize own(int(std::lround(source.width())), int(std::lround(source.height())));
    QImage pixels = preparePicture(p, source, own, adjust);
    if (pixels.isNull())
        return false;
    const QRect onPage(QPoint(int(tile.left), int(tile.top)), QSize(int(tile.width()), int(tile.height())));
    QPainter &painter = canvas.painter();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (onPage.width() < own.width() || onPage.height() < own.height()) {
        pixels = pixels.scaled(onPage.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (pixels.isNull()) {
            painter.restore();
            return false;
        }
        painter.drawImage(onPage.topLeft(), pixels);
    } else {
        painter.drawImage(QRectF(onPage), pixels);
    }
    painter.restore();
    return true;
}

// Printer and saved picture: ten by ten tiles, those that meet target; a
// picture under 100 pixels in width or height in one piece. On the printer
// with optimizeBitmapPrint the tiles go through printTileSmoothly; false
// when one of them could not ("Bitmap load fejl" told): no further picture
// is drawn.
bool drawTiles(DrawCanvas &canvas, const Picture_type &p, const PixelBox &dest, const QRect &target, bool optimised)
{
    const PictureAdjustments adjust = adjustmentsOf(p);
    const int w = pictureSize(p).width(), h = pictureSize(p).height();
    if (w < 100 || h < 100) {
        traceLog(QStringLiteral("Showpict 2"));
        drawPart(canvas, p, QRectF(0, 0, w, h), dest, target, adjust, false);
        return true;
    }
    traceLog(QStringLiteral("Showpict 3"));
    if (optimised)
        traceLog(QStringLiteral("Showpict 3b"));
    const auto edge = [](int k, double size) { return std::rint(k * size / 10.0); };
    for (int k = 0; k < 10; ++k) {
        for (int m = 0; m < 10; ++m) {
            const PixelBox tile{dest.left + edge(k, dest.width()), dest.top + edge(m, dest.height()),
                                dest.left + edge(k + 1, dest.width()), dest.top + edge(m + 1, dest.height())};
            const QRectF source(QPointF(tileEdge(k, w), tileEdge(m, h)), QPointF(tileEdge(k + 1, w), tileEdge(m + 1, h)));
            if (source.isEmpty())
                continue;
            if (!optimised) {
                drawPart(canvas, p, source, tile, target, adjust, false);
            } else if (!printTileSmoothly(canvas, p, source, tile, target, adjust)) {
                err_win(QStringLiteral("Bitmap load fejl"));
                return false;
            }
        }
    }
    return true;
}

bool skipped(const Picture_type &p, int updateType, bool skipOnTop)
{
    if (plotFramePass ? !p.plotramme : (p.plotramme && updateType == 1))
        return true;
    return !p.Used || p.onTop == skipOnTop || !p.Vis || !hasPicturePixels(p);
}

// The picture's rectangle in pixels (x grows as map x falls, y as map y falls).
PixelBox pixelBox(const view_type &r)
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    worldToScreenNoClip(r.xmin, r.ymin, x1, y1);
    worldToScreenNoClip(r.xmax, r.ymax, x2, y2);
    return {double(std::min(x1, x2)), double(std::min(y1, y2)), double(std::max(x1, x2)), double(std::max(y1, y2))};
}

void drawFrame(DrawCanvas &canvas)
{
    if (curPict < 1 || curPict > numPict || !pictFrameShown || !pictures[curPict].Used)
        return;
    const view_type &r = pictures[curPict].Rect;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    worldToScreen(r.xmin, r.ymin, x1, y1);
    worldToScreen(r.xmax, r.ymax, x2, y2);
    const int width = canvas.penWidth();
    const QRgb colour = canvas.penColor();
    for (const auto &[penWidth, penColour] : {std::pair{5, qRgb(255, 255, 255)}, std::pair{3, qRgb(255, 0, 0)}}) {
        canvas.setPenWidth(penWidth);
        canvas.setPenColor(penColour);
        line(canvas, x1, y1, x2, y1);
        line(canvas, x2, y1, x2, y2);
        line(canvas, x2, y2, x1, y2);
        line(canvas, x1, y2, x1, y1);
    }
    canvas.setPenWidth(width);
    canvas.setPenColor(colour);
    if (frameListener)
        frameListener(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QSize(std::abs(x2 - x1), std::abs(y2 - y1))));
}

}  // namespace

int tileEdge(int k, int size) { return static_cast<int>(std::rint(double(k) * size / 10.0)); }

void show_pict(DrawCanvas &canvas, int updateType, bool skipOnTop)
{
    if (!showPictures)
        return;
    traceLog(QStringLiteral("show_pict start"));
    const QRect target(0, 0, canvas.width(), canvas.height());
    for (int i = 1; i <= numPict; ++i) {
        const Picture_type &p = pictures[i];
        if (skipped(p, updateType, skipOnTop))
            continue;
        const PixelBox dest = pixelBox(p.Rect);
        traceLog(p.FileName);
        traceLog(QStringLiteral("I: %1 upd_typ: %2 W: %3 H: %4")
                     .arg(i)
                     .arg(updateType)
                     .arg(pictureSize(p).width())
                     .arg(pictureSize(p).height()));
        if (updateType == 0)
            drawPart(canvas, p, QRectF(QPointF(0, 0), QSizeF(pictureSize(p))), dest, target, adjustmentsOf(p), true);
        else if (!drawTiles(canvas, p, dest, target, updateType == 1 && optimizeBitmapPrint))
            break;
    }
    if (updateType == 0)
        drawFrame(canvas);
    traceLog(QStringLiteral("show_pict end"));
}

void setPictureFrameListener(std::function<void(const QRect &)> listener) { frameListener = std::move(listener); }

void resetPictureDraw()
{
    preparedImages.clear();
    frameListener = nullptr;
}
