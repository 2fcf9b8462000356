#include "render/outlinearcs.h"

#include "engine/objectstroking.h"

#include <cmath>
#include <cstdlib>

namespace {

QPoint arcPixel(double x, double y, WorldToPixelFn toPixel)
{
    int px = 0, py = 0;
    toPixel(x, y, px, py);
    return {px, py};
}

QPoint arcPixel(const QPointF &p, WorldToPixelFn toPixel)
{
    return arcPixel(p.x(), p.y(), toPixel);
}

// Appends q when it lies far enough from the last pixel kept, which it then
// becomes.
void keepSpaced(const QPoint &q, QPoint &lastKept, std::vector<QPoint> &out)
{
    if (std::abs(q.x() - lastKept.x()) >= outlineArcMinStepPix ||
        std::abs(q.y() - lastKept.y()) >= outlineArcMinStepPix) {
        out.push_back(q);
        lastKept = q;
    }
}

}  // namespace

OutlineCircle outlineCircleOf(double cx, double cy, double r, WorldToPixelFn toPixel)
{
    OutlineCircle circle;
    circle.cx = cx;
    circle.cy = cy;
    circle.r = r;
    circle.centrePix = arcPixel(circle.cx, circle.cy, toPixel);
    circle.rimPix = arcPixel(circle.cx + circle.r, circle.cy, toPixel);
    // The whole distance, not only its x part, so that a turned view keeps
    // the size of the circle.
    const QPoint d = circle.rimPix - circle.centrePix;
    circle.radiusPix = std::hypot(double(d.x()), double(d.y()));
    return circle;
}

bool outlineCircle(const std::array<QPointF, 3> &p, WorldToPixelFn toPixel, OutlineCircle &circle)
{
    ThreePointCircle fit;
    if (!threePointCircle(p[0].x(), p[0].y(), p[1].x(), p[1].y(), p[2].x(), p[2].y(), fit))
        return false;
    circle = outlineCircleOf(fit.cx, fit.cy, fit.r, toPixel);
    return true;
}

void appendArcPixels(std::span<const CurveVertex> vertices, const OutlinePiece &piece, const OutlineCircle &circle,
                     WorldToPixelFn toPixel, std::vector<QPoint> &out)
{
    if (!piece.curved() || piece.from + 2 >= vertices.size())
        return;
    // Half a pixel in map units.
    const double tolerance = outlineArcMaxSagittaPix * piece.r / circle.radiusPix;
    // The room is kept from arc to arc: the redraw draws one after another.
    static thread_local std::vector<QPointF> points;
    points.clear();
    appendOutlinePiecePoints(points, vertices, piece, tolerance);
    const CurveVertex &first = vertices[piece.from];
    const CurveVertex &last = vertices[piece.kind == OutlinePieceKind::Circle ? piece.from : piece.to()];
    QPoint lastKept = arcPixel(first.x, first.y, toPixel);
    out.push_back(lastKept);
    // An arc's points end on its last vertex, added below.
    const std::size_t between = piece.kind == OutlinePieceKind::Circle ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < between; ++i)
        keepSpaced(arcPixel(points[i], toPixel), lastKept, out);
    out.push_back(arcPixel(last.x, last.y, toPixel));
}
