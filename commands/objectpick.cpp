#include "commands/objectpick.h"

#include "core/acceptpointwindow.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "commands/commandtable.h"
#include "mainwindow/hittests.h"

bool pickObject(const MapEvent &click, punkttype *&link, bool allowLone, bool searchLines, bool curves)
{
    screenToWorld(click.x, click.y, curX, curY);
    bool ok = false;
    select_point(link, allowLone, ok);
    if (!ok && searchLines && !acceptAborted)
        select_line(link, curX, curY, curZ, ok, curves);
    return ok;
}
