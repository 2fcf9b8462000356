/*
 * Draws temporary figures over the map already shown and cuts dashed or dotted lines into solid
 * pieces. Rubber bands, moved objects, single segments and triangles go as a callback through
 * drawOnShownMap to the installed painter, while mark_sel_line and DrawDottedLine work on the
 * caller's canvas. Object outlines are built in the shared screenPoly: restartScreenPoly begins a
 * ring, appendObjCoord adds its vertices and finishRingPixels completes it, so each ring must be
 * drawn before the next is begun.
 */
#include "render/previews.h"

#include "core/codetable.h"
#include "core/colors.h"
#include "core/tracelog.h"
#include "engine/objectlists.h"
#include "engine/planegeometry.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "render/drawprimitives.h"
#include "render/outlinebuffers.h"

#include <algorithm>
#include <cmath>

namespace {

ShownMapPainter shownMapPainter;

QPoint previewPixel(double x, double y)
{
    int px = 0, py = 0;
    worldToScreen(x, y, px, py);
    return {px, py};
}

// A code-table index outside 0 to kodeTabLast falls back to row 0, so the lookup stays within the
// table.
const table_type &rowOf(const punkttype &p)
{
    const int idx = p.codeTableIdx >= 0 && p.codeTableIdx <= kodeTabLast ? p.codeTableIdx : 0;
    return kodeTab[std::size_t(idx)];
}

// Halves go to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int previewRound(double v) { return int(std::rint(v)); }

// Moves or turns every pixel of screenPoly from index `from` on.
void transformPolyline(std::size_t from, int xf, int yf, double rota)
{
    for (std::size_t i = from; i < screenPoly.size(); ++i) {
        QPoint &p = screenPoly[i];
        // Below epsilon (xf, yf) is an offset; otherwise it is the centre of the turn.
        if (rota < epsilon) {
            p += QPoint(xf, yf);
            continue;
        }
        // Distance and direction from the centre: centre (10, 10) and pixel (13, 14) give d = 5
        // and b = atan2(4, 3), about 0.927. polarPkt finds the turned position from these.
        const double d = std::hypot(p.x() - xf, p.y() - yf);
        const double b = std::atan2(p.y() - yf, p.x() - xf);
        double nx = 0.0, ny = 0.0;
        polarPkt(xf, yf, d, b, rota, nx, ny);
        p = QPoint(previewRound(nx), previewRound(ny));
    }
}

}  // namespace

void setShownMapPainter(ShownMapPainter painter) { shownMapPainter = std::move(painter); }

bool drawOnShownMap(const std::function<void(DrawCanvas &)> &draw)
{
    if (!shownMapPainter)
        return false;
    shownMapPainter(draw);
    return true;
}

std::vector<std::pair<QPoint, QPoint>> dottedLinePieces(const QPoint &p1, const QPoint &p2, Qt::PenStyle style,
                                                        int penWidth)
{
    std::vector<std::pair<QPoint, QPoint>> pieces;
    const double dx = p2.x() - p1.x(), dy = p2.y() - p1.y();
    const double length = std::round(std::hypot(dx, dy));
    if (length < 0.001)
        return pieces;
    // Both stay 0 for other styles. The period test below then returns before the loop, which
    // would never end with a period of 0.
    double piece = 0.0, period = 0.0;
    if (style == Qt::DotLine) {
        piece = double(penWidth) * penBase;
        period = 3.0 * piece;
    } else if (style == Qt::DashLine) {
        piece = 5.0 * penWidth * penBase;
        period = 2.0 * piece;
    }
    if (period < 1.0)
        return pieces;
    const double theta = std::atan2(dy, dx);
    const double c = std::cos(theta), s = std::sin(theta);
    // Starts are computed from t, not added up, so rounding errors do not accumulate. Dashes with
    // penWidth 1 and penBase 2 have piece 10 and period 20: a horizontal line of 45 pixels gets 0
    // to 10, 20 to 30 and 40 to 45, the last cut short at p2.
    for (int t = 0; t * period < length; ++t) {
        const double start = period * t;
        const QPoint a = p1 + QPoint(previewRound(c * start), previewRound(s * start));
        const QPoint b = length - start < piece
                             ? p2
                             : p1 + QPoint(previewRound(c * (start + piece)), previewRound(s * (start + piece)));
        pieces.emplace_back(a, b);
    }
    return pieces;
}

void DrawDottedLine(DrawCanvas &canvas, const QPoint &p1, const QPoint &p2, Qt::PenStyle style)
{
    const auto pieces = dottedLinePieces(p1, p2, style, canvas.penWidth());
    if (pieces.empty())
        return;
    const Qt::PenStyle kept = canvas.penStyle();
    // The pieces already form the pattern; a dashed pen would break each of them up again.
    canvas.setPenStyle(Qt::SolidLine);
    for (const auto &[a, b] : pieces)
        line(canvas, a.x(), a.y(), b.x(), b.y());
    canvas.setPenStyle(kept);
}

// Colour and width are read from the settings at each call, so erasing with a second NotXor call
// needs the same pixels and unchanged settings.
void draw_line(int x1, int y1, int x2, int y2, PenMode pmode)
{
    drawOnShownMap([&](DrawCanvas &canvas) {
        canvas.setPenMode(pmode);
        canvas.setPenColor(getColor(highlightColor));
        canvas.setPenStyle(Qt::SolidLine);
        canvas.setPenWidth(2 * penBase);
        const QPoint band[2] = {QPoint(x1, y1), QPoint(x2, y2)};
        canvas.polyline(band);
        restoreStandardPenWidth(canvas);
    });
}

void draw_objekt(const punkttype *act_link, int xf, int yf, double rota, PenMode pmode)
{
    if (!act_link)
        return;
    drawOnShownMap([&](DrawCanvas &canvas) {
        canvas.setPenMode(pmode);
        canvas.setPenStyle(Qt::SolidLine);
        const table_type &row = rowOf(*act_link);
        restartScreenPoly(previewPixel(act_link->xp, act_link->yp));
        // Any code but gkRingEnd will do: it keeps the first vertex from restarting the outline
        // begun just above.
        int prev = gkVertex;
        for (const punkttype *v = act_link; v; v = v->next) {
            // Skipped before prev is updated, so a deleted vertex can neither end a ring nor hide
            // that the previous one ended.
            if (v->slettet != 0)
                continue;
            const int g = v->gkod;
            if (prev == gkRingEnd)
                restartScreenPoly(previewPixel(v->xp, v->yp));
            prev = g;
            if (g == gkVertex || g == gkSplineVertex || g == gkArcVertex || g == gkRingEnd || g == gkClosedEnd ||
                g == gkOpenEnd)
                appendObjCoord(g, v->xp, v->yp, v->zp);
            // Only end codes go on to the drawing below, so vertices after the last end code
            // reached are never painted.
            if (g != gkRingEnd && g != gkClosedEnd && g != gkOpenEnd)
                continue;
            finishRingPixels(g != gkOpenEnd);
            // From index 0, as screenPoly holds just this ring. Done after finishRingPixels so
            // that the completed outline is moved as a whole, in pixels.
            transformPolyline(0, xf, yf, rota);
            const bool area = g != gkOpenEnd;
            // Closed rings take the row's shape columns, open lines its line columns. With a
            // standard width of 2 a factor of 3 gives 6; a factor of 0 or less, or showLineWidths
            // off, leaves 2.
            const int factor = area ? row.shapeLineWidth : row.lineWidth1;
            canvas.setPenColor(getColor(area ? row.shapeLineColor : row.lineColor1));
            canvas.setPenWidth(standardPenWidth() * (showLineWidths && factor > 0 ? factor : 1));
            canvas.polyline(screenPoly);
            // Only a ring end lets the walk go on to a further ring of the same object.
            if (g != gkRingEnd)
                break;
        }
        restoreStandardPenWidth(canvas);
        canvas.setPenMode(PenMode::Copy);
    });
}

void mark_sel_line(DrawCanvas &canvas, int inLineWidthScale, QRgb inCol)
{
    if (!workFirst || numWork <= 0)
        return;
    canvas.setPenColor(inCol);
    canvas.setPenWidth(inLineWidthScale);
    canvas.setPenStyle(Qt::SolidLine);
    canvas.setPenMode(PenMode::Copy);
    // Closed rings are drawn with polygon, which would otherwise fill them with the canvas's
    // brush.
    canvas.setBrushStyle(Qt::NoBrush);
    restartScreenPoly(previewPixel(workFirst->xp, workFirst->yp));
    int prev = gkVertex;
    // Stays true once a closed ring has been met, so later rings are drawn as polygons too.
    bool closed = false;
    bool ringOpen = true;
    auto drawRing = [&] {
        if (closed)
            canvas.polygon(screenPoly);
        else
            canvas.polyline(screenPoly);
    };
    for (const punkttype *v = workFirst; v; v = v->next) {
        const int g = v->gkod;
        // A second closed end directly after the first stops the walk before its position is
        // added.
        if (g == gkClosedEnd && prev == gkClosedEnd)
            break;
        const QPoint pixel = previewPixel(v->xp, v->yp);
        if (prev == gkRingEnd) {
            restartScreenPoly(pixel);
            ringOpen = true;
        }
        prev = g;
        if (g == gkSplineVertex)
            hasSplineVertex = true;
        if (g == gkVertex || g == gkSplineVertex || g == gkArcVertex || g == gkRingEnd || g == gkClosedEnd ||
            g == gkOpenEnd) {
            appendObjCoord(g, v->xp, v->yp, v->zp);
            traceLog(QStringLiteral("gkod %1 %2").arg(objCoords.size()).arg(g));
        }
        if (g == gkRingEnd || g == gkClosedEnd || g == gkOpenEnd) {
            finishRingPixels(g != gkOpenEnd);
            closed = closed || g != gkOpenEnd;
            drawRing();
            ringOpen = false;
        }
    }
    // True when the list ran out before the current ring got an end code. If an earlier ring was
    // closed, the rest is still drawn as a polygon.
    if (ringOpen) {
        // An object whose end is not in the work line: what it has so far.
        finishRingPixels(false);
        drawRing();
    }
    // Set whatever the brush was before, so a caller that wants an empty brush must set it again.
    canvas.setBrushStyle(Qt::SolidPattern);
}

void mark_line(double xp1, double yp1, double xp2, double yp2)
{
    drawOnShownMap([&](DrawCanvas &canvas) {
        canvas.setPenColor(getColor(highlightColor));
        const QPoint a = previewPixel(xp1, yp1), b = previewPixel(xp2, yp2);
        thin_line(canvas, a.x(), a.y(), b.x(), b.y());
    });
}

void drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3)
{
    drawOnShownMap([&](DrawCanvas &canvas) {
        canvas.setPenColor(getColor(highlightColor));
        canvas.setPenStyle(Qt::SolidLine);
        const QPoint a = previewPixel(x1, y1), b = previewPixel(x2, y2), c = previewPixel(x3, y3);
        line(canvas, a.x(), a.y(), b.x(), b.y());
        // lineTil continues from where the previous call stopped, so the three calls must stay in
        // this order; the last returns to the first corner.
        lineTil(canvas, c.x(), c.y());
        lineTil(canvas, a.x(), a.y());
    });
}

void resetPreviews() { shownMapPainter = nullptr; }
