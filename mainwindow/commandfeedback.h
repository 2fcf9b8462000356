#pragma once
// The live feedback of the map commands while the mouse moves between
// picks, one function per command state (or family of states), each drawn
// on the map overlay (mainwindow/mapoverlay.h) and never on the map:
//
//   idleFeedback          100      the band's free end follows the cursor
//   rectanglePickFeedback 1/*      the translucent red rectangle from the
//                                  first corner while the second is pending
//                                  (not sub-state 15)
//   drawingRubberBand     2/*      the rubber band of the object being drawn
//                                  (commands/drawing/drawingband.h)
//   workLineBand          201/*    the line from the last vertex of the
//                                  work line
//   netRectangleFeedback  12/2, 12/12  the red rectangle from the first
//                                  corner while the second is pending
//
// Each takes the cursor in map-image pixels after the crosshair's grid lock
// and the keyboard modifiers of the move. Every band moves the free end of
// the map view's rubber band (RubberBand::moveEnd, commands/rubberband.h).
// Where the commands expect it, a band sets drawingOpen as the sign that a
// band is on the screen. GUI thread only.

#include "commands/picksequence.h"  // alignToAnchor

#include <QLine>
#include <QPoint>
#include <Qt>

class TTyxMainForm;

void idleFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers);
void rectanglePickFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers);
void workLineBand(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers);
void netRectangleFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers);

// The map bitmap shown moved by the cursor's offset from where the
// window's Shift-drag started (rectX1, rectY1): the map follows the mouse.
// The pan tool's own drag follows in its row.
void followPanDrag(TTyxMainForm &form, int x, int y);
