#pragma once
// The print area: the rectangle of the map that a printout or a saved
// picture shows, placed on the map by the page set-up or the picture
// dialog, possibly turned with the view, and the positions of the three
// items that decorate it (north arrow, scale bar and legend mark). While it
// is shown (printAreaOn) the full redraw outlines it on the screen and draws
// the items on every target (render/printdecorations.h).
//
// Map lengths of the decorations are given in centimetres of the target
// device (deviceCmInMap), so that they keep their size on paper at any
// scale. GUI thread only.

#include "core/document.h"

#include <array>

struct MapXY {
    double x = 0.0;
    double y = 0.0;
};

struct PrintAreaRecord {
    // The corners about the centre, turned by the view's rotation:
    // 1 (-w, +h), 2 (-w, -h), 3 (+w, +h), 4 (+w, -h), w and h the half
    // sizes; 1 and 4, and 2 and 3, are diagonal pairs.
    std::array<MapXY, 4> corners{};
    double halfWidth = 0.0;
    double halfHeight = 0.0;
    double centreX = 0.0;
    double centreY = 0.0;
    // Where the items stand (internal map coordinates).
    MapXY northArrow;
    MapXY scaleBar;
    MapXY legend;
};

extern PrintAreaRecord printArea;
// The print area is shown, and its items drawn. The same flag as the
// document's printFrameSet (core/document.h): opening or starting a
// document and turning the view take the area off.
inline bool &printAreaOn = printFrameSet;
// The items are left out (while the print-to-picture dialog is open).
extern bool noFrameDecor;
// The legend mark is drawn (set by its placement pick; not stored).
extern bool printLegend;
// The print area's size on paper in millimetres.
extern double paperW, paperH;

// Places the print area: centre, half sizes in map units and the view's
// rotation in degrees (counter-clockwise); the corners follow.
void placePrintArea(double centreX, double centreY, double halfWidth, double halfHeight, double rotDegrees);

// An item switched on (north arrow, scale bar) whose place is not inside
// the print area gets one there, so that a ticked item is never printed
// off the page: the north arrow's foot 10 mm in from the right edge and
// 30 mm below the top, the scale bar's right end 10 mm in from the right
// edge and 10 mm above the bottom (millimetres on paper, turned with the
// area). Nothing while no area is placed.
void placeUnplacedItems();
// A length of cm centimetres on the current target in map units: the
// device pixels of it divided by the view's y scale. 0 while the view has
// no scale.
double deviceCmInMap(double cm);

// Nothing placed, nothing shown. For tests.
void resetPrintArea();
