#pragma once
// Zooming by 2 about the last mouse position, the zoom window of "Zoom ind",
// "Zoom ud" and the pan tool, with their rows, menu items, pop-up items and
// tool buttons (commands/view/zoomcommands.cpp).

class CommandContext;

void registerZoomCommands(CommandContext &context);
// The starters of "Zoom ind" (state 1/1), "Zoom ud" (state 933) and
// "Panorér" (state 4/1), each with its tool button down; false when they
// refuse.
bool startZoomWindow(CommandContext &context);
bool startZoomOut(CommandContext &context);
bool startPan(CommandContext &context);
// Zoom in by 2 / out by 2 about the last mouse position on the map (the
// pop-up items, Page Down and Page Up).
void zoomInAtMouse(CommandContext &context);
void zoomOutAtMouse(CommandContext &context);
