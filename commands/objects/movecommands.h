#pragma once
// The direct editing commands of the map: "&Slet Punkt/Tekst" (state 101)
// and the picks of state 102 that move, copy or turn a point, text, object
// or the selection (commands/objects/movecommands.cpp).

class CommandContext;

// Registers the rows and connects their menu items.
void registerEditCommands(CommandContext &context);
