#pragma once
// The commands of the terrain grid (the DTM): opening a grid file as the
// terrain model with its grey relief and footprint, closing and saving it,
// importing a grid's cells as points and drawing the footprints of grid
// files. Menu "DHM" > "DHM - Grid" and "Special" > "Import" > "Asc grid
// (pkt)", and "Filer" > "Gem grid-fil". GUI thread only.

#include <QImage>
#include <QString>

#include <functional>

class CommandContext;

// Where the relief of the loaded grid is shown: the background-picture
// entry "DHM_Pict", placed on the box (x1, y1)-(x2, y2) in the internal
// frame and made the current picture; a null image removes that entry. The
// picture layer installs it; without one the relief is not shown.
extern std::function<void(const QImage &relief, double x1, double y1, double x2, double y2)> showTerrainRelief;

// Loads the grid file as the terrain model (its relief and footprint too)
// and redraws; nothing when the file does not exist. A file that cannot be
// read gives "Bitmap fejl" and keeps the grid loaded before. True when
// loaded. Also used for the coverages a web service delivers.
bool getDTMFile(CommandContext &context, const QString &gname);

// "Åbn grid-fil": asks for a grid file, proposing the tile of the DTM
// folder's dtm.par under the view centre, loads it as getDTMFile does and
// zooms to it. Cancel keeps the grid loaded before.
void ArcInfogridfil2Click(CommandContext &context);

// "Luk grid-fil": frees the terrain grid and removes its relief.
void LukAscgridfil1Click(CommandContext &context);

// "Gem grid-fil": the loaded grid as a GeoTIFF (".tif") in the project's
// coordinate system or as an ESRI ASCII grid (".asc"); only while a grid
// is loaded.
void Gemgridfil1Click(CommandContext &context);

// "Asc grid (pkt)": the cells of a grid file as points, sampled at 100, 50,
// 25 or 12.5 %.
void ArcInfogridfil1Click(CommandContext &context);

// "Grid-fil (Placering)": footprints and names of chosen grid files; the
// header of the first is shown.
void ArcInfogridfilPlacering1Click(CommandContext &context);

void connectDtmCommands(CommandContext &context);
