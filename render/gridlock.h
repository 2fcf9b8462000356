#pragma once
// The grid lock of the mouse handlers: a pixel of the map moved onto the
// nearest node of the snap grid ("&Snap til net", gridSnap of tyx.par),
// through the map position under it. GUI thread only.

// (x, y) := the pixel of screenToWorldGrid(x, y): the map position under
// the pixel, rounded to a tenth of the grid distance when gridSnap is "J",
// back to pixels. With gridSnap off the pixel stays (up to the round trip
// of the transform).
void netlock(int &x, int &y);
