#pragma once
// The mouse-move handler of the map image, Image1MouseMove. On every move
// over the map, in this order:
//   1. mouseX, mouseY := the cursor (mousestate.h);
//   2. a Shift drag that runs (panActive) moves the map image with the
//      mouse, and nothing else happens on the move;
//   3. with crossHairOn the crosshair lines follow the cursor, locked to
//      the grid when gridSnap is "J", and the image's own cursor is hidden;
//   4. the feedback of the current command state (below);
//   5. the coordinate readout in status panel 2 (coordreadout.h), except in
//      the start-up state 999 and while automatic snapping shows the
//      snapped point instead (states 2 and 201 with autoSnapOn);
//   6. the hover timer Timer1 starts when hoverAllowed is set.
//
// The feedback of a state is the mouseMove of its row in the command table
// (commandtable.h): the row of the exact sub-state, else the state's row
// for any sub-state. The figures on the map overlay belong to the state that
// drew them: when the state changes, the next move clears them first.
//
// attachMouseFeedback gives the rows of the states built so far their
// feedback (commandfeedback.h): 100, 1, 4/1, 201, 12/2 and 12/12. The
// drawing commands set state 2's with their kind (commands/drawing/drawingband.h):
//   commandTable.rowFor(drawState, anySubState).mouseMove = [&context](int x, int y, Qt::KeyboardModifiers m) {
//       drawingRubberBand(context, new_type, x, y, m); };
// GUI thread only.

#include <Qt>

#include <functional>

class TTyxMainForm;

// The feedback of a command state: the cursor in map-image pixels (after
// the crosshair's grid lock) and the keyboard modifiers of the move.
using MouseMoveFeedback = std::function<void(int x, int y, Qt::KeyboardModifiers modifiers)>;

// Puts the overlay over the map image and sends the image's mouse moves to
// Image1MouseMove. Called once by FormCreate.
void installMouseFeedback(TTyxMainForm &form);
// Sets the feedback of the states built so far in the command table's rows;
// called once the rows are in the table.
void attachMouseFeedback(TTyxMainForm &form);

// One mouse move over the map image at (x, y).
void Image1MouseMove(TTyxMainForm &form, int x, int y, Qt::KeyboardModifiers modifiers);

// No state remembered. For tests.
void resetMouseFeedback();
