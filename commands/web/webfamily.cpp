// The WMS, WFS and WCS commands, registered where the main window connects
// its commands.

#include "commands/commandfamilies.h"
#include "commands/web/wfscommands.h"
#include "commands/web/wmscommands.h"
#include "commands/web/wmsinfocommands.h"

void registerWebFamily(CommandContext &context, WcsMainWindow window)
{
    registerWfsCommands(context);
    registerWcsCommands(context, std::move(window));
    registerWmsCommands(context);
    registerWmsListWindow(context);
    registerWmsInfoCommand(context);
}
