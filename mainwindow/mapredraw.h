#pragma once
// Connects the full redraw (render/fullredraw.h) and the previews
// (render/previews.h) to the main window: the redraw draws into the
// window's Bitmap at the size of the map image Image1 and shows it there
// with the preview of the current view; the previews draw on the picture
// Image1 shows, without a redraw. While a redraw runs, the window answers:
// the map is shown as far as it is drawn (or, after a change of the view,
// the last picture moved to the new view until the new map is whole), a
// right click on the map or Esc stops the redraw, and any other press,
// key, wheel turn or menu request stops it too and is handed on once it
// has stopped, so that no command runs while a redraw reads the document;
// the map then goes on showing what it showed until it is drawn again.
// GUI thread only.

class TTyxMainForm;

// Installs the hooks; called once by FormCreate.
void installMapRedraw(TTyxMainForm &form);

// Whether the last redraw was stopped by input other than a right click on
// the map or Esc (its map is unfinished and is to be drawn again once the
// window is idle); the answer is given once.
bool redrawStoppedByInput();
