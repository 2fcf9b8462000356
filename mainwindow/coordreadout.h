#pragma once
// The coordinate readout of status panel 2 while the mouse moves over the
// map, by coordReadout (mainwindow/mainstate.h):
//
//   0  "[" first " , " second " , " height "][V=" view rotation "]": the map
//      position of the cursor (screenToWorldGrid) as coordinate texts, the
//      internal y first and x second, swapped for the axis order "EN"; the
//      height the active height, or with "Snap &DTM" on the terrain's
//      height at the cursor where it has one; the rotation of the view in whole
//      degrees. While the second corner of a rectangle pick (state 1) or of
//      a net window (12/2) is pending, followed by "[" width "x" height
//      "m]", the sides of the rectangle from the anchor in whole map units
//      (the y side first for "EN").
//   1  "[" latitude " , " longitude " , " height "]": the geographic
//      position of the cursor through the coordinate-transformation library
//      (engine/geoconversion.h), each angle as whole degrees, whole minutes
//      and seconds with 3 decimals ("55 56 43.350"); the height as in 0.
//      The library gives degrees, which are shown as they come. Empty when
//      the position cannot be converted (no library, or a system without
//      an EPSG code).
//   2  "[" x " , " y "][RGB=(" red "," green "," blue ")]": the colour of the
//      shown map's pixel under the cursor.
//
// GUI thread only.

#include <QImage>
#include <QPoint>
#include <QString>

// The readout for the cursor at a pixel of the shown map, while the
// running command has pick nextPick next (commands/picksequence.h) and its
// rubber band is fixed at the anchor pixel; empty when there is nothing to
// show.
QString coordReadoutText(QPoint cursor, QPoint anchor, const QImage &shownMap, int nextPick);
