#include "mainwindow/mainstate.h"

#include "calc/textplacement.h"

int cmdState;
int cmdSubState;
bool drawingOpen;
QString act_funktion;
int konsCommand;
int new_type;

bool hoverAllowed;
bool cursorLocked;
bool modalBusy;
bool loadBusy;
bool selMarksOnce;

bool autoAcceptOn;
bool autoSnapOn;
bool autoLabelOn;
bool showSelected;
bool miniViewsOn;
bool antiAliasLines;
bool functionWindowOn;

bool grpLock;
bool retVinkel;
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
double wmsExtendFactor;
int selNavIdx;

int mainLeft, mainTop, mainWidth, mainHeight;

void resetMainState()
{
    cmdState = startupState;
    cmdSubState = 0;
    drawingOpen = false;
    act_funktion.clear();
    konsCommand = 0;
    new_type = 0;

    hoverAllowed = false;
    cursorLocked = false;
    modalBusy = false;
    loadBusy = false;
    selMarksOnce = false;

    autoAcceptOn = false;
    autoSnapOn = false;
    autoLabelOn = false;
    showSelected = false;
    miniViewsOn = false;
    antiAliasLines = true;
    functionWindowOn = false;

    grpLock = false;
    retVinkel = false;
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
    wmsExtendFactor = 1.0;
    selNavIdx = 0;

    mainLeft = mainTop = mainWidth = mainHeight = 0;
}

namespace {

// The start values of a run are those of the reset.
[[maybe_unused]] const bool startValuesSet = (resetMainState(), true);

}  // namespace
