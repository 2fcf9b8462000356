#pragma once
// "&Rotér" of the selection menu (state 501, "Roter valgte"): three picks
// turn the selection about the first (commands/selection/rotateselection.cpp).

class CommandContext;

void registerRotateSelection(CommandContext &context);
