/*
 * Draws the moving preview of the object in progress on the command's overlay. Vertices already
 * placed are read from the work line, pick pixels from the rubber band and the right-angle
 * reference from the drawing state. The cursor is adjusted first, then the kind selects its
 * figure. No vertex is added here, but drawingOpen may be set.
 */
#include "commands/drawing/drawingband.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/drawing/drawcommands.h"
#include "commands/drawing/drawstate.h"
#include "commands/mapfigures.h"
#include "commands/picksequence.h"
#include "commands/rubberband.h"
#include "core/colors.h"
#include "engine/drawgeometry.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "params/tyxpar.h"
#include "render/drawcontext.h"
#include "render/gridlock.h"

#include <QString>

#include <cmath>
#include <vector>

namespace {

bool drawingGridLockOn() { return gridSnap == QLatin1String("J"); }

}  // namespace

QPoint gridLockedCursor(QPoint cursor)
{
    if (drawingGridLockOn()) {
        int x = cursor.x(), y = cursor.y();
        // netlock changes its arguments in place, so it works on copies of the coordinates.
        netlock(x, y);
        cursor = QPoint(x, y);
    }
    return cursor;
}

QPoint pointPixel(const punkttype &p)
{
    int x = 0, y = 0;
    worldToScreen(p.xp, p.yp, x, y);
    return {x, y};
}

void drawingRubberBand(CommandContext &context, int kind, int x, int y, Qt::KeyboardModifiers modifiers)
{
    MapFigures *overlay = context.overlay();
    if (!overlay)
        return;
    RubberBand &band = context.rubberBand();
    const bool hasVertex = numWork > 0 && workFirst;
    QPoint cursor(x, y);
    // Grid snap takes precedence: while it is on, Ctrl has no effect. Ctrl alignment also needs a
    // placed vertex, since it works relative to anchorPx.
    if (drawingGridLockOn())
        cursor = gridLockedCursor(cursor);
    else if (kind != kindPoint && hasVertex && (modifiers & Qt::ControlModifier))
        cursor = alignToAnchor(cursor, band.anchorPx);
    band.moveEnd(cursor);

    // The highlight colour, the map's line width.
    const MapFigures::Pen pen{getColor(highlightColor), standardPenWidth()};
    // Handled before the hasVertex test, because this band hangs on the two picked pixels and not
    // on the work line.
    if (kind == kindVertexOnLine) {
        overlay->setBand({QLine(band.pick1Px, cursor), QLine(band.pick2Px, cursor)}, pen);
        runningCommand.drawingOpen = true;
        return;
    }
    if (kind == kindCircle || kind == kindArc) {
        // Two placed vertices and the cursor give the three points needed; with any other count an
        // earlier circle is cleared.
        if (numWork == 2 && workFirst && workFirst->next)
            overlay->setCircle(pointPixel(*workFirst), pointPixel(*workFirst->next), cursor, kind == kindArc, pen);
        else
            overlay->clearCircle();
        return;
    }
    if (kind == kindPoint || !hasVertex) {
        overlay->setBand({}, pen);
        return;
    }
    const bool legKind = kind == kindArea || kind == kindLineString;
    const DrawState &draft = drawDraft(context);
    // An area with one vertex is squared only if lockRefSet is true; with two it has a leg of its
    // own. A line or arrow needs both numWork 1 and lockRefSet.
    const bool squared = runningCommand.retVinkel && ((legKind && (numWork > 1 || draft.lockRefSet)) ||
                                       ((kind == kindLine || kind == kindArrow) && numWork == 1 && draft.lockRefSet));
    // The legs drawn so far stay in view while the object is open.
    std::vector<QLine> lines;
    for (const punkttype *w = workFirst; w && w->next; w = w->next)
        lines.emplace_back(pointPixel(*w), pointPixel(*w->next));
    lines.push_back(squared ? rightAngleReadout(context, cursor) : QLine(band.anchorPx, cursor));
    overlay->setBand(std::move(lines), pen);
    // The band of an area or line string under the right-angle lock marks
    // the drawing as open, as the lock's own readouts do.
    if (runningCommand.retVinkel && (legKind || squared))
        runningCommand.drawingOpen = true;
}

QLine rightAngleReadout(CommandContext &context, QPoint cursor)
{
    const DrawState &draft = drawDraft(context);
    double x = 0, y = 0;
    screenToWorld(cursor.x(), cursor.y(), x, y);
    // Squares x and y in place, so the length and the pixel below belong to the squared position,
    // not the cursor. With pick 2 at (10, 20) and a squared position of (13, 24), the prompt shows
    // 5.000.
    squareToLeg(draft.lockFromX, draft.lockFromY, draft.lockToX, draft.lockToY, x, y);
    const double length = std::hypot(x - draft.lockToX, y - draft.lockToY);
    int px = 0, py = 0;
    worldToScreen(x, y, px, py);
    int p2x = 0, p2y = 0;
    worldToScreen(draft.lockToX, draft.lockToY, p2x, p2y);
    context.prompt(QStringLiteral(" Længde  = ") + QString::asprintf("%11.3f", length));
    return {QPoint(p2x, p2y), QPoint(px, py)};
}
