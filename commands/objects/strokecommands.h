#pragma once
// "&Stroke" of "V&algte" > "&Diverse" with "S&troke objekt" and "Stroke 3D"
// of "&Rediger" > "Ob&jekt" (commands/objects/strokecommands.cpp), which share the
// stroke settings of the dialog for the run; "&Centerlinie" and
// "&Stationér objekt" of "&Konstruktion" > "&Diverse"
// (commands/construction/centrelinecommand.cpp, commands/construction/stationcommand.cpp); "Profil
// (interpolering)" (commands/construction/crossprofilecommand.cpp).

class CommandContext;

// Registers the three stroke items and, through the functions below, the
// centre line, the stationing and the cross profile.
void registerStrokeCommands(CommandContext &context);
void registerCentreLine(CommandContext &context);
void registerStationing(CommandContext &context);
void registerCrossProfile(CommandContext &context);
