#pragma once
// Data extents: the running box of every position added since the last
// reset (the reader, insertPkt, addTxt and the importers widen it), which
// fits the view window to the data and spans the block frame
// (engine/blocknumbers.h), and the extent queries of the exports and the
// terrain commands.
//
// An empty box has minima +99999999 and maxima -99999999, so that any
// position widens it. The running extents never shrink when objects are
// deleted; zoomAll recomputes them from the live data.
//
// Every walk here passes over deleted objects (slettet not 0) and over orto
// points, whose xp and yp hold a station and an offset, not a position.
// GUI thread only.

#include "core/records.h"

#include <QList>

#include <functional>

inline constexpr double emptyExtMin = 99999999.0;
inline constexpr double emptyExtMax = -99999999.0;

extern double extXMin, extXMax, extYMin, extYMax;
// Height range of the defined heights only.
extern double extZMin, extZMax;
// Background pictures in use, counted by zoomAll.
extern int numUsedPict;

// What the extents need of the drawing layer and the main window; installed
// at start-up. Empty hooks mean no pictures and no menu.
struct ExtentHooks {
    // The map rectangle (Rect) of every background picture in use, in the
    // order of the picture table.
    std::function<QList<view_type>()> usedPictureRects;
    // Shows the menu item "&Vis net" ticked exactly when checked is true.
    std::function<void(bool checked)> setGridMenuChecked;
};
void setExtentHooks(ExtentHooks hooks);

// All six extents empty.
void resetExtents();
// The extents of an empty document: y 0 to 110; x -110 to 0 when the axis
// order is "NE", else 0 to 110. Heights unchanged.
void defaultExtents();
// x and y widen the box; z only when it is defined.
void addToExtents(double x, double y, double z);

// Fits the current window to the data: saveLastView; the running extents
// become those of the live texts (with height 0), the live points that are
// not orto points and both corners of every picture in use (height 0), all
// of them or, with selectedOnly, the selected texts and points and every
// picture in use. With nothing at all to fit the extents become the default
// extents; with selectedOnly and nothing selected (and no picture in use)
// the window, its history and the extents stay as they are. Then
// extentsToView, squareView (1 % margins) and checkGridMenu.
void zoomAll(bool selectedOnly);

// The current window takes the four x/y extents, rot 0.
void extentsToView();
// Every stored window (the user, print, previous and next windows) takes
// the four x/y extents; their rotations stay.
void extentsToAllViews();

// gridShow is switched off when gridDist exceeds the current window's
// height or width; then the grid menu item is ticked as gridShow.
void checkGridMenu();

// The box of the live data (texts x and y, points x, y and defined heights),
// starting from empty; the running extents are not touched.
void getExtents(double &xmin, double &ymin, double &zmin, double &xmax, double &ymax, double &zmax);

// The box of the selected texts (x, y) and points (x, y and defined
// heights). ok false, and the box empty, when numSel is 0.
void getSelExtents(double &xmin, double &ymin, double &zmin, double &xmax, double &ymax, double &zmax,
                   bool &ok);

// The height range of the live points with a defined height inside
// x1 <= xp <= x2, y1 <= yp <= y2; ok false (and the range empty) when there
// is none.
void getZRange(double x1, double y1, double x2, double y2, double &zmin, double &zmax, bool &ok);

// Extents empty, numUsedPict 0, hooks empty. For tests.
void resetExtentGlobals();
