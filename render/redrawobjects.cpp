// Lines and areas of the full redraw: the object in the outline buffers
// drawn with the pens, brushes and fills of its code-table row.

#include "core/colors.h"
#include "engine/screentransform.h"
#include "mainwindow/mainstate.h"
#include "params/tyxpar.h"
#include "render/areafill.h"
#include "render/fullredraw.h"
#include "render/outlinebuffers.h"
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

void drawArea(Context &ctx, const table_type &row, bool dimmed)
{
    DrawCanvas &cv = *ctx.canvas;
    setObjectPen(cv, getColor(dimmed ? dimmedColorNr : row.shapeLineColor), row.shapeLineWidth,
                 row.shapeLineStyle);
    if (row.shapeLineWidth == 0) {
        cv.setPenWidth(0);
        cv.setPenColor(noColorRgb);
    }
    if (!ctx.fillOn) {
        drawRings(cv, false);
        return;
    }
    const AreaFill fill = areaFillOf(row.shapeFillStyle, fillBrushStyle, fillMode);
    cv.setBrushColor(getColor(dimmed ? dimmedColorNr : row.shapeFillColor));
    cv.setBrushStyle(fill.brush);
    fillTranslucency = fill.translucency;
    if (fillTranslucency != 0 && ctx.type != 1) {
        PaintPolyGon(fillTranslucency);
        drawRings(cv, false);
    } else {
        drawRings(cv, fill.brush != Qt::NoBrush);
    }
    cv.setBrushStyle(Qt::SolidPattern);
}

void drawLine(Context &ctx, const table_type &row, bool dimmed)
{
    DrawCanvas &cv = *ctx.canvas;
    setObjectPen(cv, getColor(dimmed ? dimmedColorNr : row.lineColor1), row.lineWidth1, row.lineStyle1);
    const Qt::PenStyle style = cv.penStyle();
    if (!ctx.antialias && (style == Qt::DashLine || style == Qt::DotLine)) {
        for (std::size_t i = 1; i < screenPoly.size(); ++i)
            DrawDottedLine(cv, screenPoly[i - 1], screenPoly[i], style);
        return;
    }
    cv.polyline(screenPoly);
}

}  // namespace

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
