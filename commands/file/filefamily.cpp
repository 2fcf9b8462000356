// The map commands of "&Filer", registered where the main window connects
// its commands.

#include "commands/commandfamilies.h"
#include "commands/file/printcommands.h"

void registerFileFamily(CommandContext &context) { registerPrintCommands(context); }
