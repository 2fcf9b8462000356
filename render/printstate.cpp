/*
 * Holds the shared print variables and a reset that repeats their initialisers by hand, so a
 * changed start value has to be changed in both places.
 */
#include "render/printstate.h"

bool printDlgOpen = false;
bool userFrameOn = false;
PlrWindow plrWindow;
bool printFrameBorder = true;
QString printTitle;
// A ninth field needs its own true here; otherwise it starts false.
std::array<bool, numFrameTexts> frameTexts{true, true, true, true, true, true, true, true};
int printerWidthMm = 0, printerHeightMm = 0;
int pageWidthPx = 0, pageHeightPx = 0;
QPoint pageOffset;
int pictWidthPx = 0, pictHeightPx = 0, pictRotation = 0;
QString pictFileName;

void resetPrintState()
{
    printDlgOpen = false;
    userFrameOn = false;
    plrWindow = PlrWindow{};
    printFrameBorder = true;
    printTitle.clear();
    frameTexts.fill(true);
    printerWidthMm = printerHeightMm = 0;
    pageWidthPx = pageHeightPx = 0;
    pageOffset = QPoint();
    pictWidthPx = pictHeightPx = pictRotation = 0;
    pictFileName.clear();
}
