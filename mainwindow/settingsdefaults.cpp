/*
 * Puts the editor's shared state back to fixed starting values in one call. Most of it is plain
 * assignment to globals, grouped by what later replaces or uses them; views, extents, paper sizes
 * and the undo store are reset through engine calls. Because whatever was there is overwritten, it
 * has to run before stored settings are read or a document is loaded.
 */
#include "mainwindow/settingsdefaults.h"

#include "calc/textplacement.h"
#include "core/codetable.h"
#include "core/fonttable.h"
#include "core/recordlines.h"
#include "engine/blocknumbers.h"
#include "engine/extents.h"
#include "engine/objectlists.h"
#include "engine/papersizes.h"
#include "engine/pointfileread.h"
#include "engine/screentransform.h"
#include "engine/undo.h"
#include "engine/viewwindows.h"
#include "mainwindow/mainstate.h"
#include "params/tyxpar.h"
#include "params/zupopar.h"
#include "windows/functionwindow.h"

namespace {

void emptyViews()
{
    // Views count from 1, and this loop runs up to and including nextViewIdx, while the squaring
    // below covers only the user views.
    for (int k = 1; k <= nextViewIdx; ++k)
        views[size_t(k)] = {emptyExtMin, emptyExtMin, emptyExtMax, emptyExtMax, 0.0};
    resetExtents();
    viewIdx = 1;
    // squareView takes no view number, so viewIdx is moved to each view before the call.
    for (int k = 1; k <= numUserViews; ++k) {
        viewIdx = k;
        squareView();
    }
    // The loop leaves viewIdx at the last user view; without this step updateView would run with
    // that one current instead of view 1.
    viewIdx = 1;
    updateView();
}

// Defaults of the settings that tyx.par keeps (its reader replaces them).
void displayDefaults()
{
    // Some switches are text, J or N, and others are bool; gridSnap and gridShow are separate
    // settings of different types.
    showLines = QStringLiteral("J");
    fillAreas = QStringLiteral("N");
    labelType = QStringLiteral("I");
    gridSnap = QStringLiteral("N");
    gridShow = false;
    // In metres, as the status bar writes it: 10.0 reads "Grid: 10m" once gridShow is true.
    gridDist = 10.0;
    colorsOn = QStringLiteral("J");
    bgColorNr = 0;
    textSize = 1000;
    textRot = 180.0;
    textJust = 2;
    snapPkts = true;
    snapLines = false;
    showSplines = QStringLiteral("N");
    showSymbols = false;
    showTexts = true;
    showPointMarks = true;
    aktKode = QStringLiteral("100");
    defaultZ = undefReal;
    pickTolPix = 4;
    snapOnMove = false;
    labelColor = 0;
    // This and crossColor copy the background number, so bgColorNr must be set before them; a
    // later change to it does not carry over.
    textBgColor = bgColorNr;
    crossColor = bgColorNr;
    gridAsLines = false;
    tyxFontOn = false;
    symbolFontName = QStringLiteral("Wingdings");
    defaultFont = QStringLiteral("ARIAL");
    labelRot = 180.0;
    labelSize = 1;
    lineWidthScale = 1;
    pointSize = 2;
    fillMode = 1;
    showLineTypes = false;
    highlightColor = 255;
    showLineWidths = false;
    scaleCheck = true;
    standardFrame = false;
    printNorthArrow = false;
    optimizeBitmapPrint = false;
    printScaleBar = false;
    printPenBase = 1;
    showPictures = true;
    arrowLength = 3.0;
    arrowWidth = 1.0;
    arrowFilled = false;
    arrowDouble = false;
    dimLengthLabel = false;
    snapZ = false;
    pointColor = 0;
    pointFilled = true;
    selColor = 255;
    selFilled = true;
    dimParallel = false;
    dimParallelDist = 1.0;
    dimHelpLines = false;
}

// Defaults of the settings of this run.
void runDefaults()
{
    gridValues = false;
    runningCommand.retVinkel = false;
    snapDTM = false;
    fillBrushStyle = Qt::SolidPattern;
    fillAlpha = 0;
    textFrames = false;
    sketchMode = false;
    pictFrameMode = false;
    textLineSpace = 100;
    codePriority = false;
    pointColorMode = 0;
    polygonEdge = true;
    useBlocks = true;
    dimUnselected = false;
    // The registry switches until the registry is read.
    antiAliasLines = true;
    // The chain sets all six switches to false. With functionWindowOn false, wr_prompt writes to
    // the status line alone.
    runningCommand.autoAcceptOn = runningCommand.autoSnapOn = runningCommand.autoLabelOn = showSelected = miniViewsOn =
        functionWindowOn = false;
    undoOn = true;
}

// Defaults of what new objects receive and of the document.
void documentDefaults()
{
    curIRot = 0;
    aktGrp = 0;
    curPktnr = QStringLiteral("0");
    numSel = 0;
    numKode = 0;
    rebuildBlocks = true;
    kodeTabChanged = false;
    dataChanged = false;
    dataFileName = unnamedDataFile;
    fontTabFile = defaultFontTabFile();
    saveViewExtents = true;
}

}  // namespace

// The views come first and the undo store last, after undoOn has been set. Calling this with a
// document open would also zero its selection and code counts, clear dataChanged and drop its file
// name.
void qelplotDefaults()
{
    emptyViews();
    headPktnr = QStringLiteral("Punktnr");
    headKode = QStringLiteral("Kode");
    headCoord1 = QStringLiteral("Y");
    headCoord2 = QStringLiteral("X");
    headCoord3 = QStringLiteral("Z");
    coordDecimals = 3;
    heightDecimals = 3;
    displayDefaults();
    runDefaults();
    documentDefaults();
    initPaperSizes();
    resetUndo();
}
