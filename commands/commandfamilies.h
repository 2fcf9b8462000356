#pragma once
// The map commands by menu family. Each family folder of commands/ registers
// all its commands, and only its own, from its family file
// (commands/<family>/<family>family.cpp); the main window calls the
// fourteen once where it connects its commands.

#include "commands/web/wcscommands.h"

#include <functional>

class CommandContext;

// picturesChanged refills the picture manager's list after "&Sæt ind" opened
// a picture.
void registerEditFamily(CommandContext &context, std::function<void()> picturesChanged);
void registerFileFamily(CommandContext &context);
void registerViewFamily(CommandContext &context);
void registerObjectsFamily(CommandContext &context);
void registerDrawingFamily(CommandContext &context);
void registerSelectionFamily(CommandContext &context);
void registerTextFamily(CommandContext &context);
void registerConstructionFamily(CommandContext &context);
void registerMeasureFamily(CommandContext &context);
void registerCodesFamily(CommandContext &context);
void registerDhmFamily(CommandContext &context);
void registerExchangeFamily(CommandContext &context);
// window loads the grid a WCS command fetched as the terrain model.
void registerWebFamily(CommandContext &context, WcsMainWindow window);
void registerImageryFamily(CommandContext &context);
