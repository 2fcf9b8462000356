#pragma once
// The circle commands of "&Konstruktion" > "&Cirkel/bue" and the circle
// intersections, each in its own file:
//   "&Centrum"              12/4  commands/construction/circlecentre.cpp
//   "&Radius"               12/8  commands/construction/circleradius.cpp
//   "&2 pkt+radius"         12/10 commands/construction/circletwopoints.cpp
//   "&Tangent - 2 Cirkler"  915   commands/construction/circletangents.cpp
//   "&Cirkel/Linje"         12/18 commands/construction/circleline.cpp
//   "Cirk./Cirk. &2"        905   commands/construction/circlecrossings.cpp

class CommandContext;

void registerCircleCentre(CommandContext &context);
void registerCircleRadius(CommandContext &context);
void registerCircleTwoPoints(CommandContext &context);
void registerCircleTangents(CommandContext &context);
void registerCircleCrossings(CommandContext &context);
void registerCircleLine(CommandContext &context);
