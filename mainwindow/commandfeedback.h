#pragma once
// The live feedback of the map commands while the mouse moves between
// picks, one function per command state (or family of states), each drawn
// on the map overlay (mainwindow/mapoverlay.h) and never on the map:
//
//   idleFeedback          100      the band's free end follows the cursor
//   rectanglePickFeedback 1/*      the translucent red rectangle from the
//                                  first corner while the second is pending
//                                  (not sub-state 15)
//   panDragFeedback       4/1      the map image follows a drag
//   drawingRubberBand     2/*      the rubber band of the object being drawn
//   workLineBand          201/*    the line from the last vertex of the
//                                  work line
//   netRectangleFeedback  12/2, 12/12  the red rectangle from the first
//                                  corner while the second is pending
//
// Each takes the cursor in map-image pixels after the crosshair's grid lock
// and the keyboard modifiers of the move. Every band moves the free end:
// lastx, lasty := lastMousePx, lastMousePx := the cursor (mousestate.h).
// Where the commands expect it, a band sets drawingOpen as the sign that a
// band is on the screen. GUI thread only.

#include "commands/picks.h"  // alignToAnchor

#include <QLine>
#include <QPoint>
#include <Qt>

class TTyxMainForm;

void idleFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers);
void rectanglePickFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers);
void panDragFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers);
void workLineBand(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers);
void netRectangleFeedback(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers);

// The rubber band of a drawing of the kind (new_type of the drawing
// commands: 1 point, 2 line, 3 spline, 4 circle, 5 area, 6 line string,
// 7 arc, 8 arrow, 9 rotated point, 11 new vertex on a line); the vertices
// drawn so far are the work line's. Lone points show none; circles and arcs
// show the circle or arc through their two vertices and the cursor; a new
// vertex on a line shows lines from both ends of the picked segment
// (pick1Px, pick2Px); every other kind a line from the last vertex
// (anchorPx).
// Under the right-angle lock ("&Retvinkel lås": areas and line strings with
// a leg or a snapped first vertex, lines and arrows whose first vertex was
// snapped) the band is the readout instead: rightAngleReadout. The legs
// of the work line drawn so far are shown with the band.
void drawingRubberBand(TTyxMainForm &form, int kind, int x, int y, Qt::KeyboardModifiers modifiers);

// The right-angle readout: the cursor squared to the leg from pick 1 to
// pick 2 (as the click will put it) and " Længde  = " with the new leg's
// length (11 wide, 3 decimals) as the prompt. Returns the line from pick 2
// to the squared position, which the band shows.
QLine rightAngleReadout(TTyxMainForm &form, QPoint cursor);

// The map bitmap shown moved by the cursor's offset from where the drag
// started (rectX1, rectY1): the map follows the mouse.
void followPanDrag(TTyxMainForm &form, int x, int y);
