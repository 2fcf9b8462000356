#pragma once
// The ending of the constructions from picked line strings (state 928,
// sub-states 1 area, 2 line string, 3 group of areas): "&Afbryd" and Esc
// join the strings picked so far (commands/construction/joincommand.cpp). The starters
// and the picks of the state register their own rows; a row of a single
// sub-state must end with endLineStringConstruction too. GUI thread only.

#include "commands/picksequence.h"
#include "engine/joinlinestrings.h"

#include <memory>
#include <vector>

class CommandContext;
class CommandTable;

// The line strings picked so far by the constructions of state 928, in
// pick order: the picks of the state's row for every sub-state, joined and
// emptied when the command ends, emptied whenever the point list frees
// records.
struct PickedLineStrings : PickSequence {
    std::vector<PickedLineString> strings;
};

// The picked strings are joined into an area, a line string or a group of
// areas by the sub-state, the pick list is emptied, then the idle state and
// a full redraw.
void endLineStringConstruction(CommandContext &context, PickedLineStrings &picked);

// Registers the state's row for every sub-state, which owns the picked
// strings and ends the construction.
void registerJoinCommand(CommandContext &context);

// The picked strings of the state's row; nullptr before registerJoinCommand.
std::shared_ptr<PickedLineStrings> pickedLineStrings(const CommandTable &table);
