#include "mainwindow/commandfeedback.h"

#include "commands/picks.h"
#include "core/colors.h"
#include "engine/drawgeometry.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "commands/drawcommands.h"
#include "commands/drawstate.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "commands/mousestate.h"
#include "commands/pickrecord.h"
#include "mainwindow/tyxmainform.h"
#include "params/tyxpar.h"
#include "render/drawcontext.h"
#include "render/gridlock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

TMapOverlay *feedbackOverlay(const TTyxMainForm &form) { return TMapOverlay::of(form.Image1); }

// The next pick of the running command.
int runningPick(const TTyxMainForm &form) { return nextPickOf(form.commandTable, cmdState, cmdSubState); }

bool gridLockOn() { return gridSnap == QLatin1String("J"); }

QPoint gridLocked(QPoint cursor)
{
    if (gridLockOn()) {
        int x = cursor.x(), y = cursor.y();
        netlock(x, y);
        cursor = QPoint(x, y);
    }
    return cursor;
}

// The free end of the band moves to the cursor; the old one is kept.
void moveBandEnd(QPoint cursor)
{
    mouse.lastx = mouse.lastMousePx.x();
    mouse.lasty = mouse.lastMousePx.y();
    mouse.lastMousePx = cursor;
}

// The pen of drawing bands: the highlight colour, the map's line width.
TMapOverlay::Pen drawingPen() { return {getColor(highlightColor), standardPenWidth()}; }
// The pen of measuring lines: the highlight colour, two pixels wide.
TMapOverlay::Pen measuringPen() { return {getColor(highlightColor), 2 * penBase}; }

// The rectangle between the anchor and the cursor: left and top the smaller
// coordinates, width and height the differences.
QRect anchorRectangle(QPoint cursor)
{
    const QPoint a = mouse.anchorPx;
    return {QPoint(std::min(a.x(), cursor.x()), std::min(a.y(), cursor.y())),
            QSize(std::abs(cursor.x() - a.x()), std::abs(cursor.y() - a.y()))};
}

QPoint feedbackPixel(const punkttype &p)
{
    int x = 0, y = 0;
    worldToScreen(p.xp, p.yp, x, y);
    return {x, y};
}

}  // namespace

void idleFeedback(TTyxMainForm &, int x, int y, Qt::KeyboardModifiers) { moveBandEnd(QPoint(x, y)); }

void rectanglePickFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers)
{
    TMapOverlay *overlay = feedbackOverlay(form);
    if (!overlay)
        return;
    if (runningPick(form) != 2 || cmdSubState == 15) {
        overlay->setPickRect(QRect());
        return;
    }
    QPoint cursor(x, y);
    if (cmdSubState == 5 || cmdSubState == 7)
        cursor = gridLocked(cursor);
    moveBandEnd(cursor);
    overlay->setPickRect(anchorRectangle(cursor));
}

void panDragFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers)
{
    if (runningPick(form) == 2)
        followPanDrag(form, x, y);
}

void workLineBand(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers)
{
    TMapOverlay *overlay = feedbackOverlay(form);
    if (!overlay)
        return;
    if (numWork < 1 || !workLast) {
        overlay->setBand({}, measuringPen());
        return;
    }
    mouse.anchorPx = feedbackPixel(*workLast);
    QPoint cursor(x, y);
    if (modifiers & Qt::ControlModifier)
        cursor = alignToAnchor(cursor, mouse.anchorPx);
    moveBandEnd(cursor);
    overlay->setBand({QLine(mouse.anchorPx, cursor)}, measuringPen());
    drawingOpen = true;
}

void netRectangleFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers)
{
    TMapOverlay *overlay = feedbackOverlay(form);
    if (!overlay)
        return;
    if (runningPick(form) != 2) {
        overlay->setFrameRect(QRect());
        return;
    }
    const QPoint cursor = gridLocked(QPoint(x, y));
    moveBandEnd(cursor);
    overlay->setFrameRect(anchorRectangle(cursor));
}

void drawingRubberBand(TTyxMainForm &form, int kind, int x, int y, Qt::KeyboardModifiers modifiers)
{
    TMapOverlay *overlay = feedbackOverlay(form);
    if (!overlay)
        return;
    const bool hasVertex = numWork > 0 && workFirst;
    QPoint cursor(x, y);
    if (gridLockOn())
        cursor = gridLocked(cursor);
    else if (kind != kindPoint && hasVertex && (modifiers & Qt::ControlModifier))
        cursor = alignToAnchor(cursor, mouse.anchorPx);
    moveBandEnd(cursor);

    const TMapOverlay::Pen pen = drawingPen();
    if (kind == kindVertexOnLine) {
        overlay->setBand({QLine(mouse.pick1Px, cursor), QLine(mouse.pick2Px, cursor)}, pen);
        drawingOpen = true;
        return;
    }
    if (kind == kindCircle || kind == kindArc) {
        if (numWork == 2 && workFirst && workFirst->next)
            overlay->setCircle(feedbackPixel(*workFirst), feedbackPixel(*workFirst->next), cursor, kind == kindArc, pen);
        else
            overlay->clearCircle();
        return;
    }
    if (kind == kindPoint || !hasVertex) {
        overlay->setBand({}, pen);
        return;
    }
    const bool legKind = kind == kindArea || kind == kindLineString;
    const bool squared = retVinkel && ((legKind && (numWork > 1 || drawing.lockRefSet)) ||
                                       ((kind == kindLine || kind == kindArrow) && numWork == 1 && drawing.lockRefSet));
    // The legs drawn so far stay in view while the object is open.
    std::vector<QLine> lines;
    for (const punkttype *w = workFirst; w && w->next; w = w->next)
        lines.emplace_back(feedbackPixel(*w), feedbackPixel(*w->next));
    lines.push_back(squared ? rightAngleReadout(form, cursor) : QLine(mouse.anchorPx, cursor));
    overlay->setBand(std::move(lines), pen);
    // The band of an area or line string under the right-angle lock marks
    // the drawing as open, as the lock's own readouts do.
    if (retVinkel && (legKind || squared))
        drawingOpen = true;
}

QLine rightAngleReadout(TTyxMainForm &form, QPoint cursor)
{
    double x = 0, y = 0;
    screenToWorld(cursor.x(), cursor.y(), x, y);
    squareToLeg(picks.pick1X, picks.pick1Y, picks.pick2X, picks.pick2Y, x, y);
    const double length = std::hypot(x - picks.pick2X, y - picks.pick2Y);
    int px = 0, py = 0;
    worldToScreen(x, y, px, py);
    int p2x = 0, p2y = 0;
    worldToScreen(picks.pick2X, picks.pick2Y, p2x, p2y);
    form.wr_prompt(QStringLiteral(" Længde  = ") + QString::asprintf("%11.3f", length));
    return {QPoint(p2x, p2y), QPoint(px, py)};
}

void followPanDrag(TTyxMainForm &form, int x, int y)
{
    form.Image1->setPanOffset(QPoint(x - mouse.rectX1, y - mouse.rectY1));
}
