#pragma once
// The command groups of the "&Udvælg" and "V&algte" menus that
// registerSelectCommands connects besides its own: the pick commands of the
// selection (polygon, polygon given, along a line, object, distance), the
// selection by a property ("Vælg &speciel") and the boundary polygon, and
// the commands that change, delete and renumber the selection.

class TTyxMainForm;

// States 201/1, 916, 512, 901 and 511 with their starters.
void registerSelectPickCommands(TTyxMainForm &form);
// "&Gruppe", "&Punktkode", "Punktkode (inkl. &geom.)", "Op&rindelse",
// "&Startpunkt", "Quadblok" and "Omfangs&polygon".
void registerSelectSpecialCommands(TTyxMainForm &form);
// "&Slet", "Skift &objektkode", "Skift kote (&Z)", "Skift op&rindelse",
// "Konv. til &punkter", "R&enummerér" and "&Fortryd slet".
void registerSelectionEditCommands(TTyxMainForm &form);
// "&Tekster" > "Punkt&nummer", "&Punktkode", "&Kote", "&Oprindelse" and
// "In&fo-tekst": texts from the selected points.
void registerSelectionTextCommands(TTyxMainForm &form);
