#pragma once
// The main window's side of the full redraw (render/fullredraw.h): the
// settings value it hands each redraw, taken from its switches at the
// moment of the call, and its own flags around a redraw, which the redraw
// hooks (mainwindow/mapredraw.h) set and restore. GUI thread only.

#include "render/redrawsettings.h"

// The switches of the window now (mainwindow/mainstate.h): antialiasing,
// grid values, text frames, dimmed unselected objects, code priority,
// point colours, selection squares (always or this once), the fill style,
// whether the block keys are to be worked out again, and the command name
// for the status line. The selection squares of once are the next screen
// redraw's: TTyxMainForm::redrawMap clears them after it.
RedrawSettings redrawSettings();

// As a redraw starts: the window is busy (the resize handler waits) and
// mouse moves start no hover timer.
void redrawStarts();
// As a redraw ends, also after a failure: hover allowed again, the block
// keys current, the window no longer busy.
void redrawEnds();
