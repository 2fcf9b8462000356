/*
 * Turns two clicks into one ordered rectangle; the caller's RectanglePick keeps the first corner
 * between calls and decides which half runs.
 */
#include "commands/snappedrectangle.h"

#include "commands/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapevent.h"
#include "commands/picksequence.h"

#include <algorithm>

void snappedRectangleClick(CommandContext &context, RectanglePick &corners, const MapEvent &click,
                           const std::function<void(QPointF low, QPointF high)> &picked)
{
    const MapPick pick = click.pick();
    if (pick.snapped)
        context.movePointer(pick.pixel);
    if (!corners.secondPending()) {
        corners.pickFirst(pick.pixel, QPointF(pick.x, pick.y));
        return;
    }
    corners.pickSecond();
    // Ends the command before the flat test, so a flat pick ends it too, without calling picked.
    context.endCommand();
    if (corners.isFlat(pick.pixel))
        return;
    const QPointF first = corners.firstWorld();
    // Corners (5, 2) and (1, 8) give low (1, 2) and high (5, 8).
    picked(QPointF(std::min(first.x(), pick.x), std::min(first.y(), pick.y)),
           QPointF(std::max(first.x(), pick.x), std::max(first.y(), pick.y)));
}
