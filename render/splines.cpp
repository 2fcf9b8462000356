#include "render/splines.h"

#include <algorithm>
#include <cmath>

namespace {

// Akima's tangent component at a vertex from the directions of the segment
// after it (m0), the one before (mPrev), the one before that (mPrev2) and
// the one after next (mNext).
double akimaTangent(double mPrev2, double mPrev, double m0, double mNext)
{
    const double w1 = std::fabs(mNext - m0);
    const double w2 = std::fabs(mPrev - mPrev2);
    if (w1 > splineMinSegment || w2 > splineMinSegment)
        return (w1 * mPrev + w2 * m0) / (w1 + w2);
    return (mNext + m0) / 2;
}

QPoint splinePixel(double x, double y, WorldToPixelFn toPixel)
{
    int px = 0, py = 0;
    toPixel(x, y, px, py);
    return {px, py};
}

// Pixels a sample may lie off the drawing and still be sampled as if on
// it: wider than any line drawn, so that what reaches the drawing is the
// same whether or not the far parts are sampled coarsely.
constexpr int nearDrawing = 64;

// How far (pixels) a pixel lies outside the rectangle; 0 inside.
int pixelsOutside(const QPoint &p, const QRect &r)
{
    const int dx = std::max({r.left() - p.x(), p.x() - r.right(), 0});
    const int dy = std::max({r.top() - p.y(), p.y() - r.bottom(), 0});
    return std::max(dx, dy);
}

// The samples of the cubic span from vertex a to vertex b (a.afs > 0),
// without b itself. Samples lie on the grid of the step used on the
// drawing; far off the drawing whole runs of grid points are skipped.
void appendSplineSpan(const coord_type &a, const coord_type &b, WorldToPixelFn toPixel,
                      const SplineSampling &sampling, std::vector<QPoint> &out)
{
    const double len = a.afs;
    const double dx = (b.xp - a.xp) / len, dy = (b.yp - a.yp) / len;
    const double c2x = (3 * dx - 2 * a.tx - b.tx) / len, c2y = (3 * dy - 2 * a.ty - b.ty) / len;
    const double c3x = (a.tx + b.tx - 2 * dx) / (len * len), c3y = (a.ty + b.ty - 2 * dy) / (len * len);
    const double step = std::min(len / splineStepsPerSpan, std::max(sampling.maxStep, splineMaxStep));
    // The curve moves at most this many map units per unit of s.
    const double speed = std::hypot(a.tx, a.ty) + 2 * std::hypot(c2x, c2y) * len + 3 * std::hypot(c3x, c3y) * len * len;
    const bool coarsen = sampling.unitsPerPixel > 0.0 && !sampling.drawing.isEmpty() && speed > 0.0;
    // A sample this close to the end counts as the end.
    const double endTol = len * 1e-9;
    for (double i = 0;;) {
        const double s = i * step;
        if (s >= len - endTol)
            break;
        const QPoint pixel = splinePixel(a.xp + s * (a.tx + s * (c2x + s * c3x)),
                                     a.yp + s * (a.ty + s * (c2y + s * c3y)), toPixel);
        out.push_back(pixel);
        double skip = 1;
        if (coarsen) {
            const int outside = pixelsOutside(pixel, sampling.drawing) - nearDrawing;
            if (outside > 0)
                skip = std::max(1.0, std::floor(outside * sampling.unitsPerPixel / speed / step));
        }
        i += skip;
    }
}

// For each vertex, the arc or circle piece that ends on it, and whether it
// belongs to one.
struct ArcMarks {
    std::vector<const OutlinePiece *> endsArc;
    std::vector<bool> inArc;
};

ArcMarks markArcs(std::span<const OutlinePiece> pieces, std::size_t n)
{
    ArcMarks marks{std::vector<const OutlinePiece *>(n, nullptr), std::vector<bool>(n, false)};
    for (const OutlinePiece &piece : pieces) {
        if (!piece.curved())
            continue;
        marks.endsArc[piece.to()] = &piece;
        marks.inArc[piece.from] = marks.inArc[piece.from + 1] = marks.inArc[piece.from + 2] = true;
    }
    return marks;
}

// The arc (or whole circle) of the piece.
void appendArc(std::span<const CurveVertex> v, const OutlinePiece &piece, WorldToPixelFn toPixel,
               OutlinePixels &result)
{
    const bool fullCircle = piece.kind == OutlinePieceKind::Circle;
    const OutlineCircle circle = outlineCircleOf(piece.cx, piece.cy, piece.r, toPixel);
    if (drawableAsCurve(circle)) {
        if (fullCircle) {
            result.points.clear();
            result.restart = true;
        }
        appendArcPixels(v, piece, circle, toPixel, result.points);
        return;
    }
    if (fullCircle)
        return;  // a circle too small to show
    for (std::size_t j = piece.from; j <= piece.to(); ++j)
        result.points.push_back(splinePixel(v[j].x, v[j].y, toPixel));
}

}  // namespace

void splineTangents(std::span<coord_type> v)
{
    const std::size_t n = v.size();
    if (n == 0)
        return;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        coord_type &a = v[j];
        a.afs = std::hypot(v[j + 1].xp - a.xp, v[j + 1].yp - a.yp);
        if (a.afs > splineMinSegment) {
            a.mx = (v[j + 1].xp - a.xp) / a.afs;
            a.my = (v[j + 1].yp - a.yp) / a.afs;
        } else {
            a.mx = j > 0 ? v[j - 1].mx : 0.0;
            a.my = j > 0 ? v[j - 1].my : 0.0;
        }
    }
    v[n - 1].afs = 0.0;
    if (n < 2)
        return;
    const std::size_t last = n - 2;  // the last segment
    for (std::size_t j = 0; j <= last; ++j) {
        const coord_type &next = v[j < last ? j + 1 : j];
        const coord_type &prev = v[j >= 1 ? j - 1 : 0];
        const coord_type &prev2 = v[j >= 2 ? j - 2 : 0];
        v[j].tx = akimaTangent(prev2.mx, prev.mx, v[j].mx, next.mx);
        v[j].ty = akimaTangent(prev2.my, prev.my, v[j].my, next.my);
    }
    v[n - 1].tx = v[n - 2].tx;
    v[n - 1].ty = v[n - 2].ty;
}

SplineSampling surfaceSplineSampling()
{
    SplineSampling sampling;
    const double pixelsPerUnit = std::max(scaleX, scaleY);
    if (pixelsPerUnit <= 0.0 || drawXMax <= drawXMin || drawYMax <= drawYMin)
        return sampling;
    sampling.unitsPerPixel = 1.0 / pixelsPerUnit;
    sampling.maxStep = std::max(splineMaxStep, 0.5 * sampling.unitsPerPixel);
    sampling.drawing = QRect(QPoint(drawXMin, drawYMin), QPoint(drawXMax, drawYMax));
    return sampling;
}

void show_spline(std::span<coord_type> v, bool splinesOn, OutlinePixels &result, WorldToPixelFn toPixel,
                 const SplineSampling &sampling)
{
    result.points.clear();
    result.restart = false;
    const std::size_t n = v.size();
    const auto hasCode = [&v](int code) {
        return std::any_of(v.begin(), v.end(), [code](const coord_type &c) { return c.kod == code; });
    };
    const bool splines = splinesOn && hasCode(gkSplineVertex);
    if (!splines && !hasCode(gkArcVertex)) {
        // Straight segments only: the vertices' pixels.
        for (std::size_t j = 1; j < n; ++j)
            result.points.push_back(splinePixel(v[j].xp, v[j].yp, toPixel));
        return;
    }
    if (splines)
        splineTangents(v);
    std::vector<CurveVertex> vertices;
    vertices.reserve(n);
    for (const coord_type &c : v)
        vertices.push_back({c.xp, c.yp, c.kod});
    const std::vector<OutlinePiece> pieces = outlinePieces(vertices, n > 0 && v[n - 1].kod == gkClosedEnd);
    const ArcMarks arcs = markArcs(pieces, n);
    for (std::size_t j = 0; j < n; ++j) {
        if (arcs.endsArc[j])
            appendArc(vertices, *arcs.endsArc[j], toPixel, result);
        if (splines && v[j].kod == gkSplineVertex && j + 1 < n) {
            if (v[j].afs >= splineMinSegment)
                appendSplineSpan(v[j], v[j + 1], toPixel, sampling, result.points);
        } else if (j > 0 && !arcs.inArc[j]) {
            result.points.push_back(splinePixel(v[j].xp, v[j].yp, toPixel));
        }
    }
}

OutlinePixels show_spline(std::span<coord_type> v, bool splinesOn, WorldToPixelFn toPixel,
                          const SplineSampling &sampling)
{
    OutlinePixels result;
    show_spline(v, splinesOn, result, toPixel, sampling);
    return result;
}
