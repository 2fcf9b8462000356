/*
 * Turns mouse moves into temporary figures on the map overlay. The rectangle and line functions
 * first fetch the overlay and stop if there is none; when there is nothing to stretch from they
 * clear the old figure, otherwise they give the same end point to the shared rubber band and to
 * the overlay. The rectangles start from the band's anchorPx, while workLineBand sets that anchor
 * itself. A pan drag only shifts the shown image.
 */
#include "mainwindow/commandfeedback.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/drawing/drawingband.h"
#include "commands/picksequence.h"
#include "commands/rubberband.h"
#include "core/colors.h"
#include "engine/objectlists.h"
#include "mainwindow/mainstate.h"
#include "mainwindow/mapimage.h"
#include "mainwindow/mapoverlay.h"
#include "mainwindow/mousestate.h"
#include "mainwindow/tyxmainform.h"
#include "params/tyxpar.h"
#include "render/drawcontext.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

TMapOverlay *feedbackOverlay(const TTyxMainForm &form) { return TMapOverlay::of(form.Image1); }

// The next pick of the running command.
int runningPick(const TTyxMainForm &form)
{
    return nextPickOf(form.commandTable, runningCommand.cmdState, runningCommand.cmdSubState);
}

// The pen of measuring lines: the highlight colour, two pixels wide.
TMapOverlay::Pen measuringPen() { return {getColor(highlightColor), 2 * penBase}; }

// The rubber band of the map, the commands' and the feedback's.
RubberBand &band(TTyxMainForm &form) { return form.commandContext().rubberBand(); }

// The rectangle between the anchor and the cursor: left and top the smaller
// coordinates, width and height the differences.
QRect anchorRectangle(QPoint a, QPoint cursor)
{
    // Anchor (50,20) and cursor (30,60) give the corner (30,20) and the size 20 by 40.
    return {QPoint(std::min(a.x(), cursor.x()), std::min(a.y(), cursor.y())),
            QSize(std::abs(cursor.x() - a.x()), std::abs(cursor.y() - a.y()))};
}

}  // namespace

void idleFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers) { band(form).moveEnd(QPoint(x, y)); }

void rectanglePickFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers)
{
    TMapOverlay *overlay = feedbackOverlay(form);
    if (!overlay)
        return;
    // Only a pending second corner has an anchor to stretch from; the empty rectangle removes one
    // left on the screen.
    if (runningPick(form) != 2 || runningCommand.cmdSubState == rectangleSub::viewRotation) {
        overlay->setPickRect(QRect());
        return;
    }
    QPoint cursor(x, y);
    if (runningCommand.cmdSubState == rectangleSub::box || runningCommand.cmdSubState == rectangleSub::gridFile)
        cursor = gridLockedCursor(cursor);
    band(form).moveEnd(cursor);
    overlay->setPickRect(anchorRectangle(band(form).anchorPx, cursor));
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
    RubberBand &line = band(form);
    // Read anew at each move, so that the line starts at the present last vertex after one is
    // added or taken back.
    line.anchorPx = pointPixel(*workLast);
    QPoint cursor(x, y);
    if (modifiers & Qt::ControlModifier)
        cursor = alignToAnchor(cursor, line.anchorPx);
    line.moveEnd(cursor);
    overlay->setBand({QLine(line.anchorPx, cursor)}, measuringPen());
    // Makes checkDrawing refuse other commands until InfoState clears it.
    runningCommand.drawingOpen = true;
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
    const QPoint cursor = gridLockedCursor(QPoint(x, y));
    band(form).moveEnd(cursor);
    overlay->setFrameRect(anchorRectangle(band(form).anchorPx, cursor));
}

void followPanDrag(TTyxMainForm &form, int x, int y)
{
    // A drag from (100,80) to (130,70) gives the offset (30,-10).
    form.Image1->setPanOffset(QPoint(x - mouse.rectX1, y - mouse.rectY1));
}
