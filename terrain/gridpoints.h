#pragma once
// Points on a regular grid over a rectangle picked on the map, optionally
// joined into grid lines. The rectangle's corners may come in any order.
// GUI thread only.

// Asks " Grid-linjer J/N ?", the grid distance (" Net afstand : ", 10) and
// then whether to make the announced number of points. A distance below
// 1e-6 or larger than a side of the rectangle is refused with "Ugyldig net
// afstand !", and one whose points exceed what one command may make
// (maxPointsPerCommand) by a message naming "Net afstand" with the least
// distance; a cancelled or refused question changes nothing. Otherwise it
// is one undo step under the current function name and makes the
// points in a new group (one above the highest in use), column by column
// from the lowest x and y while within the rectangle (1e-6 over it
// counts), every point selected, in the active code:
// - without lines: lone points;
// - with lines: each column a line (digits 1, the last 9), then each row a
//   line of the same points again, so every node exists twice.
// Heights: with snapDTM the terrain height plus defaultZ where there is
// terrain (undefined when defaultZ is), else with snapZ the height of the
// first snappable point within the snap distance, else defaultZ.
// The work shows its progress; stopped with "Afbryd", the document and the
// active group are as they were and no undo step stays.
void makeGridPoints(double x1, double y1, double x2, double y2);
