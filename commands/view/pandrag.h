#pragma once
// Panning by dragging the map (commands/view/pandrag.cpp): a Shift-drag in any
// state, or a drag in the pan state 4/1. The press starts the drag; the
// release moves the view by the distance dragged.

class CommandContext;

// A pan drag starts at pixel (x, y) of the map.
void beginPanDrag(int x, int y);
// True while a pan drag runs: the next release ends it.
bool panDragRunning();
// The release at pixel (x, y) ends the drag: the view moves by the distance
// dragged and the map is drawn again.
void endPanDrag(CommandContext &context, int x, int y);
