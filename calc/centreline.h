#pragma once
// "Center linie": the line of midpoints between two picked line strings.
// GUI thread only; no undo, no redraw.

#include <vector>

struct punkttype;

// The new height of a midpoint by the choice of the height window: 0 the
// active height, 1 and 2 the first or second pick's, 3 their mean, 4 the
// smaller, 5 the larger (an undefined height gives way to the other). The
// commands ask for it (commands/construction/midpointheight.h).
double chosenMidpointHeight(int choice, double z1, double z2);

// The vertices of an object from its first vertex to its end, the first
// vertex whose geometry digit is "8", "9" or "0" (deleted points passed
// over).
std::vector<const punkttype *> objectVerticesToEnd(const punkttype *first);

// The pairs (p, r) of a vertex p of line 1 and a vertex r of line 2 that
// are each other's nearest vertex (plane distance below 100000; ties: the
// first found), in the order of line 1.
struct CentrePair {
    const punkttype *p;
    const punkttype *r;
};
std::vector<CentrePair> centreLinePairs(const punkttype *first1, const punkttype *first2);

// A new point midway between each pair, at the height of the height choice
// (chosenMidpointHeight), numbered by the numeric
// successor of the last point, the active code with p's geometry digit.
// The last point made ends the new line ("9", or "8" when line 1 is an
// area); a single one is a lone point ("0"). Returns the points made.
int center_line(const punkttype *first1, const punkttype *first2, int heightChoice);
