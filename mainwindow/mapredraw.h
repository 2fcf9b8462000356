#pragma once
// Connects the full redraw (render/fullredraw.h) and the previews
// (render/previews.h) to the main window: the redraw draws into the
// window's Bitmap at the size of the map image Image1 and shows it there
// with the preview of the current view; the previews draw on the picture
// Image1 shows, without a redraw. While a redraw runs, a right click on the
// map stops it; every other mouse or key input waits until it is done.
// GUI thread only.

class TTyxMainForm;

// Installs the hooks; called once by FormCreate.
void installMapRedraw(TTyxMainForm &form);
