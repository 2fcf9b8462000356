/*
 * Registers the net, grid and viewer commands in one call.
 */
#include "commands/dhm/terraincommands.h"

void registerTerrainCommands(CommandContext &context)
{
    registerTerrainNetCommands(context);
    registerTerrainGridCommands(context);
    registerTerrainViewer(context);
}
