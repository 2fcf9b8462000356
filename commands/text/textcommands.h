#pragma once
// The text commands of the menus "&Tekst" and "V&algte" > "&Tekster", and
// the single-object selection picks of the "Udvælg" tool window, each in
// its own file:
//   "&Ny tekst", the new-text window and its placing (602)  commands/text/textnew.cpp
//   "Ret &attrib." (601/1), "Sæt attri&b." (601/2),
//   "Vælg punkt" (778), "Fravælg punkt" (779)             commands/text/textpicks.cpp
//   "&Indlæs tekst-fil" (12/3)                             commands/text/textfile.cpp
//   "S&plit" (1001) and "V&algte" > "&Tekster" > "Spl&it"   commands/text/textvectors.cpp
//   "&Kurve-tekst" (947)                                   commands/text/textcurve.cpp
//   "Til Vektor" (931), the map's region of one colour
//   to an area                                             commands/objects/rastertovector.cpp
//   "&Ret tekst", "&Tekst attrib.", "Ny &størrelse", "Ny &drejning",
//   "Ny &justifikation", "&Tekst til punktnr", "Tekst til kot&e" and
//   "Tekst på linier"                                      commands/text/textcommands.cpp
// registerTextCommands registers them all where the main window connects
// its commands.

class CommandContext;

void registerTextCommands(CommandContext &context);

void registerNewText(CommandContext &context);
void registerTextPicks(CommandContext &context);
void registerTextFile(CommandContext &context);
void registerTextVectors(CommandContext &context);
void registerCurveText(CommandContext &context);
