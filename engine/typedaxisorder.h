#pragma once
// A coordinate pair as the point-entry and construction dialogs show it (the
// X edit first, the Y edit second) and the internal frame (xp towards the
// west, yp towards the north), by axisOrder (core/planecoords.h):
//
//   axisOrder  typed (a, b)  internal (x, y)
//   "NE"       (a, b)        (-a, b)
//   "EN"       (a, b)        (-b, a)
//   other      (a, b)        (a, b)
//
// Both convert in place and leave the pair alone when either value is
// undefined. axisToIntern2 is the inverse of axisToIntern (for "NE" and
// the other orders the same operation; for "EN" (x, y) becomes (y, -x)), so
// that a pair written to a dialog reads back as the same position.

// Typed pair into the internal frame.
void axisToIntern(double &a, double &b);
// Internal pair into the typed order.
void axisToIntern2(double &a, double &b);
