#pragma once
// The menu commands on meshes: "Konvertér til Punkter/flader" > "Punkter"
// and "Flader" turn the imported mesh into points or triangle and
// quadrilateral objects; "&Diverse" > "Simplificér" simplifies the
// triangles of the active group into a group of its own.

class CommandContext;

void connectMeshCommands(CommandContext &context);
