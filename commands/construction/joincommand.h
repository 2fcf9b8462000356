#pragma once
// The ending of the constructions from picked line strings (state 928,
// sub-states 1 area, 2 line string, 3 group of areas): "&Afbryd" and Esc
// join the strings picked so far (commands/construction/joincommand.cpp). The starters
// and the picks of the state register their own rows; a row of a single
// sub-state must end with endLineStringConstruction too. GUI thread only.

class CommandContext;

// The picked strings are joined into an area, a line string or a group of
// areas by the sub-state, the pick list is emptied, then the idle state and
// a full redraw.
void endLineStringConstruction(CommandContext &context);

void registerJoinCommand(CommandContext &context);
