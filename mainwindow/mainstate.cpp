/*
 * Keeps the shared switches and working values of the main window as plain globals and gives them
 * their start values in one function. That function runs once while the program's static objects
 * are initialised, through the constant at the end, and again whenever it is called. The
 * definitions carry no initialisers, so a variable added here needs a line in the reset too, or it
 * starts at zero and keeps its last value across a reset.
 */
#include "mainwindow/mainstate.h"

#include "calc/textplacement.h"

bool hoverAllowed;
bool cursorLocked;
bool modalBusy;
bool loadBusy;
bool selMarksOnce;

bool showSelected;
bool miniViewsOn;
bool antiAliasLines;

bool gridValues;
bool textFrames;
bool polygonEdge;
bool dimUnselected;
bool codePriority;
int pointColorMode;
bool crossHairOn;
bool sketchMode;
bool pictFrameMode;
Qt::BrushStyle fillBrushStyle;
int fillAlpha;
int coordReadout;

std::array<double, 3> solidDims;
double strokeDist;
int strokeCount;
std::array<bool, 4> strokeOptions;
bool stroke3D;

int mainLeft, mainTop, mainWidth, mainHeight;

void resetMainState()
{
    resetCommandState();

    hoverAllowed = false;
    cursorLocked = false;
    modalBusy = false;
    loadBusy = false;
    selMarksOnce = false;

    showSelected = false;
    miniViewsOn = false;
    antiAliasLines = true;

    // Not defined in this file, but reset here with the switches it belongs to, as is
    // textLineSpace below.
    snapDTM = false;
    gridValues = false;
    textFrames = false;
    polygonEdge = true;
    dimUnselected = false;
    codePriority = false;
    pointColorMode = 0;
    crossHairOn = false;
    sketchMode = false;
    pictFrameMode = false;
    fillBrushStyle = Qt::SolidPattern;
    fillAlpha = 0;
    textLineSpace = 100;
    coordReadout = 0;

    solidDims = {10.0, 10.0, 10.0};
    strokeDist = 5.0;
    strokeCount = 1;
    strokeOptions = {};
    stroke3D = false;

    mainLeft = mainTop = mainWidth = mainHeight = 0;
}

namespace {

// The start values of a run are those of the reset.
[[maybe_unused]] const bool startValuesSet = (resetMainState(), true);

}  // namespace
