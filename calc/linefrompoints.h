#pragma once
// A new line string whose vertices lie on existing points, chosen in order
// by the surveyor ("Indtast Linjef&ølge", commands/objects/objectlineentry.cpp).
// The routine changes the lists only; the caller takes the undo step and
// redraws. GUI thread only.

#include <vector>

struct punkttype;

// Appends one vertex per point of the sequence after the list's last point,
// in order: the point's own number, position and height, the geometry
// digit 1 (the last one 9), the object code of the point with sameCode
// else the active code, the default origin. With deleteSources each point
// of the sequence is deleted afterwards (deletePkt, which may ask whether a
// line's end code moves back). A point may occur more than once. Nothing
// for an empty sequence.
void lineFromPoints(const std::vector<punkttype *> &sequence, bool sameCode, bool deleteSources);
