#pragma once
// The contour command's work: asks the codes, the interval and the number
// of sub-divisions, and appends contour lines through the selected
// triangles (engine/terrainheight.h says what a triangle is) to the point
// list, with height labels on the main levels. The caller takes the undo
// snapshot and redraws. GUI thread only.

#include "terrain/contourtracing.h"

#include <QString>

// What the command asks for.
struct ContourRequest {
    QString contourCode;      // main levels
    QString subdivisionCode;  // the levels between them
    QString labelCode;        // "-": no labels
    double interval = 1.0;    // above 0.005
    int subdivisions = 0;     // 0 or more
};

// Appends the contour lines (and labels) of the selected triangles between
// the lowest and the highest height of the selection.
void appendContours(const ContourRequest &request);

// A selection without triangles with heights, or one that leaves out
// triangles whose corners are all selected points (as those "Dan
// trekanter" has just made), is refused first, saying so: contours are
// never drawn over only part of the terrain the points span.
// Asks, in turn: "Kode for højde-kurver" (100), "Kode for under-inddeling"
// (101), "Kode for tekster (kurve-tal)" ("-": no labels), the interval with
// the height range of the selection, and "Underinddeling (antal)" (0).
// A cancelled question ends it without a change; an interval of 0.005 or
// less and a negative number of sub-divisions are refused with a message.
// Levels that would cross the triangles in more segments than one command
// may make points (maxPointsPerCommand) are refused before anything is
// made, naming the field and what it accepts: the interval when the main
// levels alone are too many, else the sub-divisions. The work shows its
// progress; stopped with "Afbryd", the document is as it was.
// Main levels get the contour code, the others the sub-division code;
// lines are splines (geometry digits 2, the last 9) at the level's height.
void makeContours();
