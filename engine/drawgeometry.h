#pragma once
// The geometry of drawing by hand: the right-angle lock's next vertex and
// the upright rotation of a rotated point symbol. Pure functions of their
// arguments; directions as in engine/planegeometry.h.

// The vertex at distance from (x2, y2) on the perpendicular to the leg from
// (x1, y1) to (x2, y2), on the side of (sideX, sideY): a quarter turn
// towards the second axis when the side point lies left of the leg (seen
// from point 1), else the other way. A leg of coinciding points takes the
// direction 0.
void perpendicularLeg(double x1, double y1, double x2, double y2, double sideX, double sideY, double distance,
                      double &x, double &y);

// The right-angle lock: the click (x, y) moved onto the perpendicular
// through (x2, y2), keeping its distance from the line through both
// points; (x, y) holds the result.
void squareToLeg(double x1, double y1, double x2, double y2, double &x, double &y);

// The rotation in tenths of a degree (0..900 or 2700..3600) that turns a
// point symbol placed at (px, py) along the direction towards (qx, qy) so
// that it reads upright. False, leaving tenths alone, when the two lie
// within epsilon of each other.
bool uprightRotation(double px, double py, double qx, double qy, int &tenths);
