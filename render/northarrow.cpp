/*
 * Draws three map lines from two shared points, base and tip, so the view transform turns them
 * together.
 */
#include "render/northarrow.h"

#include "params/tyxpar.h"
#include "render/drawprimitives.h"
#include "render/printarea.h"

void tegnpil(DrawCanvas &canvas)
{
    const double shaft = deviceCmInMap(1.5);
    // Written as a negated test so that a NaN length also draws nothing.
    if (!printNorthArrow || !(shaft > 0.0))
        return;
    const double bx = printArea.northArrow.x, by = printArea.northArrow.y;
    const double tipY = by + shaft;
    const double barbX = deviceCmInMap(0.2), barbY = by + deviceCmInMap(1.0);
    thinMapLine(canvas, bx, by, bx, tipY);
    thinMapLine(canvas, bx, tipY, bx + barbX, barbY);
    thinMapLine(canvas, bx, tipY, bx - barbX, barbY);
}
