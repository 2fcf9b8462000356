#pragma once
// The printer of the program: one QPrinter that the printer set-up and the
// print dialog choose and the print command prints on (the main window's
// printer in the page set-up's terms). Tests point it at a PDF file.
// GUI thread only.

#include <QString>

class QPrinter;

QPrinter &tyxPrinter();

// printerWidthMm and printerHeightMm (render/printstate.h) := the printable
// page of the printer.
void readPrinterPage();

// "Printer: " + the printer's name, and "Orientering: Liggende (" or
// "Orientering: Stående (" + width + "," + height + ")" in millimetres.
QString printerNameText();
QString printerOrientationText();
