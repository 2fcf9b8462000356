#pragma once
// The terrain commands put on the map: "Dan net", "Højdekurver" and
// "Volumenberegning" (commands/dhm/terrainnetcommands.cpp), the grid file and
// the 3D terrain picture of a picked rectangle
// (commands/dhm/terraingridcommands.cpp) and the hand-off to the 3D viewer
// (commands/dhm/terrainviewer.cpp).

class CommandContext;

void registerTerrainNetCommands(CommandContext &context);
void registerTerrainGridCommands(CommandContext &context);
void registerTerrainViewer(CommandContext &context);

