#pragma once
// The commands on the selection of "V&algte", "&Rediger" and
// "&Koordinatnet", each family in its own file:
//   "Spe&jling" 12/5, "Ska&lering" 12/6, "&Matrix",
//   "Proj. &valgte på linje" 502      commands/selection/selectiontransformcommands.cpp
//   "&Grafik", "&2D --> 3D"           commands/selection/selectionobjectcommands.cpp
//   "&Info" > "&Indsæt", "&Slet",
//   "Indsæt &Punktnr."                commands/selection/selectioninfocommands.cpp
//   groups, "Flyt &øverst"            commands/selection/selectiongroupcommands.cpp
//   "V&is" (the tree window)          commands/selection/selectiontreecommand.cpp
//   "Koordinat&liste" 500, "Dan &net" 12/2, "&Kvadratnet" 12/22,
//   "&Tekster" 504 of "&Koordinatnet",
//   "Signa&turer" 506                commands/selection/selectiongridcommands.cpp
// all registered by commands/selection/selectionfamily.cpp.

#include "engine/noselection.h"

#include <QString>

class CommandContext;
class WindowChrome;

void registerSelectionTransforms(CommandContext &context);
void registerSelectionObjects(CommandContext &context);
void registerSelectionInfo(CommandContext &context);
void registerSelectionGroups(CommandContext &context);
void registerSelectionTree(CommandContext &context);
void registerSelectionGrids(CommandContext &context);
// "&Slet", "Skift &objektkode", "Skift kote (&Z)", "Skift opr&indelse",
// "Konv. til &punkter", "R&enummerér" and "&Fortryd slet"
// (commands/selection/selectioneditcommands.cpp).
void registerSelectionEditCommands(CommandContext &context);
// "&Gruppe", "&Punktkode", "Punktkode (inkl. &geom.)", "Op&rindelse",
// "&Startpunkt", "Quadblok" and "Omfangs&polygon" of "Vælg &speciel"
// (commands/selection/selectbypropertycommands.cpp).
void registerSelectSpecialCommands(CommandContext &context);
// The picks of the selection: a drawn polygon 201/1, a given polygon 916,
// along a line 512, an object 901 and a distance 511, with their starters
// (commands/selection/selectpickcommands.cpp).
void registerSelectPickCommands(CommandContext &context);
// "&Tekster" > "Punkt&nummer", "&Punktkode", "&Kote", "&Oprindelse" and
// "In&fo-tekst": texts from the selected points
// (commands/selection/selectiontextcommands.cpp).
void registerSelectionTextCommands(CommandContext &context);

// The starter steps of a command that does its work at once: true (with
// "Afbryd først [...] funktion (højreklik)" in the error window) while a
// drawing is open; else the command is named (act_funktion) and, with
// showName, shown in status panel 0.
bool selectionCommandRefused(WindowChrome &chrome, const QString &name, bool showName = true);
// True when something is selected; else noPointsSelected() (or
// the message given) in the error window.
bool selectionNeeded(const QString &message = noPointsSelected());
