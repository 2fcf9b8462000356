#include "commands/objectpick.h"

#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "engine/acceptpointwindow.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"

bool pickObject(const MapEvent &click, punkttype *&link, bool allowLone, bool searchLines, bool curves)
{
    double x = 0, y = 0, z = undefReal;
    screenToWorld(click.x, click.y, x, y);
    bool ok = false;
    select_point(click.pixel(), link, allowLone, ok);
    if (!ok && searchLines && !acceptAborted)
        select_line(click.pixel(), link, x, y, z, ok, curves);
    return ok;
}
