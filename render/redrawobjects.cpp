// Lines and areas of the full redraw: the object in the outline buffers
// drawn with the pens, brushes and fills of its code-table row. With
// anti-aliased lines the redraw's line painter draws the lines and outlines
// straight into the map image, and the canvas only fills.

#include "core/colors.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "render/areafill.h"
#include "render/fullredraw.h"
#include "render/outlinebuffers.h"
#include "render/outlinepen.h"
#include "render/previews.h"
#include "render/redrawinternal.h"

#include <span>

namespace redraw {

namespace {

// Pen of an outline: the standard width, times the row's width with
// "Linjebre&dder", in the row's style with "L&injetyper".
void setObjectPen(DrawCanvas &cv, QRgb color, int widthFactor, int style)
{
    cv.setPenColor(color);
    cv.setPenWidth(standardPenWidth() * (showLineWidths ? widthFactor : 1));
    cv.setPenStyle(showLineTypes ? getPenStyle(style) : Qt::SolidLine);
}

void drawRings(DrawCanvas &cv, bool filled)
{
    if (!filled)
        cv.setBrushStyle(Qt::NoBrush);
    if (hasHoles)
        cv.polyPolygon(screenPoly, ringSizes);
    else
        cv.polygon(screenPoly);
}

// The outline of the area in the outline buffers: anti-aliased through the
// line painter (which has the pen), or by the canvas's pen.
void drawOutline(Context &ctx)
{
    if (!ctx.antialias) {
        drawRings(*ctx.canvas, false);
        return;
    }
    QImage *image = ctx.canvas->image();
    if (hasHoles)
        ctx.outlinePainter.PolyPolyLine(screenPoly, ringSizes, image);
    else
        ctx.outlinePainter.PolyLine(screenPoly, image);
}

void drawArea(Context &ctx, const table_type &row, bool dimmed)
{
    DrawCanvas &cv = *ctx.canvas;
    setAreaOutlinePen(cv, row, getColor(dimmed ? dimmedColorNr : row.shapeLineColor));
    if (ctx.antialias)
        setOutlinePen(ctx.outlinePainter, cv);
    if (!ctx.fillOn) {
        drawOutline(ctx);
        return;
    }
    const AreaFill fill = areaFillOf(row.shapeFillStyle, ctx.settings->fillBrushStyle, fillMode);
    cv.setBrushColor(getColor(dimmed ? dimmedColorNr : row.shapeFillColor));
    cv.setBrushStyle(fill.brush);
    fillTranslucency = fill.translucency;
    if (fillTranslucency != 0 && ctx.type != 1) {
        PaintPolyGon(fillTranslucency);
        drawOutline(ctx);
    } else if (ctx.antialias) {
        // The fill alone; the line painter outlines it.
        cv.setPenStyle(Qt::NoPen);
        if (fill.brush != Qt::NoBrush)
            drawRings(cv, true);
        drawOutline(ctx);
    } else {
        drawRings(cv, fill.brush != Qt::NoBrush);
    }
    cv.setBrushStyle(Qt::SolidPattern);
}

void drawLine(Context &ctx, const table_type &row, bool dimmed)
{
    DrawCanvas &cv = *ctx.canvas;
    setObjectPen(cv, getColor(dimmed ? dimmedColorNr : row.lineColor1), row.lineWidth1, row.lineStyle1);
    if (ctx.antialias) {
        setOutlinePen(ctx.outlinePainter, cv);
        ctx.outlinePainter.PolyLine(screenPoly, cv.image());
        return;
    }
    const Qt::PenStyle style = cv.penStyle();
    if (style == Qt::DashLine || style == Qt::DotLine) {
        for (std::size_t i = 1; i < screenPoly.size(); ++i)
            DrawDottedLine(cv, screenPoly[i - 1], screenPoly[i], style);
        return;
    }
    cv.polyline(screenPoly);
}

}  // namespace

void setAreaOutlinePen(DrawCanvas &cv, const table_type &row, QRgb color)
{
    setObjectPen(cv, color, row.shapeLineWidth, row.shapeLineStyle);
    if (row.shapeLineWidth == 0) {
        cv.setPenWidth(0);
        cv.setPenColor(noColorRgb);
    }
}

void drawObject(Context &ctx, const table_type &row, bool dimmed, int endCode)
{
    if (!screenPolyOverlapsDrawing())
        return;
    if (endCode == gkClosedEnd)
        drawArea(ctx, row, dimmed);
    else
        drawLine(ctx, row, dimmed);
    ctx.canvas->setPenStyle(Qt::SolidLine);
    restoreStandardPenWidth(*ctx.canvas);
}

}  // namespace redraw
