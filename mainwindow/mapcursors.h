#pragma once
// The 21 cursors of the map, registered at start-up under their numbers:
//   1 RECENTRE    2 XHAIR1     3 PNTCIRC    4 ZOOMIN       5 ZOOMOUT
//   6 SELECT      7 WIND       8 TEXT       9 MEASURE     10 DRAW
//  11 DRAWTEXT   12 DRAWPOLY  13 DRAWARC   14 DRAWSPLINE  15 DRAWLINESTR
//  16 DRAWCIRC   17 DRAWRECT  18 DRAWPOINT 19 DRAWLINE    20 PNTRED
//  21 SNAPRED

#include <QCursor>
#include <QString>

inline constexpr int numMapCursors = 21;

// The name of cursor number n; empty outside 1 to 21.
QString mapCursorName(int number);
// The cursor of number n (made once); the arrow outside 1 to 21.
QCursor mapCursor(int number);
