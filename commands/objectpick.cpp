/*
 * Picks an object by point first and by line second.
 */
#include "commands/objectpick.h"

#include "commands/commandtable.h"
#include "commands/hittests.h"
#include "engine/objectlists.h"
#include "engine/screentransform.h"
#include "windows/acceptpointwindow.h"

bool pickObject(const MapEvent &click, punkttype *&link, bool allowLone, bool searchLines, bool curves)
{
    bool ok = false;
    select_point(click.pixel(), link, allowLone, ok);
    // A failed point search alone is not enough: after an abort no line is tried either.
    if (!ok && searchLines && !acceptAborted)
        ok = selectLineAt(click.pixel(), link, curves);
    return ok;
}
