#pragma once
// The GIS exchange commands of the main window (giscommands.cpp).

class Tqel3shpF;

// The import dialog once the import command has made it; nullptr before.
Tqel3shpF *gisImportDialog();
