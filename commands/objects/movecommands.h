#pragma once
// The direct editing commands of the map, each in its own file:
//   "&Slet Punkt/Tekst"       101    commands/objects/deletepointtext.cpp
//   "Flyt punkt/tekst"        102/1  commands/objects/movepointtext.cpp
//   "Flyt valgte"             102/2  commands/objects/moveselected.cpp
//   "Kopier valgte"           102/3  commands/objects/copyselected.cpp
//   "Kopier objekt/tekst"     102/4  commands/objects/copyobject.cpp
//   "Flyt objekt"             102/5  commands/objects/moveobject.cpp
//   "Rotér objekt"            102/7  commands/objects/rotateobject.cpp
// The commands of state 102 share their picks (commands/objects/editpicks.h).
// Each registers its row and connects its menu item.

class CommandContext;

void registerDeletePointText(CommandContext &context);
void registerMovePointText(CommandContext &context);
void registerMoveSelected(CommandContext &context);
void registerCopySelected(CommandContext &context);
void registerCopyObject(CommandContext &context);
void registerMoveObject(CommandContext &context);
void registerRotateObject(CommandContext &context);
