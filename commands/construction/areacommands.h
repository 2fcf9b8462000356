#pragma once
// The commands on one picked area of "V&algte" > "&Diverse"
// (commands/construction/areacommands.cpp). Each pick of an area first reports its
// count, perimeter and area (the result protocol and the information
// window), then
// - "Centro&ide" (914, "Placér centroide i flade") places a lone point of
//   the active code at its centroid (calc/centroids.h), holes taken away;
// - "Op&del flade" (913, "Opdel areal") asks for a known area or a known
//   distance and adds the line that divides the area parallel to the
//   picked base edge (calc/areadivision.h): a picked vertex names the edge
//   that ends there, a picked edge itself.
// New points take the active code, group and height, numbered after the
// last point. Every pick that adds points is one undo step; the command
// waits for the next area. GUI thread only.

class CommandContext;

void registerAreaCommands(CommandContext &context);
