#pragma once
// The state of the running command that commands read and set: the command
// state and sub-state, whether a drawing is open, the command's name, and
// the editing switches that change how a command picks and places. Plain
// globals of the command machine; the main window's own flags and display
// switches are mainwindow/mainstate.h's. GUI thread only.

#include "commandfacets/commandstates.h"

#include <QString>

// --- Command state ----------------------------------------------------------
// The command state and sub-state: one of the register's
// (commandfacets/commandstates.h).

extern int cmdState;
extern int cmdSubState;
// A drawing or editing command holds an unfinished object; starters refuse.
extern bool drawingOpen;
// The name of the current command: status panel 0, undo levels, protocol.
extern QString act_funktion;
// The active construction command (701 to 703, 801 to 804, 810 to 812).
extern int konsCommand;
// The kind of object being drawn in state 2: 1 point, 2 line, 3 spline,
// 4 circle, 5 area, 6 line string, 7 arc, 8 arrow, 9 rotated point, 11 a
// new vertex on a line; 0 before anything is drawn.
extern int new_type;

// --- Editing switches ---------------------------------------------------------
// Kept in the registry ("Software\qel\tyx"):
extern bool autoAcceptOn;      // "autoAccept"   "&Acceptér auto"
extern bool autoSnapOn;        // "autoSnap"     "&Snap auto"
extern bool autoLabelOn;       // "autoLabel"    "Punktnr &auto"
// Of this run only:
extern bool grpLock;           // "Gruppe l&ås": object commands act on the whole group
extern bool retVinkel;         // "&Retvinkel lås": right-angle lock while drawing

// --- Working values of commands ----------------------------------------------
// "Panorér &valgte": which selected point (from 1, in list order; a text
// when no point is selected) the map was last centred on. Kept when the
// selection changes.
extern int selNavIdx;

// Every value above at its start value (mainwindow/mainstate.h's
// resetMainState calls it). For tests.
void resetCommandState();
