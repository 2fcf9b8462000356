#pragma once
// The immediate selection commands of the "&Udvælg" menu and "Vælg i
// vin&due" (state 1/2) with its window "Udvælg-metode"; then the other
// groups of the menu (commands/selection/selectioncommands.h). GUI thread only.

class CommandContext;

void registerSelectCommands(CommandContext &context);
