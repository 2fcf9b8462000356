/*
 * Turns fill-style numbers into a brush and a translucency, and blends translucent polygons into a
 * 32-bit image. Both ways of blending get their mask from polygonBlendMask, which rasterises the
 * rings. blendPolygonFill applies it at once; PaintPolyGon takes its polygon from the shared
 * drawing state and first offers the mask to the deferred painting, where it keeps its place among
 * the steps.
 */
#include "render/areafill.h"

#include "render/deferredpainting.h"
#include "render/drawcontext.h"
#include "render/outlinebuffers.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <utility>

std::optional<Qt::BrushStyle> fillPatternOf(int fillStyle)
{
    switch (fillStyle) {
    case 1: return Qt::SolidPattern;
    case 2: return Qt::DiagCrossPattern;
    case 3: return Qt::CrossPattern;
    case 4: return Qt::BDiagPattern;
    case 9: return Qt::NoBrush;
    default: return std::nullopt;
    }
}

AreaFill areaFillOf(int shapeFillStyle, Qt::BrushStyle defaultBrush, int defaultFill)
{
    auto translucencyOf = [](int style) {
        switch (style) {
        case 5: return 20;
        case 6: return 60;
        case 7: return 75;
        case 8: return 90;
        default: return 0;
        }
    };
    if (const std::optional<Qt::BrushStyle> pattern = fillPatternOf(shapeFillStyle))
        return {*pattern, 0};
    // defaultFill gives only its translucency, not its pattern: style 0 with defaultFill 2 gives
    // defaultBrush at 0, with defaultFill 6 at 60.
    return {defaultBrush, translucencyOf(shapeFillStyle == 0 ? defaultFill : shapeFillStyle)};
}

namespace {

QPainterPath ringsPath(std::span<const QPoint> points, std::span<const int> ringSizes)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    std::size_t at = 0;
    auto addRing = [&](std::size_t n) {
        // A size that overruns the points takes what is left: 10 points with sizes 6 and 8 give
        // rings of 6 and 4.
        n = std::min(n, points.size() - at);
        if (n > 0)
            path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points.begin() + at, points.begin() + at + n))));
        at += n;
    };
    if (ringSizes.empty())
        addRing(points.size());
    for (int size : ringSizes)
        addRing(std::size_t(std::max(size, 0)));
    return path;
}

}  // namespace

std::optional<BlendMask> polygonBlendMask(QSize image, int depth, std::span<const QPoint> points,
                                          std::span<const int> ringSizes, QRgb fill, int transluc)
{
    if (points.size() < 3 || int(points.size()) > maxTranslucentPoints || depth != 32)
        return std::nullopt;
    const QPainterPath path = ringsPath(points, ringSizes);
    // The aligned box of points from 10 to 20 holds pixels 10 to 19; the adjustment takes in 20 as
    // well, before the clip to the image.
    const QRect box = path.boundingRect().toAlignedRect().adjusted(0, 0, 1, 1) & QRect(QPoint(0, 0), image);
    if (box.isEmpty())
        return std::nullopt;
    // The region as a mask over the box, filled as the canvas fills a
    // polygon, so that the blend covers exactly the pixels a fill would.
    QImage mask(box.size(), QImage::Format_Grayscale8);
    // A new QImage starts with undefined bytes, and the painter writes only inside the rings.
    mask.fill(0);
    {
        // Ends with its block, before the mask it paints on is moved out.
        QPainter p(&mask);
        p.translate(-box.topLeft());
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(path);
    }
    return BlendMask{std::move(mask), box.topLeft(), fill, std::clamp(transluc, 0, 100)};
}

void blendPolygonFill(QImage &image, std::span<const QPoint> points, std::span<const int> ringSizes, QRgb fill,
                      int transluc)
{
    const std::optional<BlendMask> blend =
        polygonBlendMask(image.size(), image.depth(), points, ringSizes, fill, transluc);
    if (blend)
        blendMaskRows(*blend, image.bits(), image.bytesPerLine(), 0, image.height() - 1);
}

void PaintPolyGon(int transluc)
{
    if (!drawCanvas || !drawCanvas->image())
        return;
    // Without holes the empty span makes all of screenPoly one ring, whatever ringSizes holds.
    const std::span<const int> rings =
        hasHoles ? std::span<const int>(ringSizes) : std::span<const int>();
    QImage &image = *drawCanvas->image();
    std::optional<BlendMask> blend =
        polygonBlendMask(image.size(), image.depth(), screenPoly, rings, drawCanvas->brushColor(), transluc);
    // deferBlend moves the mask out only when it accepts it, so after a refusal blend is still
    // whole for the call below.
    if (!blend || deferBlend(image, std::move(*blend)))
        return;
    paintDeferred();  // the fill blends with what lies below it
    blendMaskRows(*blend, image.bits(), image.bytesPerLine(), 0, image.height() - 1);
}
