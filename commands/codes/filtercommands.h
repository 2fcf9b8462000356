#pragma once
// The filter entries of "&Sluk / tænd": "Sluk &filter" and "Tænd filte&r"
// ask for a filter file; the group entries use TYX1.FLT and TYX2.FLT
// (engine/filterfile.h). Each switches what the filter selects off or on
// and redraws the map.

class CommandContext;

void connectFilterCommands(CommandContext &context);
