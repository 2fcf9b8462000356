#pragma once
// Map commands that begin with the pick of an object and then continue in
// the edit state 102: "Split linje/fl&ade" (state 936, then 102/6: two
// picks give the cut line) and "Tilkn&yt foto" (102/8: the picked object
// gets a photo).

class CommandContext;

void registerSplitCommand(CommandContext &context);
