#pragma once
// The shared state of the main window: the window-wide flags and the
// display switches that live only while the program runs (the command state
// and the editing switches are commandfacets/commandstate.h's). Plain globals, so that the drawing and the commands read
// them without the window class. The switches kept in tyx.par are
// params/tyxpar.h's; the document's are engine/objectlists.h's.
// GUI thread only.

#include "commandfacets/commandstate.h"  // the command state and the editing switches
#include "engine/blocknumbers.h"      // rebuildBlocks, which the redraw's caller passes on
#include "engine/terrainheight.h"     // snapDTM, the switch "Snap &DTM"

#include <QString>
#include <Qt>

#include <array>

// --- Window-wide flags --------------------------------------------------------
// Mouse moves may start the hover timer; cleared while a redraw or a file
// command runs, set again when the redraw ends.
extern bool hoverAllowed;
// setCursor and the periodic timer leave the map cursor alone.
extern bool cursorLocked;
// A modal message of the periodic timer or a wheel zoom runs; the resize
// handler does nothing meanwhile.
extern bool modalBusy;
// A data file or a GIS import is being read; the periodic timer waits.
extern bool loadBusy;
// The selection squares are drawn by the next redraw of the map only.
extern bool selMarksOnce;

// --- Switches kept in the registry ("Software\qel\tyx") ---------------------
extern bool showSelected;      // "vis_selected" "&Vis" of "&Udvælg"
extern bool miniViewsOn;       // "miniViews"    "&Mini Vinduer"
extern bool antiAliasLines;    // "AALines"      "Linje &kantudjævning"
// "shFunktion", the "Funktion" window: functionWindowOn (windows/functionwindow.h)

// --- Switches of this run only --------------------------------------------------
extern bool gridValues;        // "&Tal": coordinate values at the grid
extern bool textFrames;        // "Fr&emhæv": frames round texts
extern bool polygonEdge;       // "&Polygon-kant": outline of filled areas
extern bool dimUnselected;     // "F&remhæv valgte": unselected data drawn dimmed
extern bool codePriority;      // "Vis data kodeprioriteret"
extern int pointColorMode;     // "Punktf&arver": 1 points in their own colours
extern bool crossHairOn;       // "Trådkors": the crosshair lines of the map
extern bool sketchMode;        // sketching with the mouse
extern bool pictFrameMode;     // the edit frame of the current picture
// How the area fill is drawn besides fillMode (tyx.par entry 36).
extern Qt::BrushStyle fillBrushStyle;
extern int fillAlpha;
// How status panel 2 shows the mouse position: 0 map coordinates,
// 1 geographic, 2 picture pixels.
extern int coordReadout;

// --- Working values of later commands ------------------------------------------
// The three dimensions offered by "Bo&ks (b,h)", "&Kasse (b,l,h)" and
// "&Pyramide (b,l,h)".
extern std::array<double, 3> solidDims;
// "S&troke objekt": distance between points, least number of points, the
// four options of its dialog and its 3D switch.
extern double strokeDist;
extern int strokeCount;
extern std::array<bool, 4> strokeOptions;
extern bool stroke3D;

// --- Window geometry -------------------------------------------------------------
// The main window's rectangle, from the splash window at start-up and from
// every tick of the periodic timer.
extern int mainLeft, mainTop, mainWidth, mainHeight;

// Every value above at its start value. For tests.
void resetMainState();
