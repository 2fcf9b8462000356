/*
 * Any snapping happens in map coordinates, so the pixel goes there and back.
 */
#include "render/gridlock.h"

#include "engine/screentransform.h"

void netlock(int &x, int &y)
{
    double wx = 0.0, wy = 0.0;
    screenToWorldGrid(x, y, wx, wy);
    worldToScreen(wx, wy, x, y);
}
