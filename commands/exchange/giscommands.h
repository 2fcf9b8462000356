#pragma once
// The GIS exchange commands (commands/exchange/giscommands.cpp).

class CommandContext;
class Tqel3shpF;

// "&GIS/CAD" of "&Import" and "&GIS" of "E&xport" in the menu "Spe&cial".
void registerGisCommands(CommandContext &context);
// "&GIS/CAD" import: the import dialog, its list emptied and its area the
// map window.
void openGisImport(CommandContext &context);
// "&GIS" export: the export dialog over the codes of the selection.
void openGisExport(CommandContext &context);
// The import dialog once the import command has made it; nullptr before.
Tqel3shpF *gisImportDialog();
