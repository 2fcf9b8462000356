// Panning by dragging the map: a Shift-drag in any state, or a drag in the
// pan state 4/1. While the mouse moves the map bitmap is shown moved with
// it; at the release the view moves by the distance dragged and the map is
// drawn again, so the map stays where the mouse left it. The moved bitmap
// stays on the screen until the new map replaces it.

#include "commands/view/pandrag.h"

#include "commandfacets/commandstate.h"
#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/picksequence.h"
#include "commands/view/viewcommands.h"
#include "engine/screentransform.h"
#include "engine/viewwindows.h"

void endPanDrag(CommandContext &context, QPoint start, bool shiftDrag, QPoint at)
{
    const int dx = at.x() - start.x();
    const int dy = at.y() - start.y();
    // An object being drawn stays open across a pan.
    if (shiftDrag && !(runningCommand.cmdState == drawState && runningCommand.new_type != 11))
        runningCommand.drawingOpen = false;
    if (runningCommand.cmdState == dragState) {
        if (CommandRow *row = context.commandTable().find(runningCommand.cmdState, runningCommand.cmdSubState);
            row && row->picks)
            row->picks->restart();
    }
    if (dx == 0 && dy == 0) {
        context.resetPanOffset();
        return;
    }
    saveLastView();
    double startX = 0, startY = 0, endX = 0, endY = 0;
    screenToWorldGrid(start.x(), start.y(), startX, startY);
    screenToWorldGrid(start.x() + dx, start.y() + dy, endX, endY);
    view_type &v = curView();
    v.xmin += startX - endX;
    v.xmax += startX - endX;
    v.ymin += startY - endY;
    v.ymax += startY - endY;
    refreshView(context);
    context.resetPanOffset();
}
