#pragma once
// The monitor layout, for windows that place themselves near the mouse, and
// the pixel density at which windows give their controls the large layout.

// count: the number of monitors; cursorMonitor: the index (from 0, primary
// first) of the monitor nearest to the 100 x 100 pixel square whose top-left
// corner is the mouse pointer; totalWidth: the sum of all monitor widths.
void getMonitorInfo(int &count, int &cursorMonitor, int &totalWidth);

// More than 1.5 times 96 pixels per inch: the main window's tool bar, code
// box and status bar and the tool windows' controls get their large layout.
bool isHighDpi(double pixelsPerInch);
