#pragma once
// The WCS commands: menu "W&CS (DTM)" shows the WCS list window, whose
// buttons fetch an elevation grid into the terrain model: "Opdater WCS"
// the grid under the whole map window from the first active service,
// "Opdater WCS-kort (område)" a rectangle picked on the map (state 1/12)
// from the selected service at a cell size asked for. Each fetch is one
// background download; its end loads the grid only when it arrived whole
// (webservices/downloadbatches.h), so a failure never loads an older file
// of the same name and is reported as a failure.

#include <QString>

#include <functional>

class CommandContext;
class DownloadBatches;

struct WcsMainWindow {
    // Loads a grid file as the terrain model (with its relief) and redraws.
    std::function<void(const QString &fileName)> loadGrid;
};

void registerWcsCommands(CommandContext &context, WcsMainWindow window);

// The batches of the WCS commands, for tests that wait for them.
DownloadBatches &wcsCommandBatches();
