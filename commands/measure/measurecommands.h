#pragma once
// The measuring commands of "&Målefunktioner", each in its own file:
//   "&Afstand"          201/3  commands/measure/measuredistance.cpp (the distance window)
//   "Areal (&punkter)"  201/2  commands/measure/measurepolygon.cpp
//   "Areal (&flade)"    902/1  commands/measure/measureobject.cpp
//   "&Længde (linje)"   902/2  commands/measure/measureobject.cpp
//   "Areal (auto)"             commands/measure/measureautoarea.cpp (no map picks)
// all registered by commands/measure/measurefamily.cpp.

class CommandContext;


void registerDistanceMeasure(CommandContext &context);
void registerPolygonArea(CommandContext &context);
void registerObjectMeasure(CommandContext &context);
void registerAutoArea(CommandContext &context);
