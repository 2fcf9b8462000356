#pragma once
// The main window's side of its tool windows (toolwindows/): the host they
// see of it (toolwindows/toolwindowhost.h), each of its steps the window's
// own, and the window's commands on them. GUI thread only.

class TTyxMainForm;

// Makes the window's tool-window host, before any tool window is made, and
// connects the window's commands on its tool windows: "Arrangér &menu'er",
// the chooser "Menuer" ("Vis menu'er" of the map's pop-up menu and a right
// click on the tool bar), and the arrangement again at the end of each
// move or resize of the window while the placements are kept.
void connectToolWindowCommands(TTyxMainForm &form);
