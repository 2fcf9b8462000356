// The commands of "&Målefunktioner", registered where the main window
// connects its commands.

#include "commands/commandfamilies.h"
#include "commands/measure/measurecommands.h"

void registerMeasureFamily(CommandContext &context)
{
    registerDistanceMeasure(context);
    registerPolygonArea(context);
    registerObjectMeasure(context);
    registerAutoArea(context);
}
