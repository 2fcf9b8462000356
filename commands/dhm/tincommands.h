#pragma once
// The commands of the triangulated terrain model: "Dan trekanter", the two
// "Projicér koter", "Vis kote" (state 1005, a height read-out at each left
// click until a right click) and the "Kote" window's "Peg i kort". Menu
// "DHM".

class CommandContext;

// "Peg i kort" of the "Kote" window: each left click makes the height there
// the active height.
inline constexpr int pickHeightState = 1006;

void connectTinCommands(CommandContext &context);
