#pragma once
// The direct editing commands of the map: "&Slet Punkt/Tekst" (state 101)
// and the picks of state 102 that move, copy or turn a point, text, object
// or the selection (commands/objects/movecommands.cpp). Each registers its
// row and connects its menu item.

class CommandContext;

// "&Slet Punkt/Tekst" (state 101).
void registerDeletePointText(CommandContext &context);
// State 102: move a point or text (sub-state 1), move or copy the
// selection (2 and 3), copy or move an object or text (4 and 5), turn an
// object or text about a picked centre (7).
void registerMovePointText(CommandContext &context);
void registerMoveSelected(CommandContext &context);
void registerCopySelected(CommandContext &context);
void registerCopyObject(CommandContext &context);
void registerMoveObject(CommandContext &context);
void registerRotateObject(CommandContext &context);
