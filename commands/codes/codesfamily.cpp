// The commands of "K&oder" and "&Par", registered where the main window
// connects its commands.

#include "commands/codes/codescommands.h"
#include "commands/codes/filtercommands.h"
#include "commands/commandfamilies.h"

// "Aktiv &gruppe" and "Aktiv gruppe (&udpeg)" 917
// (commands/codes/objectgroupcommands.cpp).
void registerObjectGroupCommands(CommandContext &context);

void registerCodesFamily(CommandContext &context)
{
    connectFilterCommands(context);
    registerCodeCommands(context);
    registerObjectGroupCommands(context);
}
