// The marks of the full redraw that follow the points: vertex markers,
// direction arrows, point labels and the selection squares.

#include "core/colors.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "render/directionarrows.h"
#include "render/fullredraw.h"
#include "render/labels.h"
#include "render/pointmarkers.h"
#include "render/redrawinternal.h"

namespace redraw {

namespace {

// Strict on all four sides: with drawXMin 0, a label point at x 0 is refused and one at x 1
// passes. ShownPoint::nearTarget is looser, as it adds a margin.
bool markInsideDrawing(int x, int y) { return x > drawXMin && x < drawXMax && y > drawYMin && y < drawYMax; }

bool labelledPoint(const punkttype &p)
{
    return !p.orto && !p.plotramme && (!labelsSelectedOnly || p.selected);
}

}  // namespace

void drawVertexMarkers(Context &ctx)
{
    if (!ctx.linesOn || !ctx.markingOn)
        return;
    // No point on the map has this pixel, so the first one compared is not taken for a repeat.
    QPoint last(INT_MIN, INT_MIN);
    for (const ShownPoint &s : ctx.shown) {
        if (aborted(ctx))
            break;
        // Lone points already got their symbol or point in the main passes, which drew them
        // because linesOn is set here too.
        if (s.lone || !s.nearTarget)
            continue;
        const punkttype &p = *s.point;
        if (p.orto || !p.scaleOK)
            continue;
        const QPoint at(p.xs, p.ys);
        // Consecutive vertices that fall on one pixel, as when zoomed far out, share one marker.
        if (at == last)
            continue;
        plot_point(p.xs, p.ys, pointColor, 0, *ctx.canvas, pointFilled);
        last = at;
    }
}

void drawDirectionArrows(Context &ctx)
{
    if (labelType != QLatin1String("L"))
        return;
    QPoint previous, first;
    for (const ShownPoint &s : ctx.shown) {
        if (aborted(ctx))
            break;
        const punkttype &p = *s.point;
        // There is no nearTarget test here: a vertex far outside must still become the start of an
        // arrow that reaches into the view.
        if (!p.scaleOK || p.gkod == gkLonePoint || !labelledPoint(p))
            continue;
        // The code comes from the list neighbour, through the prev links that the first main pass
        // has set, so this step must follow it.
        const int before = p.prev ? int(p.prev->gkod) : int(gkLonePoint);
        const QPoint at(p.xs, p.ys);
        if (before == gkVertex) {
            const table_type &row = rowAt(p.codeTableIdx);
            const QRgb color = getColor(ctx.settings->dimUnselected && !p.selected ? dimmedColorNr : row.lineColor1);
            drawDirectionArrow(*ctx.canvas, previous, at, color, ctx.antialias);
            // A closed end gets two arrows. For an area A, B, C: A gets the start marker, B the
            // arrow A-B, and C both B-C and C-A.
            if (p.gkod == gkClosedEnd)
                drawDirectionArrow(*ctx.canvas, at, first, color, ctx.antialias);
        } else if (endsObject(before) || before == gkRingEnd) {
            drawObjectStartMarker(*ctx.canvas, at);
            // After a ring end this moves to the new ring's first vertex, so the closing arrow
            // returns there.
            first = at;
        }
        previous = at;
    }
}

void drawPointLabels(Context &ctx)
{
    if (labelType == QLatin1String("I"))
        return;
    DrawCanvas &cv = *ctx.canvas;
    beginPointLabels(cv);
    QString text;
    for (const ShownPoint &s : ctx.shown) {
        // Leaving by break, not return, still reaches endPointLabels, which pairs with
        // beginPointLabels.
        if (aborted(ctx))
            break;
        if (!s.nearTarget)
            continue;
        const punkttype &p = *s.point;
        if (!p.inside || !labelledPoint(p) || !markInsideDrawing(p.xs, p.ys))
            continue;
        if (pointLabelText(p, s.runningNr, text))
            outtextxy(cv, p.xs, p.ys, text);
    }
    endPointLabels(cv);
}

void drawSelectionMarks(Context &ctx)
{
    if ((ctx.settings->showSelected || ctx.settings->selectionMarksOnce) && numSel > 0) {
        DrawCanvas &cv = *ctx.canvas;
        setSelectionMarkStyle(cv);
        QPoint last(INT_MIN, INT_MIN);
        for (const ShownPoint &s : ctx.shown) {
            if (aborted(ctx))
                break;
            if (!s.nearTarget)
                continue;
            const punkttype &p = *s.point;
            if (!p.inside || !p.selected || QPoint(p.xs, p.ys) == last)
                continue;
            markSelected(cv, p.xs, p.ys);
            last = QPoint(p.xs, p.ys);
        }
        // An aborted loop comes through here as well, so later steps find the standard pen width
        // and a solid brush.
        restoreStandardPenWidth(cv);
        cv.setBrushStyle(Qt::SolidPattern);
    }
}

}  // namespace redraw
