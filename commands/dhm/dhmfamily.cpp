// The commands of "&DHM", registered where the main window connects its
// commands.

#include "commands/commandfamilies.h"
#include "commands/dhm/dtmcommands.h"
#include "commands/dhm/meshcommands.h"
#include "commands/dhm/terraincommands.h"
#include "commands/dhm/tincommands.h"

void registerDhmFamily(CommandContext &context)
{
    connectMeshCommands(context);
    connectDtmCommands(context);
    connectTinCommands(context);
    registerTerrainNetCommands(context);
    registerTerrainGridCommands(context);
    registerTerrainViewer(context);
}
