#pragma once
// The commands of the "&Editér" menu that bring data in, each in its own
// file:
//   "&Sæt ind" and its placing of texts (12/23)        commands/edit/pastecommand.cpp
//   "&Hent..." and "Hent og &placér" (505)             commands/edit/fileload.cpp
// picturesChanged refills the picture manager's list after a picture was
// opened.

#include <QString>

#include <functional>

class CommandContext;


void registerPasteCommand(CommandContext &context, std::function<void()> picturesChanged);
void registerFileLoadCommands(CommandContext &context);

// The text the information window shows for a position of the map (x, y
// internal, z its height): "<system>: north,east,height", and when the
// position converts to geographic coordinates a second line (after "#")
// "Geo: latitude,longitude,height".
QString shownCoordinates(double x, double y, double z);
