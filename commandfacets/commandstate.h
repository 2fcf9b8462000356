#pragma once
// The running command that commands read and set: the command state and
// sub-state, whether a drawing is open, the command's name, and the editing
// switches that change how a command picks and places. One object of the
// command machine, runningCommand; the main window's own flags and display
// switches are mainwindow/mainstate.h's. GUI thread only.

#include "commandfacets/commandstates.h"

#include <QString>

struct RunningCommand {
    // --- Command state ------------------------------------------------------
    // The command state and sub-state: one of the register's
    // (commandfacets/commandstates.h).
    int cmdState = startupState;
    int cmdSubState = noSubState;
    // A drawing or editing command holds an unfinished object; starters refuse.
    bool drawingOpen = false;
    // The name of the current command: status panel 0, undo levels, protocol.
    QString act_funktion;
    // The active construction command (701 to 703, 801 to 804, 810 to 812).
    int konsCommand = 0;
    // The kind of object being drawn in state 2: 1 point, 2 line, 3 spline,
    // 4 circle, 5 area, 6 line string, 7 arc, 8 arrow, 9 rotated point, 11 a
    // new vertex on a line; 0 before anything is drawn.
    int new_type = 0;

    // --- Editing switches -----------------------------------------------------
    // Kept in the registry ("Software\qel\tyx"):
    bool autoAcceptOn = false;  // "autoAccept"   "&Acceptér auto"
    bool autoSnapOn = false;    // "autoSnap"     "&Snap auto"
    bool autoLabelOn = false;   // "autoLabel"    "Punktnr &auto"
    // Of this run only:
    bool grpLock = false;       // "Gruppe l&ås": object commands act on the whole group
    bool retVinkel = false;     // "&Retvinkel lås": right-angle lock while drawing

    // --- Working values of commands -------------------------------------------
    // "Panorér &valgte": which selected point (from 1, in list order; a text
    // when no point is selected) the map was last centred on. Kept when the
    // selection changes.
    int selNavIdx = 0;
};

// The running command of the main window: the one instance, and the only
// way to it.
extern RunningCommand runningCommand;

// The running command at its start values (mainwindow/mainstate.h's
// resetMainState calls it). For tests.
void resetCommandState();
