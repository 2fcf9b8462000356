#pragma once
// The coordinate texts the user sees: a plane coordinate or a height with
// the decimals of the coordinate and height columns (core/formatting.h),
// without blanks, in the sign the project's axis order shows
// (core/planecoords.h). GUI thread only.

#include <QString>

// text := the value as kind 1 (the internal y, shown as it is), kind 2
// (the internal x: negated for the axis orders "EN" and "NE") or kind 3 (a
// height). An undefined value gives 11 dashes; any other kind leaves text
// as it was.
void fmtKoord(QString &text, double value, int kind);
