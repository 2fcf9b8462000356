#pragma once
// The monitor layout, for windows that place themselves near the mouse.

// count: the number of monitors; cursorMonitor: the index (from 0, primary
// first) of the monitor nearest to the 100 x 100 pixel square whose top-left
// corner is the mouse pointer; totalWidth: the sum of all monitor widths.
void getMonitorInfo(int &count, int &cursorMonitor, int &totalWidth);
