#pragma once
// The user print frame: the objects of a frame file (a point file drawn in
// paper-like coordinates: a border, a title block with placeholder texts,
// and "PLR" points that mark the window the map shows through), loaded
// into the document scaled onto the print area and marked plotramme, so
// that the full redraw prints them in a pass of their own over the map.
// The page set-up removes them again when the print area changes or the
// dialog closes. GUI thread only.

#include "render/printstate.h"

#include <QString>

// The extent of a frame file's points and of its "PLR" points (hasPlr
// false when it has none), in the file's own coordinates.
struct FrameExtent {
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    bool hasPlr = false;
    double plrMinX = 0.0, plrMaxX = 0.0, plrMinY = 0.0, plrMaxY = 0.0;
};

// How the frame's coordinates become map coordinates: x' = x fx + ox,
// y' = y fy + oy; pictures scale x by pictureFx (fx before the "NE"
// mirror). plr: the PLR window as fractions of the extent.
struct FrameFit {
    double fx = 1.0, fy = 1.0, ox = 0.0, oy = 0.0;
    double pictureFx = 1.0;
    PlrWindow plr;
};

// The fit of a frame of that extent onto the print area (half sizes, and
// while placed its corner 4); without a placed area the area is centred on
// (0, 0) and its corners are set. False for a frame whose points all share
// one x or one y value (no extent to scale from).
bool fitUserFrame(const FrameExtent &extent, bool axisNE, FrameFit &fit);

// Loads the frame file onto the print area (nothing when the file does not
// exist, a PLR window is already loaded or the standard frame is chosen):
// its objects are appended, moved and scaled, marked plotramme and their
// placeholders replaced; its picture list (".lis" beside it) is opened
// and placed the same way. The views stay as they were. A frame without
// extent is refused with a message and its objects removed again. The
// load shows its progress under "Plotramme"; stopped there, nothing of the
// frame is loaded and the status line says so. True when a frame was
// loaded.
bool read_plotRamme(const QString &frameFile);

// Removes the user frame as one delete action (undo brings the points and
// texts back); its pictures are released.
void sletPlotramme();

// Moves every object and picture of the user frame by (dx, dy).
void flytPlotramme(double dx, double dy);
