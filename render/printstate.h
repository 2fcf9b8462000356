#pragma once
// What the page set-up ("Print Sideopsætning") and the print-to-picture
// dialog share with the print command and the full redraw, besides the
// print area itself (render/printarea.h) and the settings kept in tyx.par
// (params/tyxpar.h: printScale, standardFrame, printNorthArrow,
// optimizeBitmapPrint, printBackground, printScaleBar, printPenBase,
// logoFile, and defaultFont, the face of the frame texts, which the page
// set-up calls frameFontName). "Every colour prints black" is printBlack
// (core/colors.h; allBlack in the page set-up's terms). GUI thread only.

#include <QPoint>
#include <QString>

#include <array>

// The page set-up dialog is open.
extern bool printDlgOpen;
// A user print frame (objects loaded from a frame file, marked plotramme)
// is in the document.
extern bool userFrameOn;

// The window of a user frame: the extent of its "PLR" points as fractions
// (0 to 1) of the frame's extent, measured from its minimum.
struct PlrWindow {
    bool on = false;
    double minX = 0.0, maxX = 1.0, minY = 0.0, maxY = 1.0;
};
extern PlrWindow plrWindow;

// A border line round the printed map ("Udskriv rammekant").
extern bool printFrameBorder;
// The title printed above the map ("Titel").
extern QString printTitle;

// The fields of the standard title block.
enum FrameText { ftScale, ftFileName, ftSystem, ftTask, ftDate, ftInitials, ftJournal, ftTextLines, numFrameTexts };
extern std::array<bool, numFrameTexts> frameTexts;

// The printable page of the chosen printer in millimetres.
extern int printerWidthMm, printerHeightMm;
// The printed map rectangle: its size in device pixels and its top-left
// pixel on the page (0, 0 for the screen and pictures).
extern int pageWidthPx, pageHeightPx;
extern QPoint pageOffset;

// The picture of "Print til Billede": its size in pixels, the rotation in
// degrees (0, 90, 180 or 270) it is saved with, and the file it went to.
extern int pictWidthPx, pictHeightPx, pictRotation;
extern QString pictFileName;

// Everything above at its start value. For tests.
void resetPrintState();
