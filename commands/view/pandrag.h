#pragma once
// Panning by dragging the map (commands/view/pandrag.cpp): a Shift-drag in any
// state, which the main window runs, or a drag in the pan state 4/1, which
// the pan row keeps in its own lambdas. The press starts the drag; the
// release moves the view by the distance dragged.

#include <QPoint>

class CommandContext;

// The release at pixel `at` ends a drag that started at pixel `start`: the
// view moves by the distance dragged and the map is drawn again. A
// Shift-drag (shiftDrag) closes the command's open object, except one
// being drawn.
void endPanDrag(CommandContext &context, QPoint start, bool shiftDrag, QPoint at);
