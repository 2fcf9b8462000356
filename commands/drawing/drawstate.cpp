#include "commands/drawing/drawstate.h"

#include "engine/objectlists.h"

DrawState drawing;

void resetDrawState()
{
    drawing = DrawState{};
}

namespace {
// A load, new data or an undo frees the records the drawing points into.
const int forgetLinks = addListCursorReset([] {
    drawing.insLink = nullptr;
    drawing.snapNode = nullptr;
});
}  // namespace
