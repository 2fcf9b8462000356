/*
 * Draws one map line straight up from the stored position, unless its length is not positive.
 */
#include "render/legendmark.h"

#include "render/drawprimitives.h"
#include "render/printarea.h"

void tegnSignatur(DrawCanvas &canvas)
{
    const double length = deviceCmInMap(2.5);
    if (!printLegend || !(length > 0.0))
        return;
    const MapXY at = printArea.legend;
    thinMapLine(canvas, at.x, at.y, at.x, at.y + length);
}
