// The GIS, KML, mesh and transformation commands, registered where the main
// window connects its commands.

#include "commands/commandfamilies.h"
#include "commands/exchange/giscommands.h"
#include "commands/exchange/kmlcommands.h"
#include "commands/exchange/transformcommands.h"

// The mesh import of "Spe&cial" (commands/exchange/solidsmeshimport.cpp).
void registerMeshImport(CommandContext &context);
// The extent of the GIS import picked on the map
// (commands/exchange/importarea.cpp).
void registerImportArea(CommandContext &context);

void registerExchangeFamily(CommandContext &context)
{
    registerMeshImport(context);
    registerKmlCommands(context);
    registerImportArea(context);
    registerTransformCommands(context);
    registerGisCommands(context);
}
