#pragma once
// The commands of the triangulated terrain model: "Dan trekanter", the two
// "Projicér koter", "Vis kote" (state 1005, a height read-out at each left
// click until a right click) and the "Kote" window's "Peg i kort". Menu
// "DHM".

class CommandContext;

void connectTinCommands(CommandContext &context);
