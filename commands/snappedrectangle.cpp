#include "commands/snappedrectangle.h"

#include "commandfacets/commandcontext.h"
#include "commands/commandtable.h"
#include "commands/mapevent.h"
#include "commands/picksequence.h"

#include <algorithm>

void snappedRectangleClick(CommandContext &context, RectanglePick &corners, const MapEvent &click,
                           const std::function<void(QPointF low, QPointF high)> &picked)
{
    int px = click.x, py = click.y;
    double x = 0, y = 0;
    context.snapPickPosition(click, px, py, x, y);
    if (!corners.secondPending()) {
        corners.pickFirst(QPoint(px, py), QPointF(x, y));
        return;
    }
    corners.pickSecond();
    context.endCommand();
    if (corners.isFlat(QPoint(px, py)))
        return;
    const QPointF first = corners.firstWorld();
    picked(QPointF(std::min(first.x(), x), std::min(first.y(), y)),
           QPointF(std::max(first.x(), x), std::max(first.y(), y)));
}
